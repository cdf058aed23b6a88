// The firmware exchange against a converter that may send anything at any time: one module's
// steps (header, data frame or read request, end), a second apart as the tool runs them, for a
// download, an upload or the version check, on a line that may echo behind noise of any length.
// The converter's bytes come from the input timed from each step's write, some of them again and
// again for longer than any read time, so they split anywhere and meet the next step's look; now
// and then noise or the converter's bytes run up to a byte bound of the read.
//
// Each step is checked against a plain model worked out on the whole bytes the step read: where
// the echo is, what the answer is, which error frame the converter sent, and so whether the step
// is accepted and what it shows; and how long its look and its reply may last, in time and bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "context.h"
#include "firmware/maint_comm.h"
#include "platform/virtual_event_loop.h"
#include "support/checks.h"
#include "support/scripted_firmware_port.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;
using fuzz::Require;
using fuzz::Source;

enum class Run { Download, Upload, Version };

constexpr int kSteps = 3;  // header, data frame or read request, end
constexpr std::uint32_t kStepPauseMs = 1000;
// The port's read time: short for the header exchange, long for the others.
constexpr std::uint32_t kHeaderReadMs = 10000;
constexpr std::uint32_t kLongReadMs = 300000;
constexpr std::uint32_t kSilenceMs = 1000;  // ends a reply, and the wait for an undecided start byte
constexpr std::uint64_t kSlackMs = 5;

// A read takes 0x70000 bytes after the echo, or in all without one; the echo may come behind
// as much noise.
constexpr std::size_t kReadMost = 0x70000;
constexpr std::size_t kMostNoiseAheadOfEcho = 0x70000;
// The longest error frame the look waits for.
constexpr std::size_t kLongestErrorFrame = 0x70000;
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kTextEnd = 0x0C;
constexpr std::size_t kMessageFirst = 2, kMessageEnd = 50;  // of an error frame's or reply's bytes

// Bytes that steer the exchange most of the time, any byte now and then: random bytes alone
// seldom reach an LF without a start byte and "E" on the way.
constexpr std::array<std::uint8_t, 8> kLineBytes = {kMaintStart, kMaintErrorLetter, kMaintFrameEnd, kCR,
                                                    kTextEnd,    'O',               'K',            0x06};
// Acknowledgements and version texts.
constexpr std::string_view kTextBytes = "OK 0123456789.VRSION\x06";

std::uint8_t LineByte(FuzzedDataProvider& in)
{
    const auto pick = in.ConsumeIntegral<std::uint8_t>();
    if (pick < 0xC0) return kLineBytes[pick % kLineBytes.size()];
    return in.ConsumeIntegral<std::uint8_t>();
}

// `count` line bytes, fewer where the input runs out.
std::vector<std::uint8_t> LineBytesOf(FuzzedDataProvider& in, std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count && in.remaining_bytes() > 0) bytes.push_back(LineByte(in));
    return bytes;
}

std::vector<std::uint8_t> SomeLineBytes(FuzzedDataProvider& in, std::size_t most)
{
    return LineBytesOf(in, in.ConsumeIntegralInRange<std::size_t>(0, most));
}

std::vector<std::uint8_t> SomeText(FuzzedDataProvider& in, std::size_t most)
{
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, most);
    std::vector<std::uint8_t> text;
    while (text.size() < count && in.remaining_bytes() > 0)
        text.push_back(static_cast<std::uint8_t>(kTextBytes[in.ConsumeIntegral<std::uint8_t>() % kTextBytes.size()]));
    return text;
}

// Noise a transmitter makes switching on: a run of one byte, line bytes, or the frame's start.
fuzz::LineBytes TakeNoise(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const auto byte = in.ConsumeIntegral<std::uint8_t>();
        return {std::vector<std::uint8_t>(in.ConsumeIntegral<std::uint8_t>(), byte)};
    }
    case 1: return {SomeLineBytes(in, 32)};
    default: return {{}, in.ConsumeIntegralInRange<std::size_t>(1, 255)};
    }
}

fuzz::Arrival TakeArrival(FuzzedDataProvider& in, std::size_t imageLength)
{
    fuzz::Arrival arrival;
    arrival.delayMs = in.ConsumeIntegralInRange<std::uint32_t>(0, 3000);
    std::vector<std::uint8_t>& bytes = arrival.bytes.bytes;
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        bytes = SomeLineBytes(in, 96);
        if (in.ConsumeBool()) bytes.insert(bytes.end(), {kCR, kMaintFrameEnd});
        break;
    case 1:  // an acknowledgement or a version text
        bytes = SomeText(in, 24);
        if (in.ConsumeBool()) bytes.push_back(kCR);
        bytes.push_back(kMaintFrameEnd);
        break;
    case 2:  // an upload's image, whatever it holds
        bytes = LineBytesOf(in, imageLength);
        bytes.insert(bytes.end(), {kCR, kMaintFrameEnd});
        break;
    case 3:  // an error frame, maybe without its end
        bytes = {kMaintStart, kMaintErrorLetter};
        for (const std::uint8_t b : SomeLineBytes(in, 48)) bytes.push_back(b);
        if (in.ConsumeBool()) bytes.insert(bytes.end(), {kCR, kMaintFrameEnd});
        break;
    case 4:  // the frame sent back
        bytes = SomeLineBytes(in, 8);
        arrival.bytes.frameBytes = in.ConsumeIntegralInRange<std::size_t>(1, 255);
        break;
    default:  // a line that keeps sending
        bytes = SomeLineBytes(in, 12);
        arrival.everyMs = in.ConsumeIntegralInRange<std::uint32_t>(1, 1500);
        arrival.times = in.ConsumeIntegralInRange<std::uint32_t>(1, 800);
        break;
    }
    return arrival;
}

fuzz::StepScript TakeScript(FuzzedDataProvider& in, bool echoes, std::size_t imageLength)
{
    fuzz::StepScript script;
    if (echoes)
        for (int pieces = in.ConsumeIntegralInRange(0, 3); pieces > 0; --pieces) script.noise.push_back(TakeNoise(in));
    for (int arrivals = in.ConsumeIntegralInRange(0, 4); arrivals > 0; --arrivals)
        script.arrivals.push_back(TakeArrival(in, imageLength));
    return script;
}

// One module's run and what the line does at each of its steps.
struct Scenario {
    Run run = Run::Download;
    FirmwareModule module{};
    bool echoes = false;
    std::int32_t length = 0;  // of the module's data
    ModuleImage image;        // a download's
    std::array<fuzz::StepScript, kSteps> scripts;
};

// Now and then one step meets a byte bound of the read: noise ahead of the echo, or bytes from
// the converter, within 8 bytes of the most a read takes, and then maybe the frame's start
// across that point. Drawn last and seldom: such an input costs as much as the largest module.
void AddLongRun(FuzzedDataProvider& in, Scenario& s)
{
    const auto pick = in.ConsumeIntegral<std::uint16_t>();
    constexpr int kFirstPick = 0x10000 - 2 * kSteps;  // one for each step, noise or the converter's bytes
    if (pick < kFirstPick) return;
    const bool noise = s.echoes && pick - kFirstPick < kSteps;
    fuzz::StepScript& script = s.scripts[static_cast<std::size_t>((pick - kFirstPick) % kSteps)];
    const auto byte = in.ConsumeIntegral<std::uint8_t>();
    const std::size_t around = noise ? kMostNoiseAheadOfEcho : kReadMost;
    fuzz::LineBytes run{std::vector<std::uint8_t>(around - 8 + in.ConsumeIntegralInRange<std::size_t>(0, 16), byte),
                        in.ConsumeIntegralInRange<std::size_t>(0, 15)};
    if (noise) {
        script.noise.push_back(std::move(run));
        return;
    }
    script.arrivals.push_back({.delayMs = in.ConsumeIntegralInRange<std::uint32_t>(0, 3000), .bytes = std::move(run)});
}

Scenario TakeScenario(FuzzedDataProvider& in)
{
    Scenario s;
    s.run = in.PickValueInArray({Run::Download, Run::Upload, Run::Version});
    s.module = in.PickValueInArray(kFirmwareModules);
    s.echoes = in.ConsumeBool();
    s.length = s.run == Run::Version ? kVersionDataLength : 2 * in.ConsumeIntegralInRange(1, 32);
    const auto length = static_cast<std::size_t>(s.length);
    if (s.run == Run::Download) {
        s.image.data = LineBytesOf(in, length);
        s.image.data.resize(length, 0xFF);
        s.image.fileLength = length;
    }
    for (auto& script : s.scripts) script = TakeScript(in, s.echoes, length);
    AddLongRun(in, s);
    return s;
}

// A byte the converter sent, as the tool read it: anything but the echo of a frame.
struct ConverterByte {
    std::uint8_t byte;
    bool image;  // in an upload's image, where any byte may stand
};

struct ErrorFrame {
    std::size_t at;      // its start byte, in the converter's bytes
    std::size_t length;  // through its LF, or through the last byte read
    bool whole;          // through its LF
};

// The first start byte, outside an upload's image, that "E" follows.
std::optional<ErrorFrame> FirstErrorFrame(std::span<const ConverterByte> bytes)
{
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (bytes[at].byte != kMaintStart || bytes[at].image || bytes[at + 1].byte != kMaintErrorLetter) continue;
        const auto lf = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 2, bytes.end(),
                                     [](const ConverterByte& b) { return b.byte == kMaintFrameEnd; });
        const bool whole = lf != bytes.end();
        const auto end = static_cast<std::size_t>(lf - bytes.begin()) + (whole ? 1 : 0);
        return ErrorFrame{at, end - at, whole};
    }
    return std::nullopt;
}

// Whether the converter's bytes end undecided: in an error frame without its LF, or in a start
// byte that the next byte may make one.
bool Undecided(std::span<const ConverterByte> bytes)
{
    const auto frame = FirstErrorFrame(bytes);
    if (frame) return !frame->whole;
    return !bytes.empty() && bytes.back().byte == kMaintStart && !bytes.back().image;
}

// The message the tool shows for an error frame's or an error reply's bytes.
std::string Message(std::span<const std::uint8_t> bytes)
{
    const std::size_t end = std::min(bytes.size(), kMessageEnd);
    std::vector<std::uint8_t> text;
    for (std::size_t i = kMessageFirst; i < end && bytes[i] != kTextEnd; ++i) text.push_back(bytes[i]);
    return "KTV_ERROR : " + MaintText(text);
}

std::string Message(std::span<const ConverterByte> converter, const ErrorFrame& frame)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < frame.length; ++i) bytes.push_back(converter[frame.at + i].byte);
    return Message(bytes);
}

struct Verdict {
    bool accepted = false;
    std::optional<std::string> message;
};

// One tool for all inputs, as the program keeps one exchange for all its runs: the exchange's
// buffer for the largest reply is too large to allocate anew for every input.
struct Tool {
    Tool() { cx.firmware.gMaintPort = "COM1"; }

    platform::VirtualEventLoop loop;
    fuzz::ScriptedPort linkPort{loop, {}};  // the register link stays silent
    Context cx{loop, linkPort};
    MaintComm comm{cx};
};

void RequireMessages(const Tool& tool, const std::optional<std::string>& message)
{
    const auto shown = tool.cx.script.Messages();
    Require(shown.size() == (message ? 1U : 0U));
    if (message) Require(shown.front() == *message);
}

// The step whose look refused it: the look read a whole error frame, or one still underway at
// its read time, and shows it.
void CheckRefusedBeforeWrite(const Tool& tool, const fuzz::StepRecord& step, std::span<const ConverterByte> converter,
                             bool accepted, std::uint64_t endedAt, std::uint32_t readMs)
{
    const std::uint64_t lookMs = endedAt - step.startedAt;
    Require(!accepted && tool.comm.Reply().empty());
    Require(lookMs <= readMs + kSlackMs);
    const auto frame = FirstErrorFrame(converter);
    Require(frame.has_value());
    Require(frame->whole || lookMs >= readMs || frame->length >= kLongestErrorFrame);
    RequireMessages(tool, Message(converter, *frame));
}

// The look before a frame that went out: it read what was waiting, and waited on only for an
// undecided start byte or error frame, until a second of silence or its read time.
void CheckLookBeforeWrite(const fuzz::StepRecord& step, std::span<const ConverterByte> converter, std::uint32_t readMs)
{
    const auto frame = FirstErrorFrame(converter);
    Require(!(frame && frame->whole));
    Require(step.writtenAt - step.startedAt <= readMs + kSlackMs);
    const std::uint64_t lastRead = step.look.bytes.empty() ? step.startedAt : step.look.lastReadAt;
    std::uint64_t end = lastRead;
    if (Undecided(converter)) end = std::min(step.startedAt + readMs, lastRead + kSilenceMs);
    Require(step.writtenAt + kSlackMs >= end && step.writtenAt <= end + kSlackMs);
}

// Whether a start of the frame, begun within the noise an echo may come behind, runs up to `end`
// in the reply: that may yet be the echo.
bool FrameStartRunsTo(std::span<const std::uint8_t> reply, std::span<const std::uint8_t> frame, std::size_t end)
{
    for (std::size_t length = 1; length < frame.size() && length <= end; ++length) {
        const std::size_t at = end - length;
        if (at <= kMostNoiseAheadOfEcho && std::ranges::equal(frame.first(length), reply.subspan(at, length)))
            return true;
    }
    return false;
}

// The reply ends after a second of silence behind its last byte, at its read time, or at its
// byte bound.
void CheckReplyTime(const fuzz::StepRecord& step, std::uint64_t endedAt, std::uint32_t readMs, bool atByteBound)
{
    Require(endedAt - step.writtenAt <= readMs + kSlackMs);
    if (atByteBound) {
        Require(endedAt <= step.reply.lastReadAt + kSlackMs);
        return;
    }
    std::uint64_t end = step.writtenAt + readMs;
    if (!step.reply.bytes.empty()) end = std::min(end, step.reply.lastReadAt + kSilenceMs);
    Require(endedAt + kSlackMs >= end && endedAt <= end + kSlackMs);
}

// Checks one step against the model; `converter` holds the converter's bytes of the module's
// steps before it and takes this step's.
void CheckStep(const Tool& tool, const fuzz::StepRecord& step, std::vector<ConverterByte>& converter, bool accepted,
               std::uint64_t endedAt, std::uint32_t readMs, bool echoes, bool wantsLf, std::size_t imageLength)
{
    Require(step.writes <= 1);
    converter.reserve(converter.size() + step.look.bytes.size() + step.reply.bytes.size());
    for (const std::uint8_t b : step.look.bytes) converter.push_back({b, false});
    if (step.writes == 0) {
        CheckRefusedBeforeWrite(tool, step, converter, accepted, endedAt, readMs);
        return;
    }
    CheckLookBeforeWrite(step, converter, readMs);

    // The echo: the first place the whole frame comes back, behind noise up to its bound.
    const std::vector<std::uint8_t>& reply = step.reply.bytes;
    const std::span<const std::uint8_t> sent = step.frame;
    const auto found = std::search(reply.begin(), reply.end(), sent.begin(), sent.end());
    const auto echoAt = static_cast<std::size_t>(found - reply.begin());
    const bool echoed = found != reply.end() && echoAt <= kMostNoiseAheadOfEcho;
    const std::size_t answerAt = echoed ? echoAt + sent.size() : 0;
    const std::span<const std::uint8_t> answer = std::span(reply).subspan(answerAt);
    Require(std::ranges::equal(tool.comm.Reply(), reply));
    Require(std::ranges::equal(tool.comm.Answer(), answer));
    // The read's byte bound: 0x70000 bytes after the echo, or in all without one, but on past that
    // while the frame's start comes back across it.
    const std::size_t byteBound = answerAt + kReadMost;
    const auto goesOn = [&](std::size_t end) { return !echoed && FrameStartRunsTo(reply, sent, end); };
    for (std::size_t end = byteBound; end < reply.size(); ++end) Require(goesOn(end));
    CheckReplyTime(step, endedAt, readMs, reply.size() >= byteBound && !goesOn(reply.size()));
    // Where the line put the echo back and the read took it, the answer is the converter's alone.
    // Noise longer than a read takes cannot be told from a reply: it is the answer.
    if (echoes && step.echoFirst && echoed)
        Require(std::all_of(step.reply.sources.begin() + static_cast<std::ptrdiff_t>(answerAt),
                            step.reply.sources.end(), [](Source source) { return source == Source::Converter; }));

    for (std::size_t i = 0; i < (echoed ? echoAt : 0); ++i) converter.push_back({reply[i], false});
    const std::size_t answerFrom = converter.size();
    const std::size_t image = answer.size() >= imageLength ? imageLength : 0;
    for (std::size_t i = 0; i < answer.size(); ++i) converter.push_back({answer[i], i < image});

    Verdict want;
    const auto frame = FirstErrorFrame(converter);
    if (frame && frame->at < answerFrom) {
        want.message = Message(converter, *frame);  // the converter's error came before its answer
    } else if (answer.empty() || (wantsLf && answer.back() != kMaintFrameEnd)) {
        // refused without a message
    } else if (answer.size() >= 2 && answer[1] == kMaintErrorLetter) {
        want.message = Message(answer);  // an error reply
    } else if (frame) {
        want.message = Message(converter, *frame);
    } else {
        want.accepted = true;
    }
    Require(accepted == want.accepted);
    RequireMessages(tool, want.message);
}

// Runs step `step` of the module and checks it; true when it was accepted.
bool RunStep(Tool& tool, fuzz::ScriptedFirmwarePort& port, Scenario& s, int step, std::vector<ConverterByte>& converter)
{
    Context& cx = tool.cx;
    MaintComm& comm = tool.comm;
    const bool version = s.run == Run::Version;
    std::uint8_t id = s.run == Run::Download ? s.module.downloadId : s.module.uploadId;
    if (version) id = kVersionCheckId;
    // Every message is answered; one too many is a finding, not an exception.
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    port.StartStep(std::move(s.scripts[static_cast<std::size_t>(step)]));
    bool accepted = false;
    switch (step) {
    case 0: accepted = comm.SendHeader(id, version ? 0 : s.module.area, version ? 0 : s.module.address); break;
    case 1: accepted = s.run == Run::Download ? comm.SendDataFrame(s.image) : comm.SendReadRequest(); break;
    default: accepted = comm.SendEnd(id); break;
    }
    const std::size_t imageLength = s.run == Run::Upload && step == 1 ? static_cast<std::size_t>(s.length) : 0;
    CheckStep(tool, port.steps.back(), converter, accepted, tool.loop.Now(), step == 0 ? kHeaderReadMs : kLongReadMs,
              s.echoes, s.run != Run::Upload, imageLength);
    return accepted;
}

// After an accepted step: no start byte outside an upload's image that "E" follows is left in
// what the converter has sent.
void CheckNoErrorFrameLeft(std::span<const ConverterByte> converter)
{
    for (std::size_t i = 0; i + 1 < converter.size(); ++i)
        Require(!(converter[i].byte == kMaintStart && !converter[i].image &&
                  converter[i + 1].byte == kMaintErrorLetter));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Scenario s = TakeScenario(in);

    static Tool tool;
    // Every input starts at the same tick count, so that a finding replays alone as it ran.
    tool.loop.Sleep(static_cast<std::uint32_t>(0 - tool.loop.Now()));
    fuzz::ScriptedFirmwarePort port(tool.loop, s.echoes);
    tool.cx.firmwarePort = &port;
    tool.comm.gMaintMode = s.run == Run::Download ? MaintMode::Download : MaintMode::Upload;
    tool.comm.gMaintDataLength = s.length;

    std::vector<ConverterByte> converter;
    for (int step = 0; step < kSteps; ++step) {
        if (step > 0) tool.loop.PumpUntil(tool.loop.TickCount() + kStepPauseMs);
        if (!RunStep(tool, port, s, step, converter)) break;
        CheckNoErrorFrameLeft(converter);
    }
    // The messages shown are freed within the run: after a run that frees less than it
    // allocated, libFuzzer runs its slow leak check.
    tool.cx.script.Reset();
    tool.cx.firmwarePort = nullptr;
    return 0;
}
