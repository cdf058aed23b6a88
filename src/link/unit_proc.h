#pragma once
// The converter's unit settings as the link reads them: one-word reads of the unit system,
// flow-rate unit and total unit of any station on the line, and the rules of the unit-name
// tables. The tool's own unit state is kept above the link (desktop/converter_units.h).

#include <cstdint>
#include <span>
#include <string>

#include "link/unit_names.h"

namespace qv {

struct LinkContext;

// Reads of `station` in CommModeStationRead, storing nothing: the word read (signed), or -1
// when the transaction fails, with the reason in gCommErrMsg; a word of FFFFh reads as -1 too.
std::int16_t ReadUnitSystemSt(LinkContext& ctx, int station);  // address 256
std::int16_t ReadRangeUnitSt(LinkContext& ctx, int station);   // address 4
std::int16_t ReadTotalUnitSt(LinkContext& ctx, int station);   // address 64, 8 under metric units too

// Entry `index` of a unit-name table; "" outside it, since the index comes from the converter
// or a file.
std::string UnitName(std::span<const std::string> table, std::int32_t index);

// How many flow-rate units and total units the unit system has (metric has no "ACRf").
inline constexpr auto kFlowUnitCount = static_cast<std::int32_t>(kFlowUnitsMetric.size());
std::int32_t TotalUnitCount(std::int16_t unitSystem);
// Total unit 8 ("ACRf") exists under inch units only; under metric units it is taken as unit 0.
inline constexpr std::int16_t kInchOnlyTotalUnit = 8;
std::int32_t MetricTotalUnitRule(std::int16_t unitSystem, std::int32_t unit);

}  // namespace qv
