#include "version_registers.h"

#include <span>

#include "link/blocks/version_text_block.h"

namespace qv::sim {

void MapVersionRegisters(Converter& converter)
{
    static_assert(kSoftwareVersion.size() == VersionTextBlock::kSoftwareVersionChars);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(kSoftwareVersion.data());
    converter.SetBytes(Space::Input, VersionTextBlock::kSoftwareVersionStart, std::span(bytes, kSoftwareVersion.size()));
}

}  // namespace qv::sim
