/*
 * Checks register blocks against a simulated converter. A block read is one request, decoded field
 * by field at each field's address; input blocks use function 04h and holding blocks 03h. It also
 * checks the layout of the range and totalizer blocks, and the result and error text of failed
 * reads and writes. Multi-word writes use 10h, and single-word writes use 06h confirmed by the
 * echo. The scaled fields convert between counts and decimal text. Each test builds its own
 * SimLink, so no converter state passes from one test to the next.
 */
#include "link/register_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "block_values.h"
#include "link/blocks/condition_block.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/number_text.h"
#include "sim_link.h"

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
    sim::SimLink sim;
    sim::SetField(sim.converter, kWord, -2);
    sim::SetField(sim.converter, kLong, -100);
    const auto data = ReadBlock(sim.link, kTestBlock);
    ASSERT_TRUE(data);
    // The frame holds station 00, function 03, start 01 2C (300) and count 00 03, followed by two
    // CRC bytes.
    EXPECT_EQ(sim.LastRequest(), "00 03 01 2C 00 03 C4 2F");
    EXPECT_EQ(data->Int(kWord), -2);
    // -2 is FF FE in sixteen bits, which reads unsigned as 65534.
    EXPECT_EQ(data->Word(kWord), 65534);
    EXPECT_EQ(data->Lng(kLong), -100);
    EXPECT_EQ(data->Value(kLong), -100.0);
    // A field the read did not cover is a caller's mistake, not data.
    constexpr Field beyond{"BEYOND", RegisterSpace::Holding, 306, FieldKind::Int16};
    EXPECT_THROW(data->Int(beyond), std::out_of_range);
    // Reading kLong's address as a double would run past the end of the reply, so it throws just
    // as the field beyond does.
    EXPECT_THROW(data->Dbl(kLong), std::out_of_range);
}

TEST(RegisterBlock, InputBlocksAreReadWith04h)
{
    sim::SimLink sim;
    const auto data = ReadBlock(sim.link, SensorSpacingBlock::kBlock);
    ASSERT_TRUE(data);
    // substr(0, 17) keeps the first six bytes as "XX " pairs and leaves out the CRC. 0x80 is start
    // 128, and the count is 3 words.
    EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 04 00 80 00 03");
    EXPECT_EQ(data->Lng(SensorSpacingBlock::SENSOR_SPACING), 4567);
    EXPECT_EQ(data->Word(SensorSpacingBlock::SENSOR_SPACING2), 2);
}

TEST(RegisterBlock, TheSimulatorsPowerUpValuesReadBackThroughTheSameLayout)
{
    sim::SimLink sim;
    const auto data = ReadBlock(sim.link, ProcessSettingBlock::kBlock);
    ASSERT_TRUE(data);
    // 0x00D0 is start 208, and 0x12 is a count of 18 words.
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
            // Each field must start where the one before it ends, so no part of the block is
            // unlabelled and no two fields overlap.
            EXPECT_EQ(field.address, next) << field.name;
            next = field.End();
        }
        // The last field must end exactly at the block's end.
        EXPECT_EQ(next, block->End()) << block->name;
    }
    // The simulator's power-up values read back through the same layout.
    sim::SimLink sim;
    for (const RegisterBlock* block : {&RangeSettingBlock::kBlock, &TotalSettingBlock::kBlock}) {
        const auto data = ReadBlock(sim.link, *block);
        ASSERT_TRUE(data);
        for (const Field& field : block->fields)
            EXPECT_EQ(data->Value(field), sim::FieldValue(sim.converter, field)) << field.name;
    }
    // The raw bytes stored at address 8 are checked directly, without going through any field's
    // decoding.
    EXPECT_EQ(sim.converter.Bytes(Space::Holding, 8, 8), (std::vector<std::uint8_t>{0x40, 0x59, 0, 0, 0, 0, 0, 0}));
}

TEST(RegisterBlock, AFailedReadGivesNothingAndSaysWhy)
{
    sim::SimLink sim;
    // A refusal with code 02 leaves kAddressError as the message.
    sim.converter.FailAlways(Fault::Refuse(0x02));
    EXPECT_FALSE(ReadFields(sim.link, SystemSettingBlock::UNIT_SYSTEM, SystemSettingBlock::LANGUAGE));
    EXPECT_EQ(sim.link.state.gCommErrMsg, kAddressError);

    // "x" names no station, so both reads fail before anything is sent. ReadFieldOf is given
    // station 256, one past the highest station byte, and fails the same way.
    sim.link.state.gStationNo = "x";
    EXPECT_FALSE(ReadBlock(sim.link, kTestBlock));
    EXPECT_EQ(sim.link.state.gCommErrMsg, kStationNoError);
    EXPECT_FALSE(ReadFieldOf(sim.link, 256, kWord, CommModeNormal));
    EXPECT_EQ(sim.link.state.gCommErrMsg, kStationNoError);
}

TEST(RegisterBlock, WritesAreOne10hRequestOfWholeWords)
{
    sim::SimLink sim;
    EXPECT_TRUE(WriteRegisters(sim.link, 210, LngToBytes(11430)));
    // The frame holds function 10h, start 0x00D2 (210), 2 registers and 4 bytes. The value bytes
    // 00 00 2C A6 are 11430.
    EXPECT_EQ(sim.LastRequest().substr(0, 32), "00 10 00 D2 00 02 04 00 00 2C A6");
    EXPECT_EQ(sim::FieldValue(sim.converter, ProcessSettingBlock::OUTER_DIAMETER), 11430);

    const std::uint8_t two[] = {0, 1};
    // One silent try per attempt, 1 + gRetryNo in all, leaves no answered try.
    sim.converter.FailNext(Fault::Silence(), 1 + sim.link.state.gRetryNo);
    EXPECT_FALSE(WriteRegisters(sim.link, 300, two));
    EXPECT_EQ(sim.link.state.gCommErrMsg, kNoResponseError);
    const std::uint8_t odd[] = {1};
    // One byte is not a whole word, so the write throws instead of returning false.
    EXPECT_THROW(WriteRegisters(sim.link, 300, odd), std::invalid_argument);
}

TEST(RegisterBlock, ASingleWordWriteIs06hConfirmedByTheEchoedValue)
{
    sim::SimLink sim;
    EXPECT_TRUE(WriteRegister(sim.link, ZeroAdjustCommand.address, 1));
    // The frame holds function 06h, register 0x0140 (320) and value 1.
    EXPECT_EQ(sim.LastRequest(), "00 06 01 40 00 01 49 F3");
    // The converter refuses 2: no echo, no success.
    EXPECT_FALSE(WriteRegister(sim.link, ZeroAdjustCommand.address, 2));

    // A count above 32767 is confirmed only when its echo is read unsigned.
    EXPECT_FALSE(WriteRegister(sim.link, 300, 40000));
    EXPECT_TRUE(WriteRegister(sim.link, 300, 40000, CommModeNormal, Echo::Unsigned));
    EXPECT_EQ(sim.LastRequest().substr(0, 17), "00 06 01 2C 9C 40");
    // A command whose echo does not count: any valid reply confirms it.
    sim.converter.OnWrite(300, 2, [](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        // The converter echoes 7 instead of the value written. The default check fails on that
        // echo, while Echo::Ignored accepts any valid reply.
        c.EchoInstead(7);
        return std::optional<std::uint8_t>();
    });
    EXPECT_FALSE(WriteRegister(sim.link, 300, 0));
    EXPECT_TRUE(WriteRegister(sim.link, 300, 0, CommModeNormal, Echo::Ignored));
    sim.converter.FailNext(Fault::Silence(), 1 + sim.link.state.gRetryNo);
    // Even with Echo::Ignored, a write that is never answered still fails.
    EXPECT_FALSE(WriteRegister(sim.link, 300, 0, CommModeNormal, Echo::Ignored));
}

TEST(RegisterBlock, AWritesResultFollowsItsLastTryNotAFailureKeptFromAnEarlierOne)
{
    struct Case {
        const char* name;
        std::vector<Fault> tries;  // the faults of the tries in turn; the rest are answered
        const char* station;
        WriteResult result;
        std::string_view text;
    };
    // The result comes only from the last try, but the error text of an earlier failed try stays.
    // For example, a silent try followed by an answered one gives Written with kNoResponseError.
    // "A1" is not decimal, so no request is sent at all.
    const Case cases[] = {
        {"answered", {}, "00", WriteResult::Written, ""},
        {"silent, then answered", {Fault::Silence()}, "00", WriteResult::Written, kNoResponseError},
        {"other echo", {Fault::OtherEcho(9)}, "00", WriteResult::OtherEcho, ""},
        {"silent, then another echo", {Fault::Silence(), Fault::OtherEcho(9)}, "00", WriteResult::OtherEcho,
         kNoResponseError},
        {"refused, then another echo", {Fault::Refuse(2), Fault::OtherEcho(9)}, "00", WriteResult::OtherEcho,
         kAddressError},
        {"refused", std::vector<Fault>(4, Fault::Refuse(2)), "00", WriteResult::Refused, kAddressError},
        {"silent, then refused", {Fault::Silence(), Fault::Silence(), Fault::Silence(), Fault::Refuse(2)}, "00",
         WriteResult::Refused, kAddressError},
        {"never answered", std::vector<Fault>(4, Fault::Silence()), "00", WriteResult::NoGoodReply, kNoResponseError},
        {"refused, then silent", {Fault::Refuse(2), Fault::Silence(), Fault::Silence(), Fault::Silence()}, "00",
         WriteResult::NoGoodReply, kNoResponseError},
        {"no station", {}, "A1", WriteResult::NotSent, kStationNoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimLink sim;
        sim.link.state.gStationNo = c.station;
        // Each fault applies to one try in turn.
        for (const Fault& fault : c.tries) sim.converter.FailNext(fault);
        EXPECT_EQ(WriteRegisterResult(sim.link, 300, 5), c.result);
        EXPECT_EQ(sim.link.state.gCommErrMsg, c.text);
    }
}

constexpr std::int16_t kMetric = 0;
constexpr std::int16_t kInch = 1;

TEST(ScaledField, ACountReadsAsItsDecimalValueWithTheScalesDecimals)
{
    namespace R = RangeSettingBlock;
    namespace P = ProcessSettingBlock;
    // DUMPING keeps one decimal and SPAN two. OUTER_DIAMETER keeps two decimals in metric and four
    // in inch, so 1234 shows as 12.34 or 0.1234. Reynolds is shown unscaled.
    const struct {
        Field field;
        double count;
        std::int16_t unitSystem;
        const char* text;
    } cases[] = {
        {R::DUMPING, 25, kMetric, "2.5"},
        {R::DUMPING, -1, kMetric, "-0.1"},
        {R::SPAN, -5, kMetric, "-0.05"},
        {R::SPAN, 10000, kMetric, "100.00"},
        {P::OUTER_DIAMETER, 1234, kMetric, "12.34"},
        {P::OUTER_DIAMETER, 1234, kInch, "0.1234"},
        {P::OUTER_DIAMETER, 1234, -1, "0.1234"},  // any unit system but 0 is inch
        {SensorSpacingBlock::SENSOR_SPACING, 4567, kMetric, "45.67"},
        {SensorSpacingBlock::SENSOR_SPACING, 4567, kInch, "4.567"},
        {ConditionDataBlock::TransitTime, 340000, kMetric, "34.0000"},
        {ConditionDataBlock::Reynolds, 248000, kInch, "248000"},  // unscaled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " " + c.text);
        EXPECT_EQ(c.field.TextOf(c.count, c.unitSystem), c.text);
    }

    // A block read shows its fields the same way.
    sim::SimLink sim;
    const auto data = ReadBlock(sim.link, R::kBlock);
    ASSERT_TRUE(data);
    // DUMPING's power-up count reads as 5.0 with the one decimal of its scale.
    EXPECT_EQ(data->ScaledText(R::DUMPING), "5.0");
    EXPECT_EQ(data->Scaled(R::RANGE_HYSTERISIS), 1.0);
}

TEST(ScaledField, AValueIsCutTowardZeroToTheScalesDecimalsBeforeItIsScaled)
{
    namespace R = RangeSettingBlock;
    namespace P = ProcessSettingBlock;
    const struct {
        Field field;
        double value;
        std::int16_t unitSystem;
        double count;
    } cases[] = {
        {R::DUMPING, 2.39, kMetric, 23},
        {R::RANGE_HYSTERISIS, 0.29, kMetric, 29},  // 0.29 x 100 is 28.999...
        {R::RANGE_HYSTERISIS, -1.239, kMetric, -123},
        {P::OUTER_DIAMETER, 12.345, kMetric, 1234},
        {P::OUTER_DIAMETER, 1.23456, kInch, 12345},
        {P::OUTER_DIAMETER, -0.5, kMetric, -50},
        {R::RANGE_BURNOUT_TIMER, 2.9, kMetric, 2},  // unscaled: a whole number
        {R::RANGE_BURNOUT_TIMER, -2.9, kMetric, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " " + DoubleToText(c.value));
        EXPECT_EQ(c.field.CountOf(c.value, c.unitSystem), c.count);
    }
    // What is no number is left to the caller's range check, or refused by the cut.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An unscaled field passes NaN through as its count. A scaled field sends NaN through
    // TruncDecimals, which throws.
    EXPECT_TRUE(std::isnan(R::RANGE_BURNOUT_TIMER.CountOf(nan)));
    EXPECT_THROW(R::DUMPING.CountOf(nan), std::range_error);
    // 1e308 × 10 passes the largest double, so the cut throws.
    EXPECT_THROW(R::DUMPING.CountOf(1e308), std::range_error);
}

TEST(ScaledField, EveryWordShownWritesBackAsTheSameCount)
{
    namespace R = RangeSettingBlock;
    // Every 16-bit count must survive going to text and back, so the text has to carry all the
    // digits of the count.
    for (const Field& field : {R::DUMPING, R::SPAN})
        for (int count = -32768; count <= 32767; ++count)
            ASSERT_EQ(field.CountOf(*TextToDouble(field.TextOf(count))), count) << field.name;
    // The extreme long counts have ten significant digits, for example 2147483647 at four
    // decimals, which stays within the fifteen digits of the text.
    for (const std::int16_t unitSystem : {kMetric, kInch})
        for (const double count : {-2147483648.0, -123456789.0, -1.0, 1.0, 99999999.0, 1234567891.0, 2147483647.0})
            EXPECT_EQ(ProcessSettingBlock::WALL_THICKNESS.CountOf(
                          *TextToDouble(ProcessSettingBlock::WALL_THICKNESS.TextOf(count, unitSystem)), unitSystem),
                      count);
}

}  // namespace
}  // namespace qv
