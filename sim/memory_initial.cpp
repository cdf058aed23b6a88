/*
 * A write to the command word is checked against the one accepted value. It then copies the saved
 * power-up bytes over the holding space from 0, counts the initialisation and restarts the
 * converter for restartMs.
 */
#include "memory_initial.h"

#include <span>

#include "block_values.h"
#include "link/blocks/system_block.h"

namespace qv::sim {

void MapMemoryInitial(Converter& converter, std::shared_ptr<MemoryInitial> memory)
{
    const std::uint16_t address = MemoryInitCommand.address;
    converter.OnWrite(address, 2,
                      [memory, address](Converter& c, std::uint16_t, std::span<const std::uint8_t>)
                          -> std::optional<std::uint8_t> {
                          if (c.Word(Space::Holding, address) != kMemoryInitValue) return kValueRefused;
                          InitialiseMemory(c, *memory);
                          return std::nullopt;
                      });
}

void KeepPowerUpValues(const Converter& converter, MemoryInitial& memory, std::uint32_t holdingBytes)
{
    // Only the first holdingBytes bytes are kept, so only those are restored on initialisation.
    memory.powerUp = converter.Bytes(Space::Holding, 0, holdingBytes);
}

void InitialiseMemory(Converter& converter, MemoryInitial& memory)
{
    converter.SetBytes(Space::Holding, 0, memory.powerUp);
    ++memory.initialisations;
    converter.Restart(memory.restartMs);
}

}  // namespace qv::sim
