// The converter's error fails the step wherever it begins in what the converter sent: in a
// step's reply, in what came before the step's frame, or ahead of the frame's echo, behind line
// noise or a stray start byte, on a plain line and on one that echoes, however the converter
// acknowledges. What has only begun when the frame goes out is decided by the bytes of its reply.
// And what the converter did not send is never its answer, however long the noise ahead of the
// echo and however often the line hands the frame back: a step that succeeds has exactly the
// converter's reply as its answer, byte for byte, and one that nothing answers fails. Every step of a download, a verification and the version check.

#include <gtest/gtest.h>

#include <tuple>

#include "firmware/maint_comm.h"
#include "firmware_sim.h"

namespace qv {
namespace {

using sim::FirmwareFault;
using sim::LaterBytes;
using Bytes = std::vector<std::uint8_t>;

const FirmwareModule& kSystem = kFirmwareModules[0];
const std::string kError = "\x02" "ENOT READY\x0C\r\n";
const std::string kMessage = "KTV_ERROR : NOT READY";

Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

struct ModuleRun {
    const char* name;
    MaintMode mode;
    std::uint8_t id;
    std::int32_t length;
};

const ModuleRun kRuns[] = {
    {"download", MaintMode::Download, kSystem.downloadId, 64},
    {"verification", MaintMode::Upload, kSystem.uploadId, 64},
    {"version check", MaintMode::Upload, kVersionCheckId, 20},
};

enum class Outcome {
    Succeeds,  // every step succeeds
    Refused,   // the step fails with the converter's message
    Fails,     // the step fails without a message
};

// Bytes from the converter around step `step` (0 header, 1 data or read request, 2 end), as the
// faults of the replies up to that step, in order.
struct Case {
    const char* what;
    std::vector<FirmwareFault> (*faults)(int step);
    int firstStep = 0;  // 1: the case needs a step before its own
    Outcome outcome;
    bool frameSent;     // whether the failed step's frame went out
    bool uploadOnly = false;
    Bytes noiseAtEachFrame = {};  // on the line ahead of each frame's echo, or of its reply
    // Only where the line echoes: on one that does not, noise ahead of the reply is the reply's,
    // an upload's image and all.
    bool echoingOnly = false;
    Bytes noiseAtItsFrame = {};  // ahead of the echo of step `step`'s frame alone
    // Not where the step reads a module's image, which may hold the frame anywhere after its echo.
    bool notAtAnImage = false;
};

// Noise as long as an adapter's receive buffer may hand over at once ahead of an echo.
Bytes LongNoise(std::size_t length) { return Bytes(length, 0xFF); }

// The same, with the converter's error inside it.
Bytes LongNoiseHoldingTheError(std::size_t length)
{
    Bytes noise(5, 0xFF);
    noise.insert(noise.end(), kError.begin(), kError.end());
    noise.resize(length, 0xFF);
    return noise;
}

// Plain answers up to `step`, whose last replies are `last`.
std::vector<FirmwareFault> Before(int step, std::vector<FirmwareFault> last)
{
    std::vector<FirmwareFault> faults(static_cast<std::size_t>(std::max(step - static_cast<int>(last.size()) + 1, 0)));
    faults.insert(faults.end(), last.begin(), last.end());
    return faults;
}

FirmwareFault Later(std::vector<LaterBytes> later)
{
    FirmwareFault f;
    f.later = std::move(later);
    return f;
}

FirmwareFault Ahead(const std::string& bytes, std::optional<std::string> instead = std::nullopt)
{
    FirmwareFault f;
    if (instead) f.reply = AsBytes(*instead);
    f.ahead = AsBytes(bytes);
    return f;
}

// The error split after `at` bytes: the first part 1.5 s after the previous step's reply,
// the rest as this step's reply.
template <std::size_t at>
std::vector<FirmwareFault> SplitAcrossTheFrame(int step)
{
    return Before(step, {Later({{1500, AsBytes(kError.substr(0, at))}}), FirmwareFault::Instead(AsBytes(kError.substr(at)))});
}

const Case kCases[] = {
    {"a byte of noise ahead of the error reply",
     [](int step) { return Before(step, {Ahead("\xFF", kError)}); }, 0, Outcome::Refused, true},
    {"an error after the previous reply",
     [](int step) { return Before(step, {Later({{1500, AsBytes(kError)}}), {}}); }, 1, Outcome::Refused, false},
    {"a byte of noise, then an error, after the previous reply",
     [](int step) { return Before(step, {Later({{1500, AsBytes("\xFF" + kError)}}), {}}); }, 1, Outcome::Refused, false},
    {"a stray start byte, then an error, after the previous reply",
     [](int step) { return Before(step, {Later({{1500, {0x02}}, {300, AsBytes(kError)}}), {}}); }, 1, Outcome::Refused, false},
    {"the previous reply ends in a stray start byte, an error follows",
     [](int step) { return Before(step, {Later({{0, {0x02}}, {1200, AsBytes(kError)}}), {}}); }, 1, Outcome::Refused, false, true},
    {"the start byte before the frame, the rest in its reply", SplitAcrossTheFrame<1>, 1, Outcome::Refused, true},
    {"start byte and letter before the frame, the rest in its reply", SplitAcrossTheFrame<2>, 1, Outcome::Refused, true},
    {"part of the text before the frame, the rest in its reply", SplitAcrossTheFrame<5>, 1, Outcome::Refused, true},
    {"noise and the start byte before the frame, the rest in its reply",
     [](int step) {
         return Before(step, {Later({{1500, {0xFF, 0x02}}}), FirmwareFault::Instead(AsBytes(kError.substr(1)))});
     },
     1, Outcome::Refused, true},
    {"the start byte before the frame, the rest ahead of its answer",
     [](int step) { return Before(step, {Later({{1500, {0x02}}}), Ahead(kError.substr(1))}); }, 1, Outcome::Refused, true},
    {"a byte of noise ahead of the echo, then an error reply",
     [](int step) { return Before(step, {FirmwareFault::Instead(AsBytes(kError))}); }, 0, Outcome::Refused, true, false,
     {0xFF}},
    {"the start byte ahead of the echo, the rest after it",
     [](int step) { return Before(step, {FirmwareFault::Instead(AsBytes(kError.substr(1)))}); }, 0, Outcome::Refused,
     true, false, {0x02}},
    {"the error's start and text before the frame, then no answer",
     [](int step) {
         return Before(step, {Later({{1500, AsBytes(kError.substr(0, kError.size() - 2))}}), FirmwareFault::Silence()});
     },
     1, Outcome::Refused, true},
    // Nothing after the frame: what came before it is no answer.
    {"a stray start byte before the frame, then no answer",
     [](int step) { return Before(step, {Later({{1500, {0x02}}}), FirmwareFault::Silence()}); }, 1, Outcome::Fails, true},
    // None of these is an error, and none is part of the answer but where it cannot be told
    // from it: noise on a line that does not echo.
    {"a byte of noise ahead of the answer", [](int step) { return Before(step, {Ahead("\xFF")}); }, 0, Outcome::Succeeds, true},
    {"a byte of noise after the previous reply",
     [](int step) { return Before(step, {Later({{1500, {0xFF}}}), {}}); }, 1, Outcome::Succeeds, true},
    {"a stray start byte that nothing completes",
     [](int step) { return Before(step, {Later({{1500, {0x02}}}), {}}); }, 1, Outcome::Succeeds, true},
    {"the previous reply ends in a stray start byte that nothing completes",
     [](int step) { return Before(step, {Later({{0, {0x02}}}), {}}); }, 1, Outcome::Succeeds, true, true},
    {"a byte of noise ahead of each echo", [](int) { return std::vector<FirmwareFault>{}; }, 0, Outcome::Succeeds, true,
     false, {0xFF}},
    {"a stray start byte ahead of each echo", [](int) { return std::vector<FirmwareFault>{}; }, 0, Outcome::Succeeds,
     true, false, {0x02}},
    // However long the noise ahead of the echo, neither it nor the frame is ever the answer.
    {"20 bytes of noise ahead of each echo", [](int) { return std::vector<FirmwareFault>{}; }, 0, Outcome::Succeeds,
     true, false, LongNoise(20)},
    {"100 bytes of noise ahead of each echo", [](int) { return std::vector<FirmwareFault>{}; }, 0, Outcome::Succeeds,
     true, false, LongNoise(100)},
    {"20 bytes of noise ahead of each echo, then no answer",
     [](int step) { return Before(step, {FirmwareFault::Silence()}); }, 0, Outcome::Fails, true, false, LongNoise(20),
     true},
    {"100 bytes of noise ahead of each echo, then no answer",
     [](int step) { return Before(step, {FirmwareFault::Silence()}); }, 0, Outcome::Fails, true, false, LongNoise(100),
     true},
    {"an error in 20 bytes of noise ahead of the echo", [](int) { return std::vector<FirmwareFault>{}; }, 0,
     Outcome::Refused, true, false, {}, true, LongNoiseHoldingTheError(20)},
    {"an error in 100 bytes of noise ahead of the echo", [](int) { return std::vector<FirmwareFault>{}; }, 0,
     Outcome::Refused, true, false, {}, true, LongNoiseHoldingTheError(100)},
    // However often the line hands the frame back, the copies are never the answer, and the
    // noise between them is searched like the noise ahead of the echo.
    {.what = "the frame handed back twice",
     .faults = [](int step) { return Before(step, {FirmwareFault{}.HandedBack(1)}); },
     .outcome = Outcome::Succeeds, .frameSent = true, .echoingOnly = true, .notAtAnImage = true},
    {.what = "the frame handed back twice, noise between",
     .faults = [](int step) { return Before(step, {FirmwareFault{}.HandedBack(1, {0xFF, 0xFF, 0x00})}); },
     .outcome = Outcome::Succeeds, .frameSent = true, .echoingOnly = true, .notAtAnImage = true},
    {.what = "the frame handed back three times behind noise, noise between",
     .faults = [](int step) { return Before(step, {FirmwareFault{}.HandedBack(2, {0x02, 0xFF})}); },
     .outcome = Outcome::Succeeds, .frameSent = true, .noiseAtEachFrame = LongNoise(20), .echoingOnly = true,
     .notAtAnImage = true},
    {.what = "the frame handed back twice, then no answer",
     .faults = [](int step) { return Before(step, {FirmwareFault::Silence().HandedBack(1)}); },
     .outcome = Outcome::Fails, .frameSent = true, .echoingOnly = true, .notAtAnImage = true},
    {.what = "the frame handed back twice, noise between, then no answer",
     .faults = [](int step) { return Before(step, {FirmwareFault::Silence().HandedBack(1, {0xFF, 0xFF, 0x00})}); },
     .outcome = Outcome::Fails, .frameSent = true, .echoingOnly = true, .notAtAnImage = true},
    {.what = "an error between the copies of the frame",
     .faults = [](int step) { return Before(step, {FirmwareFault{}.HandedBack(1, AsBytes(kError))}); },
     .outcome = Outcome::Refused, .frameSent = true, .echoingOnly = true, .notAtAnImage = true},
};

// How the converter acknowledges, and whether its line echoes.
using LineKind = std::tuple<sim::FirmwareAckForm, bool>;

class ConverterErrors : public ::testing::TestWithParam<LineKind> {
protected:
    ConverterErrors()
    {
        fw.ctx.firmware.gMaintPort = "COM1";
        fw.device.SetAckForm(std::get<0>(GetParam()));
        fw.device.SetLineEcho(std::get<1>(GetParam()));
    }

    // The steps of one module as the tool runs them, with its pauses; how many succeeded. Each
    // that succeeds has the converter's reply as its answer.
    int StepsDone(const ModuleRun& run, const Case& c, int step)
    {
        // Each step's frame has the case's noise ahead of it, or its own at step `step`.
        const auto noiseAt = [&c, step](int at) {
            return at == step && !c.noiseAtItsFrame.empty() ? c.noiseAtItsFrame : c.noiseAtEachFrame;
        };
        const auto before = [this, &noiseAt](int at) { fw.device.SetNoiseAtEachFrame(noiseAt(at)); };
        const auto answered = [this, &noiseAt](int at, bool ok) {
            if (ok) ExpectTheRepliesAnswer(noiseAt(at));
            return ok;
        };
        comm.gMaintMode = run.mode;
        comm.gMaintDataLength = run.length;
        const FirmwareModule& module = run.id == kVersionCheckId ? FirmwareModule{} : kSystem;
        before(0);
        if (!answered(0, comm.SendHeader(run.id, module.area, module.address))) return 0;
        fw.loop.Advance(1000);
        ModuleImage image;
        image.data.assign(static_cast<std::size_t>(run.length), 0x5A);
        image.fileLength = image.data.size();
        before(1);
        const bool data = run.mode == MaintMode::Download ? comm.SendDataFrame(image) : comm.SendReadRequest();
        if (!answered(1, data)) return 1;
        fw.loop.Advance(1000);
        before(2);
        return answered(2, comm.SendEnd(run.id)) ? 3 : 2;
    }

    // Byte for byte, the module's image and the version text included. Noise ahead of the reply
    // on a line that does not echo cannot be told from it.
    void ExpectTheRepliesAnswer(const Bytes& noise)
    {
        Bytes expected = std::get<1>(GetParam()) ? Bytes{} : noise;
        expected.insert(expected.end(), fw.device.LastReply().begin(), fw.device.LastReply().end());
        EXPECT_EQ(sim::HexBytes(comm.Answer()), sim::HexBytes(expected));
    }

    sim::FirmwareSim fw;
    MaintComm comm{fw.ctx};
};

TEST_P(ConverterErrors, FailTheStepWhereverTheyBegin)
{
    for (const ModuleRun& run : kRuns) {
        for (const Case& c : kCases) {
            if (c.uploadOnly && (run.mode != MaintMode::Upload || run.id == kVersionCheckId)) continue;
            if (c.echoingOnly && !std::get<1>(GetParam())) continue;
            for (int step = c.firstStep; step <= 2; ++step) {
                const bool readsAnImage = run.mode == MaintMode::Upload && run.id != kVersionCheckId && step == 1;
                if (c.notAtAnImage && readsAnImage) continue;
                SCOPED_TRACE(std::string(run.name) + ", step " + std::to_string(step) + ": " + c.what);
                const bool refused = c.outcome == Outcome::Refused;
                const bool fails = c.outcome != Outcome::Succeeds;
                fw.ctx.script.Reset();
                if (refused) fw.ctx.script.AnswerMessage(ui::MsgResult::Ok);
                fw.device.ClearFrames();
                for (const FirmwareFault& fault : c.faults(step)) fw.device.FailNext(fault);
                EXPECT_EQ(StepsDone(run, c, step), fails ? step : 3);
                EXPECT_EQ(fw.ctx.script.Messages(), refused ? std::vector<std::string>{kMessage} : std::vector<std::string>{});
                const std::size_t frames = fails ? static_cast<std::size_t>(step) + (c.frameSent ? 1 : 0) : 3;
                EXPECT_EQ(fw.device.Frames().size(), frames);
                EXPECT_FALSE(fails && fw.port.IsOpen());
                comm.Close();
                fw.device.ClearFaults();
                fw.loop.Advance(3000);  // the line falls quiet
            }
        }
    }
}

std::string LineName(const ::testing::TestParamInfo<LineKind>& line)
{
    const char* forms[] = {"LetterOk", "AckByte", "PlainOk"};
    return std::string(forms[static_cast<int>(std::get<0>(line.param))]) + (std::get<1>(line.param) ? "Echoing" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(Line, ConverterErrors,
                         ::testing::Combine(::testing::Values(sim::FirmwareAckForm::LetterOk, sim::FirmwareAckForm::AckByte,
                                                              sim::FirmwareAckForm::PlainOk),
                                            ::testing::Bool()),
                         LineName);

}  // namespace
}  // namespace qv
