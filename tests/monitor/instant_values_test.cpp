// The instant-value block: its read, the cut to three decimals and the texts of a poll.

#include <gtest/gtest.h>

#include <limits>

#include "block_values.h"
#include "link/blocks/instant_value_block.h"
#include "monitor/instant_values.h"
#include "sim_context.h"

namespace qv {
namespace {

namespace B = InstantValueBlock;

class InstantValuesRead : public ::testing::Test {
protected:
    // Live values are held still so that the value each Set writes is the value the read returns.
    InstantValuesRead() { sim.behaviours.live->moving = false; }
    void Set(const Field& field, double value) { sim::SetField(sim.converter, field, value); }

    sim::SimContext sim;
};

TEST_F(InstantValuesRead, OneRequestCutToThreeDecimalsAndShownInTheGeneralForm)
{
    Set(B::VELOCITY, -1.23456);
    Set(B::FLOW_RATE, 56.78);
    Set(B::FLOW_PERCENT, -0.0015);
    Set(B::PLUS_TOTAL, 456.98765);
    Set(B::MINUS_TOTAL, 1e306);  // too large for the cut: kept, in exponent form
    Set(B::PLUS_PULSE, -100);    // FF FF FF 9C
    Set(B::MINUS_PULSE, 2147483647);
    Set(B::RAS_STATUS, 0x8002);

    const auto read = ReadInstantValues(sim.ctx);
    // A single 04h request reads 0x13 words from address 0.
    EXPECT_EQ(sim.LastRequest(), "00 04 00 00 00 13 B0 16");
    ASSERT_TRUE(read);
    // The raw single is kept as read, before any cut.
    EXPECT_EQ(read->velocity, -1.23456f);  // as read, for the trend
    const MeasureRecord r = RecordOf(CutToThreeDecimals(*read));
    EXPECT_EQ(r.velocity, "-1.234");
    EXPECT_EQ(r.flowRate, "56.78");  // not the 56.779 of the single's binary digits
    // -0.0015 is cut toward zero at three decimals, which gives -0.001.
    EXPECT_EQ(r.flowPercent, "-0.001");
    // 456.98765 is cut to 456.987, not rounded to 456.988.
    EXPECT_EQ(r.plusTotal, "456.987");
    EXPECT_EQ(r.minusTotal, "1E+306");
    EXPECT_EQ(r.plusPulse, "-100");
    EXPECT_EQ(r.minusPulse, "2147483647");
    // 0x8002 is shown as sixteen bits, highest first.
    EXPECT_EQ(r.rasBits, "1000000000000010");

    // Members not named here are zero. The single 12345678 shows seven significant digits in
    // exponent form, while 1234567 fits in seven and stays plain.
    const MeasureRecord whole = RecordOf({.velocity = 1234567.0f, .flowRate = 12345678.0f, .plusTotal = 0.1});
    EXPECT_EQ(whole.velocity, "1234567");
    EXPECT_EQ(whole.flowRate, "1.234568E+07");
    EXPECT_EQ(whole.plusTotal, "0.1");
    EXPECT_EQ(whole.flowPercent, "0");
}

TEST_F(InstantValuesRead, ValuesThatAreNoNumberAreShownNotThrown)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Set(B::VELOCITY, std::numeric_limits<double>::quiet_NaN());
    Set(B::FLOW_RATE, kInf);
    Set(B::FLOW_PERCENT, -kInf);
    Set(B::PLUS_TOTAL, std::numeric_limits<double>::max());
    Set(B::MINUS_TOTAL, std::numeric_limits<double>::quiet_NaN());
    const auto read = ReadInstantValues(sim.ctx);
    ASSERT_TRUE(read);
    const MeasureRecord r = RecordOf(CutToThreeDecimals(*read));
    EXPECT_EQ(r.velocity, "NaN");
    EXPECT_EQ(r.flowRate, "Inf");
    EXPECT_EQ(r.flowPercent, "-Inf");
    // The largest double is too large to cut and is shown as read.
    EXPECT_EQ(r.plusTotal, "1.79769313486232E+308");
    EXPECT_EQ(r.minusTotal, "NaN");
}

TEST_F(InstantValuesRead, AFailedReadGivesNothingAndItsRecordIsDashes)
{
    sim.converter.FailAlways(sim::Fault::Silence());
    EXPECT_FALSE(ReadInstantValues(sim.ctx));
    EXPECT_EQ(sim.ctx.link.state.gCommErrMsg, "[NO RESPONSE ERROR]");
    // A failed poll shows "-" in every field.
    const MeasureRecord r = FailedRecord();
    for (const std::string* text : {&r.velocity, &r.flowRate, &r.flowPercent, &r.plusTotal, &r.minusTotal,
                                    &r.plusPulse, &r.minusPulse, &r.rasBits})
        EXPECT_EQ(*text, "-");
}

}  // namespace
}  // namespace qv
