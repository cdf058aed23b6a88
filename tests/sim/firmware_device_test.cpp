/*
 * Feeds maintenance frames byte by byte into the simulated firmware device and checks the answer
 * it writes to the line as text. The tests cover refusals for bad checksums, modules, headers and
 * sequences, a download kept only once its end frame arrives, the acknowledgement forms, and the
 * timing of echoes, delayed answers and late errors. Line holds (byte, time) pairs with times in
 * microseconds, so the tests can check both what is sent and when.
 */
#include "firmware_device.h"

#include <gtest/gtest.h>

#include "converter.h"
#include "firmware/maint_frame.h"

namespace qv::sim {
namespace {

// The device's answer to `frames` sent one after the other, as text.
std::string Answer(FirmwareDevice& device, const std::vector<MaintFrame>& frames)
{
    // Bytes go in 260 µs apart and frames 2 s apart; the line is cleared before each frame, so
    // only the answer to the last frame is returned.
    Line line;
    std::uint64_t at = 0;
    for (const MaintFrame& frame : frames) {
        line.clear();
        for (const std::uint8_t byte : frame) device.Receive(byte, at += 260, line);
        at += 2'000'000;
    }
    std::string text;
    for (const auto& [byte, when] : line) text += static_cast<char>(byte);
    return text;
}

TEST(FirmwareDevice, RefusesWhatTheConverterWouldNotTake)
{
    MaintFrame badSum = BuildEndFrame(0xFC);
    // Changing byte 3 breaks the frame's check, and the device answers with FRAME ERROR.
    badSum[3] = '0';
    const MaintFrame upload = BuildHeaderFrame(0xEC, 3, 16, 0x00030000);
    struct Case { std::vector<MaintFrame> frames; std::string answer; };
    // Errors come as 02h, E and the text, then 0Ch and CR LF. A read request is answered with as
    // many bytes as the header's length, then CR LF: 16 for the upload header and 20 for the EB
    // header.
    const Case cases[] = {
        {{badSum}, "\x02" "EFRAME ERROR\x0C\r\n"},
        {{BuildHeaderFrame(0xAA, 0, 16, 0)}, "\x02" "EMODULE ID ERROR\x0C\r\n"},
        {{BuildHeaderFrame(0xFC, 1, 16, 0x00030000)}, "\x02" "EHEADER ERROR\x0C\r\n"},  // wrong area
        {{BuildHeaderFrame(0xFC, 3, 15, 0x00030000)}, "\x02" "EHEADER ERROR\x0C\r\n"},  // odd length
        {{BuildHeaderFrame(0xEB, 0, 21, 0)}, "\x02" "EHEADER ERROR\x0C\r\n"},
        {{BuildReadRequest()}, "\x02" "ESEQUENCE ERROR\x0C\r\n"},                       // no header
        {{upload, BuildEndFrame(0xED)}, "\x02" "ESEQUENCE ERROR\x0C\r\n"},              // another module's end
        {{BuildHeaderFrame(0xFC, 3, 2, 0x00030000), BuildEndFrame(0xFC)}, "\x02" "ESEQUENCE ERROR\x0C\r\n"},  // no data
        {{upload}, "\x02" "AOK\r\n"},
        {{upload, BuildReadRequest()}, std::string("KTV_CNTL_KTV1SYS\r\n")},
        {{BuildHeaderFrame(0xEB, 0, 20, 0), BuildReadRequest()}, "KTV1 SYSTEM V03.00.0\r\n"},
    };
    for (const Case& c : cases) {
        FirmwareDevice device;
        // The message names the last frame sent, the one whose answer is compared.
        EXPECT_EQ(Answer(device, c.frames), c.answer) << HexBytes(c.frames.back());
    }
}

TEST(FirmwareDevice, KeepsADownloadedImageOnlyOnceItsEndFrameCame)
{
    FirmwareDevice device;
    const std::vector<std::uint8_t> image{1, 2, 3, 4};
    // Image(2) is taken before any frame so the test can show that the data frame alone changes
    // nothing.
    const auto before = device.Image(2);
    EXPECT_EQ(Answer(device, {BuildHeaderFrame(0xFE, 1, 4, 0xFFF80000), BuildDataFrame(image)}), "\x02" "BOK\r\n");
    EXPECT_EQ(device.Image(2), before);
    // Only the end frame commits the data, so after it the image holds the four bytes.
    EXPECT_EQ(Answer(device, {BuildEndFrame(0xFE)}), "\x02" "COK\r\n");
    EXPECT_EQ(device.Image(2), image);
    // Read back, past its end the flash reads FFh.
    EXPECT_EQ(Answer(device, {BuildHeaderFrame(0xEE, 1, 6, 0xFFF80000), BuildReadRequest()}),
              std::string("\x01\x02\x03\x04\xFF\xFF\r\n"));
}

TEST(FirmwareDevice, AcknowledgesInTheFormItIsGiven)
{
    struct Case { FirmwareAckForm form; std::string answer; };
    const Case cases[] = {
        {FirmwareAckForm::LetterOk, "\x02" "COK\r\n"},
        {FirmwareAckForm::AckByte, "\x02\x06" "C45\r\n"},  // 06h ^ 43h = 45h
        {FirmwareAckForm::PlainOk, "OK\r\n"},
    };
    for (const Case& c : cases) {
        FirmwareDevice device;
        device.SetAckForm(c.form);
        // The header is answered first, so the end frame that follows is in sequence and gets the
        // acknowledgement being checked.
        Answer(device, {BuildHeaderFrame(0xEC, 3, 16, 0x00030000)});
        EXPECT_EQ(Answer(device, {BuildEndFrame(0xEC)}), c.answer);
    }
}

TEST(FirmwareDevice, ALineThatEchoesAndALateError)
{
    // On a line that echoes, the frame comes back byte by byte as it goes out, then the answer.
    FirmwareDevice device;
    device.SetLineEcho(true);
    const MaintFrame header = BuildHeaderFrame(0xEC, 3, 16, 0x00030000);
    Line line;
    // Each byte gets its own time, 260 µs times its position, so the echo can be matched byte for
    // byte.
    for (std::size_t i = 0; i < header.size(); ++i) device.Receive(header[i], 260 * (i + 1), line);
    ASSERT_EQ(line.size(), header.size() + 6);
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(line[i], TimedByte(header[i], 260 * (i + 1)));
    EXPECT_EQ(line[header.size()].first, 0x02);
    // The answer's first byte is stamped 5 ms after the last of the 22 header bytes, plus one byte
    // time: 5720 + 5000 + 260 = 10980 µs.
    EXPECT_EQ(line[header.size()].second, 22 * 260 + 5000 + 260);

    // The answer, its repetition 100 ms after it, and an error 1.5 s after that.
    device.SetLineEcho(false);
    FirmwareFault fault = FirmwareFault::ErrorAfter("FLASH ERASE ERROR", 1500);
    // againMs repeats the answer 100 ms later, and the error follows 1500 ms after the repeat.
    fault.againMs = 100;
    device.FailNext(fault);
    line.clear();
    const MaintFrame read = BuildReadRequest();
    for (std::size_t i = 0; i < read.size(); ++i) device.Receive(read[i], 260 * (i + 1), line);
    std::string text;
    for (const auto& [byte, when] : line) text += static_cast<char>(byte);
    const std::string image = "KTV_CNTL_KTV1SYS\r\n";
    ASSERT_EQ(text, image + image + "\x02" "EFLASH ERASE ERROR\x0C\r\n");
    // The 18-byte answer fills indices 0 to 17 and its repeat fills 18 to 35, so these pairs
    // straddle the two gaps. Each gap also includes the 260 µs byte time.
    EXPECT_EQ(line[18].second - line[17].second, 100'000u + 260);
    EXPECT_EQ(line[36].second - line[35].second, 1'500'000u + 260);
}

}  // namespace
}  // namespace qv::sim
