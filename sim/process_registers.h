#pragma once
// The converter's process settings as the simulator models them: the process block (holding
// 208 to 243), the sensor spacing it works out (input 128 to 133) and the zero adjustment
// command (holding 320), laid out as link/blocks/process_block.h describes them.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) list choices outside their lists and zero
// adjustment values other than 0 (clear) and 1 (adjust).
void MapProcessRegisters(Converter& converter);

}  // namespace qv::sim
