#include "link/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "link/convert.h"
#include "platform/text.h"

namespace qv {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// x (finite, nonzero) as `significant` decimal digits and the power of ten of the first one:
// x = d0.d1d2... * 10^exponent. The conversion is locale independent.
struct Digits {
    std::string digits;  // exactly `significant` characters '0'..'9'
    int exponent = 0;
    bool negative = false;
};

Digits ToDigits(double x, int significant)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significant - 1);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return d;
}

// Whether an unsigned number text too large for a double is still at most the text of the
// largest double: rounded to 15 digits that text, "1.79769313486232E+308", lies above the
// double it was made from, and it must read back as that double. The wider type holds both.
bool BelowTopText(std::string_view text)
{
    static const long double top = [] {
        const std::string topText = DoubleToText(std::numeric_limits<double>::max());
        long double value = 0;
        std::from_chars(topText.data(), topText.data() + topText.size(), value);
        return value;
    }();
    long double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && value > 1 && value <= top;
}

std::string NonFiniteText(double x)
{
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Inf" : "Inf";
}

// The general number form with at most `significant` digits; an exponent from 10^significant
// on and below 10^-4.
std::string GeneralText(double x, int significant)
{
    if (!std::isfinite(x)) return NonFiniteText(x);
    if (x == 0) return "0";
    Digits d = ToDigits(x, significant);
    const auto last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);

    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= significant || d.exponent < -4) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (n <= d.exponent + 1) {
        out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        const auto intLen = static_cast<std::size_t>(d.exponent + 1);
        out += d.digits.substr(0, intLen) + "." + d.digits.substr(intLen);
    }
    return out;
}

}  // namespace

std::string DoubleToText(double x) { return GeneralText(x, kDoubleDigits); }

std::string SingleToText(float x) { return GeneralText(x, kSingleDigits); }

std::string CutText(double x, int decimals)
{
    if (!std::isfinite(x)) return {};
    try {
        return DoubleToText(TruncDecimals(x, decimals));
    } catch (const std::range_error&) {
        return {};
    }
}

std::optional<double> TextToDouble(std::string_view text)
{
    text = platform::Trim(text, " \t");
    if (text.empty()) return std::nullopt;

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Validate the shape here so that from_chars sees nothing it would read differently
    // (hex forms, "inf", "nan").
    std::size_t i = 0, digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (res.ec == std::errc::result_out_of_range && BelowTopText(text)) value = std::numeric_limits<double>::max();
    else if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatNumber(double x, std::string_view pattern)
{
    if (!std::isfinite(x)) return NonFiniteText(x);
    const auto point = pattern.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    const bool grouped = pattern.find(',') != std::string_view::npos;
    // Each "0" before the point is a digit always shown: "0000" gives 0012.
    const auto intDigits = static_cast<std::size_t>(std::ranges::count(pattern.substr(0, point), '0'));

    // Round the 15-digit decimal form, half away from zero, so that a value such as 2.675
    // (stored as 2.67499999...) is rounded as written.
    std::string intPart = "0", fraction(static_cast<std::size_t>(decimals), '0');
    bool negative = false;
    if (x != 0) {
        const Digits d = ToDigits(x, kDoubleDigits);
        const int keep = d.exponent + 1 + decimals;  // digits left of the rounding position
        std::string kept;
        if (keep > 0) {
            kept = keep <= kDoubleDigits ? d.digits.substr(0, static_cast<std::size_t>(keep))
                                        : d.digits + std::string(static_cast<std::size_t>(keep - kDoubleDigits), '0');
        }
        const bool roundUp = keep >= 0 && keep < kDoubleDigits && d.digits[static_cast<std::size_t>(keep)] >= '5';
        if (roundUp) {
            int k = static_cast<int>(kept.size()) - 1;
            while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0) ++kept[static_cast<std::size_t>(k)];
            else kept.insert(kept.begin(), '1');
        }
        if (kept.size() < static_cast<std::size_t>(decimals) + 1)
            kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
        intPart = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
        fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
        intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
        negative = d.negative && (intPart != "0" || fraction.find_first_not_of('0') != std::string::npos);
    }
    if (intPart.size() < intDigits) intPart.insert(0, intDigits - intPart.size(), '0');
    if (grouped)
        for (auto pos = static_cast<std::ptrdiff_t>(intPart.size()) - 3; pos > 0; pos -= 3)
            intPart.insert(static_cast<std::size_t>(pos), ",");
    std::string out = negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::optional<std::int16_t> WholeNumber(std::string_view text)
{
    const auto x = TextToDouble(text);
    if (!x) return std::nullopt;
    const double floor = std::floor(*x), rest = *x - floor;
    const double rounded = rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0) ? floor + 1 : floor;
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace qv
