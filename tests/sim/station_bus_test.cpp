// The simulated RS-485 line: converters that each answer their own station only, with their own
// memory; stations nobody has stay silent; the tool's link sees a late answer of one station as
// no answer of the next.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "block_values.h"
#include "link/blocks/system_block.h"
#include "link/comm_proc.h"
#include "link/register_block.h"
#include "settings_answer.h"
#include "sim_context.h"
#include "station_bus.h"

namespace qv::sim {
namespace {

TEST(StationBus, EachConverterAnswersItsOwnStationFromItsOwnMemory)
{
    StationBus bus({1, 2, 5});
    for (const std::uint8_t station : {1, 2, 5}) SetField(bus.At(station).converter, SystemSettingBlock::ID_NUMBER, 100 + station);
    struct Case {
        std::uint8_t station;
        const char* reply;  // without the CRC
    };
    for (const Case c : {Case{1, "01 03 02 00 65"}, Case{2, "02 03 02 00 66"}, Case{5, "05 03 02 00 69"},
                         Case{3, "silent"}, Case{0, "silent"}}) {  // station 0: all three answer at once
        SCOPED_TRACE(int(c.station));
        EXPECT_EQ(Answer(bus, {c.station, 0x03, 0x01, 0x04, 0x00, 0x01}), c.reply);
    }
    // Every converter heard every frame.
    EXPECT_EQ(bus.Requests().size(), 5u);
    EXPECT_EQ(bus.At(2).converter.Requests().size(), 5u);

    StationBus alone({7});
    EXPECT_EQ(Answer(alone, {0, 0x03, 0x01, 0x00, 0x00, 0x01}), "07 03 02 00 00");  // point to point
    EXPECT_THROW(bus.At(3), std::out_of_range);
    EXPECT_THROW(StationBus({1, 1}), std::invalid_argument);
    EXPECT_THROW(StationBus(std::span<const std::uint8_t>()), std::invalid_argument);
}

TEST(StationBus, ALateReplyIsNeverTakenAsTheNextStationsData)
{
    SimContext sim("9600,O,8,1", {2, 5});
    sim.ctx.link.state.gRetryNo = 0;
    SetField(sim.bus.At(2).converter, SystemSettingBlock::ID_NUMBER, 2222);
    SetField(sim.bus.At(5).converter, SystemSettingBlock::ID_NUMBER, 5555);
    // Station 2's reply comes after the tool has given up on it, while it waits for station 5.
    sim.bus.At(2).converter.FailNext(Fault::Late(180));
    EXPECT_FALSE(ReadFieldOf(sim.ctx.link, 2, SystemSettingBlock::ID_NUMBER, CommModePvPoll));
    EXPECT_EQ(sim.ctx.link.state.gCommErrMsg, kNoResponseError);
    EXPECT_FALSE(ReadFieldOf(sim.ctx.link, 5, SystemSettingBlock::ID_NUMBER, CommModePvPoll));
    EXPECT_EQ(sim.ctx.link.state.gCommErrMsg, kStationError);
    // Once the line is quiet again each station answers for itself.
    const auto five = ReadFieldOf(sim.ctx.link, 5, SystemSettingBlock::ID_NUMBER, CommModePvPoll);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Int(SystemSettingBlock::ID_NUMBER), 5555);
}

}  // namespace
}  // namespace qv::sim
