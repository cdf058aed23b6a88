#include "system_registers.h"

#include <algorithm>
#include <span>

#include "block_values.h"
#include "link/blocks/system_block.h"
#include "link/system_lists.h"

namespace qv::sim {

void MapSystemRegisters(Converter& converter, std::shared_ptr<MemoryInitial> memory)
{
    SetField(converter, SystemSettingBlock::ID_NUMBER, 1);
    SetField(converter, SpecCode, 7002);
    RefuseFrom(converter, SystemSettingBlock::UNIT_SYSTEM, UnitSystemTextIds.size());
    RefuseFrom(converter, SystemSettingBlock::LANGUAGE, ConverterLanguageTextIds.size());

    // A code it does not know is refused; a memory-initialising one initialises the memory and
    // stays, so the converter restarts with its new spec code.
    converter.OnWrite(SpecCode.address, 2,
                      [memory](Converter& c, std::uint16_t, std::span<const std::uint8_t>) -> std::optional<std::uint8_t> {
                          const auto code = static_cast<std::int16_t>(c.Word(Space::Holding, SpecCode.address));
                          if (std::ranges::find(SpecCodes, code) == SpecCodes.end()) return kValueRefused;
                          if (IsMemoryInitialisingCode(code)) {
                              InitialiseMemory(c, *memory);
                              SetField(c, SpecCode, code);
                          }
                          return std::nullopt;
                      });
}

}  // namespace qv::sim
