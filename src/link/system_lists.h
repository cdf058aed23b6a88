#pragma once
// The system settings' lists as the converter numbers them: a value is its list index. The
// system page, the status bar and the setting-value names all show these.

#include <algorithm>
#include <array>
#include <cstdint>

namespace qv {

// Text ids of the entries, in list order.
inline constexpr std::array<int, 5> ConverterLanguageTextIds = {3890, 2280, 2290, 2300, 2310};  // English first
inline constexpr std::array<int, 2> UnitSystemTextIds = {2260, 2270};  // metric, inch

// The spec codes the tool knows, in the order the system page lists them.
inline constexpr std::array<std::int32_t, 10> SpecCodes = {7001, 7002, 7051, 7052, 7053,
                                                           6801, 6802, 6851, 6852, 6853};

// Writing one of these codes initialises the converter's memory: it restarts without answering.
constexpr bool IsMemoryInitialisingCode(std::int32_t code)
{
    constexpr std::array<std::int32_t, 4> kInitialising = {6801, 6851, 7001, 7051};
    return std::ranges::find(kInitialising, code) != kInitialising.end();
}

}  // namespace qv
