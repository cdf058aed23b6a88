#include "link/check_proc.h"

#include <cstddef>

namespace qv {

std::int16_t CheckNumText(std::string_view text, std::int32_t length)
{
    if (length <= 0) return 1;
    if (length == 1 && (text == "," || text == "." || text == "-")) return -1;
    std::size_t at = 0;  // byte offset of character i
    for (std::int32_t i = 1; i <= length; ++i) {
        if (at >= text.size()) return -1;  // no character at this position
        const char c = text[at];
        const bool fine = (c >= '0' && c <= '9') || ((c == '+' || c == '-') && i == 1) || ((c == '.' || c == ',') && i >= 2);
        if (!fine) return -1;  // any other character, multi-byte ones included
        ++at;
    }
    return 0;
}

}  // namespace qv
