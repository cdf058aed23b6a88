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
//   cpu_pct  the process's processor time over the wall time of the run.
//   sleeps  how often a capture blocked (each a wake-up).
// The program exits with 1 when a target is missed or a capture fails.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>

#include "line_bench.h"
#include "targets.h"
#include "transit/wave_capture.h"
#include "wave_capture.h"

namespace {

using namespace qv;

constexpr double kMaxRatio = 1.05;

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
    bench::ConvsimLine rig(state.range(0));
    if (!rig.open) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    Context& ctx = rig.ctx;
    WaveCapture capture(ctx);
    WaveSamples samples{};
    const auto figures = bench::MeasureAgainstFloor(state, CaptureFloorMs(rig.Line(), ctx.link.state.gFrameGapMs), [&] {
        const bool complete = capture.Capture(WaveKind::ForwardReceived, true, samples) == CaptureOutcome::Complete;
        return complete ? std::string() : "capture failed " + ctx.link.state.gCommErrMsg;
    });
    capture.Release();
    if (!figures) return;
    bench::Record(state, "ratio", figures->ratio, bench::AtMost(kMaxRatio));
    state.counters["cpu_pct"] = figures->cpuPct;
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
    return bench::RunBenchmarks();
}
