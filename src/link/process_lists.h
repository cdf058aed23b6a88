#pragma once
// The process settings' lists as the converter numbers them: a value is its list index. The
// process page, the sensor-spacing calculator and the setting-value names all show these.

#include <array>
#include <cstdint>
#include <string_view>

#include "resources/text_ids.h"

namespace qv {

// Text ids of the entries, in list order. The last entry of each material list is the choice
// whose sound velocity is typed by hand.
inline constexpr std::array<int, 13> PipeMaterialTextIds = {  // CARBON STEEL .. PP, PIPE S.V.
    2760, 2770, 2780, 2790, 2800, 2810, 2820, 2830, 2840, 2850, 2860, 2861, kPipeSvItem};
inline constexpr std::array<int, 8> LiningMaterialTextIds = {  // NO LINING .. PVC, LINING S.V.
    2890, 2900, 2910, 2920, 2930, 2940, 4460, kLiningSvItem};
inline constexpr std::array<int, 18> FluidKindTextIds = {  // WATER .. REFRIGERANT R410, FLUID S.V.
    2950, 2960, 2970, 2980, 2990, 3000, 3010, 3020, 3030,
    3040, 3050, 3060, 3070, 3080, 3090, 3100, 3101, kFluidSvItem};
// The setting-value names know four mounting methods; the pages offer the first two.
inline constexpr std::array<int, 4> MountingMethodTextIds = {3140, 3150, 3151, 3152};  // V, Z, W, WW
inline constexpr std::array<int, 2> SensorMountTextIds = {MountingMethodTextIds[0], MountingMethodTextIds[1]};

// The choices that change which other entries apply.
inline constexpr std::int16_t PipeSvIndex = PipeMaterialTextIds.size() - 1;      // "PIPE S.V."
inline constexpr std::int16_t LiningSvIndex = LiningMaterialTextIds.size() - 1;  // "LINING S.V."
inline constexpr std::int16_t FluidSvIndex = FluidKindTextIds.size() - 1;        // "FLUID S.V."
inline constexpr std::int16_t NoLiningIndex = 0;                                  // "NO LINING"

// Sensor types are the sensors' own names, the same in every language; edition "R502" names
// them one way, every other edition the other way.
inline constexpr std::array<std::string_view, 12> SensorTypeNamesR502 = {
    "RESERVE", "RESERVE", "TQ6K", "TQ6L", "RTQ5O", "TQ4K",
    "TQ4L", "TQ4M", "RTQ5N", "RTQ5K", "TQ5K", "TQ5L"};
inline constexpr std::array<std::string_view, 12> SensorTypeNamesOther = {
    "RESERVE", "RESERVE", "WMRA/WMRG", "WKT_12/WKT_22", "WMRC", "WGN_32/WBP12",
    "WGN_31/41,WKT_31/41,WBP11/41", "WMRE/WGN_50/WBP50", "WMRF/WGN_51/WBP51",
    "WDH12/WLC12", "WMRD/WDH22/WLC22", "WMRH/WDH32/WLC32"};

inline const std::array<std::string_view, 12>& SensorTypeNames(std::string_view edition)
{
    return edition == "R502" ? SensorTypeNamesR502 : SensorTypeNamesOther;
}

}  // namespace qv
