#pragma once
// Conversions between the converter's big-endian bytes and numbers, and the two cuts applied to
// decimal values before they are shown or written.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

// 16-bit word from its high and low byte, read signed (-32768..32767).
std::int32_t BytesToInt(std::uint8_t high, std::uint8_t low);
// 16-bit word read unsigned (0..65535).
std::int32_t BytesToWord(std::uint8_t high, std::uint8_t low);
// Signed 32-bit value, most significant byte first.
std::int32_t BytesToLng(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// IEEE values whose big-endian bytes start at bytes[start]. Bytes outside the array throw
// std::out_of_range, a run-time error for the calling handler to trap.
float BytesToSng(std::span<const std::uint8_t> bytes, int start);
double BytesToDbl(std::span<const std::uint8_t> bytes, int start);

// A text the converter holds one character a byte, as UTF-8: bytes from 80h on are the
// characters U+0080 to U+00FF; nothing is trimmed and a NUL stays a character of the text.
std::string BytesToText(std::span<const std::uint8_t> bytes);

// Only the low 16 bits count: -1 and 65535 both give FF FF.
std::array<std::uint8_t, 2> IntToBytes(std::int32_t value);
std::array<std::uint8_t, 4> LngToBytes(std::int32_t value);
// The IEEE binary64 bytes of x, most significant first.
std::array<std::uint8_t, 8> DblToBytes(double x);

// The eight bytes of x in memory order (least significant first) as upper-case hex pairs
// separated by blanks: 1.0 gives "00 00 00 00 00 00 F0 3F".
std::string DblToHexStr(double x);

// x cut toward zero to n decimals (n < 0 cuts to tens, hundreds, ...). The scaled value is
// first rounded to 15 significant digits, so 0.29 cut to 2 decimals stays 0.29. A scaled value
// or a result that is not finite throws std::range_error.
double TruncDecimals(double x, int n);

// Characters of the integer part of x as text, a minus sign included: -123.9 gives 4.
int IntPartLen(double x);

}  // namespace qv
