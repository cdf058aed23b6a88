// The firmware exchange against a converter that may send anything at any time: one module's
// steps (header, data frame or read request, end), a second apart as the tool runs them, for a
// download, an upload or the version check, on a line that may echo behind noise of any length
// and hand the frame back again. The converter's bytes come from the input timed from each
// step's write, some of them again and again for longer than any read time, so they split
// anywhere and meet the next step's look; now and then noise or the converter's bytes run up to
// a byte bound of the read.
//
// Each step is checked against what the line did (support/firmware_exchange_model.h): how far
// its reply should go and where the answer begins, from when each byte came and where the line's
// copies of the frame stand; which error frame the converter sent, and so whether the step is
// accepted and what it shows; and how long its look and its reply may last.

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
#include "support/firmware_exchange_model.h"
#include "support/scripted_firmware_port.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;
using fuzz::Require;

enum class Run { Download, Upload, Version };

constexpr int kSteps = 3;  // header, data frame or read request, end
constexpr std::uint32_t kStepPauseMs = 1000;
// The port's read time: short for the header exchange, long for the others.
constexpr std::uint32_t kHeaderReadMs = 10000;
constexpr std::uint32_t kLongReadMs = 300000;
constexpr std::uint64_t kSlackMs = 5;
// Bytes that are sure to come are read a batch at a time: the tool may learn of a byte up to a
// batch (20 ms) after it came, and time the silence after it from then.
constexpr std::uint64_t kBatchMs = 20 + kSlackMs;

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

// An upload's image, whatever it holds, maybe cut short: line bytes, then one byte over and over.
std::vector<std::uint8_t> TakeImage(FuzzedDataProvider& in, std::size_t imageLength)
{
    const std::size_t length = in.ConsumeBool() ? imageLength : in.ConsumeIntegralInRange<std::size_t>(0, imageLength);
    std::vector<std::uint8_t> image = SomeLineBytes(in, std::min<std::size_t>(length, 96));
    image.resize(length, in.ConsumeIntegral<std::uint8_t>());
    if (length == imageLength) image.insert(image.end(), {kCR, kMaintFrameEnd});
    return image;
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
    case 2: bytes = TakeImage(in, imageLength); break;
    case 3:  // an error frame, maybe without its end
        bytes = {kMaintStart, kMaintErrorLetter};
        for (const std::uint8_t b : SomeLineBytes(in, 48)) bytes.push_back(b);
        if (in.ConsumeBool()) bytes.insert(bytes.end(), {kCR, kMaintFrameEnd});
        break;
    case 4:  // the frame sent back, whole or its start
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
    if (echoes) {
        for (int pieces = in.ConsumeIntegralInRange(0, 3); pieces > 0; --pieces) script.noise.push_back(TakeNoise(in));
        // Most often the frame comes back once; else up to three times more, back to back or not.
        for (int copies = in.ConsumeIntegralInRange(0, 7) - 4; copies > 0; --copies)
            script.copies.push_back(in.ConsumeBool() ? fuzz::LineBytes{} : TakeNoise(in));
    }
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
    const std::size_t length = fuzz::kReadMost - 8 + in.ConsumeIntegralInRange<std::size_t>(0, 16);
    fuzz::LineBytes run{std::vector<std::uint8_t>(length, byte), in.ConsumeIntegralInRange<std::size_t>(0, 15)};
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
    // Modules of a few bytes mostly; now and then one whose image takes seconds on the wire.
    const int words = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 32) : in.ConsumeIntegralInRange(1, 0x1000);
    s.length = s.run == Run::Version ? kVersionDataLength : 2 * words;
    const auto length = static_cast<std::size_t>(s.length);
    if (s.run == Run::Download) {
        s.image.data = LineBytesOf(in, std::min<std::size_t>(length, 64));
        s.image.data.resize(length, 0xFF);
        s.image.fileLength = length;
    }
    for (auto& script : s.scripts) script = TakeScript(in, s.echoes, length);
    AddLongRun(in, s);
    return s;
}

// A byte the converter sent, as the tool read it: anything but a copy of a frame that counts.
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
QV_FUZZ_MODEL std::optional<ErrorFrame> FirstErrorFrame(std::span<const ConverterByte> bytes)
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

// One step as it ran, and what the model needs of the module's run around it.
struct StepRun {
    const Tool& tool;
    const fuzz::ScriptedFirmwarePort& port;
    int id;  // of the step, among the port's
    bool accepted;
    std::uint64_t endedAt;
    std::uint32_t readMs;
    EchoCopies copies;  // which copies of the frame its answer follows
    bool wantsLf;
    std::size_t imageLength;

    const fuzz::StepRecord& Record() const { return port.steps[static_cast<std::size_t>(id)]; }
    std::span<const std::uint8_t> InputBytes(std::size_t from, std::size_t to) const
    {
        return std::span(port.input.bytes).subspan(from, to - from);
    }
};

// The step whose look refused it: the look read a whole error frame, or one still underway at
// its read time, and shows it.
void CheckRefusedBeforeWrite(const StepRun& run, std::span<const ConverterByte> converter)
{
    const fuzz::StepRecord& step = run.Record();
    const std::uint64_t lookMs = run.endedAt - step.startedAt;
    Require(!run.accepted && run.tool.comm.Reply().empty());
    Require(lookMs <= run.readMs + kSlackMs);
    const auto frame = FirstErrorFrame(converter);
    Require(frame.has_value());
    Require(frame->whole || lookMs >= run.readMs || frame->length >= kLongestErrorFrame);
    RequireMessages(run.tool, Message(converter, *frame));
}

// The look before a frame that went out: it read what was waiting, and waited on only for an
// undecided start byte or error frame, until a second after the last byte came (or after the
// look began, for bytes that were waiting) or its read time.
void CheckLookBeforeWrite(const StepRun& run, std::span<const ConverterByte> converter)
{
    const fuzz::StepRecord& step = run.Record();
    const auto frame = FirstErrorFrame(converter);
    Require(!(frame && frame->whole));
    Require(step.writtenAt - step.startedAt <= run.readMs + kSlackMs);
    std::uint64_t lastCame = step.startedAt;
    if (step.lookTo > step.lookFrom)
        lastCame = std::max(lastCame, run.port.input.PieceOf(step.lookTo - 1).came);
    // Undecided: in an error frame without its LF, or in a start byte the next byte may make one.
    const bool undecided =
        frame || (!converter.empty() && converter.back().byte == kMaintStart && !converter.back().image);
    std::uint64_t end = lastCame;
    if (undecided) end = std::min(step.startedAt + run.readMs, lastCame + fuzz::kSilenceMs);
    Require(step.writtenAt + kSlackMs >= end && step.writtenAt <= end + kSlackMs);
}

// The reply is read as far as the model has it, but that the tool may learn of a byte a batch
// late and so go on past a silence of a little more than a second; it ends when that says, at
// once where it reaches its byte bound. Returns the model at the reply's length.
fuzz::ModelRead CheckReplyRead(const StepRun& run, const fuzz::ReplyScene& scene)
{
    const fuzz::StepRecord& step = run.Record();
    const std::size_t length = step.replyTo - step.replyFrom;
    const fuzz::ModelRead least = fuzz::Read(scene, fuzz::kSilenceMs);
    const fuzz::ModelRead most = fuzz::Read(scene, fuzz::kSilenceMs + kBatchMs);
    Require(length >= least.length && length <= most.length);
    const fuzz::ModelRead read = fuzz::Read(scene, fuzz::kSilenceMs + kBatchMs, length);
    const auto came = [&](std::size_t i) {
        return std::max(step.writtenAt, run.port.input.PieceOf(step.replyFrom + i).came);
    };
    // Between the two, it stopped at a silence of more than a second.
    if (length > least.length && length < most.length) Require(came(length) > came(length - 1) + fuzz::kSilenceMs);
    Require(std::ranges::equal(run.tool.comm.Reply(), run.InputBytes(step.replyFrom, step.replyTo)));
    Require(std::ranges::equal(run.tool.comm.Answer(), run.InputBytes(step.replyFrom + read.answerAt, step.replyTo)));

    const std::uint64_t replyMs = run.endedAt - step.writtenAt;
    Require(replyMs <= run.readMs + kSlackMs);
    const std::uint64_t lastCame = length == 0 ? step.writtenAt : came(length - 1);
    if (read.atByteBound) {
        Require(run.endedAt >= lastCame && run.endedAt <= lastCame + kBatchMs);
    } else {
        std::uint64_t end = step.writtenAt + run.readMs;
        if (length > 0) end = std::min(end, lastCame + fuzz::kSilenceMs);
        Require(run.endedAt + kSlackMs >= end && run.endedAt <= end + kBatchMs);
    }
    return read;
}

// Where the step looks for every copy of its frame, the frame stands whole only at the line's
// copies, each begins within the bytes a read takes after the one before and the reply reaches
// past the last: the answer is exactly what came after the line's last copy, the converter's
// bytes. Worked out from where the line put its copies, not from how the model counts them.
void CheckAnswerFollowsTheLinesLastCopy(const StepRun& run, const fuzz::ReplyScene& scene)
{
    const fuzz::StepRecord& step = run.Record();
    if (scene.ambiguous || run.copies != EchoCopies::Every || scene.copiesAt.empty()) return;
    std::size_t lastCopyEnd = 0;
    for (const std::size_t copy : scene.copiesAt) {
        if (copy >= lastCopyEnd + fuzz::kReadMost) return;
        lastCopyEnd = copy + step.frame.size();
    }
    if (step.replyTo - step.replyFrom < lastCopyEnd) return;
    Require(std::ranges::equal(run.tool.comm.Answer(), run.InputBytes(step.replyFrom + lastCopyEnd, step.replyTo)));
}

QV_FUZZ_MODEL void Append(std::vector<ConverterByte>& converter, std::span<const std::uint8_t> bytes, bool image)
{
    converter.reserve(converter.size() + bytes.size());
    for (const std::uint8_t b : bytes) converter.push_back({b, image});
}

// The converter's bytes in a reply: those ahead of the answer but the copies that count, then
// the answer, whose image may hold anything.
void AppendReply(std::vector<ConverterByte>& converter, std::span<const std::uint8_t> reply,
                 const fuzz::ModelRead& read, std::size_t frameLength, std::size_t imageLength)
{
    std::size_t from = 0;
    for (const std::size_t copy : read.counted) {
        Append(converter, reply.subspan(from, copy - from), false);
        from = copy + frameLength;
    }
    const auto answer = reply.subspan(read.answerAt);
    const std::size_t image = answer.size() >= imageLength ? imageLength : 0;
    Append(converter, answer.first(image), true);
    Append(converter, answer.subspan(image), false);
}

// Checks one step against the model; `converter` holds the converter's bytes of the module's
// steps before it and takes this step's. Returns where the model has the answer begin.
std::size_t CheckStep(const StepRun& run, std::vector<ConverterByte>& converter)
{
    const fuzz::StepRecord& step = run.Record();
    Require(step.writes <= 1);
    Append(converter, run.InputBytes(step.lookFrom, step.lookTo), false);
    if (step.writes == 0) {
        CheckRefusedBeforeWrite(run, converter);
        return 0;
    }
    CheckLookBeforeWrite(run, converter);

    const fuzz::ReplyScene scene = fuzz::SceneOf(run.port.input, step, run.id, run.copies, run.readMs);
    const fuzz::ModelRead read = CheckReplyRead(run, scene);
    CheckAnswerFollowsTheLinesLastCopy(run, scene);

    const auto reply = run.InputBytes(step.replyFrom, step.replyTo);
    const std::size_t answerFrom = converter.size() + read.answerAt - read.counted.size() * step.frame.size();
    AppendReply(converter, reply, read, step.frame.size(), run.imageLength);
    const auto answer = reply.subspan(read.answerAt);

    bool accepted = false;
    std::optional<std::string> message;
    const auto frame = FirstErrorFrame(converter);
    if (frame && frame->at < answerFrom) {
        message = Message(converter, *frame);  // the converter's error came before its answer
    } else if (answer.empty() || reply.size() == fuzz::kReplyCapacity ||
               (run.wantsLf && answer.back() != kMaintFrameEnd)) {
        // refused without a message
    } else if (answer.size() >= 2 && answer[1] == kMaintErrorLetter) {
        message = Message(answer);  // an error reply
    } else if (frame) {
        message = Message(converter, *frame);
    } else {
        accepted = true;
    }
    Require(run.accepted == accepted);
    RequireMessages(run.tool, message);
    return read.answerAt;
}

// Runs and checks the module's steps, a second apart, until one fails.
void RunModule(Tool& tool, fuzz::ScriptedFirmwarePort& port, Scenario& s)
{
    Context& cx = tool.cx;
    MaintComm& comm = tool.comm;
    const bool version = s.run == Run::Version;
    std::uint8_t id = s.run == Run::Download ? s.module.downloadId : s.module.uploadId;
    if (version) id = kVersionCheckId;
    std::vector<ConverterByte> converter;
    bool headerEchoed = false;
    for (int step = 0; step < kSteps; ++step) {
        if (step > 0) tool.loop.PumpUntil(tool.loop.TickCount() + kStepPauseMs);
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
        // A line echoes every frame or none: an upload's image follows the read request's first
        // copy where the header came back, and is the reply as it came where it did not.
        const bool readsImage = s.run == Run::Upload && step == 1;
        EchoCopies copies = EchoCopies::Every;
        if (readsImage) copies = headerEchoed ? EchoCopies::First : EchoCopies::None;
        const StepRun run{.tool = tool,
                          .port = port,
                          .id = static_cast<int>(port.steps.size()) - 1,
                          .accepted = accepted,
                          .endedAt = tool.loop.Now(),
                          .readMs = step == 0 ? kHeaderReadMs : kLongReadMs,
                          .copies = copies,
                          .wantsLf = s.run != Run::Upload,
                          .imageLength = readsImage ? static_cast<std::size_t>(s.length) : 0};
        const std::size_t answerAt = CheckStep(run, converter);
        if (step == 0) headerEchoed = answerAt > 0;
        if (!accepted) return;
    }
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
    RunModule(tool, port, s);
    // The messages shown are freed within the run: after a run that frees less than it
    // allocated, libFuzzer runs its slow leak check.
    tool.cx.script.Reset();
    tool.cx.firmwarePort = nullptr;
    return 0;
}
