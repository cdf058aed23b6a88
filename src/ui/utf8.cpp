#include "ui/utf8.h"

namespace qv::ui {
namespace {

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

}  // namespace qv::ui
