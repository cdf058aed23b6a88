#pragma once
// Display texts of setting values read from the converter, the same texts the settings pages
// put in their lists, and the names of the alarm-status flags.

#include <cstdint>
#include <string>

namespace qv {

struct Context;

// The kinds of setting value GetSettingName names.
namespace SettingKind {
inline constexpr std::int16_t PipeMaterial = 1;
inline constexpr std::int16_t LiningMaterial = 2;
inline constexpr std::int16_t Fluid = 3;
inline constexpr std::int16_t SensorMount = 4;
inline constexpr std::int16_t FourNumbers = 5;      // "20", "40", "80", "160"
inline constexpr std::int16_t SensorType = 6;
inline constexpr std::int16_t FlowUnit = 7;
inline constexpr std::int16_t RangeType = 8;
inline constexpr std::int16_t RangeBurnout = 9;
inline constexpr std::int16_t TotalMode = 10;
inline constexpr std::int16_t TotalUnit = 11;       // of the unit system gUnitFlag
inline constexpr std::int16_t PulseWidth = 12;
inline constexpr std::int16_t TotalBurnout = 13;
inline constexpr std::int16_t StatusOutput = 14;
inline constexpr std::int16_t AlarmKind = 15;
inline constexpr std::int16_t ContactAction = 16;
inline constexpr std::int16_t ResetChoice = 17;
inline constexpr std::int16_t DisplayItem = 18;
inline constexpr std::int16_t DecimalPoint = 19;
inline constexpr std::int16_t Language = 20;        // the converter's display language
inline constexpr std::int16_t UnitSystem = 21;
inline constexpr std::int16_t ConverterClass = 22;
inline constexpr std::int16_t SendPattern = 23;
inline constexpr std::int16_t SendCount = 24;
inline constexpr std::int16_t MeasureMethod = 25;
inline constexpr std::int16_t PeakLevel = 26;
inline constexpr std::int16_t AutoManual = 27;      // 0 AUTO, 1 MANUAL
inline constexpr std::int16_t FlowSwitchSide = 28;
inline constexpr std::int16_t OperationMode = 29;
inline constexpr std::int16_t ProcessValue = 30;    // a display line's quantity or RAS information
inline constexpr std::int16_t MetricFlowUnit = 31;
inline constexpr std::int16_t InchFlowUnit = 32;
inline constexpr std::int16_t MetricTotalUnit = 33;
inline constexpr std::int16_t InchTotalUnit = 34;
inline constexpr std::int16_t FourDigits = 35;      // the value itself as four digits
}  // namespace SettingKind

// The text of `value` for setting kind 1 to 35 (pipe material, range type, display item, unit,
// ...) in the user-interface language. Sensor types follow gEdition, FlowUnit and TotalUnit
// gUnitFlag and the send count gOpMode, each read at the call. A kind without a table or a
// value its table does not list gives "", which listings show as an empty cell.
std::string GetSettingName(const Context& ctx, std::int16_t kind, std::int32_t value);

// The name of one flag of the alarm-status word, counted from its most significant bit
// (position p is bit 15 - p); "" outside 0 to 15.
std::string GetErrorBitName(const Context& ctx, std::int32_t position);

}  // namespace qv
