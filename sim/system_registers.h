#pragma once
// The converter's system block beyond its power-up units (unit_registers.h): the ID number,
// the refusal of a unit system or display language it does not have, and its spec
// code, whose memory-initialising values initialise its memory (memory_initial.h).

#include <memory>

#include "converter.h"
#include "memory_initial.h"

namespace qv::sim {

void MapSystemRegisters(Converter& converter, std::shared_ptr<MemoryInitial> memory);

}  // namespace qv::sim
