#pragma once
// Small text helpers every layer uses.

#include <algorithm>
#include <string>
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

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same but for the letter case of ASCII letters.
constexpr bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The key that names SameName takes as one share: `name` in small ASCII letters.
inline std::string NameKey(std::string_view name)
{
    std::string key(name);
    std::ranges::transform(key, key.begin(), LowerAscii);
    return key;
}

}  // namespace qv::platform
