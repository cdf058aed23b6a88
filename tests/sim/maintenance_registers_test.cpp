/*
 * Checks the maintenance registers that MapConverterRegisters lays out on a converter: their
 * power-up values, the output checks that each drive a field of OutputTests, and the release word
 * that hands the outputs back. Answer here comes from settings_answer.h and compares replies
 * without their CRC. The OutputTests object is reached through the Behaviours the mapping returns
 * and is read between requests to see what each write did.
 */
#include <gtest/gtest.h>

#include <vector>

#include "converter.h"
#include "converter_map.h"
#include "settings_answer.h"

namespace qv::sim {
namespace {

TEST(MaintenanceRegisters, PowerUpCountsAndTestBlock)
{
    Converter converter(1);
    MapConverterRegisters(converter);
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x42, 0x00, 0x02}), "01 03 04 0C 30 3C F0");  // 3120, 15600
    // Seven words from byte 340 cover the output checks through byte 353; the 00 01 word at byte
    // 344 is the contact, which reads 1 while off.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x54, 0x00, 0x07}),
              "01 03 0E 00 00 00 00 00 01 00 00 00 00 00 00 00 00");  // the contact off
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x66, 0x00, 0x01}), "01 03 02 00 00");
}

// Each command drives its output; a value the converter does not take is refused and leaves
// the outputs as they were; the release hands every output back to the measurement.
TEST(MaintenanceRegisters, ChecksDriveTheOutputsUntilTheRelease)
{
    Converter converter(1);
    const Behaviours behaviours = MapConverterRegisters(converter);
    const OutputTests& out = *behaviours.outputs;
    EXPECT_FALSE(out.currentMa || out.contactOn || out.pulsesPerSecond || out.testMode);

    // Writing 3150 at byte 322 replaces the 3120 count, and the current becomes the count / 780
    // mA, about 4.04 mA.
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x42, 0x0C, 0x4E}), "01 06 01 42 0C 4E");  // 4 mA count 3150
    EXPECT_DOUBLE_EQ(*out.currentMa, 3150 / 780.0);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x54, 0x00, 0x32}), "01 06 01 54 00 32");  // AO check 50 %
    // A percentage scales between the two counts: 50 % is 3150 + 12450 / 2 = 9375 counts, about
    // 12.02 mA.
    EXPECT_DOUBLE_EQ(*out.currentMa, (3150 + (15600 - 3150) / 2.0) / 780);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x54, 0x00, 0x79}), "01 86 03");  // 121 %: refused
    // FFECh is -20 as a signed word, giving 3150 - 2490 = 660 counts.
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x54, 0xFF, 0xEC}), "01 06 01 54 FF EC");  // -20 %
    EXPECT_DOUBLE_EQ(*out.currentMa, (3150 - (15600 - 3150) / 5.0) / 780);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x58, 0x00, 0x00}), "01 06 01 58 00 00");  // contact on
    EXPECT_EQ(out.contactOn, true);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x58, 0x00, 0x02}), "01 86 03");
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x56, 0x00, 0x64}), "01 06 01 56 00 64");  // 100 pulses/s
    EXPECT_EQ(out.pulsesPerSecond, 100);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x5C, 0x00, 0x01}), "01 06 01 5C 00 01");  // test mode
    EXPECT_TRUE(out.testMode);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x66, 0x00, 0x01}), "01 86 03");  // only 0 releases

    // Writing 0 at byte 358 clears every field of OutputTests, and the test-mode and release words
    // read 0 again.
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x66, 0x00, 0x00}), "01 06 01 66 00 00");
    EXPECT_FALSE(out.currentMa || out.contactOn || out.pulsesPerSecond || out.testMode);
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x5C, 0x00, 0x01}), "01 03 02 00 00");
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x66, 0x00, 0x01}), "01 03 02 00 00");
}

TEST(MaintenanceRegisters, AConverterThatDoesNotReleaseReadsOneAfterwards)
{
    Converter converter(1);
    const Behaviours behaviours = MapConverterRegisters(converter);
    // With releaseRefused set, the release write is still acknowledged, but test mode stays on and
    // the release word reads 1.
    behaviours.outputs->releaseRefused = true;
    Answer(converter, {1, 0x06, 0x01, 0x5C, 0x00, 0x01});
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x66, 0x00, 0x00}), "01 06 01 66 00 00");
    EXPECT_TRUE(behaviours.outputs->testMode);
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x66, 0x00, 0x01}), "01 03 02 00 01");
}

}  // namespace
}  // namespace qv::sim
