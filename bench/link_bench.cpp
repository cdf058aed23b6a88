// Transactions of the register protocol through the program's serial port and event loop,
// over a pseudo-terminal, against convsim pacing its bytes at 9600, 19200 and 38400 baud.
//
// Reported per benchmark:
//   median_ms, max_ms  the median and the longest of the transactions' times
//   ratio  the median transaction time over its floor: the waits the protocol must make for
//          a reply that arrives when the line lets it (the request's and the reply's time on
//          the wire plus the converter's delay), each WaitMs n counted as n + 1 ms, and the
//          frame gap. Target: at most 1.05.
//   cpu    the process's processor time over the wall time of the run. Target: at most 1 %.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "convsim_process.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "platform/serial_settings.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"

namespace {

using namespace qv;

constexpr int kReplyDelayMs = 5;

struct Transaction {
    std::int16_t mode;
    std::uint8_t function;
    std::uint16_t address;
    std::uint16_t words;
};

constexpr Transaction kNormalRead{CommModeNormal, 0x03, 208, 18};
constexpr Transaction kBlockRead{CommModeBlock, 0x04, 192, 64};

// The floor of one successful transaction in milliseconds. The pseudo-terminal takes the
// request at once, so no drain wait is necessary; convsim answers when the request would have
// arrived on a wire.
double FloorMs(const Transaction& t, const platform::SerialSettings& line, int frameGapMs)
{
    const double byteMs = line.ByteTimeUs() / 1000.0;
    const int replyBytes = 5 + 2 * t.words;
    const double replyStart = 8 * byteMs + kReplyDelayMs;
    const double firstByte = replyStart + byteMs;
    const double complete = replyStart + replyBytes * byteMs;
    const int firstWait = t.mode == CommModeBlock && line.baud == 9600 ? 480 : 24;
    const int polls = 10;

    double at = firstWait + 1;
    for (int i = 0; i < polls && at < firstByte; ++i) at += 5 + 1;
    for (int i = 0; i <= polls && at < complete; ++i) at += 10 + 1;
    return at + frameGapMs + 1;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Transaction(benchmark::State& state, Transaction t)
{
    const std::string speed = std::to_string(state.range(0));
    const std::string settings = speed + ",O,8,1";
    sim::ConvsimProcess convsim(QV_CONVSIM_PATH, {"--baud", speed, "--parity", "O", "--delay", std::to_string(kReplyDelayMs)});
    platform::QtEventLoop loop;
    platform::QtSerialPort port([&convsim](int) { return convsim.DevicePath(); });
    Context ctx(loop, port);
    ctx.link.gSpeed = speed;
    ctx.link.gRetryNo = 0;
    if (!OpenPort(ctx, 1, settings)) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    const double floorMs = FloorMs(t, *platform::ParseSerialSettings(settings), ctx.link.gFrameGapMs);

    RequestFrame request{0, t.function, static_cast<std::uint8_t>(t.address >> 8), static_cast<std::uint8_t>(t.address), 0,
                         static_cast<std::uint8_t>(t.words)};
    ReplyFrame reply{};
    const auto replyLast = static_cast<std::int16_t>(4 + 2 * t.words);
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const auto wallStart = Clock::now();
    const double cpuStart = CpuSeconds();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!CommSendRecv(ctx, request, 7, reply, replyLast, t.mode)) {
            state.SkipWithError(ctx.link.gCommErrMsg.c_str());
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double cpu = CpuSeconds() - cpuStart;
    ClosePort(ctx);
    if (times.empty()) return;

    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    const double median = times.size() % 2 != 0 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    state.counters["floor_ms"] = floorMs;
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = times.back();
    state.counters["ratio"] = median / floorMs;
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const int baud : {9600, 19200, 38400}) {
        benchmark::RegisterBenchmark("CommModeNormal_read_18_words", BM_Transaction, kNormalRead)
            ->Arg(baud)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("CommModeBlock_read_64_words", BM_Transaction, kBlockRead)
            ->Arg(baud)->Iterations(12)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
