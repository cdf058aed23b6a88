// The longest transfers of the firmware tool: the largest module (0x70000 bytes) downloaded
// and verified by upload through the firmware tool's window, its port on a pseudo-terminal and
// the program's event loop, against convsim speaking the firmware protocol at 38400 baud and
// delivering its bytes as a line does, one byte time apart; each on a plain line and on one
// that echoes what the tool sends, and the upload once more with a stray start byte between the
// header and the read request. One run takes over two minutes.
//
// Reported:
//   ratio    the measured time of the run over its floor: the frames' and the replies' time
//            on the wire, the converter's reply delays, the second of silence that ends each
//            reply (but the one that fills a read), the two pauses of a second between the
//            steps and the six seconds the result is shown. Target: at most 1.05.
//   cpu_pct  the process's processor time over the wall time of the run. Target: at most 1 %.
//   sleeps   how often the process blocked in the run (its voluntary context switches): the
//            wake-ups that most of its processor time goes to.
// The program exits with 1 when a target is missed or a transfer fails.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "firmware/firmware_modules.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_comm.h"
#include "platform/firmware_port.h"
#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "qt_serial_port.h"
#include "support/temp_dir.h"
#include "targets.h"

namespace {

using namespace qv;

constexpr int kReplyDelayMs = 5;
constexpr std::size_t kAckBytes = 6;  // convsim's acknowledgement
constexpr double kSilenceMs = 1000;   // ends each reply
constexpr double kPausesMs = 2 * 1000 + 6000;
constexpr double kMaxRatio = 1.05;
constexpr double kMaxCpuPct = 1;

struct Transfer {
    bool upload;
    bool echo;  // the line echoes: each frame comes back as it goes out, ahead of the answer
    bool strayStart = false;  // a lone start byte comes 1.5 s after the header's reply
};

// An echo comes back while its frame goes out, so it adds nothing to the floor. The image of
// the largest module fills the read request's read, which ends with it: no second of silence,
// and its CR LF come after. A stray start byte between the header and the read request is waited
// on for a second before the request goes out, for the byte that decides it.
double FloorMs(std::size_t moduleBytes, Transfer transfer)
{
    const bool upload = transfer.upload;
    const double byteMs = platform::kFirmwareLine.ByteTimeUs() / 1000.0;
    const std::size_t headerAndEnd = 22 + kAckBytes + 9 + kAckBytes;
    const bool fillsTheRead = upload && moduleBytes >= kMaxMaintReply;
    // A download sends the module and is acknowledged; an upload asks for it and gets it with CR LF.
    const std::size_t middle = upload ? 8 + moduleBytes + (fillsTheRead ? 0 : 2) : moduleBytes + 8 + kAckBytes;
    const double silences = fillsTheRead ? 2 : 3;
    const double strayMs = transfer.strayStart ? byteMs + kSilenceMs : 0;
    return double(headerAndEnd + middle) * byteMs + 3 * kReplyDelayMs + silences * kSilenceMs + kPausesMs + strayMs;
}

rusage Usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_LargestModule(benchmark::State& state, Transfer transfer)
{
    const std::string delay = std::to_string(kReplyDelayMs);
    std::vector<std::string> options{"--firmware", "--baud", "38400", "--parity", "N", "--delay", delay};
    if (transfer.echo) options.push_back("--echo");
    if (transfer.strayStart) options.push_back("--stray-start");
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, options);
    test::TempDir dir;
    std::string module(kMaxModuleFileBytes, '\0');
    for (std::size_t i = 0; i < module.size(); ++i) module[i] = static_cast<char>(i * 7);
    module.replace(0, kIdCodeLength, kFirmwareModules[0].idCode);
    test::WriteFile(dir.File("KTV_CNTL.bin"), module);

    platform::QtEventLoop loop;
    platform::QtSerialPort port(loop, [](int) { return std::string(); });
    platform::QtFirmwarePort firmwarePort(loop, [&convsim](const std::string&) { return convsim.DevicePath(); });
    Context ctx(loop, port);
    ctx.firmwarePort = &firmwarePort;
    auto& tool = ctx.forms.Get<frmMaint_MAIN>();
    tool.Show();
    // An upload verifies what a download put there: the download goes first, unmeasured.
    const auto download = [&tool, &dir, &ctx] {
        tool.SSTab1.UserSelectTab(0);
        tool.txtDown.SetText(dir.Path().string());
        tool.chkModule[0].SetValue(1);
        ctx.script.AnswerMessage(ui::MsgResult::Ok);  // "Processing has been completed."
        tool.cmdEXE.UserClick();
        return tool.txtDL_Result[0].Text();
    };
    if (transfer.upload) {
        if (const std::string result = download(); result != "SUCCESS") {
            state.SkipWithError(("the download before the upload ended with " + result).c_str());
            return;
        }
        tool.SSTab1.UserSelectTab(1);
        tool.txtUp.SetText(dir.Path().string());
        tool.chkModule_up[0].SetValue(1);
    }

    double wall = 0;
    double cpu = 0;
    double sleeps = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const rusage usageStart = Usage();
        std::string result;
        if (transfer.upload) {
            ctx.script.AnswerMessage(ui::MsgResult::Ok);
            tool.cmdEXE.UserClick();
            result = tool.txtResult[0].Text();
        } else {
            result = download();
        }
        const rusage usageEnd = Usage();
        cpu += CpuSeconds(usageEnd) - CpuSeconds(usageStart);
        sleeps += double(usageEnd.ru_nvcsw - usageStart.ru_nvcsw);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (result != "SUCCESS") {
            state.SkipWithError(("the transfer ended with " + result).c_str());
            return;
        }
    }
    const double floorMs = FloorMs(kMaxModuleFileBytes, transfer);
    state.counters["floor_ms"] = floorMs;
    state.counters["sleeps"] = sleeps / double(state.iterations());
    bench::Record(state, "ratio", wall * 1000.0 / double(state.iterations()) / floorMs, bench::AtMost(kMaxRatio));
    bench::Record(state, "cpu_pct", 100.0 * cpu / wall, bench::AtMost(kMaxCpuPct));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, Transfer> transfers[] = {
        {"Download_0x70000_bytes_38400_baud", {false, false}},
        {"Upload_0x70000_bytes_38400_baud", {true, false}},
        {"Download_0x70000_bytes_38400_baud_echoing_line", {false, true}},
        {"Upload_0x70000_bytes_38400_baud_echoing_line", {true, true}},
        {"Upload_0x70000_bytes_38400_baud_stray_start_byte", {true, false, true}},
    };
    for (const auto& [name, transfer] : transfers)
        benchmark::RegisterBenchmark(name, BM_LargestModule, transfer)
            ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks();
}
