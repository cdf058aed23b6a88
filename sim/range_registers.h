#pragma once
// The converter's range settings as the simulator models them: the range block (holding 0 to
// 63), laid out as link/blocks/range_block.h describes it.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) list choices outside their lists.
void MapRangeRegisters(Converter& converter);

}  // namespace qv::sim
