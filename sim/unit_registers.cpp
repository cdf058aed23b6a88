#include "unit_registers.h"

#include "block_values.h"
#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/total_block.h"

namespace qv::sim {

void MapUnitRegisters(Converter& converter)
{
    // A flow-rate range in m3/h, totals in m3, normal operation, metric units, English display.
    SetField(converter, RangeSettingBlock::RANGE_KIND, 1);
    SetField(converter, RangeSettingBlock::RANGE_UNIT, 8);
    SetField(converter, RangeSettingBlock::OPERATION_MODE, 0);
    SetField(converter, TotalSettingBlock::TOTAL_UNIT, 2);
    SetField(converter, SystemSettingBlock::UNIT_SYSTEM, 0);
    SetField(converter, SystemSettingBlock::LANGUAGE, 0);
}

}  // namespace qv::sim
