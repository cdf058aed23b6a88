// A firmware download of the largest module (0x70000 bytes) through the firmware tool's
// window, its port on a pseudo-terminal and the program's event loop, against convsim speaking
// the firmware protocol at 38400 baud. One run takes over two minutes.
//
// Reported:
//   ratio    the measured time of the run over its floor: the frames' and the replies' time
//            on the wire, the converter's reply delays, the second of silence that ends each
//            of the three replies, the two pauses of a second between the steps and the six
//            seconds the result is shown. Target: at most 1.05.
//   cpu_pct  the process's processor time over the wall time of the run. Target: at most 5 %.
// The program exits with 1 when a target is missed or the download fails.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sys/resource.h>

#include <chrono>
#include <string>

#include "context.h"
#include "convsim_process.h"
#include "firmware/firmware_modules.h"
#include "firmware/firmware_window.h"
#include "platform/serial_settings.h"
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
constexpr double kMaxCpuPct = 5;

double FloorMs(std::size_t moduleBytes)
{
    const double byteMs = platform::ParseSerialSettings("38400,N,8,1")->ByteTimeUs() / 1000.0;
    const std::size_t frames = 22 + (moduleBytes + 8) + 9;
    const std::size_t replies = 3 * kAckBytes;
    return double(frames + replies) * byteMs + 3 * (kReplyDelayMs + kSilenceMs) + kPausesMs;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_DownloadLargestModule(benchmark::State& state)
{
    const std::string delay = std::to_string(kReplyDelayMs);
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, {"--firmware", "--baud", "38400", "--parity", "N", "--delay", delay});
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
    tool.txtDown.SetText(dir.Path().string());
    tool.chkModule[0].SetValue(1);

    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        ctx.script.AnswerMessage(ui::MsgResult::Ok);  // "Processing has been completed."
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        tool.cmdEXE.UserClick();
        cpu += CpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (tool.txtDL_Result[0].Text() != "SUCCESS") {
            state.SkipWithError(("the download ended with " + tool.txtDL_Result[0].Text()).c_str());
            return;
        }
    }
    const double floorMs = FloorMs(kMaxModuleFileBytes);
    state.counters["floor_ms"] = floorMs;
    bench::Record(state, "ratio", wall * 1000.0 / double(state.iterations()) / floorMs, bench::AtMost(kMaxRatio));
    bench::Record(state, "cpu_pct", 100.0 * cpu / wall, bench::AtMost(kMaxCpuPct));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Download_0x70000_bytes_38400_baud", BM_DownloadLargestModule)
        ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks();
}
