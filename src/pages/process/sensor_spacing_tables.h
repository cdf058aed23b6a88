#pragma once
// The calculator's built-in data: sound velocities of the pipe materials, linings and fluids,
// the geometry of each sensor type. The tables share their indexes with the lists
// (link/process_lists.h); each material list has one more entry than its table, the last,
// whose velocity the engineer types instead.

#include <array>
#include <cstdint>
#include <string_view>

#include "link/process_lists.h"

namespace qv {

// m/s by pipe-material list index; list entry 12 ("PIPE S.V.") has no table entry.
inline constexpr std::array<std::int32_t, 12> PipeSoundVelocity = {
    3000, 3141, 2307, 2260, 2604, 3080, 2505, 3000, 2307, 2307, 2644, 2307};

// m/s by lining list index; entry 0 is "NO LINING", list entry 7 ("LINING S.V.") has none.
inline constexpr std::array<std::int32_t, 7> LiningSoundVelocity = {
    0, 2505, 3000, 1510, 1240, 3280, 2307};

// m/s by fluid list index; list entry 17 ("FLUID S.V.") has no table entry.
inline constexpr std::array<double, 17> FluidSoundVelocity = {
    1440, 1522, 1487, 1376, 1180, 1327, 904, 1230, 1668,
    1338, 1497, 1122, 1325, 1530, 1250, 1390, 414};

// The entry whose velocity is typed lies one past the end of each velocity table.
static_assert(PipeSoundVelocity.size() == PipeSvIndex && LiningSoundVelocity.size() == LiningSvIndex &&
              FluidSoundVelocity.size() == FluidSvIndex);

// One sensor type. The computation reads the wedge velocity and angle, the wedge run and the
// mark offset; the other fields describe the sensor and are kept with it.
struct SensorSpecRecord {
    std::string_view Name;           // family or size class
    double Frequency;                // frequency figure
    std::int32_t WedgeSoundVelocity; // m/s
    std::int16_t WedgeAngle;         // degrees, beam angle in the wedge
    double BeamPath;                 // mm, beam path in the wedge
    double WedgeHeight;              // mm
    double WedgeRun;                 // mm, horizontal run inside one sensor
    double MarkOffset;               // mm, from the beam's exit to the sensor's mark
};

inline constexpr std::array<SensorSpecRecord, 12> SensorSpec = {{
    {"N-Track", 4, 2500, 42, 8.854263, 6.58, 5.92, 6.46},
    {"N-Track", 4, 2500, 42, 8.854263, 6.58, 5.92, 6.46},
    {"N-Track", 2, 2500, 42, 8.854263, 6.58, 5.92, 6.46},
    {"N-Track", 2, 2500, 42, 8.854263, 6.58, 5.92, 6.46},
    {"小型", 1, 2505, 42, 13.456327, 10, 9.07, 27},
    {"小型", 2, 2505, 42, 6.728164, 5, 4.5, 13.5},
    {"中型", 1, 2505, 42, 13.456327, 10, 9.07, 27},
    {"大型", 0.5, 2505, 42, 24.490516, 18.2, 16.4, 16.4},
    {"大型", 1, 2505, 42, 24.490516, 18.2, 16.4, 16.4},
    {"小型", 2, 2500, 42, 8.342923, 6.2, 5.58, 16.4},
    {"小口径", 2, 2500, 42, 8.342923, 6.2, 5.58, 13.9},
    {"高温用", 2, 2830, 49, 12.194025, 8, 9.2, 20.2},
}};

// The sensor types that are spaced in whole steps of 3 mm; the second result gives the number
// of steps.
inline constexpr bool HasSpacingSteps(std::int16_t sensorType) {
    return sensorType == 2 || sensorType == 3;
}

}  // namespace qv
