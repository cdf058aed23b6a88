#pragma once
// The converter's ultrasonic signal parameters as the simulator models them: the signal
// parameter block (holding 262 to 291) laid out as link/blocks/tdelta_block.h describes it.

#include "converter.h"

namespace qv::sim {

// Maps the power-up values and refuses (03h) codes outside the lists.
void MapTdeltaRegisters(Converter& converter);

}  // namespace qv::sim
