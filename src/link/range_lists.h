#pragma once
// The range and totalizer settings' lists as the converter numbers them: a value is its list
// index. The range and totalizer pages and the setting-value names all show these.

#include <array>
#include <string_view>

#include "resources/text_ids.h"

namespace qv {

// Text ids of the entries, in list order.
inline constexpr std::array<int, 2> RangeKindTextIds = {kVelocityText, kFlowRateText};
inline constexpr std::array<int, 4> RangeTypeTextIds = {2700, 2710, 2720, 2730};  // single first
inline constexpr std::array<int, 5> RangeBurnoutTextIds = {kNotUsedText, kHoldText, 2740, 2750, kZeroItem};  // upper, lower
inline constexpr std::array<int, 2> OperationModeTextIds = {1962, 1963};          // normal, high speed
inline constexpr std::array<int, 3> TotalModeTextIds = {690, 2630, 2640};         // start, stop, reset
inline constexpr std::array<int, 2> TotalBurnoutTextIds = {kHoldText, kNotUsedText};

// Total pulse widths in milliseconds, the same texts in every language.
inline constexpr std::array<std::string_view, 7> PulseWidthNames = {"5.0",   "10.0",  "50.0", "100.0",
                                                                    "200.0", "500.0", "1000.0"};

// The choices that change which other entries apply.
inline constexpr int VelocityRangeKind = 0;  // the range unit is a velocity
inline constexpr int FlowRangeKind = 1;      // the range unit is a flow-rate unit
inline constexpr int SingleRangeType = 0;    // no second full scale, no hysteresis
inline constexpr int StopTotalMode = 1;      // the unit, rate, preset and pulse width can be set

}  // namespace qv
