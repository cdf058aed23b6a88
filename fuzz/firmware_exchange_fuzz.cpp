// The firmware exchange against a converter that may send anything at any time: one module's
// steps (header, data frame or read request, end), a second apart as the tool runs them, for a
// download, an upload or the version check, on a line that may echo. The converter's bytes come
// from the input in chunks timed from each step's write, so they split anywhere and may arrive
// after the reply's second of silence, to meet the next step's look before its frame goes out.
//
// Whatever comes: an accepted step has an answer, and it is exactly the converter's bytes after
// the echo; a download's and the version check's end in LF, and none is an error reply; an error
// frame anywhere in what the tool read, outside an upload's image, fails the module; reads and
// looks keep to their bounds in bytes and in time; a refused step shows the converter's message
// once, and a step that sends nothing was refused.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "context.h"
#include "firmware/maint_comm.h"
#include "platform/virtual_event_loop.h"
#include "support/checks.h"
#include "support/scripted_firmware_port.h"
#include "support/scripted_port.h"

namespace {

using namespace qv;
using fuzz::HandedByte;
using fuzz::Require;
using fuzz::Source;

enum class Run { Download, Upload, Version };

constexpr int kSteps = 3;  // header, data frame or read request, end
constexpr std::uint32_t kStepPauseMs = 1000;
// The port's read time: short for the header exchange, long for the others.
constexpr std::uint32_t kHeaderReadMs = 10000;
constexpr std::uint32_t kLongReadMs = 300000;
// What a step may take beyond its look's and its read's bounds and the frame's write time.
constexpr std::uint64_t kSlackMs = 5;

// Bytes that steer the exchange most of the time, any byte now and then: random bytes alone
// seldom reach an LF without a start byte and "E" on the way.
constexpr std::array<std::uint8_t, 8> kLineBytes = {kMaintStart, kMaintErrorLetter, kMaintFrameEnd, 0x0D,
                                                    0x0C,        'O',               'K',            0x06};

std::uint8_t LineByte(FuzzedDataProvider& in)
{
    const auto pick = in.ConsumeIntegral<std::uint8_t>();
    if (pick < 0xC0) return kLineBytes[pick % kLineBytes.size()];
    return in.ConsumeIntegral<std::uint8_t>();
}

// Up to `most` bytes, fewer where the input runs out.
std::vector<std::uint8_t> LineBytes(FuzzedDataProvider& in, std::size_t most)
{
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, most);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count && in.remaining_bytes() > 0) bytes.push_back(LineByte(in));
    return bytes;
}

fuzz::StepScript TakeScript(FuzzedDataProvider& in, bool echoes)
{
    fuzz::StepScript script;
    if (echoes) script.noise = LineBytes(in, kMaxEchoNoise);
    const int chunks = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < chunks; ++i) {
        fuzz::Chunk chunk;
        chunk.delayMs = in.ConsumeIntegralInRange<std::uint32_t>(0, 3000);
        chunk.bytes = LineBytes(in, 96);
        // The converter's lines end so; a chunk ending in LF by chance would be rare.
        if (in.ConsumeBool()) chunk.bytes.insert(chunk.bytes.end(), {0x0D, kMaintFrameEnd});
        script.chunks.push_back(std::move(chunk));
    }
    return script;
}

// One module's run and what the line does at each of its steps.
struct Scenario {
    Run run = Run::Download;
    FirmwareModule module{};
    bool echoes = false;
    std::int32_t length = 0;  // of the module's data
    std::array<fuzz::StepScript, kSteps> scripts;
    ModuleImage image;  // a download's
};

Scenario TakeScenario(FuzzedDataProvider& in)
{
    Scenario s;
    s.run = in.PickValueInArray({Run::Download, Run::Upload, Run::Version});
    s.module = in.PickValueInArray(kFirmwareModules);
    s.echoes = in.ConsumeBool();
    s.length = s.run == Run::Version ? kVersionDataLength : 2 * in.ConsumeIntegralInRange(1, 32);
    for (auto& script : s.scripts) script = TakeScript(in, s.echoes);
    if (s.run == Run::Download) {
        s.image.data.resize(static_cast<std::size_t>(s.length));
        for (std::uint8_t& b : s.image.data) b = LineByte(in);
        s.image.fileLength = s.image.data.size();
    }
    return s;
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

// On a line that does not echo, a converter that sends the frame back, within the noise an echo
// may have ahead of it, cannot be told from a looped-back line: to the tool that copy is the
// echo and what comes before it noise.
void TakeCopyAsEcho(std::vector<HandedByte>& read, std::span<const std::uint8_t> frame)
{
    const auto written = std::find_if(read.begin(), read.end(), [](const HandedByte& b) { return b.afterWrite; });
    const auto after = static_cast<std::size_t>(read.end() - written);
    const auto same = [](std::uint8_t f, const HandedByte& b) { return f == b.byte; };
    for (std::size_t at = 0; at <= kMaxEchoNoise && at + frame.size() <= after; ++at) {
        const auto copy = written + static_cast<std::ptrdiff_t>(at);
        if (!std::equal(frame.begin(), frame.end(), copy, same)) continue;
        std::for_each(written, copy, [](HandedByte& b) { b.source = Source::Noise; });
        std::for_each(copy, copy + static_cast<std::ptrdiff_t>(frame.size()),
                      [](HandedByte& b) { b.source = Source::Echo; });
        return;
    }
}

// What holds after any one step. `read`: the bytes the step read; `frame`: the frame it wrote,
// empty when its look refused it first.
void CheckStep(const Tool& tool, std::span<const HandedByte> read, std::span<const std::uint8_t> frame,
               bool accepted, bool wantsLf, std::uint64_t elapsedMs, std::uint32_t readMs)
{
    std::vector<std::uint8_t> afterWrite, converter;
    for (const HandedByte& b : read) {
        if (!b.afterWrite) continue;
        afterWrite.push_back(b.byte);
        if (b.source == Source::Converter) converter.push_back(b.byte);
    }
    const auto reply = tool.comm.Reply();
    const auto answer = tool.comm.Answer();
    // The reply is everything read after the write, the answer the converter's part of it.
    Require(std::ranges::equal(reply, afterWrite));
    Require(std::ranges::equal(answer, converter));
    Require(reply.size() <= kMaxEchoNoise + frame.size() + kMaxMaintReply);
    // The look before the frame and the read after it each last the port's read time at most.
    Require(elapsedMs <= 2 * std::uint64_t{readMs} + frame.size() + kSlackMs);
    if (accepted) {
        Require(!answer.empty());
        Require(answer.size() < 2 || answer[1] != kMaintErrorLetter);
        if (wantsLf) Require(answer.back() == kMaintFrameEnd);
    }
    const auto messages = tool.cx.script.Messages();
    Require(messages.size() <= 1);
    if (!messages.empty()) Require(!accepted && messages.front().starts_with("KTV_ERROR : "));
    // The port never fails, so only the converter's error keeps a frame from going out.
    if (frame.empty()) Require(messages.size() == 1);
}

// A byte the tool read that is no echo.
struct SeenByte {
    std::uint8_t byte;
    bool image;  // of an upload's accepted answer
};

// Runs step `step` of the module; true when it was accepted. What the tool read, echoes aside,
// goes on to `seen`.
bool RunStep(Tool& tool, fuzz::ScriptedFirmwarePort& port, Scenario& s, int step, std::vector<SeenByte>& seen)
{
    platform::VirtualEventLoop& loop = tool.loop;
    Context& cx = tool.cx;
    MaintComm& comm = tool.comm;
    const bool version = s.run == Run::Version;
    std::uint8_t id = s.run == Run::Download ? s.module.downloadId : s.module.uploadId;
    if (version) id = kVersionCheckId;
    // Every message is answered; more than one is a finding, not an exception.
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    const std::size_t readFrom = port.handed.size(), framesFrom = port.frames.size();
    port.StartStep(std::move(s.scripts[static_cast<std::size_t>(step)]));
    const std::uint64_t start = loop.Now();
    bool accepted = false;
    switch (step) {
    case 0: accepted = comm.SendHeader(id, version ? 0 : s.module.area, version ? 0 : s.module.address); break;
    case 1: accepted = s.run == Run::Download ? comm.SendDataFrame(s.image) : comm.SendReadRequest(); break;
    default: accepted = comm.SendEnd(id); break;
    }
    const std::uint64_t elapsed = loop.Now() - start;

    std::vector<HandedByte> read(port.handed.begin() + static_cast<std::ptrdiff_t>(readFrom), port.handed.end());
    Require(port.frames.size() <= framesFrom + 1);
    std::span<const std::uint8_t> frame;
    if (port.frames.size() > framesFrom) frame = port.frames.back();
    if (!s.echoes && !frame.empty()) TakeCopyAsEcho(read, frame);
    CheckStep(tool, read, frame, accepted, s.run != Run::Upload, elapsed, step == 0 ? kHeaderReadMs : kLongReadMs);

    // An upload's image: the first bytes of the read request's answer, when it holds them all.
    const auto length = static_cast<std::size_t>(s.length);
    const bool image = s.run == Run::Upload && step == 1 && accepted && comm.Answer().size() >= length;
    std::size_t imageLeft = image ? length : 0;
    for (const HandedByte& b : read) {
        if (b.source == Source::Echo) continue;
        const bool inImage = imageLeft > 0 && b.afterWrite && b.source == Source::Converter;
        if (inImage) --imageLeft;
        seen.push_back({b.byte, inImage});
    }
    return accepted;
}

// Once every step was accepted: in what the tool read, echoes aside, no start byte outside an
// upload's image is followed by "E".
void CheckNoErrorFrameSeen(std::span<const SeenByte> seen)
{
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        Require(!(seen[i].byte == kMaintStart && !seen[i].image && seen[i + 1].byte == kMaintErrorLetter));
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

    std::vector<SeenByte> seen;
    bool allAccepted = true;
    for (int step = 0; step < kSteps && allAccepted; ++step) {
        if (step > 0) tool.loop.PumpUntil(tool.loop.TickCount() + kStepPauseMs);
        allAccepted = RunStep(tool, port, s, step, seen);
    }
    if (allAccepted) CheckNoErrorFrameSeen(seen);
    // The messages shown are freed within the run: after a run that frees less than it
    // allocated, libFuzzer runs its slow leak check.
    tool.cx.script.Reset();
    tool.cx.firmwarePort = nullptr;
    return 0;
}
