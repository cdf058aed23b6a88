// One waveform capture of the transit-time page's collection (peak pre-read, request, polls,
// 32 block reads of the 1024 samples) through the program's serial port and event loop, over a
// pseudo-terminal, against convsim pacing its bytes at 9600 and 38400 baud.
//
// Reported per benchmark:
//   median_ms, max_ms  the median and the longest capture
//   ratio  the median capture over its floor: the waits of the capture (a pause of 50 ms before
//          every poll) and of each transaction's mode for replies that arrive as soon as the
//          line lets them, with the polls the simulated converter's capture time needs, each
//          WaitMs n counted as n + 1 ms. Target: at most 1.05.
//   cpu    the process's processor time over the wall time of the run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "link/comm_port.h"
#include "platform/serial_settings.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "transaction_floor.h"
#include "transit/wave_capture.h"
#include "wave_capture.h"

namespace {

using namespace qv;

// Reply lengths: the peak block (8 words), the echo of a write, a poll (1 word), a sample block
// (64 words).
constexpr int kPeakReply = 5 + 2 * 8;
constexpr int kEchoReply = 8;
constexpr int kPollReply = 5 + 2;
constexpr int kBlockReply = 5 + 2 * 64;

// The floor of a capture of a received wave with its pre-read. The converter finishes the
// capture its capture time after the request has arrived; a poll that arrives before then
// finds it running.
double CaptureFloorMs(const platform::SerialSettings& line, int frameGapMs)
{
    const auto floor = [&](std::int16_t mode, int reply) { return bench::TransactionFloorMs(mode, reply, line, frameGapMs); };
    const double requestArrives = 8 * line.ByteTimeUs() / 1000.0;
    double at = floor(CommModeNormal, kPeakReply);
    const double readyAt = at + requestArrives + static_cast<double>(sim::WaveCapture{}.captureMs);
    at += floor(CommModeNormal, kEchoReply);
    for (bool complete = false; !complete;) {
        at += WaveCapture::kPollPauseMs + 1;
        complete = at + requestArrives >= readyAt;
        at += floor(CommModeNormal, kPollReply);
    }
    return at + WaveSampleBuffer::kBlocks * floor(CommModeBlock, kBlockReply);
}

void BM_Capture(benchmark::State& state)
{
    const std::string speed = std::to_string(state.range(0));
    const std::string settings = speed + ",O,8,1";
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH,
                                {"--baud", speed, "--parity", "O", "--delay", std::to_string(bench::kReplyDelayMs)});
    platform::QtEventLoop loop;
    platform::QtSerialPort port([&convsim](int) { return convsim.DevicePath(); });
    Context ctx(loop, port);
    ctx.link.gSpeed = speed;
    ctx.link.gStationNo = "00";
    ctx.link.gRetryNo = 0;
    if (!OpenPort(ctx, 1, settings)) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    const double floorMs = CaptureFloorMs(*platform::ParseSerialSettings(settings), ctx.link.gFrameGapMs);

    WaveCapture capture(ctx);
    WaveSamples samples{};
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const auto wallStart = Clock::now();
    const double cpuStart = bench::CpuSeconds();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (capture.Capture(WaveKind::ForwardReceived, true, samples) != CaptureOutcome::Complete) {
            state.SkipWithError(("capture failed " + ctx.link.gCommErrMsg).c_str());
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double cpu = bench::CpuSeconds() - cpuStart;
    capture.Release();
    ClosePort(ctx);
    if (times.empty()) return;

    const double median = bench::Median(times);
    state.counters["floor_ms"] = floorMs;
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["ratio"] = median / floorMs;
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Capture_received_wave", BM_Capture)
        ->Arg(9600)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Capture_received_wave", BM_Capture)
        ->Arg(38400)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
