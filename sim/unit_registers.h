#pragma once
// The converter's unit settings as the simulator models them: the system words (holding 256 to
// 261) and the unit words of the range and totalizer blocks, at their power-up values.

#include "converter.h"

namespace qv::sim {

void MapUnitRegisters(Converter& converter);

}  // namespace qv::sim
