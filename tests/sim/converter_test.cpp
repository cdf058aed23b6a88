/*
 * Drives the simulated converter directly with request frames and checks the reply bytes it
 * builds. The tests cover byte-addressed register maps, exception replies, station filtering with
 * a request log, read and write hooks that give a register block timed behaviour, and injected
 * faults. Each request gets its CRC appended before Respond sees it, and expected replies are
 * built the same way, so whole frames compare as hex text. The last two tests go through
 * SimContext instead, where a virtual port paces the bytes at the line's baud rate and the
 * converter answers after its reply delay.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "converter.h"
#include "link/comm_proc.h"
#include "sim_context.h"

namespace qv::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the CRC of the whole frame, low byte first, so a six-byte request becomes the eight
// bytes Respond expects.
Bytes WithCrc(Bytes frame)
{
    const Crc16 crc = CalcCRC16(frame, frame.size());
    frame.push_back(crc.low);
    frame.push_back(crc.high);
    return frame;
}

// Returns the full reply, CRC included, as hex text, or "silent" when Respond gives no reply; the
// request time is always 0.
std::string Answer(Converter& converter, const Bytes& request)
{
    const auto reply = converter.Respond(WithCrc(request), 0);
    return reply ? HexBytes(reply->bytes) : "silent";
}

TEST(Converter, ServesTheFourFunctionCodesOnByteAddresses)
{
    Converter converter(1);
    converter.Map(Space::Holding, 0, 512);
    converter.Map(Space::Input, 0, 64);
    converter.SetBytes(Space::Holding, 256, Bytes{0x00, 0x01, 0x00, 0x02});
    converter.SetBytes(Space::Input, 36, Bytes{0x80, 0x01});

    // Addresses count bytes: 0x0100 is byte 256, and reading two words returns the four bytes set
    // there, 00 01 00 02.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x00, 0x00, 0x02}), HexBytes(WithCrc({1, 0x03, 4, 0, 1, 0, 2})));
    // A request to station 0 is answered with the converter's own station 1 in the reply; 0x0024
    // reads the input bytes set at 36.
    EXPECT_EQ(Answer(converter, {0, 0x04, 0x00, 0x24, 0x00, 0x01}), HexBytes(WithCrc({1, 0x04, 2, 0x80, 0x01})));
    // A word at an odd address takes the two bytes from there.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x01, 0x01, 0x00, 0x01}), HexBytes(WithCrc({1, 0x03, 2, 0x01, 0x00})));

    // Writing one word at 0x0150 (byte 336) is echoed in full and stores 1 there.
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x01, 0x50, 0x00, 0x01}), HexBytes(WithCrc({1, 0x06, 0x01, 0x50, 0x00, 0x01})));
    EXPECT_EQ(converter.Word(Space::Holding, 336), 1);
    // Writing two words at byte 2 with a byte count of 4 stores the data at bytes 2 to 5, and the
    // reply carries only the address and word count.
    EXPECT_EQ(Answer(converter, {1, 0x10, 0x00, 0x02, 0x00, 0x02, 0x04, 0xAA, 0xBB, 0xCC, 0xDD}),
              HexBytes(WithCrc({1, 0x10, 0x00, 0x02, 0x00, 0x02})));
    EXPECT_EQ(converter.Bytes(Space::Holding, 2, 4), (Bytes{0xAA, 0xBB, 0xCC, 0xDD}));
}

TEST(Converter, RefusesWithExceptionCodes)
{
    Converter converter(1);
    converter.Map(Space::Holding, 0, 512);
    struct Case { Bytes request; std::uint8_t code; };
    // The codes follow the Modbus exceptions: 01 for an unknown function, 02 for bytes outside the
    // map, and 03 for a bad count or value. For example, 0x01FF is byte 511, and two words from
    // there would reach byte 514 of a 512-byte map; 0x0200 starts at byte 512.
    const Case cases[] = {
        {{1, 0x05, 0x00, 0x00, 0xFF, 0x00}, 0x01},                      // unknown function
        {{1, 0x03, 0x01, 0xFF, 0x00, 0x02}, 0x02},                      // runs past the map
        {{1, 0x04, 0x00, 0x00, 0x00, 0x01}, 0x02},                      // no input words mapped
        {{1, 0x06, 0x02, 0x00, 0x00, 0x01}, 0x02},
        {{1, 0x03, 0x00, 0x00, 0x00, 0x00}, 0x03},                      // no words
        {{1, 0x03, 0x00, 0x00, 0x00, 0x7E}, 0x03},                      // more than 125
        {{1, 0x10, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x01}, 0x03},    // byte count disagrees
    };
    for (const Case& c : cases) {
        // A refusal holds the station, the function code with its top bit set, and the exception
        // code; function 0x03 becomes 0x83.
        const Bytes refusal = WithCrc({1, static_cast<std::uint8_t>(c.request[1] | 0x80), c.code});
        EXPECT_EQ(Answer(converter, c.request), HexBytes(refusal)) << HexBytes(c.request);
    }
}

TEST(Converter, StaysSilentForOtherStationsAndBadFramesButLogsThem)
{
    Converter converter(5);
    converter.Map(Space::Holding, 0, 16);
    EXPECT_EQ(Answer(converter, {4, 0x03, 0, 0, 0, 1}), "silent");
    EXPECT_NE(Answer(converter, {5, 0x03, 0, 0, 0, 1}), "silent");
    EXPECT_NE(Answer(converter, {0, 0x03, 0, 0, 0, 1}), "silent");
    Bytes corrupt = WithCrc({5, 0x03, 0, 0, 0, 1});
    // Byte 7 is the CRC's high byte, so the frame no longer checks and no reply comes.
    corrupt[7] ^= 1;
    EXPECT_FALSE(converter.Respond(corrupt, 0));
    // Every frame is logged, answered or not: station 4, station 5, station 0 and the corrupt
    // frame make four, in the order they came.
    ASSERT_EQ(converter.Requests().size(), 4u);
    EXPECT_EQ(converter.Requests()[3], corrupt);
}

TEST(Converter, HooksModelABlockWithBehaviour)
{
    // A store command: writing 1 starts a store that reads busy for 300 ms, then 0; writing
    // anything else is refused.
    Converter converter;
    converter.Map(Space::Holding, 0, 512);
    std::optional<std::uint64_t> storeStarted;
    // The write hook sees the data before it is stored. Returning an exception code refuses the
    // write with that code, and nullopt lets it through. Only the data 00 01 starts a store, and
    // its start time is kept.
    converter.OnWrite(336, 2, [&](Converter& c, std::uint16_t, std::span<const std::uint8_t> data) -> std::optional<std::uint8_t> {
        if (data[0] != 0 || data[1] != 1) return 0x03;
        storeStarted = c.NowMs();
        return std::nullopt;
    });
    // The read hook runs before the reply is built, so clearing the word here shows in the same
    // read: a store started at 1000 ms reads 1 at 1100 ms and 0 from 1300 ms.
    converter.OnRead(Space::Holding, 336, 2, [&](Converter& c, Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
        if (storeStarted && c.NowMs() >= *storeStarted + 300) c.SetWord(Space::Holding, 336, 0);
        return std::nullopt;
    });
    const Bytes read{1, 0x03, 0x01, 0x50, 0x00, 0x01};
    EXPECT_EQ(HexBytes(converter.Respond(WithCrc({1, 0x06, 0x01, 0x50, 0x00, 0x02}), 0)->bytes),
              HexBytes(WithCrc({1, 0x86, 0x03})));
    EXPECT_EQ(converter.Word(Space::Holding, 336), 0);  // the refused write left no trace
    converter.Respond(WithCrc({1, 0x06, 0x01, 0x50, 0x00, 0x01}), 1000);
    // bytes[4] is the low byte of the single word read, after the station, function and byte
    // count.
    EXPECT_EQ(converter.Respond(WithCrc(read), 1100)->bytes[4], 1);
    EXPECT_EQ(converter.Respond(WithCrc(read), 1300)->bytes[4], 0);
}

TEST(Converter, FaultsAreUsedInOrderThenTheStandingOne)
{
    Converter converter(1);
    converter.Map(Space::Holding, 0, 16);
    const Bytes request = WithCrc({1, 0x03, 0, 0, 0, 1});
    const std::string good = HexBytes(WithCrc({1, 0x03, 2, 0, 0}));
    // Queued faults are used one per request in the order given; once they run out, the standing
    // fault applies until ClearFaults.
    converter.FailNext(Fault::SingleByte());
    converter.FailNext(Fault::ShortReply(2));
    converter.FailNext(Fault::WrongStation(9));
    converter.FailNext(Fault::Late(40));
    converter.FailAlways(Fault::Silence());
    EXPECT_EQ(HexBytes(converter.Respond(request, 0)->bytes), "01");
    // ShortReply(2) drops the last two bytes, here the CRC. In the hex text each byte with its
    // separating space takes three characters, so six are cut.
    EXPECT_EQ(HexBytes(converter.Respond(request, 0)->bytes), good.substr(0, good.size() - 6));
    EXPECT_EQ(converter.Respond(request, 0)->bytes[0], 9);
    const auto late = converter.Respond(request, 0);
    // A late reply keeps its bytes and adds its 40 ms to the converter's usual reply delay.
    EXPECT_EQ(late->delayMs, converter.ReplyDelayMs() + 40);
    EXPECT_EQ(HexBytes(late->bytes), good);
    EXPECT_FALSE(converter.Respond(request, 0));
    converter.ClearFaults();
    EXPECT_EQ(HexBytes(converter.Respond(request, 0)->bytes), good);
}

TEST(Converter, AnOtherEchoFaultAnswersAWriteItDoesNotCarryOut)
{
    Converter converter(1);
    converter.Map(Space::Holding, 0, 16);
    // The fault is queued for three requests. The two writes are echoed with 0x1234 in place of
    // their value or word count and store nothing; the read is answered normally.
    converter.FailNext(Fault::OtherEcho(0x1234), 3);
    EXPECT_EQ(Answer(converter, {1, 0x06, 0x00, 0x02, 0x00, 0x07}),
              HexBytes(WithCrc({1, 0x06, 0x00, 0x02, 0x12, 0x34})));
    EXPECT_EQ(Answer(converter, {1, 0x10, 0x00, 0x02, 0x00, 0x01, 0x02, 0x00, 0x07}),
              HexBytes(WithCrc({1, 0x10, 0x00, 0x02, 0x12, 0x34})));
    EXPECT_EQ(converter.Word(Space::Holding, 2), 0);
    // A read is served as it stands.
    EXPECT_EQ(Answer(converter, {1, 0x03, 0x00, 0x02, 0x00, 0x01}), HexBytes(WithCrc({1, 0x03, 2, 0, 0})));
}

TEST(VirtualPort, PacesBytesAtTheBaudRateWithTenOrElevenBitsAByte)
{
    // An 8-byte request, then after the 5 ms reply delay a 7-byte reply. A byte takes
    // 1041.7 us at 9600,N,8,1, 1145.8 us at 9600,O,8,1 and 286.5 us at 38400,E,8,1.
    struct Case { const char* settings; std::uint64_t ms; int waitingOut; int waitingIn; };
    // Worked case at 9600,N,8,1: the 8-byte request takes 8.33 ms, so at 8 ms one byte still
    // waits. The reply starts 5 ms later, at 13.33 ms, and its seventh byte lands at 20.63 ms, so
    // 6 bytes are in at 20 ms and 7 at 21 ms. Odd or even parity adds an eleventh bit to each
    // byte.
    const Case cases[] = {
        {"9600,N,8,1", 8, 1, 0}, {"9600,N,8,1", 9, 0, 0}, {"9600,N,8,1", 20, 0, 6}, {"9600,N,8,1", 21, 0, 7},
        {"9600,O,8,1", 9, 1, 0}, {"9600,O,8,1", 10, 0, 0}, {"9600,O,8,1", 22, 0, 6}, {"9600,O,8,1", 23, 0, 7},
        {"38400,E,8,1", 2, 2, 0}, {"38400,E,8,1", 3, 0, 0}, {"38400,E,8,1", 9, 0, 5}, {"38400,E,8,1", 10, 0, 7},
    };
    for (const Case& c : cases) {
        SimContext sim(c.settings);
        sim.converter.SetReplyDelayMs(5);
        sim.port.Output(WithCrc({0, 0x03, 0, 0, 0, 1}));
        sim.loop.Advance(c.ms);
        EXPECT_EQ(sim.port.OutBufferCount(), c.waitingOut) << c.settings << " at " << c.ms;
        EXPECT_EQ(sim.port.InBufferCount(), c.waitingIn) << c.settings << " at " << c.ms;
    }
}

TEST(VirtualPort, TellsSeparateRequestsApartBySilence)
{
    // A frame the converter cannot size ends after three and a half quiet bytes; the log keeps
    // it apart from the next one.
    SimContext sim;
    // Function 0x2B has no length the converter can work out, so only the quiet after it ends the
    // frame; the 30 ms advances leave the line quiet between the two frames.
    const Bytes unknown = WithCrc({0, 0x2B, 0x0E});
    const Bytes read = WithCrc({0, 0x03, 0, 0, 0, 1});
    sim.port.Output(unknown);
    sim.loop.Advance(30);
    sim.port.Output(read);
    sim.loop.Advance(30);
    sim.port.InBufferCount();
    ASSERT_EQ(sim.converter.Requests().size(), 2u);
    EXPECT_EQ(sim.converter.Requests()[0], unknown);
    EXPECT_EQ(sim.converter.Requests()[1], read);
}

}  // namespace
}  // namespace qv::sim
