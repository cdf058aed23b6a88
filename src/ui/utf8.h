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

// `after` seen as `before` with one run of characters replaced: from character `start`,
// `removed` characters gave way to `inserted`. The run is the shortest one, between what both
// texts share at their start and at their end.
struct TextChange {
    int start = 0;
    int removed = 0;
    std::string inserted;
};
TextChange OneChange(std::string_view before, std::string_view after);

}  // namespace qv::ui
