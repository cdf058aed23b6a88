#pragma once
// The converter's status outputs as the simulator models them: the status block (holding 90 to
// 153), laid out as link/blocks/status_block.h describes it.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) choices outside their lists.
void MapStatusRegisters(Converter& converter);

}  // namespace qv::sim
