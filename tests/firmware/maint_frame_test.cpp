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

}  // namespace
}  // namespace qv
