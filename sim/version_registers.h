#pragma once
// The converter's version texts (input 134 to 155, link/blocks/version_text_block.h) as the
// simulator models them: the software version, fourteen characters with blanks at the end,
// and the type, eight characters.

#include <string_view>

#include "converter.h"

namespace qv::sim {

inline constexpr std::string_view kSoftwareVersion = "VER 03.10.02  ";
inline constexpr std::string_view kConverterType = "QVC-2000";

void MapVersionRegisters(Converter& converter);

}  // namespace qv::sim
