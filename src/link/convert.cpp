/*
 * Turns the converter's big-endian register bytes into numbers and text and back, and holds the
 * two decimal cuts. Integers are built with shifts. Floating values go through BigEndianAt, which
 * reverses the bytes into host memory order so that std::bit_cast can read them; the static_assert
 * limits the build to little-endian hosts, where that reversal is right. TruncDecimals and
 * IntPartLen rely on DoubleToText's 15-digit text.
 */
#include "link/convert.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "link/number_text.h"

namespace qv {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> BigEndianAt(std::span<const std::uint8_t> bytes, int start)
{
    // The check runs before any byte is read, so a start of -1, or one that leaves fewer than N
    // bytes, throws instead of reading past the span.
    if (start < 0 || static_cast<std::size_t>(start) + N > bytes.size())
        throw std::out_of_range("value bytes outside the array");
    std::array<std::uint8_t, N> memory{};
    for (std::size_t i = 0; i < N; ++i) memory[N - 1 - i] = bytes[static_cast<std::size_t>(start) + i];
    return memory;  // little-endian memory layout
}

static_assert(std::endian::native == std::endian::little);

}  // namespace

std::int32_t BytesToInt(std::uint8_t high, std::uint8_t low)
{
    // The cast to int16_t supplies the sign: FF FE is 65534 unsigned but gives -2 here.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

std::int32_t BytesToWord(std::uint8_t high, std::uint8_t low) { return high << 8 | low; }

std::int32_t BytesToLng(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return static_cast<std::int32_t>(std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 | b3);
}

float BytesToSng(std::span<const std::uint8_t> bytes, int start)
{
    return std::bit_cast<float>(BigEndianAt<4>(bytes, start));
}

double BytesToDbl(std::span<const std::uint8_t> bytes, int start)
{
    return std::bit_cast<double>(BigEndianAt<8>(bytes, start));
}

std::string BytesToText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t b : bytes) {
        if (b < 0x80) {
            text += static_cast<char>(b);
        } else {
            // Bytes 80h to FFh become two-byte UTF-8 sequences: E9h gives C3h A9h. The reserve
            // above covers this worst case of two characters a byte.
            text += static_cast<char>(0xC0 | b >> 6);
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::array<std::uint8_t, 2> IntToBytes(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::array<std::uint8_t, 4> LngToBytes(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::array<std::uint8_t, 8> DblToBytes(double x)
{
    const auto memory = std::bit_cast<std::array<std::uint8_t, 8>>(x);
    std::array<std::uint8_t, 8> out{};
    // Reverses the host's little-endian layout, the inverse of BigEndianAt, so out[0] is the
    // sign-and-exponent byte.
    for (std::size_t i = 0; i < 8; ++i) out[i] = memory[7 - i];
    return out;
}

std::string DblToHexStr(double x)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unlike DblToBytes, nothing is reversed here, so the hex pairs follow memory order.
    for (std::uint8_t b : std::bit_cast<std::array<std::uint8_t, 8>>(x)) {
        if (!out.empty()) out += ' ';
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

double TruncDecimals(double x, int n)
{
    const double scale = std::pow(10.0, n);
    // With x 1.239 and n 2, scaled is 123.9 give or take a binary error. Its text reads back as
    // 123.9, trunc gives 123, and the result is 1.23.
    const double scaled = x * scale;
    if (!std::isfinite(scaled)) throw std::range_error("value out of range");
    // The trip through text rounds to 15 significant digits before the cut; near the top of
    // the range that rounding can itself overflow.
    const auto rounded = TextToDouble(DoubleToText(scaled));
    if (!rounded || !std::isfinite(*rounded)) throw std::range_error("value out of range");
    // Cutting to tens or more scales back up, past the top of the range for the largest values.
    const double cut = std::trunc(*rounded) / scale;
    if (!std::isfinite(cut)) throw std::range_error("value out of range");
    return cut;
}

int IntPartLen(double x)
{
    // From 10^15 on DoubleToText writes an exponent, so the count is that text's length: 1E+20
    // gives 5.
    return static_cast<int>(DoubleToText(std::trunc(x)).size());
}

}  // namespace qv
