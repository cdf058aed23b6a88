#pragma once
// The status-output and display settings' lists as the converter numbers them: a value is its
// list index. The status-output and display pages and the setting-value names all show these.

#include <array>
#include <string_view>

#include "resources/text_ids.h"

namespace qv {

// Text ids of the entries, in list order.
inline constexpr std::array<int, 10> OutputKindTextIds = {
    kNotUsedText, kPlusPulseText, kMinusPulseText,
    2480,  // FULL SCALE 2
    kAlarmItem, kFlowSwitchItem, kTotalSwitchItem,
    2490, 2500, 2510};  // AO RANGE OVER, PULSE RANGE OVER, -:FLOW DIRECTION
inline constexpr std::array<int, 3> AlarmKindTextIds = {2519, 2520, 2521};  // all, hardware, process
inline constexpr std::array<int, 2> FlowSwitchSideTextIds = {kFlowSwitchHighText, kFlowSwitchLowText};
inline constexpr std::array<int, 2> ContactActionTextIds = {2540, 2550};     // active on, active off
inline constexpr std::array<int, 7> DisplaySelectionTextIds = {
    kVelocityText, kFlowRateText,
    2230,  // FLOW RATE(%)
    kPlusTotalText, kPlusPulseText, kMinusTotalText, kMinusPulseText};
inline constexpr std::array<int, 2> BacklightModeTextIds = {2330, 2340};     // on, off

// Decimal-point positions of a display line, the same texts in every language: seven digit
// places, the value one less than the digits before the point.
inline constexpr std::array<std::string_view, 7> DecimalPointNames = {"*.******", "**.*****", "***.****", "****.***",
                                                                      "*****.**", "******.*", "*******."};

// The output kinds that take a parameter.
inline constexpr int AlarmOutputKind = 4;        // the alarm kind
inline constexpr int FlowSwitchOutputKind = 5;   // the side and the limit of that side
inline constexpr int TotalSwitchOutputKind = 6;  // the total-switch value
inline constexpr int HighFlowSwitchSide = 0;

// The backlight goes out after 0 to 99 minutes when its mode is OFF.
inline constexpr int BacklightOffMode = 1;
inline constexpr int kLightsOutMinutes = 100;

// A display line's decimal point applies to its flow rates and actual totals, not to the
// velocity and the total pulses.
constexpr bool SelectionHasDecimalPoint(int selection) { return selection != 0 && selection != 4 && selection != 6; }

}  // namespace qv
