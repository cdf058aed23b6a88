/*
 * Checks the system registers that MapConverterRegisters lays out: their values at power up, the
 * texts held in input words, the values a write may set, and how initialising the memory silences
 * the converter and brings back its power-up values. Replies are compared without their CRC.
 */
#include <gtest/gtest.h>

#include <vector>

#include "converter_map.h"
#include "settings_answer.h"

namespace qv::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SystemRegisters, TheSystemWordsAndTheTextsAtPowerUp)
{
    Converter converter(1);
    MapConverterRegisters(converter);
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x00, 0x00, 0x03}), "01 03 06 00 00 00 00 00 01");
    // Byte 328 (148h) is the code word.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x48, 0x00, 0x01}), "01 03 02 1B 5A");  // 7002
    // "VER 03.10.02  " and "QVC-2000", one byte a character.
    EXPECT_EQ(Answer(converter, {1, 0x04, 0x00, 0x86, 0x00, 0x0B}),
              "01 04 16 56 45 52 20 30 33 2E 31 30 2E 30 32 20 20 51 56 43 2D 32 30 30 30");
}

TEST(SystemRegisters, RefuseWhatTheConverterDoesNotHave)
{
    Converter converter(1);
    MapConverterRegisters(converter);
    struct Case { Bytes request; std::string reply; };
    // Each case writes one word: 100h, 102h and 104h by function 10h, 148h and 152h by function
    // 06h. A refused value is answered with 90h or 86h and exception 03.
    const Case cases[] = {
        {{1, 0x10, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x02}, "01 90 03"},           // unit system 2
        {{1, 0x10, 0x01, 0x02, 0x00, 0x01, 0x02, 0x00, 0x04}, "01 10 01 02 00 01"},  // Spanish
        {{1, 0x10, 0x01, 0x02, 0x00, 0x01, 0x02, 0x00, 0x05}, "01 90 03"},
        {{1, 0x10, 0x01, 0x04, 0x00, 0x01, 0x02, 0xFF, 0xFD}, "01 10 01 04 00 01"},  // any ID
        {{1, 0x06, 0x01, 0x48, 0x04, 0xD2}, "01 86 03"},                             // code 1234
        {{1, 0x06, 0x01, 0x48, 0x1A, 0x92}, "01 06 01 48 1A 92"},                    // 6802
        {{1, 0x06, 0x01, 0x52, 0x00, 0x63}, "01 86 03"},                             // memory initial 99
    };
    for (const Case& c : cases) EXPECT_EQ(Answer(converter, c.request), c.reply) << HexBytes(c.request);
}

TEST(SystemRegisters, InitialisingTheMemoryRestartsTheConverterWithItsPowerUpValues)
{
    // Both commands initialise the memory: 100 (64h) written at byte 338 (152h), and the code 6801
    // (1A91h) written at byte 328.
    for (const Bytes& command : {Bytes{1, 0x06, 0x01, 0x52, 0x00, 0x64}, Bytes{1, 0x06, 0x01, 0x48, 0x1A, 0x91}}) {
        SCOPED_TRACE(HexBytes(command));
        Converter converter(1);
        const Behaviours behaviours = MapConverterRegisters(converter);
        // The ID is first set to 99, so its return to 1 shows that the power-up values came back.
        ASSERT_EQ(Answer(converter, {1, 0x10, 0x01, 0x04, 0x00, 0x01, 0x02, 0x00, 0x63}, 0), "01 10 01 04 00 01");
        // The command itself gets no reply; it is sent at 100 ms.
        EXPECT_EQ(Answer(converter, command, 100), "silent");
        EXPECT_EQ(behaviours.memory->initialisations, 1);
        // The converter stays silent for 2 s after the command: at 2099 ms there is still no
        // reply, and from 2100 ms it answers.
        EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x04, 0x00, 0x01}, 2099), "silent");
        EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x04, 0x00, 0x01}, 2100), "01 03 02 00 01");
        // The code word keeps a code that was written as the command; otherwise it reads its
        // power-up value, 7002 (1B5Ah).
        const std::string code = command[3] == 0x48 ? "1A 91" : "1B 5A";  // a new code stays
        EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x48, 0x00, 0x01}, 2100), "01 03 02 " + code);
    }
}

}  // namespace
}  // namespace qv::sim
