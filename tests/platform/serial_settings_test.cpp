/*
 * Checks ParseSerialSettings on comma-separated baud, parity, data bits and stop bits; spaces
 * around fields and lowercase parity are accepted.
 */
#include <gtest/gtest.h>

#include "platform/serial_settings.h"

namespace qv::platform {
namespace {

TEST(ParseSerialSettings, ReadsBaudParityDataAndStopBits)
{
    const auto s = ParseSerialSettings(" 19200 , e ,8,2");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 19200);
    EXPECT_EQ(s->parity, 'E');
    // Bits per byte add a start bit, the data bits, one parity bit unless N, and the stop bits:
    // 1+8+1+2 gives 12.
    EXPECT_EQ(s->BitsPerByte(), 12);
    EXPECT_EQ(ParseSerialSettings("9600,O,8,1")->BitsPerByte(), 11);
    EXPECT_EQ(ParseSerialSettings("9600,N,8,1")->BitsPerByte(), 10);
    for (const char* bad : {"", "9600", "9600,O,8", "9600,O,8,1,1", "0,N,8,1", "-9600,N,8,1", "96k,N,8,1",
                            "9600,X,8,1", "9600,NO,8,1", "9600,N,9,1", "9600,N,8,3", "9600,,8,1"})
        EXPECT_FALSE(ParseSerialSettings(bad)) << bad;
}

}  // namespace
}  // namespace qv::platform
