#pragma once
// The initialisation of the converter's memory: every holding word goes back to its power-up
// value and the converter restarts, answering nothing for a while. The memory-initial command
// (338) does it, and so does a memory-initialising spec code (system_registers.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "converter.h"

namespace qv::sim {

struct MemoryInitial {
    std::vector<std::uint8_t> powerUp;  // the holding words once every block was mapped
    int initialisations = 0;
    std::uint32_t restartMs = 2000;     // no answer for this long after an initialisation
};

// The command at 338: 100 initialises the memory; any other value is refused (03h).
void MapMemoryInitial(Converter& converter, std::shared_ptr<MemoryInitial> memory);
// Keeps the holding words from 0 as they are now as the power-up values; after every block is
// mapped.
void KeepPowerUpValues(const Converter& converter, MemoryInitial& memory, std::uint32_t holdingBytes);
// Called by a write hook: the holding words back to their power-up values, then the restart.
void InitialiseMemory(Converter& converter, MemoryInitial& memory);

}  // namespace qv::sim
