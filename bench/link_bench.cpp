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
#include "transaction_floor.h"

namespace {

using namespace qv;
using bench::CpuSeconds;
using bench::kReplyDelayMs;

struct Transaction {
    std::int16_t mode;
    std::uint8_t function;
    std::uint16_t address;
    std::uint16_t words;
};

constexpr Transaction kNormalRead{CommModeNormal, 0x03, 208, 18};
constexpr Transaction kBlockRead{CommModeBlock, 0x04, 192, 64};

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
    const double floorMs = bench::TransactionFloorMs(t.mode, 5 + 2 * t.words, *platform::ParseSerialSettings(settings),
                                                     ctx.link.gFrameGapMs);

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
    for (const int baud : {9600, 19200, 38400}) {
        benchmark::RegisterBenchmark("CommModeNormal_read_18_words", BM_Transaction, kNormalRead)
            ->Arg(baud)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("CommModeBlock_read_64_words", BM_Transaction, kBlockRead)
            ->Arg(baud)->Iterations(12)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
