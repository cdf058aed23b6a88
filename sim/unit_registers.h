#pragma once
// The converter's unit system and display language as the simulator models them: the system
// words (holding 256 to 261) at their power-up values. The range and totalizer blocks, which
// hold the flow-rate and total units, have files of their own.

#include "converter.h"

namespace qv::sim {

void MapUnitRegisters(Converter& converter);

}  // namespace qv::sim
