/*
 * Writes the two fixed version texts into the converter's input registers. The static_asserts stop
 * the build if a text's length differs from its field's character count, so a text always fills
 * its field exactly.
 */
#include "version_registers.h"

#include "block_values.h"
#include "link/blocks/version_text_block.h"

namespace qv::sim {

void MapVersionRegisters(Converter& converter)
{
    static_assert(kSoftwareVersion.size() == VersionTextBlock::VERSION.chars);
    static_assert(kConverterType.size() == VersionTextBlock::TYPE.chars);
    SetText(converter, VersionTextBlock::VERSION, kSoftwareVersion);
    SetText(converter, VersionTextBlock::TYPE, kConverterType);
}

}  // namespace qv::sim
