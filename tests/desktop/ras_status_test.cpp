// The alarm-status word's bit string and summary.

#include "desktop/ras_status.h"

#include <gtest/gtest.h>

#include "sim_context.h"

namespace qv {
namespace {

TEST(RasStatus, BitStringAndSummary)
{
    sim::SimContext sim;
    sim.ctx.app.gLangOffset = 5000;
    struct Case {
        std::uint16_t word;
        const char* bits;
        const char* summary;
    };
    const Case cases[] = {
        {0x0000, "0000000000000000", "Normal"},
        {0x8000, "1000000000000000", "E1:DEVICE ERROR 1"},
        {0x0002, "0000000000000010", "E4:RANGE OVER"},
        {0x0001, "0000000000000001", "RESERVE"},
        {0xC002, "1100000000000010", "E1:DEVICE ERROR 1"},  // only the most significant set bit
        {0x2000, "0010000000000000", "E2:COLLECTION ERROR"},
        {0xFFFF, "1111111111111111", "E1:DEVICE ERROR 1"},  // unsigned: bit 15 is no sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RasBitString(c.word), c.bits) << c.word;
        EXPECT_EQ(RasSummary(sim.ctx, c.bits), c.summary) << c.word;
    }
}

}  // namespace
}  // namespace qv
