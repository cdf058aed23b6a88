#include "firmware/maint_reply.h"

#include <gtest/gtest.h>

#include <vector>

#include "converter.h"
#include "firmware/maint_frame.h"

namespace qv {
namespace {

using sim::HexBytes;
using Bytes = std::vector<std::uint8_t>;
using Found = ErrorFrameScan::Found;

// Bytes from hex text ("02 45 0A").
Bytes Hex(const std::string& text)
{
    Bytes bytes;
    for (std::size_t at = 0; at + 1 < text.size(); at += 3)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)));
    return bytes;
}

// `bytes` taken whole, or a byte at a time; the first `imageLength` as an upload's image when
// they hold all of it.
ErrorFrameScan Scanned(const Bytes& bytes, std::size_t imageLength, bool byteByByte)
{
    ErrorFrameScan scan;
    const std::size_t image = bytes.size() >= imageLength ? imageLength : 0;
    for (std::size_t at = 0; at < bytes.size(); at = byteByByte ? at + 1 : (at < image ? image : bytes.size())) {
        const std::size_t end = byteByByte ? at + 1 : (at < image ? image : bytes.size());
        scan.Take(std::span(bytes).subspan(at, end - at), at >= image);
    }
    return scan;
}

TEST(ErrorFrameScan, AnErrorFrameCountsWhereverItBeginsButInsideAnImage)
{
    struct Case {
        const char* bytes;
        std::size_t imageLength;
        Found found;
        const char* kept;
        std::uint64_t at;  // where the kept bytes begin
    };
    const Case cases[] = {
        {"02 45 41 0C 0D 0A 02 41", 0, Found::Whole, "02 45 41 0C 0D 0A", 0},  // at the first byte
        {"FF 02 45 41 0C 0D 0A", 0, Found::Whole, "02 45 41 0C 0D 0A", 1},     // behind line noise
        {"02 02 45 41 0C 0D 0A", 0, Found::Whole, "02 45 41 0C 0D 0A", 1},     // behind a stray start
        {"02 42 52 02 45 52 0D 0A", 0, Found::Whole, "02 45 52 0D 0A", 3},     // inside a line
        {"02 45 52 0A 02 45 53", 0, Found::Whole, "02 45 52 0A", 0},           // the first of two
        {"4F 4B 0A 02 45 41", 0, Found::Underway, "02 45 41", 3},              // through the end
        {"4F 4B 0A 02 45", 0, Found::Underway, "02 45", 3},
        // A start byte is undecided until the next byte, and noise when that is not "E".
        {"4F 4B 0D 0A 02", 0, Found::Start, "02", 4},
        {"02 02 02", 0, Found::Start, "02", 2},
        {"02 41 4F 4B 0D 0A", 0, Found::Nothing, "", 0},
        {"02 FF", 0, Found::Nothing, "", 0},
        // An upload's image of 4 bytes may hold anything; what follows it is searched.
        {"02 45 41 0A 0D 0A", 4, Found::Nothing, "", 0},
        {"41 02 45 02", 4, Found::Nothing, "", 0},
        {"41 42 43 02 45 52 0A", 4, Found::Nothing, "", 0},  // its start byte in the image
        {"41 42 43 44 0D 02 45 52 0A", 4, Found::Whole, "02 45 52 0A", 5},
        {"41 42 43 44 0D 0A 02", 4, Found::Start, "02", 6},
        // A reply that ends before the image does holds no image.
        {"FF 02 45 52 0C 0D 0A", 8, Found::Whole, "02 45 52 0C 0D 0A", 1},
        {"41 02", 8, Found::Start, "02", 1},
    };
    for (const Case& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.bytes) + " / " + std::to_string(c.imageLength) + (byteByByte ? " byte by byte" : ""));
            const ErrorFrameScan scan = Scanned(Hex(c.bytes), c.imageLength, byteByByte);
            EXPECT_EQ(scan.Result(), c.found);
            EXPECT_EQ(HexBytes(scan.Kept()), c.kept);
            if (c.found != Found::Nothing) {
                EXPECT_EQ(scan.FrameAt(), c.at);
            }
            EXPECT_EQ(scan.Taken(), Hex(c.bytes).size());
        }
    }
}

TEST(ErrorFrameScan, AStartByteBeforeAnImageTakesTheLetterFromIt)
{
    // What a step's look left undecided is decided by the reply's bytes, an upload's image included.
    ErrorFrameScan scan;
    scan.Take(Hex("02"));
    scan.Take(Hex("45 41 0C 0D 0A"), false);
    EXPECT_EQ(scan.Result(), Found::Whole);
    EXPECT_EQ(ErrorReplyText(scan.Kept()), "A");

    scan.Clear();
    scan.Take(Hex("02"));
    scan.Take(Hex("41 02 45 0A"), false);
    EXPECT_EQ(scan.Result(), Found::Nothing);
}

TEST(ErrorFrameScan, KeepsALongFramesTextAndCountsTheRest)
{
    Bytes frame = Hex("FF 02 45");
    frame.resize(0x10000, 'x');
    ErrorFrameScan scan;
    scan.Take(frame);
    EXPECT_EQ(scan.Result(), Found::Underway);
    EXPECT_EQ(scan.FrameLength(), 0x10000u - 1);
    EXPECT_EQ(scan.Kept().size(), 50u);
    EXPECT_EQ(ErrorReplyText(scan.Kept()), std::string(48, 'x'));
    scan.Take(Hex("0A 02 45"));
    EXPECT_EQ(scan.Result(), Found::Whole);
    EXPECT_EQ(scan.FrameLength(), 0x10000u);
}

TEST(EchoWatch, TheFirstPlaceWhereTheWholeFrameComesBack)
{
    const Bytes sent = BuildEndFrame(0xFC);
    const auto reply = [&sent](const Bytes& before, const Bytes& after) {
        Bytes bytes = before;
        bytes.insert(bytes.end(), sent.begin(), sent.end());
        bytes.insert(bytes.end(), after.begin(), after.end());
        return bytes;
    };
    const Bytes ok = Hex("4F 4B 0D 0A");
    Bytes damaged = reply({}, ok);
    damaged[2] = 0xFD;
    Bytes twice = reply({}, sent);
    struct Case {
        const char* what;
        Bytes reply;
        bool whole;
        std::size_t at;  // where the echo begins
    };
    const Case cases[] = {
        {"at the start", reply({}, ok), true, 0},
        {"and nothing after it", sent, true, 0},
        {"behind a byte of noise", reply(Hex("FF"), ok), true, 1},
        {"behind a stray start byte", reply(Hex("02"), ok), true, 1},
        {"behind the start of the frame", reply(Hex("02 43 FC"), ok), true, 3},
        {"behind most of the frame", reply(Bytes(sent.begin(), sent.end() - 1), ok), true, 8},
        {"behind 20 bytes of noise", reply(Bytes(20, 0xFF), ok), true, 20},
        {"behind 100 bytes of noise", reply(Bytes(100, 0x02), ok), true, 100},
        {"behind as much noise as a reply holds", reply(Bytes(kMaxEchoNoise, 0xFF), ok), true, kMaxEchoNoise},
        {"behind more", reply(Bytes(kMaxEchoNoise + 1, 0xFF), ok), false, 0},
        {"twice", twice, true, 0},
        {"cut short", Bytes(sent.begin(), sent.end() - 1), false, 0},
        {"with a byte changed", damaged, false, 0},
        {"an answer without one", ok, false, 0},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {c.reply.size(), std::size_t{1}, std::size_t{5}}) {
            SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
            EchoWatch echo(sent);
            for (std::size_t length = 0; length < c.reply.size();) {
                length = std::min(c.reply.size(), length + piece);
                echo.Follow(std::span(c.reply).first(length));
            }
            EXPECT_EQ(echo.Whole(), c.whole);
            EXPECT_EQ(echo.AnswerAt(), c.whole ? c.at + sent.size() : 0);
            if (c.whole) {
                EXPECT_EQ(echo.At(), c.at);
            }
        }
    }
}

TEST(EchoWatch, AFrameThatRepeatsItselfIsFoundWhereItEnds)
{
    // Where the bytes stop matching, the search goes on from the longest start of the frame that
    // they still end with, never back over the reply: a frame whose start recurs in it is found
    // behind copies of that start, and behind a copy of nearly all of it.
    const Bytes sent = Hex("02 42 02 42 02 41");
    struct Case {
        const char* reply;
        std::size_t at;
    };
    const Case cases[] = {
        {"02 42 02 42 02 42 02 41", 2},
        {"02 02 42 02 42 02 41 0A", 1},
        {"02 42 02 42 02 42 02 42 02 41", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const Bytes bytes = Hex(c.reply);
        EchoWatch echo(sent);
        for (std::size_t length = 1; length <= bytes.size(); ++length) echo.Follow(std::span(bytes).first(length));
        EXPECT_TRUE(echo.Whole());
        EXPECT_EQ(echo.At(), c.at);
    }
}

}  // namespace
}  // namespace qv
