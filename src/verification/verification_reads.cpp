// The thirteen converter reads of a verification and the texts they make of the words read.

#include <cmath>
#include <span>

#include "context.h"
#include "link/blocks/condition_block.h"
#include "link/blocks/process_block.h"
#include "link/blocks/range_block.h"
#include "link/blocks/ras_status_word.h"
#include "link/blocks/system_block.h"
#include "link/blocks/tdelta_block.h"
#include "link/blocks/version_text_block.h"
#include "link/convert.h"
#include "link/number_text.h"
#include "link/register_block.h"
#include "verification/verification_names.h"
#include "verification/verification_reads.h"

namespace qv {
namespace {

namespace Range = RangeSettingBlock;
namespace Process = ProcessSettingBlock;
namespace Condition = ConditionDataBlock;

// A full scale cut to eight characters of its integer part and decimals; the two full scales
// count the decimals of a negative value each its own way.
enum class FullScale { First, Second };
// With n as IntPartLen gives it, a non-negative value keeps 8 - n decimals; n = 3 keeps 5. A
// negative value keeps n - 1 decimals for the first full scale and 7 - n for the second, so n = 3
// keeps 2 or 4.
std::string FullScaleText(double x, FullScale which)
{
    // NaN or infinity gives "" before IntPartLen is reached.
    if (!std::isfinite(x)) return {};
    const int n = IntPartLen(x);
    if (x >= 0) return CutText(x, 8 - n);
    return CutText(x, which == FullScale::First ? n - 1 : 7 - n);
}

// The 16 bits of the alarm-status word, most significant first.
std::string BitText(std::int32_t word)
{
    std::string bits(16, '0');
    // Bit 15 lands in character 0, so the word 0x8001 gives "1000000000000001"; bits above 15 are
    // ignored.
    for (int i = 0; i < 16; ++i)
        if (word & (1 << (15 - i))) bits[static_cast<std::size_t>(i)] = '1';
    return bits;
}

}  // namespace

std::int16_t VerificationReads::ReadVeriUnitSystem()
{
    // This is the only read here that passes a comm mode.
    const auto read = ReadField(cx_.link, SystemSettingBlock::UNIT_SYSTEM, CommModeStationRead);
    // -1 marks a failed exchange; RunStep's step 1 tests for it.
    return read ? static_cast<std::int16_t>(read->Int(SystemSettingBlock::UNIT_SYSTEM)) : -1;
}

bool VerificationReads::ReadRangeSetting()
{
    VerificationDataSet& d = data_;
    // One request spans DUMPING through RANGE_BURNOUT_TIMER, and every field below comes from that
    // single reply.
    const auto read = ReadFields(cx_.link, Range::DUMPING, Range::RANGE_BURNOUT_TIMER);
    if (!read) {
        d.Damping = d.RangeKindText = d.RangeTypeText = d.FullScale1 = d.FullScale2 = "";
        d.Hysteresis = d.BurnoutText = d.BurnoutTimer = "";
        // RangeKind is reset because step 3 passes it to FlowUnitName whether or not this read
        // succeeded.
        d.RangeKind = 0;
        return false;
    }
    d.Damping = read->ScaledText(Range::DUMPING);
    // This must be set before step 3, where it chooses between the velocity unit and the flow-rate
    // table.
    d.RangeKind = static_cast<std::int16_t>(read->Int(Range::RANGE_KIND));
    d.RangeKindText = RangeKindName(cx_, d.RangeKind);
    d.RangeTypeText = RangeTypeName(cx_, read->Int(Range::RANGE_TYPE));
    d.FullScale1 = FullScaleText(read->Dbl(Range::FULL_SCALE1), FullScale::First);
    d.FullScale2 = FullScaleText(read->Dbl(Range::FULL_SCALE2), FullScale::Second);
    d.Hysteresis = read->ScaledText(Range::RANGE_HYSTERISIS);
    d.BurnoutText = BurnoutName(cx_, read->Int(Range::OUTPUT_BURNOUT));
    d.BurnoutTimer = std::to_string(read->Int(Range::RANGE_BURNOUT_TIMER));
    return true;
}

std::int16_t VerificationReads::ReadFlowUnit()
{
    const auto read = ReadField(cx_.link, Range::RANGE_UNIT);
    return read ? static_cast<std::int16_t>(read->Int(Range::RANGE_UNIT)) : -1;
}

bool VerificationReads::ReadSoftwareVersion(std::string& text)
{
    // The string is cleared first, so a failed read leaves "" in the caller's string.
    text.clear();
    const auto read = ReadBlock(cx_.link, VersionTextBlock::kSoftwareVersion);
    if (!read) return false;
    // The text starts at byte 3 of the raw reply, so the reply must hold at least 3 +
    // kSoftwareVersionChars bytes.
    text = BytesToText(std::span(read->Reply()).subspan(3, VersionTextBlock::kSoftwareVersionChars));
    return true;
}

bool VerificationReads::ReadPipeSetting()
{
    VerificationDataSet& d = data_;
    const auto read = ReadFields(cx_.link, Process::OUTER_DIAMETER, Process::VISCOSITY);
    if (!read) {
        d.OuterDiameter = d.PipeMaterialText = d.WallThickness = d.LiningMaterialText = "";
        d.LiningThickness = d.FluidKindText = d.FluidSoundVelocity = d.Viscosity = "";
        return false;
    }
    // The lengths are formatted by data_.UnitSystem as already stored, so step 1 must run before
    // this.
    d.OuterDiameter = read->ScaledText(Process::OUTER_DIAMETER, d.UnitSystem);
    d.PipeMaterialText = PipeMaterialName(cx_, read->Int(Process::PIPE_MATERIAL));
    d.WallThickness = read->ScaledText(Process::WALL_THICKNESS, d.UnitSystem);
    d.LiningMaterialText = LiningMaterialName(cx_, read->Int(Process::LINING_MATERIAL));
    d.LiningThickness = read->ScaledText(Process::LINING_THICKNESS, d.UnitSystem);
    d.FluidKindText = FluidKindName(cx_, read->Int(Process::KIND_OF_FLUID));
    d.FluidSoundVelocity = std::to_string(read->Int(Process::FLUID_S_V));
    const double viscosity = read->Dbl(Process::VISCOSITY);
    // Viscosity keeps 7 - n decimals for an integer-part length n, and a non-finite value gives
    // "".
    d.Viscosity = std::isfinite(viscosity) ? CutText(viscosity, 7 - IntPartLen(viscosity)) : "";
    return true;
}

bool VerificationReads::ReadSensorSpacing()
{
    const auto read = ReadBlock(cx_.link, SensorSpacingBlock::kBlock);
    // Unlike the other multi-field reads, a failure leaves SensorSpacing and SpacingUnit
    // untouched; only step 1's reset keeps them from carrying over an earlier run.
    if (!read) return false;
    data_.SensorSpacing = read->ScaledText(SensorSpacingBlock::SENSOR_SPACING, data_.UnitSystem);
    // Only unit system 0 gives "mm"; any other value gives "inch", including -1 from a failed step
    // 1.
    data_.SpacingUnit = data_.UnitSystem == 0 ? "mm" : "inch";
    return true;
}

bool VerificationReads::ReadMeasMethod()
{
    const auto read = ReadField(cx_.link, TdeltaSettingBlock::MeasureMethod);
    // On failure MeasMethod becomes 0, which is not kMethod3, so a later wave capture keeps its
    // level line's sign.
    data_.MeasMethod = read ? static_cast<std::int16_t>(read->Int(TdeltaSettingBlock::MeasureMethod)) : 0;
    data_.MeasMethodText = read ? MeasMethodName(cx_, data_.MeasMethod) : "";
    return read.has_value();
}

bool VerificationReads::ReadTriggerControl()
{
    const auto read = ReadField(cx_.link, TdeltaSettingBlock::TriggerLevelCtl);
    data_.TriggerControlText = read ? TriggerControlName(cx_, read->Int(TdeltaSettingBlock::TriggerLevelCtl)) : "";
    return read.has_value();
}

bool VerificationReads::ReadTriggerLevel()
{
    const auto read = ReadFields(cx_.link, Condition::TriggerU, Condition::TriggerD);
    data_.TriggerLevelUp = read ? read->ScaledText(Condition::TriggerU) : "";
    data_.TriggerLevelDown = read ? read->ScaledText(Condition::TriggerD) : "";
    return read.has_value();
}

bool VerificationReads::ReadFluidSoundVelocity()
{
    const auto read = ReadField(cx_.link, Condition::FluidSVCf);
    data_.MeasuredSoundVelocity = read ? read->ScaledText(Condition::FluidSVCf) : "";
    return read.has_value();
}

bool VerificationReads::ReadTransitTimeT0C()
{
    const auto read = ReadField(cx_.link, Condition::TotalTimeCal);
    data_.TransitTimeT0C = read ? std::to_string(read->Int(Condition::TotalTimeCal)) : "";
    return read.has_value();
}

bool VerificationReads::ReadTransitData()
{
    VerificationDataSet& d = data_;
    const auto read = ReadFields(cx_.link, Condition::ForwardTime, Condition::PeakD);
    if (!read) {
        d.TransitTimeT1 = d.TransitTimeT2 = d.TransitTimeT0 = d.TransitTimeDiff = d.ReynoldsNumber = "";
        d.FlowVelocity = d.SignalPowerUp = d.SignalPowerDown = d.SignalPeakUp = d.SignalPeakDown = "";
        return false;
    }
    d.TransitTimeT1 = read->ScaledText(Condition::ForwardTime);
    d.TransitTimeT2 = read->ScaledText(Condition::ReverseTime);
    d.TransitTimeT0 = read->ScaledText(Condition::TotalTime);
    d.TransitTimeDiff = read->ScaledText(Condition::TransitTime);
    // The Reynolds number is read as a long and the peaks as raw words, both printed whole; the
    // other fields go through ScaledText.
    d.ReynoldsNumber = std::to_string(read->Lng(Condition::Reynolds));
    d.FlowVelocity = read->ScaledText(Condition::Velocity);
    d.SignalPowerUp = read->ScaledText(Condition::AgcU);
    d.SignalPowerDown = read->ScaledText(Condition::AgcD);
    d.SignalPeakUp = std::to_string(read->Word(Condition::PeakU));
    d.SignalPeakDown = std::to_string(read->Word(Condition::PeakD));
    return true;
}

bool VerificationReads::ReadFaultBits()
{
    const auto read = ReadField(cx_.link, RasStatusWord::RAS_STATUS);
    data_.FaultBits = read ? BitText(read->Word(RasStatusWord::RAS_STATUS)) : "";
    // Each FaultBit element takes one character of FaultBits, so FaultBit[0] is bit 15 and
    // FaultBit may hold at most 16 elements. On failure every element is blanked.
    for (std::size_t i = 0; i < data_.FaultBit.size(); ++i)
        data_.FaultBit[i] = read ? data_.FaultBits.substr(i, 1) : "";
    return read.has_value();
}

}  // namespace qv
