#pragma once
// The values of one verification, for one data kind: the converter's settings and measured
// values as the report shows them, its alarm-status bits and two received waveforms. A plain
// value: the verification run fills one from the converter (verification_reads.h), the CSV
// report window fills one from a record (verification_csv.h), and the report writers copy the
// texts as they stand. A default-constructed data set is the state before a first run.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/local_time.h"
#include "transit/wave_capture.h"

namespace qv {

// The data kinds of a report, each with its own columns and its own CSV record.
enum DataKind : int { Benchmark = 0, Verification1 = 1, Verification2 = 2, Verification3 = 3 };
inline constexpr int kDataKinds = 4;

// "Benchmark", "Verification1", "Verification2" or "Verification3"; "" for any other number.
constexpr std::string_view DataKindName(int kind)
{
    constexpr std::string_view names[kDataKinds] = {"Benchmark", "Verification1", "Verification2", "Verification3"};
    return kind >= 0 && kind < kDataKinds ? names[kind] : std::string_view();
}

struct VerificationDataSet {
    // Read from the converter, in the order of the reads. Texts are formatted once, when read;
    // "" is a value whose read failed.
    std::int16_t UnitSystem = 0;  // 0 metric; anything else, -1 after a failed read too, is inch
    std::string Damping;          // seconds, "0.0"
    std::int16_t RangeKind = 0;   // 0 velocity, 1 flow rate
    std::string RangeKindText;
    std::string RangeTypeText;
    std::string FullScale1;
    std::string FullScale2;
    std::string Hysteresis;  // percent, "0.00"
    std::string BurnoutText;
    std::string BurnoutTimer;        // seconds
    std::int16_t FlowUnitIndex = 0;  // 0-17
    std::string FlowUnitText;        // "m3/h"
    std::string SoftwareVersion;     // 14 characters as read, nothing trimmed
    std::string OuterDiameter;       // mm "0.00" or inch "0.0000"
    std::string PipeMaterialText;
    std::string WallThickness;
    std::string LiningMaterialText;
    std::string LiningThickness;
    std::string FluidKindText;
    std::string FluidSoundVelocity;  // m/s or ft/s
    std::string Viscosity;           // E-6 m2/s or E-6 ft2/s
    std::string SensorSpacing;       // mm "0.00" or inch "0.000"
    std::string SpacingUnit;         // "mm" or "inch"; from a record, its unit text with brackets
    std::int16_t MeasMethod = 0;     // 0-2; 2 (METHOD 3) turns the waveforms' level lines over
    std::string MeasMethodText;
    std::string TriggerControlText;
    std::string TriggerLevelUp;  // percent, "0.00"
    std::string TriggerLevelDown;
    std::string MeasuredSoundVelocity;  // m/s or ft/s, "0.0"
    std::string TransitTimeT0C;         // microseconds
    std::string TransitTimeT1;          // microseconds, "0.000"
    std::string TransitTimeT2;
    std::string TransitTimeT0;
    std::string TransitTimeDiff;  // nanoseconds, "0.0000"
    std::string ReynoldsNumber;
    std::string FlowVelocity;  // m/s or ft/s, "0.000"
    std::string SignalPowerUp;  // percent, "0.00"
    std::string SignalPowerDown;
    std::string SignalPeakUp;
    std::string SignalPeakDown;
    std::string FaultBits;  // the alarm-status word as 16 "0"/"1", most significant bit first
    // One character of FaultBits each: FaultBit[0] is bit 15, FaultBit[15] bit 0.
    std::array<std::string, 16> FaultBit;

    // The received waves, each with its trigger-level line and the local time of its capture;
    // no time for a wave that was not captured.
    WaveSamples WaveUp{};
    double WaveLevelUp = 0;
    std::optional<platform::LocalTime> WaveTimeUp;
    WaveSamples WaveDown{};
    double WaveLevelDown = 0;
    std::optional<platform::LocalTime> WaveTimeDown;

    std::string RunDate;  // "yyyy/mm/dd"
    std::string RunTime;  // "hh:mm:ss"

    // The record's own texts (ComposeRecordTexts makes them for a run; a record read back
    // brings them as stored): the units with their brackets ("[mm]", "[E-6m2/s]", "[m3/h]"),
    // the tool's version text and the verdict of the fault detection.
    std::string OuterDiameterUnit;
    std::string WallThicknessUnit;
    std::string LiningThicknessUnit;
    std::string FluidSoundVelocityUnit;
    std::string ViscosityUnit;
    std::string FullScale1Unit;
    std::string FullScale2Unit;
    std::string MeasuredSoundVelocityUnit;
    std::string FlowVelocityUnit;
    std::string ToolVersionText;
    std::string VerdictText;  // "pass" or "fail"

    bool operator==(const VerificationDataSet&) const = default;
};

}  // namespace qv
