/*
 * Counts and slices UTF-8 text by characters, counting each byte that is not a continuation byte
 * as the start of one character; no other validation is done. OneChange builds on CharCount to
 * report an edit in character units.
 */
#include "ui/utf8.h"

namespace qv::ui {
namespace {

// True for bytes 0x80 to 0xBF, the trailing bytes of a multi-byte sequence.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int CharCount(std::string_view text)
{
    int n = 0;
    for (const char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::size_t ByteOffset(std::string_view text, int index)
{
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (n == index) return i;
        ++n;
    }
    return text.size();
}

std::string FirstChars(std::string_view text, int count)
{
    return std::string(text.substr(0, ByteOffset(text, count)));
}

TextChange OneChange(std::string_view before, std::string_view after)
{
    // Shared bytes, then back to where a character starts in both texts.
    const auto startsChar = [](std::string_view text, std::size_t i) {
        return i >= text.size() || !IsContinuation(text[i]);
    };
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    while (head > 0 && !(startsChar(before, head) && startsChar(after, head))) --head;
    std::size_t tail = 0;
    // The tail may only use bytes after the head, so the two never overlap; e.g. "aa" to "aaa"
    // gives head 2 and tail 0, so one "a" is inserted at character 2 with nothing removed.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && !(startsChar(before, before.size() - tail) && startsChar(after, after.size() - tail))) --tail;
    return {CharCount(before.substr(0, head)), CharCount(before.substr(head, before.size() - tail - head)),
            std::string(after.substr(head, after.size() - tail - head))};
}

}  // namespace qv::ui
