#include "firmware/maint_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "converter.h"

namespace qv {
namespace {

using sim::HexBytes;

TEST(MaintFrame, TheWorkedExamples)
{
    struct Case { MaintFrame frame; const char* hex; };
    const Case cases[] = {
        // The version check's header (checksum "BE").
        {BuildHeaderFrame(0xEB, 0, 20, 0), "02 41 EB 00 00 00 00 14 00 00 00 00 20 20 20 20 42 45 45 64 0D 0A"},
        // The end frame of module FCh (checksum "BF").
        {BuildEndFrame(0xFC), "02 43 FC 42 46 45 64 0D 0A"},
        // A three-byte file 01 02 03 travels with its FFh pad (checksum "BD").
        {BuildDataFrame(std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0xFF}), "02 42 01 02 03 FF 42 44 45 64 0D 0A"},
        // The read request: the letter's checksum is "42".
        {BuildReadRequest(), "02 42 34 32 45 64 0D 0A"},
        // A module of 0A00h bytes at 00030000h, area 3.
        {BuildHeaderFrame(0xFC, 3, 0x0A00, 0x00030000), "02 41 FC 03 00 00 0A 00 00 03 00 00 20 20 20 20 42 37 45 64 0D 0A"},
        // Checksum digits are upper case: ABh goes out as "AB" (41h 42h).
        {BuildDataFrame(std::vector<std::uint8_t>{0xE9, 0x00}), "02 42 E9 00 41 42 45 64 0D 0A"},
        // Always two digits: 0Ah is "0A".
        {BuildDataFrame(std::vector<std::uint8_t>{0x48, 0x00}), "02 42 48 00 30 41 45 64 0D 0A"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexBytes(c.frame), c.hex);
    EXPECT_EQ(BuildHeaderFrame(0xFC, 3, 0x0A00, 0x00030000).size(), kMaintHeaderLength);
}

TEST(MaintFrame, BigEndianLengthAndAddress)
{
    const MaintFrame header = BuildHeaderFrame(0xFE, 1, 0x00070000, 0xFFF80000);
    EXPECT_EQ(HexBytes(std::span(header).subspan(2, 10)), "FE 01 00 07 00 00 FF F8 00 00");
    EXPECT_EQ(BuildDataFrame(std::vector<std::uint8_t>(0x70000, 0x5A)).size(), 0x70000u + 8);
}

// Bytes from hex text ("02 45 0A").
std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < text.size(); at += 3)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)));
    return bytes;
}

TEST(MaintFrame, AnErrorFrameCountsWhereverItBeginsButInsideAnImage)
{
    // What the converter may still be sending at the end: an error frame without its LF, or a
    // start byte.
    struct Case {
        const char* bytes;
        std::size_t imageLength;
        const char* found;       // "" for none
        const char* unfinished;  // "" for none
    };
    const Case cases[] = {
        {"02 45 41 0C 0D 0A 02 41", 0, "02 45 41 0C 0D 0A", ""},            // at the first byte
        {"FF 02 45 41 0C 0D 0A", 0, "02 45 41 0C 0D 0A", ""},               // behind line noise
        {"02 02 45 41 0C 0D 0A", 0, "02 45 41 0C 0D 0A", ""},               // behind a stray start
        {"02 42 52 02 45 52 0D 0A", 0, "02 45 52 0D 0A", ""},               // inside a line
        {"4F 4B 0A 02 45 41", 0, "02 45 41", "02 45 41"},                   // through the end
        {"4F 4B 0A 02 45", 0, "02 45", "02 45"},
        {"4F 4B 0D 0A 02", 0, "", "02"},
        {"FF 02", 0, "", "02"},
        {"02 41 4F 4B 0D 0A", 0, "", ""},
        {"02 45 52 0A 02 45 53", 0, "02 45 52 0A", ""},                     // the first of two
        // An upload's image of 4 bytes may hold anything; what follows it is searched.
        {"02 45 41 0A 0D 0A", 4, "", ""},
        {"41 02 45 02", 4, "", ""},
        {"41 42 43 02 45 52 0A", 4, "", ""},                                // its start byte in the image
        {"41 42 43 44 0D 02 45 52 0A", 4, "02 45 52 0A", ""},
        {"41 42 43 44 0D 0A 02", 4, "", "02"},
        // A reply that ends before the image does holds no image.
        {"FF 02 45 52 0C 0D 0A", 8, "02 45 52 0C 0D 0A", ""},
        {"41 02", 8, "", "02"},
    };
    for (const Case& c : cases) {
        const auto bytes = Hex(c.bytes);
        const auto frame = FindErrorFrame(bytes, c.imageLength);
        EXPECT_EQ(frame ? HexBytes(*frame) : "", c.found) << c.bytes << " / " << c.imageLength;
        EXPECT_EQ(HexBytes(UnfinishedErrorFrame(bytes, c.imageLength)), c.unfinished) << c.bytes << " / " << c.imageLength;
    }
}

TEST(MaintFrame, AnEchoIsTheFrameSentWholeAtTheStart)
{
    const auto sent = BuildEndFrame(0xFC);
    struct Case {
        std::vector<std::uint8_t> reply;
        std::size_t rest;  // bytes left after the echo
    };
    auto echoed = sent;
    echoed.insert(echoed.end(), {0x4F, 0x4B, 0x0D, 0x0A});
    auto differing = echoed;
    differing[2] = 0xFD;
    const Case cases[] = {
        {echoed, 4},
        {sent, 0},
        {std::vector<std::uint8_t>(sent.begin(), sent.end() - 1), sent.size() - 1},  // cut short: no echo
        {differing, differing.size()},
        {{}, 0},
    };
    for (const Case& c : cases) {
        const auto rest = AfterEcho(c.reply, sent);
        EXPECT_EQ(rest.size(), c.rest) << HexBytes(c.reply);
        EXPECT_EQ(rest.data(), c.reply.data() + (c.reply.size() - c.rest));
    }
}

}  // namespace
}  // namespace qv
