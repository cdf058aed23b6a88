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

// `reply` followed by an echo watch for `sent` in pieces of `piece` bytes; the noise it handed
// on goes to `noise`.
EchoWatch Followed(const Bytes& sent, EchoCopies copies, const Bytes& reply, std::size_t piece, ErrorFrameScan& noise)
{
    EchoWatch echo(sent, copies);
    for (std::size_t length = 0; length < reply.size();) {
        length = std::min(reply.size(), length + piece);
        echo.Follow(std::span(reply).first(length), noise);
    }
    return echo;
}

Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(EchoWatch, TheAnswerFollowsTheCopiesThatCount)
{
    const Bytes sent = BuildEndFrame(0xFC);
    const Bytes ok = Hex("4F 4B 0D 0A");
    Bytes damaged = Joined({sent, ok});
    damaged[2] = 0xFD;
    const std::size_t n = sent.size();
    constexpr std::size_t kWindow = kMaxMaintReply;
    struct Case {
        const char* what;
        Bytes reply;
        std::size_t first;  // where the answer begins when only the first copy counts
        std::size_t every;  // and when every copy does
    };
    const Case cases[] = {
        {"at the start", Joined({sent, ok}), n, n},
        {"and nothing after it", sent, n, n},
        {"behind a byte of noise", Joined({Hex("FF"), sent, ok}), 1 + n, 1 + n},
        {"behind a stray start byte", Joined({Hex("02"), sent, ok}), 1 + n, 1 + n},
        {"behind the start of the frame", Joined({Hex("02 43 FC"), sent, ok}), 3 + n, 3 + n},
        {"behind most of the frame", Joined({Bytes(sent.begin(), sent.end() - 1), sent, ok}), 2 * n - 1, 2 * n - 1},
        {"behind 100 bytes of noise", Joined({Bytes(100, 0x02), sent, ok}), 100 + n, 100 + n},
        {"behind all but the last byte a read takes", Joined({Bytes(kWindow - 1, 0xFF), sent, ok}), kWindow - 1 + n,
         kWindow - 1 + n},
        {"behind all a read takes", Joined({Bytes(kWindow, 0xFF), sent, ok}), 0, 0},
        {"twice", Joined({sent, sent, ok}), n, 2 * n},
        {"twice with noise between", Joined({sent, Hex("FF FF 00"), sent, ok}), n, 2 * n + 3},
        {"three times, behind noise", Joined({Hex("FF"), sent, sent, Hex("02 43"), sent, ok}), 1 + n, 3 + 3 * n},
        {"again where a read after the first would still be reading",
         Joined({sent, Bytes(kWindow - 1, 0xFF), sent, ok}), n, kWindow - 1 + 2 * n},
        {"again past it", Joined({sent, Bytes(kWindow, 0xFF), sent, ok}), n, n},
        {"cut short", Bytes(sent.begin(), sent.end() - 1), 0, 0},
        {"with a byte changed", damaged, 0, 0},
        {"an answer without one", ok, 0, 0},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {c.reply.size(), std::size_t{1}, std::size_t{5}}) {
            SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
            const std::pair<EchoCopies, std::size_t> modes[] = {
                {EchoCopies::None, 0}, {EchoCopies::First, c.first}, {EchoCopies::Every, c.every}};
            for (const auto& [copies, answerAt] : modes) {
                ErrorFrameScan noise;
                const EchoWatch echo = Followed(sent, copies, c.reply, piece, noise);
                EXPECT_EQ(echo.AnswerAt(), answerAt);
                EXPECT_EQ(echo.Echoed(), answerAt > 0);
            }
        }
    }
}

TEST(EchoWatch, TheNoiseAroundTheCopiesIsHandedOnAndTheCopiesAreNot)
{
    // A header whose length puts 02h "E" into it, handed back three times: the converter's error
    // between the copies is found, and the copies' own 02h "E" is never taken for one.
    const Bytes sent = BuildHeaderFrame(0xFC, 3, 0x24500, 0x30000);
    ASSERT_EQ(HexBytes(std::span(sent).subspan(5, 2)), "02 45");
    const Bytes error = Hex("02 45 58 0C 0D 0A");
    const Bytes reply = Joined({Hex("FF"), sent, Hex("FF FF"), sent, error, sent, Hex("4F 4B 0D 0A")});
    for (const std::size_t piece : {reply.size(), std::size_t{1}}) {
        ErrorFrameScan noise;
        Followed(sent, EchoCopies::Every, reply, piece, noise);
        EXPECT_EQ(noise.Taken(), 3u + error.size());
        EXPECT_EQ(noise.Result(), Found::Whole);
        EXPECT_EQ(noise.FrameAt(), 3u);
        EXPECT_EQ(ErrorReplyText(noise.Kept()), "X");

        ErrorFrameScan none;
        Followed(sent, EchoCopies::Every, Joined({sent, sent, Hex("4F 4B 0D 0A")}), piece, none);
        EXPECT_EQ(none.Taken(), 0u);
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
        ErrorFrameScan noise;
        const EchoWatch echo = Followed(sent, EchoCopies::Every, Hex(c.reply), 1, noise);
        EXPECT_EQ(echo.AnswerAt(), c.at + sent.size());
        EXPECT_EQ(noise.Taken(), c.at);
    }
}

}  // namespace
}  // namespace qv
