#pragma once
// Numbers as texts, the same on every machine: "." is always the decimal separator, whatever
// the user's locale, so files and screens never depend on the machine they were made on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The decimal text of x: its shortest form with at most 15 significant digits and no leading
// blank ("0.29", "-1.5", "1234.567"); very large or small values use an exponent ("1E+20"),
// a value that is no finite number reads "NaN", "Inf" or "-Inf".
std::string DoubleToText(double x);
// The same form for a single-precision value, with at most 7 significant digits, so the value
// read as 1.234 shows as "1.234" and not as the digits of its binary neighbour ("1E+07" from
// ten million on).
std::string SingleToText(float x);

// x cut toward zero (never rounded) to `decimals` decimals (TruncDecimals, link/convert.h), as
// DoubleToText writes it; "" for a value that is no finite number or whose cut overflows.
std::string CutText(double x, int decimals);

// The inverse of DoubleToText for texts a user types or a file holds: optional blanks around,
// an optional sign, digits with at most one "." and an optional exponent. Anything else, or an
// empty text, gives no value.
std::optional<double> TextToDouble(std::string_view text);

// x formatted by a pattern of the kinds the tool uses: "0", "0.00", "0.0000" (fixed decimals,
// rounded half away from zero), "0000" (at least four digits before the point: 12 gives
// "0012", -3 "-0003") and "#,##0.00" (the same with thousands separated by ",").
std::string FormatNumber(double x, std::string_view pattern);

// A whole number as the settings files and the page stores hold one: the text as TextToDouble
// reads it, rounded to the nearest whole number with halves to even, within the 16-bit range;
// nothing for any other text ("2.5" gives 2, "3.5" gives 4, "40000" and "abc" nothing).
std::optional<std::int16_t> WholeNumber(std::string_view text);

}  // namespace qv
