/*
 * Writes the power-up process settings for one pipe, fluid and mounting. Each list choice is then
 * bounded by the size of the tool's own list, so the converter takes exactly the indices the tool
 * can offer and refuses the rest.
 */
#include "process_registers.h"

#include "block_values.h"
#include "link/blocks/process_block.h"
#include "link/process_lists.h"

namespace qv::sim {

using namespace ProcessSettingBlock;

void MapProcessRegisters(Converter& converter)
{
    // A 100 mm carbon-steel pipe without lining, water, V mounting, lengths in mm.
    SetField(converter, SENSOR_TYPE, 2);
    SetScaled(converter, OUTER_DIAMETER, 114.30);
    SetField(converter, PIPE_MATERIAL, 0);       // carbon steel
    SetField(converter, PIPE_S_V, 3230);
    // With the 114.30 mm outer diameter this leaves an inner diameter of 114.30 − 2 × 6.00 =
    // 102.30 mm.
    SetScaled(converter, WALL_THICKNESS, 6.00);
    SetField(converter, LINING_MATERIAL, 0);   // no lining
    SetField(converter, LINING_S_V, 2500);
    SetScaled(converter, LINING_THICKNESS, 0);
    SetField(converter, KIND_OF_FLUID, 0);  // water
    SetField(converter, FLUID_S_V, 1500);
    SetField(converter, VISCOSITY, 1.0038);
    SetField(converter, SENSOR_MOUNT, 0);  // V method

    SetScaled(converter, SensorSpacingBlock::SENSOR_SPACING, 45.67);
    SetField(converter, SensorSpacingBlock::SENSOR_SPACING2, 2);

    RefuseFrom(converter, SENSOR_TYPE, SensorTypeNamesR502.size());
    RefuseFrom(converter, PIPE_MATERIAL, PipeMaterialTextIds.size());
    RefuseFrom(converter, LINING_MATERIAL, LiningMaterialTextIds.size());
    RefuseFrom(converter, KIND_OF_FLUID, FluidKindTextIds.size());
    RefuseFrom(converter, SENSOR_MOUNT, SensorMountTextIds.size());
    // The zero adjustment takes 0 and 1; 2 and above are refused.
    RefuseFrom(converter, ZeroAdjustCommand, 2);
}

}  // namespace qv::sim
