#pragma once
// The converter's software version text (input 134 to 147, link/blocks/version_text_block.h)
// as the simulator models it: fourteen characters, the last ones blanks.

#include <string_view>

#include "converter.h"

namespace qv::sim {

inline constexpr std::string_view kSoftwareVersion = "VER 03.10.02  ";

void MapVersionRegisters(Converter& converter);

}  // namespace qv::sim
