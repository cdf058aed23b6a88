#pragma once
// The transit-time signal settings' lists as the converter numbers them: a value is its list
// index. The transit-time page and the setting-value names both show these.

#include <array>
#include <string_view>

namespace qv {

// Text ids of the entries, in list order.
inline constexpr std::array<int, 8> SendPatternTextIds = {3440, 3450, 3460, 3470,
                                                          3480, 3490, 3500, 3510};  // BURST 1 .. CHIRP 8, RESERVE
inline constexpr std::array<int, 3> MeasureMethodTextIds = {3400, 3410, 3420};     // METHOD 1 to 3

// Signal peak levels, the same texts in every language.
inline constexpr std::array<std::string_view, 4> SignalPeakNames = {"0.125V(1024)", "0.25V (2048)", "0.375V(3072)",
                                                                    "0.5V  (4096)"};

}  // namespace qv
