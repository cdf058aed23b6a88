// The converter's error fails the step wherever it begins in what the converter sent: in a
// step's reply, or in what came before the step's frame, behind line noise or a stray start
// byte, on a plain line and on one that echoes, however the converter acknowledges; what has
// only begun when the frame goes out is the head of its reply. Every step of a download, a
// verification and the version check.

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

// Bytes from the converter around step `step` (0 header, 1 data or read request, 2 end), as the
// faults of the replies up to that step, in order.
struct Case {
    const char* what;
    std::vector<FirmwareFault> (*faults)(int step);
    int firstStep;   // 1: the case needs a step before its own
    bool refused;    // the step fails with the converter's message; else every step succeeds
    bool frameSent;  // whether the refused step's frame went out
    bool uploadOnly = false;
};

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
     [](int step) { return Before(step, {Ahead("\xFF", kError)}); }, 0, true, true},
    {"an error after the previous reply",
     [](int step) { return Before(step, {Later({{1500, AsBytes(kError)}}), {}}); }, 1, true, false},
    {"a byte of noise, then an error, after the previous reply",
     [](int step) { return Before(step, {Later({{1500, AsBytes("\xFF" + kError)}}), {}}); }, 1, true, false},
    {"a stray start byte, then an error, after the previous reply",
     [](int step) { return Before(step, {Later({{1500, {0x02}}, {300, AsBytes(kError)}}), {}}); }, 1, true, false},
    {"the previous reply ends in a stray start byte, an error follows",
     [](int step) { return Before(step, {Later({{0, {0x02}}, {1200, AsBytes(kError)}}), {}}); }, 1, true, false, true},
    {"the start byte before the frame, the rest in its reply", SplitAcrossTheFrame<1>, 1, true, true},
    {"start byte and letter before the frame, the rest in its reply", SplitAcrossTheFrame<2>, 1, true, true},
    {"part of the text before the frame, the rest in its reply", SplitAcrossTheFrame<5>, 1, true, true},
    {"noise and the start byte before the frame, the rest in its reply",
     [](int step) {
         return Before(step, {Later({{1500, {0xFF, 0x02}}}), FirmwareFault::Instead(AsBytes(kError.substr(1)))});
     },
     1, true, true},
    {"the start byte before the frame, the rest ahead of its answer",
     [](int step) { return Before(step, {Later({{1500, {0x02}}}), Ahead(kError.substr(1))}); }, 1, true, true},
    // None of these is an error.
    {"a byte of noise ahead of the answer", [](int step) { return Before(step, {Ahead("\xFF")}); }, 0, false, true},
    {"a byte of noise after the previous reply",
     [](int step) { return Before(step, {Later({{1500, {0xFF}}}), {}}); }, 1, false, true},
    {"a stray start byte that nothing completes",
     [](int step) { return Before(step, {Later({{1500, {0x02}}}), {}}); }, 1, false, true},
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

    // The steps of one module as the tool runs them, with its pauses; how many succeeded.
    int StepsDone(const ModuleRun& run)
    {
        comm.gMaintMode = run.mode;
        comm.gMaintDataLength = run.length;
        const FirmwareModule& module = run.id == kVersionCheckId ? FirmwareModule{} : kSystem;
        if (!comm.SendHeader(run.id, module.area, module.address)) return 0;
        fw.loop.Advance(1000);
        ModuleImage image;
        image.data.assign(static_cast<std::size_t>(run.length), 0x5A);
        image.fileLength = image.data.size();
        const bool data = run.mode == MaintMode::Download ? comm.SendDataFrame(image) : comm.SendReadRequest();
        if (!data) return 1;
        fw.loop.Advance(1000);
        return comm.SendEnd(run.id) ? 3 : 2;
    }

    sim::FirmwareSim fw;
    MaintComm comm{fw.ctx};
};

TEST_P(ConverterErrors, FailTheStepWhereverTheyBegin)
{
    for (const ModuleRun& run : kRuns) {
        for (const Case& c : kCases) {
            if (c.uploadOnly && (run.mode != MaintMode::Upload || run.id == kVersionCheckId)) continue;
            for (int step = c.firstStep; step <= 2; ++step) {
                SCOPED_TRACE(std::string(run.name) + ", step " + std::to_string(step) + ": " + c.what);
                const bool refused = c.refused;
                fw.ctx.script.Reset();
                if (refused) fw.ctx.script.AnswerMessage(ui::MsgResult::Ok);
                fw.device.ClearFrames();
                for (const FirmwareFault& fault : c.faults(step)) fw.device.FailNext(fault);
                EXPECT_EQ(StepsDone(run), refused ? step : 3);
                EXPECT_EQ(fw.ctx.script.Messages(), refused ? std::vector<std::string>{kMessage} : std::vector<std::string>{});
                const std::size_t frames = refused ? static_cast<std::size_t>(step) + (c.frameSent ? 1 : 0) : 3;
                EXPECT_EQ(fw.device.Frames().size(), frames);
                EXPECT_FALSE(refused && fw.port.IsOpen());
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
