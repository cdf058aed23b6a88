#include "link/register_block.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "block_values.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "sim_context.h"

namespace qv {
namespace {

using sim::Fault;
using sim::Space;

// A three-word holding block with a word, a long and (overlapping the next block) a double.
constexpr Field kWord{"WORD", RegisterSpace::Holding, 300, FieldKind::Int16};
constexpr Field kLong{"LONG", RegisterSpace::Holding, 302, FieldKind::Int32};
constexpr Field kFields[] = {kWord, kLong};
constexpr RegisterBlock kTestBlock{"TestBlock", RegisterSpace::Holding, 300, 3, kFields};

TEST(RegisterBlock, ABlockReadIsOneRequestOfItsWordsAndDecodesEachFieldByItsAddress)
{
    sim::SimContext sim;
    sim::SetField(sim.converter, kWord, -2);
    sim::SetField(sim.converter, kLong, -100);
    const auto data = ReadBlock(sim.ctx, kTestBlock);
    ASSERT_TRUE(data);
    EXPECT_EQ(sim.LastRequest(), "00 03 01 2C 00 03 C4 2F");
    EXPECT_EQ(data->Int(kWord), -2);
    EXPECT_EQ(data->Word(kWord), 65534);
    EXPECT_EQ(data->Lng(kLong), -100);
    EXPECT_EQ(data->Value(kLong), -100.0);
    // A field the read did not cover is a caller's mistake, not data.
    constexpr Field beyond{"BEYOND", RegisterSpace::Holding, 306, FieldKind::Int16};
    EXPECT_THROW(data->Int(beyond), std::out_of_range);
    EXPECT_THROW(data->Dbl(kLong), std::out_of_range);
}

TEST(RegisterBlock, InputBlocksAreReadWith04h)
{
    sim::SimContext sim;
    const auto data = ReadBlock(sim.ctx, SensorSpacingBlock::kBlock);
    ASSERT_TRUE(data);
    EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 04 00 80 00 03");
    EXPECT_EQ(data->Lng(SensorSpacingBlock::SENSOR_SPACING), 4567);
    EXPECT_EQ(data->Word(SensorSpacingBlock::SENSOR_SPACING2), 2);
}

TEST(RegisterBlock, TheSimulatorsPowerUpValuesReadBackThroughTheSameLayout)
{
    sim::SimContext sim;
    const auto data = ReadBlock(sim.ctx, ProcessSettingBlock::kBlock);
    ASSERT_TRUE(data);
    EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 03 00 D0 00 12");
    for (const Field& field : ProcessSettingBlock::kFields)
        EXPECT_EQ(data->Value(field), sim::FieldValue(sim.converter, field)) << field.name;
    EXPECT_EQ(data->Dbl(ProcessSettingBlock::VISCOSITY), 1.0038);
}

TEST(RegisterBlock, TheRangeAndTotalizerBlocksAreDescribedWithoutGaps)
{
    for (const RegisterBlock* block : {&RangeSettingBlock::kBlock, &TotalSettingBlock::kBlock}) {
        std::uint32_t next = block->start;
        for (const Field& field : block->fields) {
            EXPECT_EQ(field.address, next) << field.name;
            next = field.End();
        }
        EXPECT_EQ(next, block->End()) << block->name;
    }
    // The simulator's power-up values read back through the same layout.
    sim::SimContext sim;
    for (const RegisterBlock* block : {&RangeSettingBlock::kBlock, &TotalSettingBlock::kBlock}) {
        const auto data = ReadBlock(sim.ctx, *block);
        ASSERT_TRUE(data);
        for (const Field& field : block->fields)
            EXPECT_EQ(data->Value(field), sim::FieldValue(sim.converter, field)) << field.name;
    }
    EXPECT_EQ(sim.converter.Bytes(Space::Holding, 8, 8), (std::vector<std::uint8_t>{0x40, 0x59, 0, 0, 0, 0, 0, 0}));
}

TEST(RegisterBlock, AFailedReadGivesNothingAndSaysWhy)
{
    sim::SimContext sim;
    sim.converter.FailAlways(Fault::Refuse(0x02));
    EXPECT_FALSE(ReadFields(sim.ctx, SystemSettingBlock::UNIT_SYSTEM, SystemSettingBlock::LANGUAGE));
    EXPECT_EQ(sim.ctx.link.gCommErrMsg, kAddressError);

    sim.ctx.link.gStationNo = "x";
    EXPECT_FALSE(ReadBlock(sim.ctx, kTestBlock));
    EXPECT_EQ(sim.ctx.link.gCommErrMsg, kStationNoError);
    EXPECT_FALSE(ReadFieldOf(sim.ctx, 256, kWord, CommModeNormal));
    EXPECT_EQ(sim.ctx.link.gCommErrMsg, kStationNoError);
}

TEST(RegisterBlock, WritesAreOne10hRequestOfWholeWords)
{
    sim::SimContext sim;
    EXPECT_TRUE(WriteRegisters(sim.ctx, 210, LngToBytes(11430)));
    EXPECT_EQ(sim.LastRequest().substr(0, 32), "00 10 00 D2 00 02 04 00 00 2C A6");
    EXPECT_EQ(sim::FieldValue(sim.converter, ProcessSettingBlock::OUTER_DIAMETER), 11430);

    const std::uint8_t two[] = {0, 1};
    sim.converter.FailNext(Fault::Silence(), 1 + sim.ctx.link.gRetryNo);
    EXPECT_FALSE(WriteRegisters(sim.ctx, 300, two));
    EXPECT_EQ(sim.ctx.link.gCommErrMsg, kNoResponseError);
    const std::uint8_t odd[] = {1};
    EXPECT_THROW(WriteRegisters(sim.ctx, 300, odd), std::invalid_argument);
}

TEST(RegisterBlock, ASingleWordWriteIs06hConfirmedByTheEchoedValue)
{
    sim::SimContext sim;
    EXPECT_TRUE(WriteRegister(sim.ctx, ZeroAdjustCommand.address, 1));
    EXPECT_EQ(sim.LastRequest(), "00 06 01 40 00 01 49 F3");
    // The converter refuses 2: no echo, no success.
    EXPECT_FALSE(WriteRegister(sim.ctx, ZeroAdjustCommand.address, 2));

    // A count above 32767 is confirmed only when its echo is read unsigned.
    EXPECT_FALSE(WriteRegister(sim.ctx, 300, 40000));
    EXPECT_TRUE(WriteRegister(sim.ctx, 300, 40000, CommModeNormal, Echo::Unsigned));
    EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 06 01 2C 9C 40");
    // A command whose echo does not count: any valid reply confirms it.
    sim.converter.OnWrite(300, 2, [](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        c.EchoInstead(7);
        return std::optional<std::uint8_t>();
    });
    EXPECT_FALSE(WriteRegister(sim.ctx, 300, 0));
    EXPECT_TRUE(WriteRegister(sim.ctx, 300, 0, CommModeNormal, Echo::Ignored));
    sim.converter.FailNext(Fault::Silence(), 1 + sim.ctx.link.gRetryNo);
    EXPECT_FALSE(WriteRegister(sim.ctx, 300, 0, CommModeNormal, Echo::Ignored));
}

}  // namespace
}  // namespace qv
