#pragma once
// The converter's totalizer settings as the simulator models them: the totalizer block
// (holding 64 to 89), laid out as link/blocks/total_block.h describes it.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) list choices outside their lists; the total unit
// list has eight entries under metric units and nine under inch units.
void MapTotalRegisters(Converter& converter);

}  // namespace qv::sim
