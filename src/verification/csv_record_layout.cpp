#include "verification/csv_record_layout.h"

namespace qv::csv_record {
namespace {

using D = VerificationDataSet;

constexpr Line Section(std::string_view label) { return {LineKind::Section, label}; }
// A Value line carries a pointer to the VerificationDataSet member that holds the line's text.
constexpr Line Value(std::string_view label, std::string D::*value) { return {LineKind::Value, label, value}; }
// The unit is read from a second member of the data set when records can differ in it; the
// overload below is for units written the same in every record.
constexpr Line WithUnit(std::string_view label, std::string D::*value, std::string D::*unit)
{
    return {LineKind::ValueWithUnit, label, value, unit};
}
// The unit member stays null so that fixedUnit is the unit used; table entries that pass a string
// literal pick this overload.
constexpr Line WithUnit(std::string_view label, std::string D::*value, std::string_view fixedUnit)
{
    return {LineKind::ValueWithUnit, label, value, nullptr, fixedUnit};
}
// A fault-bit line has no member: the index selects the VerificationDataSet::FaultBit entry whose
// character the line holds.
constexpr Line Bit(std::string_view label, std::size_t index) { return {LineKind::FaultBit, label, nullptr, nullptr, {}, index}; }

constexpr Line kSettingLines[] = {
    Section("[CUSTOMER]"),
    Value("SOFTWARE VERSION NO:", &D::SoftwareVersion),
    Value("LOADER SOFTWARE VERSION NO:", &D::ToolVersionText),
    Section("[Setting Unit]"),
    WithUnit("Pipe Outer Diameter:", &D::OuterDiameter, &D::OuterDiameterUnit),
    Value("Pipe Material:", &D::PipeMaterialText),
    WithUnit("Wall Thickness:", &D::WallThickness, &D::WallThicknessUnit),
    Value("Lining Meterial:", &D::LiningMaterialText),
    WithUnit("Lining Thickness:", &D::LiningThickness, &D::LiningThicknessUnit),
    Value("Kind of Fluid:", &D::FluidKindText),
    WithUnit("Sound Velocity in Fluid:", &D::FluidSoundVelocity, &D::FluidSoundVelocityUnit),
    WithUnit("Dynamic viscosity coefficient:", &D::Viscosity, &D::ViscosityUnit),
    {LineKind::RangeKind, "Range Kind[unit]:"},
    WithUnit("Damping:", &D::Damping, "[sec]"),
    Value("Range Type:", &D::RangeTypeText),
    WithUnit("Full Scale1:", &D::FullScale1, &D::FullScale1Unit),
    WithUnit("Full Scale2:", &D::FullScale2, &D::FullScale2Unit),
    WithUnit("Hysteresis:", &D::Hysteresis, "[%]"),
    Value("Burnout(current):", &D::BurnoutText),
    WithUnit("Burnout Timer:", &D::BurnoutTimer, "[sec]"),
    Section("[DESCRIPTION]"),
    Value("Benchmark verification:[Date]", &D::RunDate),
    Value("Benchmark verification:[Time]", &D::RunTime),
    WithUnit("Sensor Spacing:", &D::SensorSpacing, &D::SpacingUnit),
    Value("Measurement method:", &D::MeasMethodText),
    Value("Trigger Control:", &D::TriggerControlText),
    WithUnit("Trigger level -UP:", &D::TriggerLevelUp, "[%]"),
    WithUnit("Trigger level -Down:", &D::TriggerLevelDown, "[%]"),
    WithUnit("Measurement fluid velocity:", &D::MeasuredSoundVelocity, &D::MeasuredSoundVelocityUnit),
    WithUnit("Transit time T0C:", &D::TransitTimeT0C, "[usec]"),
    WithUnit("Transit time-Up T1:", &D::TransitTimeT1, "[usec]"),
    WithUnit("Transit time-Down T2:", &D::TransitTimeT2, "[usec]"),
    WithUnit("Average Transit time T0:", &D::TransitTimeT0, "[usec]"),
    WithUnit("Transit time difference DT:", &D::TransitTimeDiff, "[nsec]"),
    Value("Reynolds number Re:", &D::ReynoldsNumber),
    WithUnit("Flow velocity V:", &D::FlowVelocity, &D::FlowVelocityUnit),
    WithUnit("Signal power-Up:", &D::SignalPowerUp, "[%]"),
    WithUnit("Signal power-Down:", &D::SignalPowerDown, "[%]"),
    Value("Signal peek-Up:", &D::SignalPeakUp),
    Value("Signal peek-Down:", &D::SignalPeakDown),
    Value("Internal Fault Detection:", &D::VerdictText),
    Section("[INTERNAL FAULT DETECTION]"),
    // Bits 15 to 8 and bit 1 of the alarm-status word.
    Bit("E1:Device error1:", 0),
    Bit("E1:Device error2:", 1),
    Bit("E2:Data collection error:", 2),
    Bit("E2:Window scanning:", 3),
    Bit("E2:No received signal:", 4),
    Bit("E2:Received signal error:", 5),
    Bit("E2:Received signal range over:", 6),
    Bit("E2:Calculation failure:", 7),
    Bit("E4:Range over:", 14),
};
// 54 - 3 = 51 entries, one for each line from the first setting line up to the measurement section
// line.
static_assert(std::size(kSettingLines) == kMeasurementLine - kFirstSettingLine);

}  // namespace

// The span views a static table, so it stays valid for the whole run of the program.
std::span<const Line> SettingLines() { return kSettingLines; }

}  // namespace qv::csv_record
