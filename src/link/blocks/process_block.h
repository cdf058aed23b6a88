#pragma once
// The process settings: the pipe, lining, fluid and sensor fields, the sensor spacing the
// converter works out from them, and its zero-adjustment command. Read by the process page,
// the all-settings listing and the verification run.

#include "link/register_block.h"

namespace qv {

// Holding 208-243, 18 words. Lengths are counts of 0.01 mm (0.0001 inch), sound velocities
// whole m/s (ft/s), the viscosity unscaled E-6 m2/s (ft2/s).
namespace ProcessSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Scale kLengthScale = Decimals(2, 4);
inline constexpr Field SENSOR_TYPE{"SENSOR_TYPE", H, 208, FieldKind::List};
inline constexpr Field OUTER_DIAMETER{"OUTER_DIAMETER", H, 210, FieldKind::Int32, kLengthScale};
inline constexpr Field PIPE_MATERIAL{"PIPE_MATERIAL", H, 214, FieldKind::List};
inline constexpr Field PIPE_S_V{"PIPE_S_V", H, 216, FieldKind::Int16};
inline constexpr Field WALL_THICKNESS{"WALL_THICKNESS", H, 218, FieldKind::Int32, kLengthScale};
inline constexpr Field LINING_MATERIAL{"LINING_MATERIAL", H, 222, FieldKind::List};
inline constexpr Field LINING_S_V{"LINING_S_V", H, 224, FieldKind::Int16};
inline constexpr Field LINING_THICKNESS{"LINING_THICKNESS", H, 226, FieldKind::Int32, kLengthScale};
inline constexpr Field KIND_OF_FLUID{"KIND_OF_FLUID", H, 230, FieldKind::List};
inline constexpr Field FLUID_S_V{"FLUID_S_V", H, 232, FieldKind::Int16};
inline constexpr Field VISCOSITY{"VISCOSITY", H, 234, FieldKind::Float64};
inline constexpr Field SENSOR_MOUNT{"SENSOR_MOUNT", H, 242, FieldKind::List};

inline constexpr Field kFields[] = {SENSOR_TYPE,      OUTER_DIAMETER, PIPE_MATERIAL, PIPE_S_V,
                                    WALL_THICKNESS,   LINING_MATERIAL, LINING_S_V,   LINING_THICKNESS,
                                    KIND_OF_FLUID,    FLUID_S_V,       VISCOSITY,    SENSOR_MOUNT};
inline constexpr RegisterBlock kBlock{"ProcessSettingBlock", H, 208, 18, kFields};
}  // namespace ProcessSettingBlock

// Input 128-133, read only: the sensor spacing in counts of 0.01 mm (0.001 inch) and a second
// whole number without unit.
namespace SensorSpacingBlock {
inline constexpr Field SENSOR_SPACING{"SENSOR_SPACING", RegisterSpace::Input, 128, FieldKind::Int32, Decimals(2, 3)};
inline constexpr Field SENSOR_SPACING2{"SENSOR_SPACING2", RegisterSpace::Input, 132, FieldKind::UInt16};

inline constexpr Field kFields[] = {SENSOR_SPACING, SENSOR_SPACING2};
inline constexpr RegisterBlock kBlock{"SensorSpacingBlock", RegisterSpace::Input, 128, 3, kFields};
}  // namespace SensorSpacingBlock

// Holding 320, written with 06h only: 1 runs the converter's zero adjustment, 0 clears it.
inline constexpr Field ZeroAdjustCommand{"ZERO_ADJUST", RegisterSpace::Holding, 320, FieldKind::Int16};

}  // namespace qv
