// The converter reads of a verification against the simulator: the requests of the sixteen
// steps in order, the texts they make in metric and inch units, what a failed step leaves for
// a run that goes on or stops, and the two received waves with their level lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "block_values.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/tdelta_block.h"
#include "sim_context.h"
#include "verification/verification_reads.h"
#include "verification_frames.h"
#include "version_registers.h"
#include "wave_capture.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;

class VerificationReadsTest : public ::testing::Test {
protected:
    VerificationReadsTest() { cx.app.gLangOffset = 5000; }

    Lines Sent()
    {
        return sim.TakeRequests();
    }
    // Runs the steps as the run does, asking `goOn` after each failed one; the last step run.
    int Run(const std::function<bool(int step)>& goOn = [](int) { return true; })
    {
        for (int step = 1; step <= VerificationReads::kSteps; ++step)
            if (!reads.RunStep(step) && !goOn(step)) return step;
        return VerificationReads::kSteps;
    }
    // The converter refuses (exception 02h) a read of exactly `words` words from `address`.
    void RefuseRead(sim::Space space, std::uint16_t address, std::uint32_t words)
    {
        sim.converter.OnRead(space, address, 2 * words,
                             [address, words](sim::Converter&, sim::Space, std::uint16_t start, std::uint32_t bytes) {
                                 return start == address && bytes == 2 * words ? std::optional<std::uint8_t>(0x02)
                                                                               : std::nullopt;
                             });
    }

    sim::SimContext sim;
    Context& cx = sim.ctx;
    VerificationDataSet data;
    VerificationReads reads{cx, data};
};

TEST_F(VerificationReadsTest, TheStepsReadInTheRunsOrderAndFillTheDataSet)
{
    EXPECT_EQ(Run(), 16);
    EXPECT_EQ(Sent(), test::RunFrames());

    const std::pair<const std::string*, const char*> texts[] = {
        {&data.Damping, "5.0"},           {&data.RangeKindText, "FLOW RATE"}, {&data.RangeTypeText, "SINGLE"},
        {&data.FullScale1, "100"},        {&data.FullScale2, "200"},          {&data.Hysteresis, "1.00"},
        {&data.BurnoutText, "HOLD"},      {&data.BurnoutTimer, "10"},         {&data.FlowUnitText, "m3/h"},
        {&data.OuterDiameter, "114.30"},  {&data.PipeMaterialText, "CARBON STEEL"},
        {&data.WallThickness, "6.00"},    {&data.LiningMaterialText, "NO LINING"},
        {&data.LiningThickness, "0.00"},  {&data.FluidKindText, "WATER"},     {&data.FluidSoundVelocity, "1500"},
        {&data.Viscosity, "1.0038"},      {&data.SensorSpacing, "45.67"},     {&data.SpacingUnit, "mm"},
        {&data.MeasMethodText, "METHOD 1"}, {&data.TriggerControlText, "AUTO"},
        {&data.TriggerLevelUp, "50.00"},  {&data.TriggerLevelDown, "50.00"}, {&data.MeasuredSoundVelocity, "1497.5"},
        {&data.TransitTimeT0C, "105"},    {&data.TransitTimeT1, "105.123"},   {&data.TransitTimeT2, "105.089"},
        {&data.TransitTimeT0, "105.106"}, {&data.TransitTimeDiff, "34.0000"}, {&data.ReynoldsNumber, "248000"},
        {&data.FlowVelocity, "1.523"},    {&data.SignalPowerUp, "50.00"},     {&data.SignalPowerDown, "48.50"},
        {&data.SignalPeakUp, "6000"},     {&data.SignalPeakDown, "5900"},     {&data.FaultBits, "0000000000000000"},
    };
    for (const auto& [member, text] : texts) EXPECT_EQ(*member, text);
    EXPECT_EQ(data.SoftwareVersion, sim::kSoftwareVersion);  // the trailing blanks kept
    EXPECT_EQ(data.UnitSystem, 0);
    EXPECT_EQ(data.RangeKind, 1);
    EXPECT_EQ(data.FlowUnitIndex, 8);
    EXPECT_EQ(data.MeasMethod, 0);
    EXPECT_EQ(data.FaultBit[0], "0");
    EXPECT_EQ(data.FaultBit[15], "0");

    // Each wave as captured, its level line half its peak, its time right after the capture.
    const auto up = sim::SimulatedWave(WaveKind::ForwardReceived, 1);
    const auto down = sim::SimulatedWave(WaveKind::ReverseReceived, 2);
    EXPECT_TRUE(std::equal(up.begin(), up.end(), data.WaveUp.begin()));
    EXPECT_TRUE(std::equal(down.begin(), down.end(), data.WaveDown.begin()));
    EXPECT_DOUBLE_EQ(data.WaveLevelUp, 3000);
    EXPECT_DOUBLE_EQ(data.WaveLevelDown, 2950);
    ASSERT_TRUE(data.WaveTimeUp);
    EXPECT_LT(platform::DateTimeText(*data.WaveTimeUp), platform::DateTimeText(cx.loop.LocalNow()));
    EXPECT_FALSE(reads.WaveCaptureRequested());
}

TEST_F(VerificationReadsTest, InchUnitsFormatTheLengthsAndNameTheInchFlowUnit)
{
    sim::SetField(sim.converter, SystemSettingBlock::UNIT_SYSTEM, 1);
    sim::SetField(sim.converter, ProcessSettingBlock::LINING_THICKNESS, 1234);
    for (int step = 1; step <= 6; ++step) ASSERT_TRUE(reads.RunStep(step));
    EXPECT_EQ(data.UnitSystem, 1);
    EXPECT_EQ(data.OuterDiameter, "1.1430");
    EXPECT_EQ(data.WallThickness, "0.0600");
    EXPECT_EQ(data.LiningThickness, "0.1234");
    EXPECT_EQ(data.SensorSpacing, "4.567");
    EXPECT_EQ(data.SpacingUnit, "inch");
    EXPECT_EQ(data.FlowUnitText, "ft3/h");
}

TEST_F(VerificationReadsTest, ValuesAreCutAndFormattedAsTheirFieldsSay)
{
    struct Case {
        double fullScale;
        const char* first;
        const char* second;
    };
    // A negative full scale keeps fewer decimals in the first than in the second.
    const Case cases[] = {{-12.3456789, "-12.34", "-12.3456"},
                          {123.456789, "123.45678", "123.45678"},
                          {0.29, "0.29", "0.29"},
                          {-0.5, "0", "-0.5"}};
    for (const Case& c : cases) {
        sim::SetField(sim.converter, RangeSettingBlock::FULL_SCALE1, c.fullScale);
        sim::SetField(sim.converter, RangeSettingBlock::FULL_SCALE2, c.fullScale);
        ASSERT_TRUE(reads.ReadRangeSetting());
        EXPECT_EQ(data.FullScale1, c.first) << c.fullScale;
        EXPECT_EQ(data.FullScale2, c.second) << c.fullScale;
    }

    sim::SetField(sim.converter, RangeSettingBlock::RANGE_KIND, 2);
    sim::SetField(sim.converter, RangeSettingBlock::FULL_SCALE1, std::numeric_limits<double>::quiet_NaN());
    sim::SetField(sim.converter, ProcessSettingBlock::VISCOSITY, 123.456789);
    sim::SetField(sim.converter, TdeltaSettingBlock::TriggerLevelCtl, -1);
    sim.behaviours.live->alarms = 0x8002;
    ASSERT_TRUE(reads.ReadRangeSetting() && reads.ReadPipeSetting() && reads.ReadTriggerControl() && reads.ReadFaultBits());
    EXPECT_EQ(data.RangeKindText, "???");
    EXPECT_EQ(data.FullScale1, "");  // no number: nothing to show
    EXPECT_EQ(data.Viscosity, "123.4567");
    EXPECT_EQ(data.TriggerControlText, "MANUAL");
    EXPECT_EQ(data.FaultBits, "1000000000000010");
    EXPECT_EQ(data.FaultBit[0], "1");
    EXPECT_EQ(data.FaultBit[14], "1");
    EXPECT_EQ(data.FaultBit[1], "0");

    // The version text keeps every byte: a NUL and a byte beyond ASCII are characters too.
    const std::uint8_t raw[] = {'V', 0x00, 'X', 0xB5, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '!'};
    sim.converter.SetBytes(sim::Space::Input, 134, raw);
    ASSERT_TRUE(reads.RunStep(4));
    EXPECT_EQ(data.SoftwareVersion, std::string("V\0X\xC2\xB5         !", 15));
}

TEST_F(VerificationReadsTest, AFailedStepLeavesWhatTheRunGoesOnWith)
{
    // An earlier run in the same window: nothing of it may reach the new report.
    ASSERT_EQ(Run(), 16);
    const WaveSamples earlierUp = data.WaveUp;
    RefuseRead(sim::Space::Holding, 256, 1);  // unit system
    RefuseRead(sim::Space::Holding, 0, 15);   // range
    RefuseRead(sim::Space::Input, 134, 7);    // software version
    RefuseRead(sim::Space::Input, 128, 3);    // sensor spacing
    RefuseRead(sim::Space::Input, 68, 24);    // transit data
    RefuseRead(sim::Space::Input, 36, 1);     // alarm-status word

    Lines failed;
    EXPECT_EQ(Run([&](int step) {
                  failed.push_back(reads.StepItem(step));
                  return true;  // Yes: go on
              }),
              16);
    EXPECT_EQ(failed, (Lines{"SYSTEM Unit", "RANGE", "Software Version", "SENSOR SPACING", "TRANSIT TIMEMEASURE",
                             "RAS INFO."}));
    EXPECT_EQ(data.UnitSystem, -1);
    EXPECT_EQ(data.RangeKind, 0);
    EXPECT_EQ(data.Damping, "");
    EXPECT_EQ(data.FlowUnitIndex, 8);
    EXPECT_EQ(data.FlowUnitText, "ft/s");  // range kind 0 after the failed range read, inch units
    EXPECT_EQ(data.SoftwareVersion, "");
    EXPECT_EQ(data.OuterDiameter, "1.1430");  // -1 takes the inch formats
    EXPECT_EQ(data.SensorSpacing, "");  // not the earlier run's
    EXPECT_EQ(data.SpacingUnit, "");
    EXPECT_EQ(data.SignalPeakUp, "");
    EXPECT_EQ(data.SignalPowerDown, "");
    EXPECT_EQ(data.FaultBits, "");
    EXPECT_EQ(data.FaultBit[14], "");
    EXPECT_DOUBLE_EQ(data.WaveLevelUp, 3000);  // the waves were still taken
    EXPECT_NE(data.WaveUp, earlierUp);

    // No ends the run at the step that failed: nothing more goes on the wire, and the earlier
    // run's values are gone all the same.
    sim.converter.ClearRequests();
    EXPECT_EQ(Run([](int) { return false; }), 1);
    EXPECT_EQ(Sent(), (Lines{"00 03 01 00 00 01"}));
    EXPECT_EQ(data.WaveUp, WaveSamples{});
    EXPECT_EQ(data.SignalPeakDown, "");
}

TEST_F(VerificationReadsTest, AFailedFlowUnitReadLeavesNoUnitText)
{
    RefuseRead(sim::Space::Holding, 4, 1);
    for (int step = 1; step <= 2; ++step) ASSERT_TRUE(reads.RunStep(step));
    EXPECT_FALSE(reads.RunStep(3));
    EXPECT_EQ(reads.StepItem(3), "FLOW RATEUnit");
    EXPECT_EQ(data.FlowUnitIndex, -1);
    EXPECT_EQ(data.FlowUnitText, "");
    for (const int step : {7, 11, 12, 15, 16}) EXPECT_NE(reads.StepItem(step), "") << step;
    EXPECT_EQ(reads.StepItem(14), "");
}

TEST_F(VerificationReadsTest, MethodThreeTurnsBothLevelLinesOver)
{
    sim::SetField(sim.converter, TdeltaSettingBlock::MeasureMethod, 2);
    ASSERT_TRUE(reads.RunStep(7));
    EXPECT_EQ(data.MeasMethodText, "METHOD 3");
    ASSERT_TRUE(reads.RunStep(15) && reads.RunStep(16));
    EXPECT_DOUBLE_EQ(data.WaveLevelUp, -3000);
    EXPECT_DOUBLE_EQ(data.WaveLevelDown, -2950);

    // A failed method read counts as METHOD 1: the lines stand upright.
    RefuseRead(sim::Space::Holding, 276, 1);
    EXPECT_FALSE(reads.RunStep(7));
    EXPECT_EQ(data.MeasMethod, 0);
    EXPECT_EQ(data.MeasMethodText, "");
    ASSERT_TRUE(reads.RunStep(15));
    EXPECT_DOUBLE_EQ(data.WaveLevelUp, 3000);
}

TEST_F(VerificationReadsTest, AFailedCaptureKeepsTheEarlierWaveAndSaysWhatIsPending)
{
    ASSERT_TRUE(reads.RunStep(15));
    const VerificationDataSet before = data;

    // A refused request: nothing pending, nothing released.
    sim.behaviours.capture->refuses = true;
    sim.converter.ClearRequests();
    EXPECT_FALSE(reads.RunStep(15));
    EXPECT_FALSE(reads.WaveCaptureRequested());
    EXPECT_EQ(Sent(), (Lines{"00 04 00 70 00 08", "00 06 01 68 00 01"}));
    EXPECT_EQ(data, before);

    // A failed sample block: the request is withdrawn at once and still counted as pending, so a
    // run that stops here withdraws it again.
    sim.behaviours.capture->refuses = false;
    sim.converter.OnRead(sim::Space::Input, 4000, 2, [](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        return std::optional<std::uint8_t>(0x02);
    });
    EXPECT_FALSE(reads.RunStep(15));
    EXPECT_EQ(Sent().back(), "00 06 01 68 00 00");
    EXPECT_TRUE(reads.WaveCaptureRequested());
    EXPECT_TRUE(reads.ReleaseWaveCapture());
    EXPECT_FALSE(reads.WaveCaptureRequested());
    EXPECT_EQ(Sent(), (Lines{"00 06 01 68 00 00"}));
    EXPECT_EQ(data, before);

    // A capture that never completes stays pending after its 200 polls.
    sim.behaviours.capture->neverCompletes = true;
    EXPECT_FALSE(reads.RunStep(16));
    EXPECT_TRUE(reads.WaveCaptureRequested());
    const Lines sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "00 03 01 68 00 01"), 200);
}

}  // namespace
}  // namespace qv
