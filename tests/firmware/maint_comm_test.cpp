#include "firmware/maint_comm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "firmware_sim.h"

namespace qv {
namespace {

using sim::FirmwareFault;
using Bytes = std::vector<std::uint8_t>;

const FirmwareModule& kSystem = kFirmwareModules[0];

// The tool's exchanges with the simulated converter's firmware line.
class MaintCommTest : public ::testing::Test {
protected:
    MaintCommTest() { fw.ctx.firmware.gMaintPort = "COM1"; }

    ModuleImage Image(std::size_t bytes)
    {
        ModuleImage image;
        image.data.resize(bytes);
        for (std::size_t i = 0; i < bytes; ++i) image.data[i] = static_cast<std::uint8_t>(i * 3);
        image.fileLength = bytes;
        return image;
    }

    bool Header(std::uint8_t id, std::int32_t length)
    {
        comm.gMaintDataLength = length;
        const auto& module = id == kVersionCheckId ? FirmwareModule{} : kSystem;
        return comm.SendHeader(id, module.area, module.address);
    }

    std::vector<std::string> Messages() { return fw.ctx.script.Messages(); }

    // A case starts: the message it expects, if any, is answered with OK.
    void AnswerMessage(const std::string& message)
    {
        fw.ctx.script.Reset();
        if (!message.empty()) fw.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    }
    // `message` alone, or nothing when it is empty: what a case expects to have been shown.
    static std::vector<std::string> Shown(const std::string& message)
    {
        return message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message};
    }

    sim::FirmwareSim fw;
    MaintComm comm{fw.ctx};
};

TEST_F(MaintCommTest, ADownloadOpensThePortAroundTheStepsOfOneModule)
{
    const ModuleImage image = Image(6);
    comm.gMaintMode = MaintMode::Download;
    ASSERT_TRUE(Header(kSystem.downloadId, 6));
    EXPECT_TRUE(fw.port.IsOpen());
    ASSERT_TRUE(comm.SendDataFrame(image));
    ASSERT_TRUE(comm.SendEnd(kSystem.downloadId));
    EXPECT_FALSE(fw.port.IsOpen());
    EXPECT_EQ(fw.Frames(), (std::vector<std::string>{
                               "02 41 FC 03 00 00 00 06 00 03 00 00 20 20 20 20 42 42 45 64 0D 0A",
                               "02 42 00 03 06 09 0C 0F 34 44 45 64 0D 0A",
                               "02 43 FC 42 46 45 64 0D 0A",
                           }));
    EXPECT_EQ(fw.device.Image(0), image.data);
    // Short read time for the header exchange, then open for the rest.
    EXPECT_EQ(fw.port.Log(), (std::vector<std::string>{"open COM1", "close", "open COM1", "close"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaintCommTest, AReplyEndsWhenTheLineHasBeenSilentForASecond)
{
    // 22 bytes out and the 6-byte acknowledgement at 260 us a byte and the 5 ms reply delay: the
    // last byte is in at 12.3 ms, taken at 13 ms; then the second of silence that ends the read.
    const auto start = fw.loop.Now();
    ASSERT_TRUE(Header(kSystem.downloadId, 6));
    EXPECT_EQ(fw.loop.Now() - start, 13u + 1000);
    // A reply that stops for longer than a second is cut there.
    comm.gMaintMode = MaintMode::Upload;
    fw.device.FailNext(FirmwareFault::Pause(3, 1001));
    ASSERT_TRUE(Header(kSystem.uploadId, 6));
    EXPECT_EQ(sim::HexBytes(comm.Reply()), "02 41 4F");
    fw.loop.Advance(2000);  // the rest comes and goes
    fw.device.FailNext(FirmwareFault::Pause(3, 999));
    ASSERT_TRUE(Header(kSystem.uploadId, 6));
    EXPECT_EQ(sim::HexBytes(comm.Reply()), "02 41 4F 4B 0D 0A");
}

TEST_F(MaintCommTest, NoConverterFailsTheHeaderAfterTenSeconds)
{
    fw.device.FailAlways(FirmwareFault::Silence());
    const auto start = fw.loop.Now();
    EXPECT_FALSE(Header(kSystem.downloadId, 6));
    EXPECT_EQ(fw.loop.Now() - start, 10000u);
    EXPECT_EQ(fw.port.Log(), (std::vector<std::string>{"open COM1", "close"}));
    // The data and end steps wait five minutes for their replies.
    fw.device.ClearFaults();
    ASSERT_TRUE(Header(kSystem.downloadId, 6));
    fw.device.FailAlways(FirmwareFault::Silence());
    const auto data = fw.loop.Now();
    EXPECT_FALSE(comm.SendDataFrame(Image(6)));
    EXPECT_EQ(fw.loop.Now() - data, 300000u);
    EXPECT_FALSE(fw.port.IsOpen());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaintCommTest, AcceptanceOfReplies)
{
    // A reply with "E" at byte 1 is the converter's error: its text up to 0Ch, at most 48
    // characters, is shown. A download (and any version check) takes only replies ending in LF;
    // an upload takes any reply that is not empty.
    const std::string longText = "\x02" "E" + std::string(60, 'x') + "\n";
    const Bytes longError(longText.begin(), longText.end());
    struct Case {
        MaintMode mode;
        std::uint8_t id;
        FirmwareFault fault;
        bool accepted;
        std::string message;
    };
    const Case cases[] = {
        {MaintMode::Download, 0xFC, FirmwareFault::Error("FLASH ERROR"), false, "KTV_ERROR : FLASH ERROR"},
        {MaintMode::Download, 0xFC, FirmwareFault::Instead(longError), false, "KTV_ERROR : " + std::string(48, 'x')},
        {MaintMode::Upload, 0xEC, FirmwareFault::Instead({0x02, 0x45, 'A', 0x0C, 'B'}), false, "KTV_ERROR : A"},
        {MaintMode::Download, 0xFC, [] { auto f = FirmwareFault::Error("X"); f.dropBytes = 1; return f; }(), false, ""},
        {MaintMode::Download, 0xFC, FirmwareFault::Drop(1), false, ""},
        {MaintMode::Upload, 0xEC, FirmwareFault::Drop(2), true, ""},
        {MaintMode::Upload, 0xEC, FirmwareFault::Keep(1), true, ""},
        {MaintMode::Upload, 0xEB, FirmwareFault::Drop(1), false, ""},
        {MaintMode::Upload, 0xEC, FirmwareFault::Silence(), false, ""},
        // The frame coming straight back is a looped-back line, not an acknowledgement.
        {MaintMode::Download, 0xFC, FirmwareFault::Echo(), false, ""},
        {MaintMode::Upload, 0xEC, FirmwareFault::Echo(), false, ""},
    };
    for (const Case& c : cases) {
        AnswerMessage(c.message);
        comm.gMaintMode = c.mode;
        fw.device.FailNext(c.fault);
        EXPECT_EQ(Header(c.id, c.id == kVersionCheckId ? 20 : 6), c.accepted) << c.message << int(c.id);
        EXPECT_EQ(Messages(), Shown(c.message));
        if (!c.message.empty()) {
            EXPECT_EQ(fw.ctx.script.Shown()[0].style.title, "Download Tool");
            EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information);
        }
        comm.Close();
    }
}

TEST_F(MaintCommTest, ADownloadStepTakesAnyReplyEndingInLfThatHoldsNoErrorFrame)
{
    // How the converter acknowledges is its own: neither the letter nor a single frame is asked
    // for. An error frame anywhere in the reply is the converter refusing, whatever comes before
    // or after it.
    const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    const std::string ackA = "\x02" "AOK\r\n", error = "\x02" "EFLASH ERASE ERROR\x0C\r\n";
    struct Case {
        const char* what;
        FirmwareFault fault;
        bool accepted;
        std::string message;
    };
    const Case cases[] = {
        {"its acknowledgement", FirmwareFault{}, true, ""},
        {"the ACK byte before the letter", FirmwareFault::Instead({0x02, 0x06, 0x41, '4', '7', 0x0D, 0x0A}), true, ""},
        {"a plain OK", FirmwareFault::Instead(bytes("OK\r\n")), true, ""},
        {"the acknowledgement twice in one read", FirmwareFault::Again(100), true, ""},
        {"another letter", FirmwareFault::Instead(bytes("\x02" "COK\r\n")), true, ""},
        {"an error inside a line", FirmwareFault::Instead(bytes("\x02" "AOK\x02" "EX\x0C\r\n")), false, "KTV_ERROR : X"},
        {"an error, then the acknowledgement", FirmwareFault::ErrorAhead("FLASH ERASE ERROR"), false,
         "KTV_ERROR : FLASH ERASE ERROR"},
        {"the acknowledgement, then an error", FirmwareFault::Instead(bytes(ackA + error)), false,
         "KTV_ERROR : FLASH ERASE ERROR"},
        {"no LF at the end", FirmwareFault::Instead(bytes("OK\r")), false, ""},
    };
    comm.gMaintMode = MaintMode::Download;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerMessage(c.message);
        fw.device.FailNext(c.fault);
        EXPECT_EQ(Header(kSystem.downloadId, 6), c.accepted);
        EXPECT_EQ(Messages(), Shown(c.message));
        comm.Close();
        fw.loop.Advance(1000);  // the line falls quiet
    }
}

TEST_F(MaintCommTest, BytesLeftFromAnEarlierReplyAreNoAcknowledgement)
{
    // The header's acknowledgement comes again 1.5 s later, after the step has ended; the data
    // frame then meets silence. The late bytes must not pass for the data frame's reply.
    comm.gMaintMode = MaintMode::Download;
    FirmwareFault twice = FirmwareFault::Instead({0x02, 0x41, 'O', 'K', 0x0D, 0x0A, 0x02, 0x41, 'O', 'K', 0x0D, 0x0A});
    twice.pauseAfter = 6;
    twice.pauseMs = 1500;
    fw.device.FailNext(twice);
    ASSERT_TRUE(Header(kSystem.downloadId, 6));
    fw.loop.Advance(1000);
    fw.device.FailNext(FirmwareFault::Silence());
    EXPECT_FALSE(comm.SendDataFrame(Image(6)));
}

TEST_F(MaintCommTest, AnErrorThatCameAfterTheReplyFailsTheNextStepBeforeItsFrame)
{
    // The header is acknowledged; what follows comes 1.5 s later, after the step's read ended.
    const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    const std::string ack = "\x02" "AOK\r\n", error = "\x02" "EFLASH ERASE ERROR\x0C\r\n";
    struct Case {
        const char* what;
        std::string later;
        bool sent;
        std::string message;
    };
    const Case cases[] = {
        {"an error", error, false, "KTV_ERROR : FLASH ERASE ERROR"},
        {"the acknowledgement again, then an error", ack + error, false, "KTV_ERROR : FLASH ERASE ERROR"},
        {"the acknowledgement again", ack, true, ""},
        {"an error inside a line", "OK\x02" "EX\x0C\r\n", false, "KTV_ERROR : X"},
        {"a line without an error", "OK\x02" "AX\r\n", true, ""},
    };
    comm.gMaintMode = MaintMode::Download;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerMessage(c.message);
        fw.device.ClearFrames();
        FirmwareFault late = FirmwareFault::Instead(bytes(ack + c.later));
        late.pauseAfter = static_cast<int>(ack.size());
        late.pauseMs = 1500;
        fw.device.FailNext(late);
        ASSERT_TRUE(Header(kSystem.downloadId, 6));
        fw.loop.Advance(1000);
        EXPECT_EQ(comm.SendDataFrame(Image(6)), c.sent);
        EXPECT_EQ(fw.device.Frames().size(), c.sent ? 2u : 1u);
        EXPECT_EQ(Messages(), Shown(c.message));
        EXPECT_EQ(fw.port.IsOpen(), c.sent);
        comm.Close();
        fw.loop.Advance(2000);
    }
}

TEST_F(MaintCommTest, OneReadTakesAtMost0x70000Bytes)
{
    comm.gMaintMode = MaintMode::Upload;
    Bytes image(0x70000);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i >> 8);
    fw.device.SetImage(0, image);
    ASSERT_TRUE(Header(kSystem.uploadId, 0x70000));
    ASSERT_TRUE(comm.SendReadRequest());
    // The converter sent the module and CR LF; the read stopped at the buffer's end.
    ASSERT_EQ(comm.Reply().size(), 0x70000u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), comm.Reply().begin()));
    EXPECT_TRUE(comm.SendEnd(kSystem.uploadId));

    // A module that ends with the read request's start, on a line that does not echo: the image
    // as it came.
    std::copy_n(BuildReadRequest().begin(), 3, image.end() - 3);
    fw.device.SetImage(0, image);
    ASSERT_TRUE(Header(kSystem.uploadId, 0x70000));
    ASSERT_TRUE(comm.SendReadRequest());
    ASSERT_EQ(comm.Answer().size(), 0x70000u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), comm.Answer().begin()));
    EXPECT_TRUE(comm.SendEnd(kSystem.uploadId));

    // An end frame answered by as much as a read takes, ending in the frame's start: the read
    // goes on while that may be a copy of the frame, and stops at the byte that shows it is not.
    Bytes answer(0x70000 - 3, 'x');
    const MaintFrame end = BuildEndFrame(kSystem.uploadId);
    answer.insert(answer.end(), end.begin(), end.begin() + 3);
    answer.insert(answer.end(), {0x0D, 0x0A});
    fw.device.FailNext(FirmwareFault{}, 2);
    fw.device.FailNext(FirmwareFault::Instead(answer));
    ASSERT_TRUE(Header(kSystem.uploadId, 0x70000));
    ASSERT_TRUE(comm.SendReadRequest());
    fw.loop.Advance(1000);  // the image's CR LF comes and goes
    EXPECT_TRUE(comm.SendEnd(kSystem.uploadId));
    ASSERT_EQ(comm.Reply().size(), 0x70001u);
    EXPECT_EQ(sim::HexBytes(comm.Answer().last(4)), "02 43 EC 0D");
}

TEST_F(MaintCommTest, AnEchoMayBeginAtTheLastByteAReadTakesWithoutOne)
{
    // On a line that echoes, noise of all but one of the bytes a read takes ahead of the echo
    // leaves the converter's answer exact. A byte more and the read ends with the noise, which
    // cannot be told from an answer, even where its last byte is the frame's start byte: the read
    // then takes the echo's first byte to see that no copy begins within the noise, and stops. The
    // version check's read request and a download's data frame alike.
    fw.device.SetLineEcho(true);
    Bytes endsInStart(kMaxMaintReply, 0xFF);
    endsInStart.back() = 0x02;
    struct Case {
        Bytes noise;
        std::size_t replied;  // 0: the echo is found and the converter's answer is exact
    };
    const Case cases[] = {
        {Bytes(kMaxMaintReply - 1, 0xFF), 0},
        {Bytes(kMaxMaintReply, 0xFF), kMaxMaintReply},
        {endsInStart, kMaxMaintReply + 1},
    };
    for (const bool version : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((version ? "version check, " : "download, ") + std::to_string(c.noise.size()) +
                         " bytes of noise ending in " + sim::HexBytes(std::span(c.noise).last(1)));
            comm.gMaintMode = version ? MaintMode::Upload : MaintMode::Download;
            ASSERT_TRUE(version ? Header(kVersionCheckId, 20) : Header(kSystem.downloadId, 6));
            fw.device.SetNoiseAtEachFrame(c.noise);
            const bool answered = version ? comm.SendReadRequest() : comm.SendDataFrame(Image(6));
            fw.device.SetNoiseAtEachFrame({});
            EXPECT_EQ(answered, c.replied == 0);
            if (c.replied == 0) {
                EXPECT_EQ(sim::HexBytes(comm.Answer()), sim::HexBytes(fw.device.LastReply()));
                EXPECT_TRUE(comm.SendEnd(version ? kVersionCheckId : kSystem.downloadId));
            } else {
                EXPECT_EQ(comm.Reply().size(), c.replied);
                EXPECT_EQ(comm.Answer().size(), c.replied);
            }
            comm.Close();
            fw.loop.Advance(2000);
        }
    }
}

TEST_F(MaintCommTest, AnotherCopyMayBeginAtTheLastByteAReadTakesAfterTheEcho)
{
    // The line hands the frame back again behind noise of all but one of the bytes a read takes
    // after the echo: the converter's answer is exact. A byte more of noise and the read ends
    // with it, 0x70000 bytes after the echo.
    fw.device.SetLineEcho(true);
    for (const bool version : {true, false}) {
        for (const std::size_t noise : {kMaxMaintReply - 1, kMaxMaintReply}) {
            SCOPED_TRACE((version ? "version check, " : "download, ") + std::to_string(noise) + " bytes of noise");
            comm.gMaintMode = version ? MaintMode::Upload : MaintMode::Download;
            ASSERT_TRUE(version ? Header(kVersionCheckId, 20) : Header(kSystem.downloadId, 6));
            fw.device.FailNext(FirmwareFault{}.HandedBack(1, Bytes(noise, 0xFF)));
            const bool answered = version ? comm.SendReadRequest() : comm.SendDataFrame(Image(6));
            const bool copyCounts = noise < kMaxMaintReply;
            EXPECT_EQ(answered, copyCounts);
            if (copyCounts) {
                EXPECT_EQ(sim::HexBytes(comm.Answer()), sim::HexBytes(fw.device.LastReply()));
            } else {
                EXPECT_EQ(comm.Answer().size(), kMaxMaintReply);
                EXPECT_EQ(comm.Reply().size(), comm.Answer().size() + (version ? 8u : 6u + 8u));
            }
            comm.Close();
            fw.loop.Advance(2000);
        }
    }
}

TEST_F(MaintCommTest, AnEchoDoesNotCountAgainstTheReadsLimit)
{
    // The largest module crosses a line that echoes, behind noise: the data frame comes back
    // whole ahead of its acknowledgement, and the read request ahead of the whole image.
    fw.device.SetLineEcho(true);
    fw.device.SetNoiseAtEachFrame(Bytes(100, 0xFF));
    Bytes image(0x70000);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i >> 8);
    std::copy_n(kSystem.idCode, kIdCodeLength, image.begin() + static_cast<std::ptrdiff_t>(kSystem.codeOffset));
    ModuleImage module;
    module.data = image;
    module.fileLength = image.size();
    comm.gMaintMode = MaintMode::Download;
    ASSERT_TRUE(Header(kSystem.downloadId, 0x70000));
    ASSERT_TRUE(comm.SendDataFrame(module));
    ASSERT_TRUE(comm.SendEnd(kSystem.downloadId));
    EXPECT_EQ(fw.device.Image(0), image);
    // The data frame handed back twice, noise between: the copies do not count either.
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(FirmwareFault{}.HandedBack(1, Bytes(100, 0xFF)));
    ASSERT_TRUE(Header(kSystem.downloadId, 0x70000));
    ASSERT_TRUE(comm.SendDataFrame(module));
    EXPECT_EQ(comm.Reply().size(), 2 * 100u + 2 * (0x70000 + 8) + fw.device.LastReply().size());
    EXPECT_EQ(sim::HexBytes(comm.Answer()), sim::HexBytes(fw.device.LastReply()));
    ASSERT_TRUE(comm.SendEnd(kSystem.downloadId));

    comm.gMaintMode = MaintMode::Upload;
    ASSERT_TRUE(Header(kSystem.uploadId, 0x70000));
    ASSERT_TRUE(comm.SendReadRequest());
    EXPECT_EQ(comm.Reply().size(), 100u + 8 + 0x70000);
    EXPECT_EQ(sim::HexBytes(comm.Reply().subspan(100, 8)), "02 42 34 32 45 64 0D 0A");
    ASSERT_EQ(comm.Answer().size(), 0x70000u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), comm.Answer().begin()));
    EXPECT_TRUE(comm.SendEnd(kSystem.uploadId));
}

TEST_F(MaintCommTest, AReplyThatFillsTheBufferIsNoAnswer)
{
    // A line far faster than the firmware line hands the end frame back over and over, then the
    // converter acknowledges: more than the tool holds, and more than the firmware line carries in
    // the read time. The read ends with the buffer full, and the step fails.
    constexpr double kByteUs = 1;
    sim::FirmwareDevice device(kByteUs);
    sim::VirtualFirmwarePort port(fw.loop, device, kByteUs);
    fw.ctx.firmwarePort = &port;
    comm.gMaintMode = MaintMode::Upload;
    ASSERT_TRUE(Header(kSystem.uploadId, 6));
    ASSERT_TRUE(comm.SendReadRequest());
    device.FailNext(FirmwareFault{}.HandedBack(200000));
    EXPECT_FALSE(comm.SendEnd(kSystem.uploadId));
    EXPECT_EQ(comm.Reply().size(), 2 * kMaxMaintReply + kMaxModuleFileBytes + kMaintFrameOverhead);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaintCommTest, ALongReplyIsTakenInBatchesAndEndsWhenItWouldByteByByte)
{
    // 64 KiB and CR LF at 38400 baud: 17 s on the wire. The image is sure to come once it has
    // begun, so it is taken a batch at a time; its last bytes are waited for one by one, so the
    // read ends a second after the last byte's millisecond, as it always did. So it is behind a
    // stray start byte that came before the read request, once the image's first byte shows it to
    // be noise.
    constexpr std::size_t kBytes = 0x10000;
    Bytes image(kBytes, 0x5A);
    fw.device.SetImage(0, image);
    for (const auto& [echo, strayStart] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(echo ? "echoing line" : "plain line") + (strayStart ? ", stray start byte" : ""));
        fw.device.SetLineEcho(echo);
        fw.device.SetStrayStartAfterHeader(strayStart);
        comm.gMaintMode = MaintMode::Upload;
        ASSERT_TRUE(Header(kSystem.uploadId, static_cast<std::int32_t>(kBytes)));
        fw.loop.Advance(1000);  // the tool's pause, in which the stray start byte comes
        const auto wakes = fw.port.Wakes();
        const auto start = fw.loop.Now();
        ASSERT_TRUE(comm.SendReadRequest());
        // The look before the frame waits a second for the byte after a stray start byte; then
        // the request, the reply delay and the reply; then the second of silence.
        const std::uint64_t lookMs = strayStart ? 1000 : 0;
        const double lastByteUs = double(8 + kBytes + 2) * sim::FirmwareDevice::kByteUs + 5000;
        const auto lastByteMs = static_cast<std::uint64_t>(std::ceil(lastByteUs / 1000));
        EXPECT_EQ(fw.loop.Now() - start, lookMs + lastByteMs + 1000);
        EXPECT_LE(fw.port.Wakes() - wakes, lastByteMs / 8) << "a batch every few milliseconds of wire time";
        EXPECT_EQ(comm.Answer().size(), kBytes + 2);
        EXPECT_TRUE(comm.SendEnd(kSystem.uploadId));
    }
}

TEST_F(MaintCommTest, AnErrorFrameWhoseStartCameAloneStillFailsTheStep)
{
    // The header is acknowledged; what follows comes after the step's read ended, in two parts.
    // The first is there when the data step looks before its frame goes out, the second comes
    // 0.8 s later, while the look waits for the rest of what may be an error frame.
    const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    const std::string ack = "\x02" "AOK\r\n";
    struct Case {
        const char* what;
        std::string first, second;
        bool sent;
    };
    const Case cases[] = {
        {"the start byte alone", "\x02", "ENOT READY\x0C\r\n", false},
        {"the start byte and the letter", "\x02" "E", "NOT READY\x0C\r\n", false},
        {"part of the text", "\x02" "ENOT", " READY\x0C\r\n", false},
        {"a start byte and another letter", "\x02", "AOK\r\n", true},
        {"a start byte and nothing more", "\x02", "", true},
    };
    comm.gMaintMode = MaintMode::Download;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = c.sent ? "" : "KTV_ERROR : NOT READY";
        AnswerMessage(message);
        fw.device.ClearFrames();
        FirmwareFault split;
        split.later = {{1500, bytes(c.first)}, {800, bytes(c.second)}};
        fw.device.FailNext(split);
        ASSERT_TRUE(Header(kSystem.downloadId, 6));
        fw.loop.Advance(1000);
        EXPECT_EQ(comm.SendDataFrame(Image(6)), c.sent);
        EXPECT_EQ(fw.device.Frames().size(), c.sent ? 2u : 1u);
        EXPECT_EQ(Messages(), Shown(message));
        comm.Close();
        fw.loop.Advance(2000);
    }

    // A reply that ends in a start byte hands it to the next step's look: the rest of the error
    // frame comes after the reply's second of silence.
    comm.gMaintMode = MaintMode::Upload;
    fw.ctx.script.Reset();
    fw.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    fw.device.ClearFrames();
    FirmwareFault endsInStart = FirmwareFault::Instead(bytes(ack + "\x02"));
    endsInStart.later = {{1200, bytes("ENOT READY\x0C\r\n")}};
    fw.device.FailNext(endsInStart);
    ASSERT_TRUE(Header(kSystem.uploadId, 6));
    fw.loop.Advance(1000);
    EXPECT_FALSE(comm.SendReadRequest());
    EXPECT_EQ(fw.device.Frames().size(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"KTV_ERROR : NOT READY"});
}

TEST_F(MaintCommTest, TheLookBeforeAFrameIsBoundedAsAReplyIs)
{
    // After the data frame's acknowledgement the line does not fall quiet for a second: it goes
    // on with a byte every half second. The look before the end frame lasts the port's read
    // time at most; then the frame goes out, or, with an error frame still underway, the step
    // fails with its text so far. An error frame of 0x70000 bytes ends the look sooner.
    const auto halfSeconds = [](const std::string& first, std::uint8_t then, int count) {
        std::vector<sim::LaterBytes> later{{1500, Bytes(first.begin(), first.end())}};
        for (int i = 0; i < count; ++i) later.push_back({500, {then}});
        return later;
    };
    std::string longText = "\x02" "E";
    longText.resize(kMaxMaintReply, 'x');
    struct Case {
        const char* what;
        std::vector<sim::LaterBytes> later;
        std::uint64_t lookMs;  // when the end frame goes out or its step fails
        std::string message;
    };
    const Case cases[] = {
        {"start bytes", halfSeconds("\x02", 0x02, 700), 300000, ""},
        {"an error's text without its end", halfSeconds("\x02" "E", 'x', 700), 300000,
         "KTV_ERROR : " + std::string(48, 'x')},
        {"an error of 0x70000 bytes", {{1500, Bytes(longText.begin(), longText.end())}},
         static_cast<std::uint64_t>(std::ceil(0x70000 * sim::FirmwareDevice::kByteUs / 1000)) - 500,
         "KTV_ERROR : " + std::string(48, 'x')},
    };
    comm.gMaintMode = MaintMode::Download;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerMessage(c.message);
        fw.device.ClearFrames();
        FirmwareFault ack;
        ack.later = c.later;
        fw.device.FailNext(FirmwareFault{});
        fw.device.FailNext(ack);
        ASSERT_TRUE(Header(kSystem.downloadId, 6));
        fw.loop.Advance(1000);
        ASSERT_TRUE(comm.SendDataFrame(Image(6)));
        fw.loop.Advance(1000);
        const auto lookStart = fw.loop.Now();
        // The frames the converter has received just before and just after the look's end.
        std::size_t framesBefore = 0, framesAfter = 0;
        fw.loop.Post(static_cast<std::uint32_t>(c.lookMs) - 2, [&] { framesBefore = fw.device.Frames().size(); });
        fw.loop.Post(static_cast<std::uint32_t>(c.lookMs) + 2, [&] { framesAfter = fw.device.Frames().size(); });
        const bool ended = comm.SendEnd(kSystem.downloadId);
        EXPECT_EQ(framesBefore, 2u);
        if (c.message.empty()) {
            EXPECT_EQ(framesAfter, 3u);
        } else {
            EXPECT_FALSE(ended);
            EXPECT_EQ(fw.device.Frames().size(), 2u);
            EXPECT_NEAR(double(fw.loop.Now() - lookStart), double(c.lookMs), 1.0);
        }
        EXPECT_EQ(Messages(), Shown(c.message));
        comm.Close();
        fw.loop.Advance(400000);  // the line falls quiet
    }
}

TEST_F(MaintCommTest, APortThatFailsFailsTheStep)
{
    fw.port.FailOpen(true);
    EXPECT_FALSE(Header(kSystem.downloadId, 6));
    fw.port.FailOpen(false);
    fw.ctx.firmware.gMaintPort = "COM2";  // nothing there
    EXPECT_FALSE(Header(kSystem.downloadId, 6));
    fw.ctx.firmware.gMaintPort = "COM1";

    fw.port.FailWrites(true);
    EXPECT_FALSE(Header(kSystem.downloadId, 6));
    fw.port.FailWrites(false);

    ASSERT_TRUE(Header(kSystem.downloadId, 6));
    fw.port.HangUp();
    EXPECT_FALSE(comm.SendDataFrame(Image(6)));
    EXPECT_FALSE(fw.port.IsOpen());
    EXPECT_FALSE(comm.SendEnd(kSystem.downloadId));

    MaintComm noPort(fw.ctx);
    fw.ctx.firmwarePort = nullptr;
    EXPECT_FALSE(noPort.SendHeader(kSystem.downloadId, 3, 0x30000));
    EXPECT_FALSE(noPort.SendReadRequest());
    EXPECT_FALSE(noPort.SendEnd(kSystem.downloadId));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace qv
