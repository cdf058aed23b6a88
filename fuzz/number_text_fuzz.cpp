// Number texts and the converter's byte conversions. The text the tool makes of any finite
// number, the converter's or one read from a text, reads back to a number with the same text; a
// cut either says the value is out of range or gives a finite one; bytes and values convert into
// each other without loss.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "link/check_proc.h"
#include "link/convert.h"
#include "link/number_text.h"
#include "support/checks.h"

namespace {

using namespace qv;
using fuzz::Require;

// The text of x, read back, gives the same text.
void TextRoundTrip(double x)
{
    const std::string text = DoubleToText(x);
    if (!std::isfinite(x)) return;
    const auto back = TextToDouble(text);
    Require(back.has_value());
    Require(DoubleToText(*back) == text);
}

void Conversions(const std::array<std::uint8_t, 8>& bytes)
{
    const double x = BytesToDbl(bytes, 0);
    Require(std::bit_cast<std::uint64_t>(BytesToDbl(DblToBytes(x), 0)) == std::bit_cast<std::uint64_t>(x));
    Require(std::bit_cast<std::uint32_t>(BytesToSng(bytes, 4)) ==
            (std::uint32_t{bytes[4]} << 24 | std::uint32_t{bytes[5]} << 16 | std::uint32_t{bytes[6]} << 8 | bytes[7]));
    const std::int32_t word = BytesToInt(bytes[0], bytes[1]);
    Require(IntToBytes(word) == (std::array<std::uint8_t, 2>{bytes[0], bytes[1]}));
    Require(BytesToWord(bytes[0], bytes[1]) == (word & 0xFFFF));
    const std::int32_t lng = BytesToLng(bytes[0], bytes[1], bytes[2], bytes[3]);
    Require(LngToBytes(lng) == (std::array<std::uint8_t, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}));

    TextRoundTrip(x);
    TextRoundTrip(static_cast<double>(BytesToSng(bytes, 4)));
    for (const char* pattern : {"0", "0.00", "0.0000", "#,##0.00"}) {
        const std::string formatted = FormatNumber(x, pattern);
        if (std::isfinite(x) && std::string_view(pattern).find(',') == std::string_view::npos)
            Require(TextToDouble(formatted).has_value());
    }
    for (const int n : {-3, 0, 2, 4, 7 - IntPartLen(x)}) {
        try {
            Require(std::isfinite(TruncDecimals(x, n)));
        } catch (const std::range_error&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    std::array<std::uint8_t, 8> bytes{};
    in.ConsumeData(bytes.data(), bytes.size());
    Conversions(bytes);

    const std::string text = in.ConsumeRemainingBytesAsString();
    if (const auto x = TextToDouble(text)) {
        TextRoundTrip(*x);
        Require(std::isfinite(*x));
    }
    // An entry check looks at most at the characters it is given.
    const auto length = static_cast<std::int32_t>(text.size());
    const std::int16_t check = CheckNumText(text, length);
    Require(check == 1 ? length == 0 : check == 0 || check == -1);
    return 0;
}
