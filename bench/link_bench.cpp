// Transactions of the register protocol through the program's serial port and event loop,
// over a pseudo-terminal, against convsim pacing its bytes at 9600, 19200 and 38400 baud.
//
// Reported per benchmark:
//   median_ms, max_ms  the median and the longest of the transactions' times
//   ratio  the median transaction time over its floor: the waits the protocol must make for
//          a reply that arrives when the line lets it (the request's and the reply's time on
//          the wire plus the converter's delay), each WaitMs n counted as n + 1 ms, and the
//          frame gap. Target: at most 1.05.
//   cpu_pct  the process's processor time over the wall time of the run. Target: at most 1 %.
//   sleeps  how often a transaction blocked: the waits the floor counts, each a wake-up.
// The program exits with 1 when a target is missed or a transaction fails.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>

#include "line_bench.h"
#include "link/comm_proc.h"
#include "targets.h"

namespace {

using namespace qv;

constexpr double kMaxRatio = 1.05;
constexpr double kMaxCpuPct = 1;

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
    bench::ConvsimLine rig(state.range(0));
    if (!rig.open) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    Context& ctx = rig.ctx;
    RequestFrame request{0, t.function, static_cast<std::uint8_t>(t.address >> 8), static_cast<std::uint8_t>(t.address), 0,
                         static_cast<std::uint8_t>(t.words)};
    ReplyFrame reply{};
    const auto replyLast = static_cast<std::int16_t>(4 + 2 * t.words);
    const double floorMs = bench::TransactionFloorMs(t.mode, replyLast + 1, rig.Line(), ctx.link.state.gFrameGapMs);
    const auto figures = bench::MeasureAgainstFloor(state, floorMs, [&] {
        return CommSendRecv(ctx.link, request, 7, reply, replyLast, t.mode) ? std::string()
                                                                             : ctx.link.state.gCommErrMsg;
    });
    if (!figures) return;
    bench::Record(state, "ratio", figures->ratio, bench::AtMost(kMaxRatio));
    bench::Record(state, "cpu_pct", figures->cpuPct, bench::AtMost(kMaxCpuPct));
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
    return bench::RunBenchmarks();
}
