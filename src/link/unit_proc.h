#pragma once
// The converter's unit settings: one-word reads of the unit system, range kind, flow-rate unit,
// total unit and operation mode, the unit-name tables the pages show, and the clearing of unit
// captions kept in the page stores once the units may have changed.

#include <cstdint>
#include <span>
#include <string>

#include "link/unit_names.h"

namespace qv {

struct Context;

// Reads of the station gStationNo names. Each returns the word read (signed), or -1 when the
// transaction fails, with the reason in gCommErrMsg and the global left as it was; a word of
// FFFFh reads as -1 too.
std::int16_t ReadUnitSystem(Context& ctx);     // address 256 into gUnitFlag; 0 or 1 shown in panel 3
std::int16_t ReadRangeKind(Context& ctx);      // address 2 into gRangeKind
std::int16_t ReadRangeUnit(Context& ctx);      // address 4 into gRangeUnit
std::int16_t ReadTotalUnit(Context& ctx);      // address 64 into gTotalUnit; metric has no unit 8
// A flow-rate or total unit outside its unit-name table is returned but not kept: the unit
// state keeps naming a unit the tool knows.
std::int16_t ReadOperationMode(Context& ctx);  // address 62 into gOpMode

// The same reads of any station on the line, storing nothing.
std::int16_t ReadUnitSystemSt(Context& ctx, int station);
std::int16_t ReadRangeUnitSt(Context& ctx, int station);
std::int16_t ReadTotalUnitSt(Context& ctx, int station);

// Fill gFlowUnitNames (18 names), gTotalUnitNames (8 metric, 9 inch) and gLengthUnitNames
// (length, velocity, kinematic viscosity, signal voltage): metric for unit system 0, inch for
// any other.
void SetFlowUnitTable(Context& ctx, std::int16_t unitSystem);
void SetTotalUnitTable(Context& ctx, std::int16_t unitSystem);
void SetLengthUnitTable(Context& ctx, std::int16_t unitSystem);

// Entry `index` of a unit-name table; "" outside it, since the index comes from the converter
// or a file.
std::string UnitName(std::span<const std::string> table, std::int32_t index);

// How many flow-rate units and total units the unit system has (metric has no "ACRf").
inline constexpr auto kFlowUnitCount = static_cast<std::int32_t>(kFlowUnitsMetric.size());
std::int32_t TotalUnitCount(std::int16_t unitSystem);
// Total unit 8 ("ACRf") exists under inch units only; under metric units it is taken as unit 0.
inline constexpr std::int16_t kInchOnlyTotalUnit = 8;
std::int32_t MetricTotalUnitRule(std::int16_t unitSystem, std::int32_t unit);

// The current units by the unit state: the flow-rate unit gRangeUnit names, the total unit
// gTotalUnit names, the velocity unit of the unit system ("ft/s" for inch, else "m/s").
std::string FlowUnitName(const Context& ctx);
std::string TotalUnitName(const Context& ctx);
std::string VelocityUnitName(const Context& ctx);
// The range unit: the unit of the range's full scales, rate limit, low-flow cut and zero and of
// the status outputs' flow-switch limits. The velocity unit while the range kind is velocity,
// else the flow-rate unit.
std::string RangeUnitName(const Context& ctx);

// Opens the port and reads the first two words of the system block at 256, the unit system and
// the converter's display language, into gUnitFlag and gConvLang. False, with both left as they
// were, when the port does not open or the read fails (the reason in gCommErrMsg).
bool ReadUnitSystemAndLanguage(Context& ctx);

// After the port was (re)opened to a converter that may have other units: clears the kept
// length, flow-rate and total captions and reads the flow-rate unit, total unit and operation
// mode, whatever each read gives.
void RefreshConverterUnits(Context& ctx);

// Empty the page stores' unit captions that show the flow-rate unit, the total unit or the
// units of the unit system, so the pages show the current units again.
void ClearRangeUnitLabels(Context& ctx);
void ClearTotalUnitLabels(Context& ctx);
void ClearLengthUnitLabels(Context& ctx);

}  // namespace qv
