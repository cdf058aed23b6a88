/*
 * Tests the register transaction CommSendRecv against a simulated converter and serial port on a
 * virtual clock, so waits are counted exactly in milliseconds. The cases pin the bytes on the
 * wire, where reply data lands, and the tries and total time of every mode with a silent
 * converter. They also pin the failure text each bad reply leaves, and the wait before the next
 * request after a late reply. Smaller tests cover the CRC, the failure helpers, the write-echo
 * checks, CalcFrameGap, and the refusal of a transaction started while another one waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/register_block.h"
#include "sim_link.h"

namespace qv {
namespace {

using sim::Fault;
using sim::Space;

// Builds the six header bytes with address and word count high byte first, e.g. 336 becomes 0x01
// 0x50. CommSendRecv appends the CRC, as the wire strings below show.
RequestFrame ReadRequest(std::uint8_t station, std::uint8_t function, std::uint16_t address, std::uint16_t words)
{
    return RequestFrame{station, function, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
                        static_cast<std::uint8_t>(words >> 8), static_cast<std::uint8_t>(words)};
}

// One transaction reading one holding word at 336, timed in virtual milliseconds.
struct Outcome {
    bool ok;
    std::string text;
    // Virtual milliseconds that passed during the call.
    std::uint64_t ms;
    // Requests the converter received during the call, which is the number of tries that reached
    // it.
    std::size_t tries;
};

// Request last index 7 and reply last index 6: 8 request bytes and 7 reply bytes, CRC included.
// Station 0 is point to point, where any station may answer.
Outcome ReadOneWord(sim::SimLink& sim, std::int16_t mode, std::uint8_t station = 0, std::uint16_t address = 336)
{
    RequestFrame request = ReadRequest(station, 0x03, address, 1);
    ReplyFrame reply{};
    const auto start = sim.loop.Now();
    // Taken before the call so that tries counts only this transaction's requests.
    const auto before = sim.converter.Requests().size();
    const bool ok = CommSendRecv(sim.link, request, 7, reply, 6, mode);
    // The text is always the failure's text.
    EXPECT_EQ(sim.link.state.gCommErrMsg, FailureText(sim.link.state.lastFailure));
    return {ok, sim.link.state.gCommErrMsg, sim.loop.Now() - start, sim.converter.Requests().size() - before};
}

TEST(CalcCRC16, ModbusCheckValue)
{
    const std::string digits = "123456789";
    // The CRC-16/MODBUS check value of "123456789" is 0x4B37, and frames carry the low byte first.
    const Crc16 crc = CalcCRC16(std::span(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 9);
    EXPECT_EQ(crc.low, 0x37);
    EXPECT_EQ(crc.high, 0x4B);
}

// Only the kinds that come from an exception reply count as refusals; silence, bad frames and
// local errors do not.
TEST(IsRefusal, OnlyTheFailuresOfAnAnswerThatRefused)
{
    using enum FailureKind;
    for (const FailureKind answered : {FunctionCode, Address, RegisterCount, UnknownFunctionCode})
        EXPECT_TRUE(IsRefusal({answered})) << FailureText({answered});
    for (const FailureKind silent : {NoResponse, Crc, Station, None, Application, StationNo, LineBusy, Receive})
        EXPECT_FALSE(IsRefusal({silent})) << FailureText({silent});
}

TEST(FailureText, EveryKindHasItsTextAndOnlyTheUnsentOnesSentNothing)
{
    using enum FailureKind;
    struct Case { LinkFailure failure; std::string_view text; bool sentNothing; };
    // Only StationNo and LineBusy send nothing. Receive shows its code in parentheses, and
    // kFrameIndexError shows as 100.
    const Case cases[] = {
        {{None}, "", false},
        {{NoResponse}, "[NO RESPONSE ERROR]", false},
        {{FunctionCode}, "[FUNCTON CODE ERROR(01H)]", false},
        {{Address}, "[ADDRESS ERROR(02H)]", false},
        {{RegisterCount}, "[REGISTER COUNT ERROR(03H)]", false},
        {{UnknownFunctionCode}, "[UNKNOWN FUNCTION CODE ERROR]", false},
        {{Crc}, "[CRC ERROR]", false},
        {{Station}, "[STATION ERROR]", false},
        {{Application}, "[APPLICATION ERROR]", false},
        {{StationNo}, "[STATION NO ERROR]", true},
        {{LineBusy}, "[LINE BUSY ERROR]", true},
        {{Receive, 8}, "[RECEIVE ERROR(8)]", false},
        {{Receive, kFrameIndexError}, "[RECEIVE ERROR(100)]", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureText(c.failure), c.text);
        EXPECT_EQ(SentNothing(c.failure), c.sentNothing) << c.text;
        CommLink link;
        // SetLastFailure must overwrite an older text, even with None's empty one.
        link.gCommErrMsg = "[OLD]";
        SetLastFailure(link, c.failure);
        EXPECT_EQ(link.gCommErrMsg, c.text);
        EXPECT_EQ(link.lastFailure, c.failure) << c.text;
    }
}

TEST(CommSendRecv, SendsTheWorkedFramesAndReadsTheReplies)
{
    struct Case { RequestFrame request; std::int16_t replyLast; const char* wire; };
    // replyLast is the index of the reply's last CRC byte. One word gives 2 + 1 + 2 + 2 = 7 bytes,
    // index 6; 19 words give 3 + 38 + 2 = 43 bytes, index 42.
    const Case cases[] = {
        {ReadRequest(1, 0x03, 336, 1), 6, "01 03 01 50 00 01 85 E7"},
        {RequestFrame{1, 0x06, 0x01, 0x50, 0x00, 0x01}, 7, "01 06 01 50 00 01 49 E7"},
        {ReadRequest(1, 0x03, 256, 2), 8, "01 03 01 00 00 02 C5 F7"},
        {ReadRequest(1, 0x04, 0, 19), 42, "01 04 00 00 00 13 B1 C7"},
    };
    for (Case c : cases) {
        sim::SimLink sim;
        ReplyFrame reply{};
        EXPECT_TRUE(CommSendRecv(sim.link, c.request, 7, reply, c.replyLast, CommModeNormal)) << c.wire;
        EXPECT_EQ(sim.LastRequest(), c.wire);
        // A transaction that succeeds at its first try leaves no text.
        EXPECT_EQ(sim.link.state.gCommErrMsg, "");
    }
}

TEST(CommSendRecv, PlacesAddressAAtReplyByteThreePlusOffset)
{
    sim::SimLink sim;
    const auto value = DblToBytes(-123.456);
    sim.converter.SetBytes(Space::Holding, 234, value);
    sim.converter.SetWord(Space::Holding, 208, 0xFFFE);
    RequestFrame request = ReadRequest(0, 0x03, 208, 18);
    ReplyFrame reply{};
    // 18 words give byte count 36. The word set at 208 is read from bytes 3 and 4, and the double
    // set at 234 from byte 3 + (234 - 208) = 29.
    ASSERT_TRUE(CommSendRecv(sim.link, request, 7, reply, 40, CommModeNormal));
    EXPECT_EQ(reply[2], 36);
    EXPECT_EQ(BytesToInt(reply[3], reply[4]), -2);
    EXPECT_EQ(BytesToDbl(reply, 29), -123.456);
}

TEST(CommSendRecv, WritesSeveralWordsAndTheEchoIsChecked)
{
    sim::SimLink sim;
    // Writes 4 words at 0xEA = 234 with byte count 8. The double fills bytes 7 to 14, and the CRC
    // makes the last index 16.
    RequestFrame request{0, 0x10, 0x00, 0xEA, 0x00, 0x04, 0x08};  // the viscosity, a double
    const auto bytes = DblToBytes(2.5);
    std::copy(bytes.begin(), bytes.end(), request.begin() + 7);
    ReplyFrame reply{};
    ASSERT_TRUE(CommSendRecv(sim.link, request, 16, reply, 7, CommModeNormal));
    EXPECT_TRUE(CheckWriteCount(reply, 4));
    EXPECT_FALSE(CheckWriteCount(reply, 1));
    // The converter kept the 8 written bytes in order, so they read back as 2.5.
    const auto stored = sim.converter.Bytes(Space::Holding, 234, 8);
    EXPECT_EQ(BytesToDbl(stored, 0), 2.5);
}

// Each try of a silent converter at 9600,O,8,1 with a one-word read: the request drains in
// three 4 ms waits, then the mode's first wait, the first-byte polls of 6 ms, the completion
// polls of 11 ms and the frame gap of 6 ms, each WaitMs n lasting n + 1 ms.
TEST(CommSendRecv, TriesAndWaitsOfEveryModeWithASilentConverter)
{
    struct Case { std::int16_t mode; std::int16_t retries; const char* speed; std::size_t tries; std::uint64_t tryMs; };
    // Per try: a 12 ms drain, the first wait (25 ms, 481 ms for Block at 9600, 155 ms for PvPoll
    // and StationRead), 6 ms first-byte polls, 11 ms completion polls and the gap. For example
    // Normal at 9600 is 12 + 25 + 60 + 121 + 6 = 224 ms, and four tries take 896 ms. At 19200 the
    // drain is 8 and the gap 4. Once tries once whatever the retries. PvPoll tries once with 3
    // retries and twice with 5. The unknown mode 7 counts its retries like Normal.
    const Case cases[] = {
        {CommModeNormal, 3, "9600", 4, 12 + 25 + 10 * 6 + 11 * 11 + 6},
        {CommModeNormal, 0, "9600", 1, 12 + 25 + 10 * 6 + 11 * 11 + 6},
        {CommModeOnce, 3, "9600", 1, 12 + 25 + 10 * 6 + 11 * 11 + 6},
        {CommModeOnce, 0, "9600", 1, 12 + 25 + 10 * 6 + 11 * 11 + 6},
        {CommModeBlock, 3, "9600", 4, 12 + 481 + 10 * 6 + 11 * 11 + 6},
        {CommModeBlock, 1, "19200", 2, 8 + 25 + 10 * 6 + 11 * 11 + 4},
        {CommModePvPoll, 3, "9600", 1, 12 + 155 + 0 + 1 * 11 + 6},
        {CommModePvPoll, 5, "9600", 2, 12 + 155 + 0 + 1 * 11 + 6},
        {CommModeStationRead, 0, "9600", 1, 12 + 155 + 2 * 6 + 3 * 11 + 6},
        {CommModeStationRead, 5, "9600", 2, 12 + 155 + 2 * 6 + 3 * 11 + 6},
        {7, 2, "9600", 3, 12 + 25 + 10 * 6 + 11 * 11 + 6},
    };
    for (const Case& c : cases) {
        sim::SimLink sim(std::string(c.speed) + ",O,8,1");
        sim.link.state.gRetryNo = c.retries;
        sim.converter.FailAlways(Fault::Silence());
        const Outcome out = ReadOneWord(sim, c.mode);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " retries " + std::to_string(c.retries) + " at " + c.speed);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.text, kNoResponseError);
        EXPECT_EQ(out.tries, c.tries);
        // Every try takes the same time, so the total is tries × the time of one try.
        EXPECT_EQ(out.ms, c.tries * c.tryMs);
    }
}

TEST(CommSendRecv, FailureTextsOfEveryWayAReplyGoesWrong)
{
    // A refusal cut to its first two bytes, so no exception code arrives.
    Fault refusalWithoutCode = Fault::Refuse(0x02);
    refusalWithoutCode.keepBytes = 2;
    struct Case { Fault fault; std::uint8_t station; bool ok; std::string_view text; };
    const Case cases[] = {
        {Fault::Silence(), 0, false, kNoResponseError},
        {Fault::Refuse(0x01), 0, false, kFunctionCodeError},
        {Fault::Refuse(0x02), 0, false, kAddressError},
        {Fault::Refuse(0x03), 0, false, kRegisterCountError},
        {Fault::Refuse(0x04), 0, false, kUnknownFunctionCodeError},
        {refusalWithoutCode, 0, false, kUnknownFunctionCodeError},
        {Fault::ShortReply(), 0, false, kCrcError},
        {Fault::CorruptCrc(), 0, false, kCrcError},
        {Fault::SingleByte(), 0, false, kApplicationError},
        {Fault::WrongStation(2), 1, false, kStationError},
        {Fault::WrongStation(2), 0, true, ""},  // point to point: any station may answer
        {Fault::Late(500), 0, false, kNoResponseError},  // after both tries
    };
    for (const Case& c : cases) {
        sim::SimLink sim;
        sim.converter.SetStation(1);
        // One retry: each failing case makes two tries, and each success makes one.
        sim.link.state.gRetryNo = 1;
        sim.converter.FailAlways(c.fault);
        const Outcome out = ReadOneWord(sim, CommModeNormal, c.station);
        EXPECT_EQ(out.ok, c.ok) << c.text;
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.tries, c.ok ? 1u : 2u) << c.text;
    }
}

TEST(CommSendRecv, ARefusalIsShorterThanTheReplySoEveryCompletionPollRuns)
{
    sim::SimLink sim;
    const Outcome out = ReadOneWord(sim, CommModeNormal, 0, 0xF000);  // no such address
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, kAddressError);
    EXPECT_EQ(out.tries, 4u);
    // Per try 12 + 25 + 121 + 6 = 164 ms with no first-byte polls; the default retries give four
    // tries, 656 ms in all.
    EXPECT_EQ(out.ms, 4u * (12 + 25 + 11 * 11 + 6));  // the first byte is there after the first wait
}

TEST(CommSendRecv, ASuccessAfterAFailedTryKeepsTheFailedTrysText)
{
    sim::SimLink sim;
    sim.converter.FailNext(Fault::CorruptCrc());
    Outcome out = ReadOneWord(sim, CommModeNormal);
    EXPECT_TRUE(out.ok);
    // Success does not clear the text: it still names the CRC failure of the first try.
    EXPECT_EQ(out.text, kCrcError);
    EXPECT_EQ(out.tries, 2u);

    // A later failure without a text of its own keeps the earlier text too.
    sim.converter.FailNext(Fault::CorruptCrc());
    // One CRC try then three single-byte tries use all four default tries.
    sim.converter.FailNext(Fault::SingleByte(), 3);
    out = ReadOneWord(sim, CommModeNormal);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, kCrcError);
}

TEST(CommSendRecv, ALateReplyIsTakenByALaterTryOfTheSameRequest)
{
    sim::SimLink sim;
    // The first try's reply arrives 300 ms late, during the second try, which the converter itself
    // meets with silence.
    sim.converter.FailNext(Fault::Late(300));
    sim.converter.FailAlways(Fault::Silence());
    const Outcome out = ReadOneWord(sim, CommModeNormal);
    EXPECT_TRUE(out.ok);
    // The text comes from the first, unanswered try.
    EXPECT_EQ(out.text, kNoResponseError);
    EXPECT_EQ(out.tries, 2u);
}

// The reply of a read whose tries all went unanswered comes after the read has failed, while
// the next read of another word starts (205 ms late) or while its request goes out (210 ms):
// the next read gets its own word. It goes out once no byte has come for the read time limit
// of the failed mode, 24 + 10 * 5 + 11 * 10 ms.
TEST(CommSendRecv, AReplyThatComesAfterItsReadFailedIsNotTakenForTheNextRead)
{
    for (const std::uint8_t station : {0, 1}) {
        for (const std::uint32_t lateMs : {205u, 210u}) {
            SCOPED_TRACE("station " + std::to_string(station) + ", " + std::to_string(lateMs) + " ms late");
            sim::SimLink sim;
            sim.converter.SetWord(Space::Holding, 0x0100, 1111);
            sim.converter.SetWord(Space::Holding, 0x0102, 2222);
            std::uint64_t failedRequestAt = 0, nextRequestAt = 0;
            // These hooks record the virtual time at which each read's request reached the
            // converter.
            sim.converter.OnRead(Space::Holding, 0x0100, 2, [&](sim::Converter& c, Space, std::uint16_t, std::uint32_t) {
                failedRequestAt = c.NowMs();
                return std::optional<std::uint8_t>();
            });
            sim.converter.OnRead(Space::Holding, 0x0102, 2, [&](sim::Converter& c, Space, std::uint16_t, std::uint32_t) {
                nextRequestAt = c.NowMs();
                return std::optional<std::uint8_t>();
            });
            // Three silent tries, then a fourth whose reply comes lateMs late, so the read fails
            // with four tries and its reply arrives afterwards.
            sim.converter.FailNext(Fault::Silence(), 3);
            sim.converter.FailNext(Fault::Late(lateMs));
            EXPECT_FALSE(ReadOneWord(sim, CommModeNormal, station, 0x0100).ok);

            RequestFrame request = ReadRequest(station, 0x03, 0x0102, 1);
            ReplyFrame reply{};
            const auto before = sim.converter.Requests().size();
            EXPECT_TRUE(CommSendRecv(sim.link, request, 7, reply, 6, CommModeNormal));
            EXPECT_EQ(BytesToWord(reply[3], reply[4]), 2222);
            EXPECT_EQ(sim.link.state.gCommErrMsg, "");
            // Only one request went out: the late reply to 0x0100 was neither taken as this answer
            // nor made it retry.
            EXPECT_EQ(sim.converter.Requests().size() - before, 1u);
            if (lateMs == 205) {
                // The late reply's last byte is in 5 + 205 + 8 ms after the failed request;
                // the quiet line is seen within one look of 11 ms, and the request takes 10 ms.
                const std::uint64_t lastByteAt = failedRequestAt + 5 + lateMs + 8;
                // 184 ms is the normal mode's read time limit. The bounds allow for up to one 11
                // ms look at the line and the 10 ms the request takes to reach the converter.
                EXPECT_GE(nextRequestAt, lastByteAt + 184 + 9);
                EXPECT_LE(nextRequestAt, lastByteAt + 184 + 11 + 10);
            }
        }
    }
}

// A line that never falls quiet after a failed read does not hold the next request for ever: it
// goes out once the wait has lasted three read time limits (3 * 184 ms in CommModeNormal).
TEST(CommSendRecv, ALineThatNeverFallsQuietHoldsTheNextRequestOnlySoLong)
{
    sim::SimLink sim;
    // One silent try makes the read fail with no late reply.
    sim.link.state.gRetryNo = 0;
    sim.converter.FailNext(Fault::Silence());
    EXPECT_FALSE(ReadOneWord(sim, CommModeNormal).ok);
    std::uint64_t sentAt = 0;
    sim.converter.OnRead(Space::Holding, 336, 2, [&](sim::Converter& c, Space, std::uint16_t, std::uint32_t) {
        sentAt = c.NowMs();
        return std::optional<std::uint8_t>();
    });
    // Chatter keeps bytes coming, so the line never falls quiet.
    sim.port.Chatter(true);
    const auto start = sim.loop.Now();
    // Its outcome does not matter; only the time its request went out is checked.
    ReadOneWord(sim, CommModeNormal);
    EXPECT_GE(sentAt - start, 3u * 184 + 9);
    EXPECT_LE(sentAt - start, 3u * 184 + 11 + 10);
}

// Nothing failed, or a try failed and a later one succeeded, or every try met silence: the next
// read takes exactly as long as on a fresh line.
TEST(CommSendRecv, NoWaitAfterASuccessOrAfterATransactionThatMetOnlySilence)
{
    sim::SimLink fresh;
    const Outcome plain = ReadOneWord(fresh, CommModeNormal);
    ASSERT_TRUE(plain.ok);

    struct Case { const char* before; std::int16_t mode; const char* speed; std::function<void(sim::Converter&)> fault; };
    const Case cases[] = {
        {"a success", CommModeNormal, "9600", [](sim::Converter&) {}},
        {"a success after a bad reply", CommModeNormal, "9600", [](sim::Converter& c) { c.FailNext(Fault::CorruptCrc()); }},
        {"a success after a late reply", CommModeNormal, "9600", [](sim::Converter& c) {
             c.FailNext(Fault::Late(300));
             c.FailNext(Fault::Silence());
         }},
        {"silence", CommModeNormal, "9600", [](sim::Converter& c) { c.FailNext(Fault::Silence(), 4); }},
        {"silence", CommModeOnce, "9600", [](sim::Converter& c) { c.FailNext(Fault::Silence()); }},
        {"silence", CommModeBlock, "9600", [](sim::Converter& c) { c.FailNext(Fault::Silence(), 4); }},
        {"silence", CommModePvPoll, "9600", [](sim::Converter& c) { c.FailNext(Fault::Silence()); }},
        {"silence", CommModeStationRead, "9600", [](sim::Converter& c) { c.FailNext(Fault::Silence()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " in mode " + std::to_string(c.mode));
        sim::SimLink sim;
        c.fault(sim.converter);
        ReadOneWord(sim, c.mode);
        // Drops the first read's requests so that the check below sees only the next read's
        // request.
        sim.TakeRequests();
        const Outcome next = ReadOneWord(sim, CommModeNormal);
        EXPECT_TRUE(next.ok);
        // Any wait for a quiet line would make the next read slower than the fresh one.
        EXPECT_EQ(next.ms, plain.ms);
        EXPECT_EQ(sim.TakeRequests(), std::vector<std::string>{"00 03 01 50 00 01"});
    }
}

TEST(CommSendRecv, PvPollWaitsLongerAfterASuccessAtTheFirstTryOnly)
{
    // Drain 12, first wait 155, the reply is complete by then, gap 6 (+ 201 at the first try).
    sim::SimLink sim;
    sim.link.state.gRetryNo = 5;
    Outcome out = ReadOneWord(sim, CommModePvPoll);
    EXPECT_TRUE(out.ok);
    // 374 ms: the 201 ms extra follows a success at the first try.
    EXPECT_EQ(out.ms, 12u + 155 + 6 + 201);

    sim.converter.FailNext(Fault::CorruptCrc());
    out = ReadOneWord(sim, CommModePvPoll);
    EXPECT_TRUE(out.ok);
    // After a CRC failure, two tries of 173 ms each, with no extra wait.
    EXPECT_EQ(out.ms, 2u * (12 + 155 + 6));

    out = ReadOneWord(sim, CommModeStationRead);
    // StationRead shares PvPoll's first wait but adds nothing after success.
    EXPECT_EQ(out.ms, 12u + 155 + 6);
}

TEST(CommSendRecv, ARunTimeErrorEndsTheTransactionAtOnce)
{
    sim::SimLink sim;
    // A closed port ends the transaction before any request is sent.
    sim.port.SetPortOpen(false);
    Outcome out = ReadOneWord(sim, CommModeNormal);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, "[RECEIVE ERROR(5)]");
    EXPECT_EQ(out.tries, 0u);

    sim.port.SetPortOpen(true);
    sim.port.Unplug(true);
    out = ReadOneWord(sim, CommModeNormal);
    EXPECT_EQ(out.text, "[RECEIVE ERROR(8)]");
    // An unplugged port fails with code 8 without waiting at all.
    EXPECT_EQ(out.ms, 0u);

    sim.port.Unplug(false);
    RequestFrame request = ReadRequest(0, 0x03, 336, 1);
    ReplyFrame reply{};
    // Each of these last indexes, for the request or for the reply, is refused with the frame
    // index error's text.
    for (std::int16_t last : {std::int16_t{1}, std::int16_t{256}, std::int16_t{-1}}) {
        EXPECT_FALSE(CommSendRecv(sim.link, request, last, reply, 6, CommModeNormal));
        EXPECT_EQ(sim.link.state.gCommErrMsg, "[RECEIVE ERROR(100)]");
        EXPECT_FALSE(CommSendRecv(sim.link, request, 7, reply, last, CommModeNormal));
        EXPECT_EQ(sim.link.state.gCommErrMsg, "[RECEIVE ERROR(100)]");
    }
}

TEST(CommSendRecv, AStalledTransmitterFailsTheTryAfterTheFrameTimeAndAMargin)
{
    sim::SimLink sim;
    sim.link.state.gRetryNo = 0;
    sim.port.StallOutput(true);
    const Outcome out = ReadOneWord(sim, CommModeNormal);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, kApplicationError);
    // tries counts requests that reached the converter, and the stalled transmitter delivered
    // none.
    EXPECT_EQ(out.tries, 0u);
    // 8 bytes take 10 ms at 9600,O,8,1; the wait gives up in the first 4 ms step past 110 ms.
    EXPECT_GE(out.ms, 110u);
    EXPECT_LE(out.ms, 110u + 4 + 6);
}

TEST(CheckWriteEcho, ReadsBytesFourAndFiveSignedOrUnsigned)
{
    ReplyFrame reply{1, 0x06, 0x01, 0x50, 0xFF, 0xFF};
    // Mode 0 reads bytes 4 and 5 as signed, mode 1 as unsigned; mode 2 also accepts -1 for 0xFFFF.
    EXPECT_TRUE(CheckWriteValue(reply, -1, 0));
    EXPECT_FALSE(CheckWriteValue(reply, 65535, 0));
    EXPECT_TRUE(CheckWriteValue(reply, 65535, 1));
    EXPECT_FALSE(CheckWriteValue(reply, -1, 1));
    EXPECT_TRUE(CheckWriteValue(reply, -1, 2));
    // 0xFFFF matches a count of -1, so the count is compared as a signed word.
    EXPECT_TRUE(CheckWriteCount(reply, -1));
    reply[4] = 0x00;
    reply[5] = 0x04;
    EXPECT_TRUE(CheckWriteCount(reply, 4));
    EXPECT_FALSE(CheckWriteCount(reply, 1));
}

TEST(CalcFrameGap, FortyEightThousandOverTheBaudRateRoundedUp)
{
    sim::SimLink sim;
    struct Case { const char* speed; std::int32_t gap; };
    // 48000 / speed rounded up: 2.5 becomes 3, 1.25 becomes 2, and 0.42 becomes 1.
    for (const Case c : {Case{"9600", 5}, Case{"19200", 3}, Case{"38400", 2}, Case{"4800", 10}, Case{"115200", 1}}) {
        sim.link.state.gSpeed = c.speed;
        EXPECT_EQ(CalcFrameGap(sim.link), c.gap) << c.speed;
    }
    // Empty, non-numeric, zero, negative and trailing-text speeds all throw instead of giving a
    // gap.
    for (const char* bad : {"", "fast", "0", "-9600", "9600baud"}) {
        sim.link.state.gSpeed = bad;
        EXPECT_THROW(CalcFrameGap(sim.link), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A handler that runs while a transaction waits (a timer, a click the lock missed) and starts
// another one: nothing goes on the wire, and in tests it fails loudly.
TEST(CommSendRecv, ATransactionStartedWhileAnotherWaitsIsRefused)
{
    sim::SimLink sim;
    sim.converter.FailNext(Fault::Silence());  // the outer one waits through a retry
    bool nestedOk = true;
    std::string nestedText;
    // Due after 1 ms, the handler runs inside the outer read's wait. With strict checks off, the
    // nested read returns a failure instead of throwing.
    sim.loop.Post(1, [&] {
        sim.link.strictChecks = false;
        nestedOk = ReadOneWord(sim, CommModeNormal).ok;
        nestedText = sim.link.state.gCommErrMsg;
    });
    const Outcome outer = ReadOneWord(sim, CommModeNormal);
    EXPECT_FALSE(nestedOk);
    // The nested read is refused with the line-busy text and sends nothing.
    EXPECT_EQ(nestedText, kLineBusyError);
    // The outer transaction reports its own story: one silent try, then a reply.
    EXPECT_TRUE(outer.ok);
    EXPECT_EQ(outer.text, kNoResponseError);
    EXPECT_EQ(outer.tries, 2u);

    sim.link.strictChecks = true;
    sim.converter.FailNext(Fault::Silence());
    sim.loop.Post(1, [&] { ReadOneWord(sim, CommModeNormal); });
    // With strict checks on, the nested call's logic_error escapes through the outer read's wait.
    EXPECT_THROW(ReadOneWord(sim, CommModeNormal), std::logic_error);
    // The waiting flag is cleared even though the exception escaped, so the next read below can
    // start.
    EXPECT_FALSE(sim.link.state.transactionWaiting);
    EXPECT_TRUE(ReadOneWord(sim, CommModeNormal).ok);
}

}  // namespace
}  // namespace qv
