#pragma once
// The converter's display settings as the simulator models them: the display block (holding
// 192 to 203), laid out as link/blocks/display_block.h describes it.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) choices outside their lists.
void MapDisplayRegisters(Converter& converter);

}  // namespace qv::sim
