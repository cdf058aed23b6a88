#pragma once
// The unit names of the two unit systems, as the converter numbers its unit settings. The
// unit-name tables of the pages and the value names of a settings listing both come from here.

#include <array>

namespace qv {

inline constexpr std::array<const char*, 18> kFlowUnitsMetric = {
    "L/s", "L/min", "L/h", "L/d", "kL/d", "ML/d", "m3/s", "m3/min", "m3/h",
    "m3/d", "km3/d", "Mm3/d", "BBL/s", "BBL/min", "BBL/h", "BBL/d", "kBBL/d", "MBBL/d"};
inline constexpr std::array<const char*, 18> kFlowUnitsInch = {
    "gal/s", "gal/min", "gal/h", "gal/d", "kgal/d", "Mgal/d", "ft3/s", "ft3/min", "ft3/h",
    "ft3/d", "kft3/d", "Mft3/d", "BBL/s", "BBL/min", "BBL/h", "BBL/d", "kBBL/d", "MBBL/d"};
inline constexpr std::array<const char*, 8> kTotalUnitsMetric = {"mL", "L", "m3", "km3", "Mm3", "mBBL", "BBL", "kBBL"};
inline constexpr std::array<const char*, 9> kTotalUnitsInch = {"gal",  "kgal", "ft3", "kft3", "Mft3",
                                                                "mBBL", "BBL",  "kBBL", "ACRf"};
inline constexpr std::array<const char*, 4> kLengthUnitsMetric = {"mm", "m/s", "E-6m2/s", "Vpp"};
inline constexpr std::array<const char*, 4> kLengthUnitsInch = {"inch", "ft/s", "E-6ft2/s", "Vpp"};

}  // namespace qv
