/*
 * Checks the big-endian conversions of link/convert. Two or four bytes are read as signed or
 * unsigned whole numbers, numbers are written back as their low bytes, and singles and doubles are
 * read at an index of a reply. It also checks a double's bytes as hex text and the cut of decimals
 * toward zero. The round-trip test pairs each writer with its reader, so both sides must use the
 * same byte order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "link/convert.h"

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BytesToNumber, SignedAndUnsignedWordsAndLongs)
{
    // 0x80 0x00 is the top bit alone: read signed it is -32768, and read unsigned by BytesToWord
    // it is 32768.
    EXPECT_EQ(BytesToInt(0x80, 0x00), -32768);
    EXPECT_EQ(BytesToInt(0xFF, 0xFF), -1);
    EXPECT_EQ(BytesToInt(0x7F, 0xFF), 32767);
    EXPECT_EQ(BytesToWord(0xFF, 0xFF), 65535);
    EXPECT_EQ(BytesToWord(0x80, 0x00), 32768);
    // FF FF FF FE is the two's complement of 2, so the signed long is -2.
    EXPECT_EQ(BytesToLng(0xFF, 0xFF, 0xFF, 0xFE), -2);
    EXPECT_EQ(BytesToLng(0x00, 0x01, 0x00, 0x00), 65536);
    EXPECT_EQ(BytesToLng(0x80, 0x00, 0x00, 0x00), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberToBytes, KeepsTheLowBitsBigEndian)
{
    EXPECT_EQ(IntToBytes(-1), (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
    EXPECT_EQ(IntToBytes(65535), (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
    // 70000 is 0x11170. Only the low sixteen bits, 0x1170, are kept, high byte first.
    EXPECT_EQ(IntToBytes(70000), (std::array<std::uint8_t, 2>{0x11, 0x70}));
    EXPECT_EQ(LngToBytes(-2), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFE}));
    // The bytes of 1.0 are written most significant first.
    EXPECT_EQ(DblToBytes(1.0), (std::array<std::uint8_t, 8>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
}

TEST(NumberToBytes, RoundTripsThroughTheReadingSide)
{
    // Every signed 16-bit value is written and read back.
    for (std::int32_t v = -32768; v <= 32767; ++v) {
        const auto b = IntToBytes(v);
        ASSERT_EQ(BytesToInt(b[0], b[1]), v);
    }
    // Every bit pattern of a long is too many for a unit test; a prime stride hits every byte
    // value in every position.
    for (std::int64_t v = std::numeric_limits<std::int32_t>::min(); v <= std::numeric_limits<std::int32_t>::max();
         v += 65521) {
        // v is 64-bit so that the last step of 65521 can pass the int32 maximum and end the loop
        // without overflow. Each value the loop reaches fits the cast back.
        const auto b = LngToBytes(static_cast<std::int32_t>(v));
        ASSERT_EQ(BytesToLng(b[0], b[1], b[2], b[3]), v);
    }
    // -0.0 compares equal to 0.0, so only the signbit check below tells whether the sign survived.
    for (double x : {0.0, -0.0, 1.0, -273.15, std::numbers::pi, 1e-300, std::numeric_limits<double>::max()}) {
        const auto b = DblToBytes(x);
        EXPECT_EQ(std::signbit(BytesToDbl(b, 0)), std::signbit(x));
        EXPECT_EQ(BytesToDbl(b, 0), x);
    }
}

TEST(BytesToFloat, ReadsBigEndianAtAnIndex)
{
    // Three bytes stand ahead of the values, so the single starts at index 3 and the double at
    // index 7.
    const Bytes reply{0x01, 0x03, 0x0C, 0x3F, 0x80, 0x00, 0x00,
                      0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18};
    EXPECT_EQ(BytesToSng(reply, 3), 1.0f);
    EXPECT_EQ(BytesToDbl(reply, 7), std::numbers::pi);
    // A double at 8 needs bytes 8 to 15 and a single at 12 needs 12 to 15, one past the 15-byte
    // reply. A negative index throws as well.
    EXPECT_THROW(BytesToDbl(reply, 8), std::out_of_range);
    EXPECT_THROW(BytesToSng(reply, 12), std::out_of_range);
    EXPECT_THROW(BytesToSng(reply, -1), std::out_of_range);
}

TEST(DblToHexStr, MemoryOrderUpperCasePairs)
{
    // The pairs run least significant first, the reverse of the order DblToBytes writes.
    EXPECT_EQ(DblToHexStr(1.0), "00 00 00 00 00 00 F0 3F");
    EXPECT_EQ(DblToHexStr(std::numbers::pi), "18 2D 44 54 FB 21 09 40");
    EXPECT_EQ(DblToHexStr(-2.0), "00 00 00 00 00 00 00 C0");
}

TEST(TruncDecimals, CutsTowardZeroAfterRoundingToFifteenDigits)
{
    struct Case { double x; int n; double cut; };
    const Case cases[] = {
        {0.29, 2, 0.29}, {0.29, 1, 0.2}, {-1.239, 2, -1.23}, {1.23456789, 4, 1.2345},
        {1.005, 2, 1.0}, {2.675, 2, 2.67}, {-0.001, 2, 0.0}, {1234.5, -1, 1230.0}, {-1999.0, -3, -1000.0},
        {123.0, 0, 123.0}, {0.7, 1, 0.7},
    };
    // The fifteen-digit rounding comes before the cut. 0.29 × 100 is 28.999999999999996, which
    // rounds to 29 and cuts to 0.29. 2.675 × 100 is just under 267.5, which rounds to 267.5 and
    // cuts to 267, so the result is 2.67. A negative n cuts left of the point: 1234.5 to -1 gives
    // 1230, and -1999 to -3 gives -1000, toward zero.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TruncDecimals(c.x, c.n), c.cut) << c.x << " to " << c.n;
    // The scaled value, or the result scaled back, beyond the range (the largest double cut to
    // seven digits); the largest double cut to whole numbers is itself.
    constexpr double kMax = std::numeric_limits<double>::max();
    // 1e300 scaled by 1e20 is 1e320, past the largest double.
    EXPECT_THROW(TruncDecimals(1e300, 20), std::range_error);
    // The largest double has 309 digits before the point, so n is -302 and seven leading digits
    // are kept.
    EXPECT_THROW(TruncDecimals(kMax, 7 - IntPartLen(kMax)), std::range_error);
    EXPECT_THROW(TruncDecimals(-kMax, -14), std::range_error);
    // NaN is refused like an out-of-range value rather than passed through.
    EXPECT_THROW(TruncDecimals(std::numeric_limits<double>::quiet_NaN(), 2), std::range_error);
    EXPECT_EQ(TruncDecimals(kMax, 0), kMax);
}

TEST(IntPartLen, CountsTheIntegerPartWithItsSign)
{
    EXPECT_EQ(IntPartLen(123.9), 3);
    // The minus sign counts as one character of the integer part.
    EXPECT_EQ(IntPartLen(-123.9), 4);
    EXPECT_EQ(IntPartLen(0.5), 1);
    // The integer part of -0.5 is 0, and no sign is counted for it.
    EXPECT_EQ(IntPartLen(-0.5), 1);
    EXPECT_EQ(IntPartLen(9999999.0), 7);
}

}  // namespace
}  // namespace qv
