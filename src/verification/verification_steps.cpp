// The received waves of a verification and the sixteen steps of the run's reading.

#include "context.h"
#include "resources/text_ids.h"
#include "verification/verification_names.h"
#include "verification/verification_reads.h"

namespace qv {
namespace {

constexpr std::int16_t kMethod3 = 2;  // the level lines are turned over

// The item a step's failure prompt names: one text, or two joined by `joint`, or a fixed text.
struct StepItemName {
    int first = 0;
    int second = 0;
    const char* joint = "";
    const char* fixed = nullptr;
};

constexpr StepItemName kStepItems[VerificationReads::kSteps] = {
    {kSystemText, kUnitText, " "},           // "SYSTEM Unit"
    {kRangeCaption},
    {kFlowRateText, kUnitText},              // "FLOW RATEUnit"
    {0, 0, "", "Software Version"},          // the same in both languages
    {kPipeCaption},
    {kSensorSpacingItem},
    {kMeasureMethodItem},
    {kTriggerControlItem},
    {kTriggerLevelItem},
    {kFluidSvItem},
    {kTotalTimeText},
    {kTimeDifferenceText, kMeasureCaption},  // "TRANSIT TIMEMEASURE"
    {kRasInfoText},
    {},                                      // no read
    {kWaveDataText},
    {kWaveDataText},
};

}  // namespace

bool VerificationReads::ReadWaveData(WaveKind kind, WaveSamples& samples, double& level)
{
    const CaptureOutcome outcome = capture_.Capture(kind, true, samples);
    if (outcome == CaptureOutcome::BlockReadFailed) capture_.Release();  // still counted as pending
    if (outcome != CaptureOutcome::Complete) return false;
    level = capture_.Level()->Line();
    if (data_.MeasMethod == kMethod3) level = -level;
    return true;
}

bool VerificationReads::ReleaseWaveCapture()
{
    const bool released = capture_.Release();
    capture_.ForgetRequest();
    return released;
}

bool VerificationReads::CaptureWave(WaveKind kind, WaveSamples& wave, double& level,
                                    std::optional<platform::LocalTime>& time)
{
    WaveSamples samples{};
    double line = 0;
    if (!ReadWaveData(kind, samples, line)) return false;
    time = cx_.loop.LocalNow();
    level = line;
    wave = samples;
    if (WaveCaptureRequested()) ReleaseWaveCapture();
    return true;
}

bool VerificationReads::RunStep(int step)
{
    VerificationDataSet& d = data_;
    switch (step) {
    case 1:
        // A value that a failed read leaves alone must not come from an earlier run.
        d = VerificationDataSet{};
        d.UnitSystem = ReadVeriUnitSystem();
        return d.UnitSystem != -1;
    case 2: return ReadRangeSetting();
    case 3:
        d.FlowUnitIndex = ReadFlowUnit();
        d.FlowUnitText = d.FlowUnitIndex == -1 ? "" : FlowUnitName(d.UnitSystem, d.RangeKind, d.FlowUnitIndex);
        return d.FlowUnitIndex != -1;
    case 4: return ReadSoftwareVersion(d.SoftwareVersion);
    case 5: return ReadPipeSetting();
    case 6: return ReadSensorSpacing();
    case 7: return ReadMeasMethod();
    case 8: return ReadTriggerControl();
    case 9: return ReadTriggerLevel();
    case 10: return ReadFluidSoundVelocity();
    case 11: return ReadTransitTimeT0C();
    case 12: return ReadTransitData();
    case 13: return ReadFaultBits();
    case 14: return true;
    case 15: return CaptureWave(WaveKind::ForwardReceived, d.WaveUp, d.WaveLevelUp, d.WaveTimeUp);
    case 16: return CaptureWave(WaveKind::ReverseReceived, d.WaveDown, d.WaveLevelDown, d.WaveTimeDown);
    default: throw std::out_of_range("verification step " + std::to_string(step));
    }
}

std::string VerificationReads::StepItem(int step) const
{
    if (step < 1 || step > kSteps) throw std::out_of_range("verification step " + std::to_string(step));
    const StepItemName& item = kStepItems[step - 1];
    if (item.fixed) return item.fixed;
    if (item.first == 0) return {};
    std::string name = cx_.Text(item.first);
    if (item.second != 0) name += item.joint + cx_.Text(item.second);
    return name;
}

}  // namespace qv
