#pragma once
// The check of a numeric entry's text shared by all pages.

#include <cstdint>
#include <string_view>

namespace qv {

// 1 for an empty entry (`length` <= 0), -1 when the first `length` characters of `text` are
// not a number, else 0. Digits anywhere, a sign only first, "." and "," from the second
// character on; how many points there are is not checked, so "1.2.3" passes. `length` is
// normally the number of characters of `text`; a larger one fails.
std::int16_t CheckNumText(std::string_view text, std::int32_t length);

}  // namespace qv
