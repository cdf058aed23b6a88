/*
 * Checks the process registers that MapConverterRegisters lays out: the holding and input words at
 * power up, and which choices and zero commands a write may set. Replies are compared without
 * their CRC. A refused write is answered with exception 03 and leaves the stored word unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "converter_map.h"
#include "settings_answer.h"

namespace qv::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ProcessRegisters, PowerUpBlockAndSpacing)
{
    Converter converter(1);
    MapConverterRegisters(converter);
    // 0x12 words from byte 208 (D0h) return 0x24, that is 36, bytes.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x00, 0xD0, 0x00, 0x12}),
              "01 03 24 00 02 00 00 2C A6 00 00 0C 9E 00 00 02 58 00 00 09 C4 00 00 00 00 00 00 05 DC "
              "3F F0 0F 90 96 BB 98 C8 00 00");
    EXPECT_EQ(Answer(converter, {1, 0x04, 0x00, 0x80, 0x00, 0x03}), "01 04 06 00 00 11 D7 00 02");
}

TEST(ProcessRegisters, RefusesChoicesOutsideTheListsAndUnknownZeroCommands)
{
    Converter converter(1);
    MapConverterRegisters(converter);
    struct Case { Bytes request; std::string reply; };
    const Case cases[] = {
        {{1, 0x10, 0x00, 0xD0, 0x00, 0x01, 0x02, 0x00, 0x0B}, "01 10 00 D0 00 01"},  // sensor type 11
        {{1, 0x10, 0x00, 0xD0, 0x00, 0x01, 0x02, 0x00, 0x0C}, "01 90 03"},           // 12: no such type
        {{1, 0x10, 0x00, 0xD6, 0x00, 0x01, 0x02, 0x00, 0x0D}, "01 90 03"},           // pipe material 13
        {{1, 0x10, 0x00, 0xDE, 0x00, 0x01, 0x02, 0x00, 0x07}, "01 10 00 DE 00 01"},  // lining S.V.
        {{1, 0x10, 0x00, 0xE6, 0x00, 0x01, 0x02, 0x00, 0x12}, "01 90 03"},           // fluid 18
        {{1, 0x10, 0x00, 0xF2, 0x00, 0x01, 0x02, 0xFF, 0xFF}, "01 90 03"},           // mount -1
        {{1, 0x06, 0x01, 0x40, 0x00, 0x01}, "01 06 01 40 00 01"},                    // set zero
        {{1, 0x06, 0x01, 0x40, 0x00, 0x00}, "01 06 01 40 00 00"},                    // clear
        {{1, 0x06, 0x01, 0x40, 0x00, 0x02}, "01 86 03"},
    };
    // The message names the request whose reply differed.
    for (const Case& c : cases) EXPECT_EQ(Answer(converter, c.request), c.reply) << HexBytes(c.request);
    // Byte 208 keeps the 11 from the first accepted write after 12 was refused, and byte 242 (F2h)
    // keeps 0 after the refused FFFFh.
    EXPECT_EQ(converter.Word(Space::Holding, 208), 11);  // refused writes left no trace
    EXPECT_EQ(converter.Word(Space::Holding, 242), 0);
}

}  // namespace
}  // namespace qv::sim
