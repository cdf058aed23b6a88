/*
 * Puts the unit system and display language at their power-up values, with no write checks of
 * their own.
 */
#include "unit_registers.h"

#include "block_values.h"
#include "link/blocks/system_block.h"

namespace qv::sim {

void MapUnitRegisters(Converter& converter)
{
    // Metric units, English display.
    SetField(converter, SystemSettingBlock::UNIT_SYSTEM, 0);
    SetField(converter, SystemSettingBlock::LANGUAGE, 0);
}

}  // namespace qv::sim
