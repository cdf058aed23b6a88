#pragma once
// Character positions in UTF-8 texts, for the text box's MaxLength and selection, which
// count characters.

#include <string>
#include <string_view>

namespace qv::ui {

int CharCount(std::string_view text);
// The byte offset of character `index` (the text's size when index is at or past its end).
std::size_t ByteOffset(std::string_view text, int index);
// The first `count` characters.
std::string FirstChars(std::string_view text, int count);

}  // namespace qv::ui
