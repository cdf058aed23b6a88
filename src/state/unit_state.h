#pragma once
// The converter's unit settings as last read, and the unit-name tables filled from them.

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct UnitState {
    std::int16_t gRangeKind = 0;   // 0 velocity, 1 flow rate
    std::int16_t gRangeUnit = 0;   // index into gFlowUnitNames
    std::int16_t gTotalUnit = 0;   // index into gTotalUnitNames
    std::int16_t gOpMode = 0;      // 0 normal, 1 high speed
    std::vector<std::string> gFlowUnitNames;    // 18 entries once filled
    std::vector<std::string> gTotalUnitNames;   // 8 (metric) or 9 (inch) entries once filled
    std::vector<std::string> gLengthUnitNames;  // length, velocity, viscosity, voltage
    std::int16_t gForm2UnitFlag = 0;  // unit system of the range page's unit list
    std::int16_t gForm3UnitFlag = 0;  // unit system of the totalizer page's unit list
};

}  // namespace qv
