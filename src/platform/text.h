#pragma once
// Small text helpers every layer uses.

#include <string_view>

namespace qv::platform {

// `text` without the leading and trailing characters found in `blanks`: by default spaces only,
// what "trimmed" means for a user's entry; files and parsers pass " \t".
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = " ")
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace qv::platform
