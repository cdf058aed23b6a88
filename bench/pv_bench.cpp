// Rounds of the process-value page over all 31 stations of an RS-485 line, through the
// program's serial port and event loop, over a pseudo-terminal against convsim serving 31
// converters, at 9600 and 38400 baud (about a minute and a half).
//
// Reported per baud rate:
//   floor_ms   the floor of a round: for each station the waits CommModePvPoll must make for a
//              reply that arrives when the line lets it (the first wait of 154 ms, or the
//              request's and the reply's time on the wire and the converter's delay when that
//              is longer; the frame gap; the 200 ms pause), each WaitMs n counted as n + 1 ms
//   median_ms, max_ms  the rounds' times, from the round's start to its display and log line
//   ratio      median_ms over floor_ms. Target: at most 1.05.
// The program exits with 1 when a target is missed or a station's unit read or poll fails.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "line_bench.h"
#include "monitor/pv_page.h"
#include "shell/window_table.h"
#include "support/temp_dir.h"
#include "targets.h"
#include "ui/observer.h"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr int kStations = 31;
constexpr int kRounds = 2;
constexpr int kPollReply = 5 + 2 * 19;
constexpr double kMaxRatio = 1.05;

double RoundFloorMs(const platform::SerialSettings& line, int frameGapMs)
{
    const double replyComplete = (8 + kPollReply) * line.ByteTimeUs() / 1000.0 + bench::kReplyDelayMs;
    return kStations * (std::max(154.0 + 1, replyComplete) + frameGapMs + 1 + 200 + 1);
}

// Times the rounds: one begins when the page shows that it acquires data, and ends when the
// station timer goes off after the round's display and log line. Counts the failed polls.
class RoundClock final : public ui::Observer {
public:
    explicit RoundClock(const Form12& page) : page_(page) {}

    void FormChanged(ui::Form&, ui::FormChange) override {}
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer) override {}
    void ControlChanged(ui::Control& control) override
    {
        if (&control == &page_.StatusBar2 && !page_.FixTimer.Enabled() &&
            page_.StatusBar2.PanelText(1).ends_with("It is display acquisition data"))
            start_ = Clock::now();
        if (&control == &page_.FixTimer) {
            const bool enabled = page_.FixTimer.Enabled();
            if (stationTicks_ && !enabled && start_) {
                roundsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - *start_).count());
                for (const PvStationRow& row : page_.StationTable()) failedPolls += row.failed ? 1 : 0;
            }
            stationTicks_ = enabled;
        }
    }

    std::vector<double> roundsMs;
    int failedPolls = 0;

private:
    const Form12& page_;
    std::optional<Clock::time_point> start_;
    bool stationTicks_ = false;
};

void BM_PvRound(benchmark::State& state)
{
    std::string stations;
    for (int s = 1; s <= kStations; ++s) stations += (s > 1 ? "," : "") + std::to_string(s);
    bench::ConvsimLine rig(state.range(0), {"--stations", stations});
    if (!rig.open) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    Context& ctx = rig.ctx;
    ctx.app.gLangOffset = 5000;
    test::TempDir dir;
    Form12& page = ctx.forms.Get<Form12>();
    page.Show();
    RoundClock clock(page);
    ctx.windows.SetObserver(&clock);
    page.chkCheck.SetValue(1);
    page.cmbDisp1.SetListIndex(kPvFlowRate);
    page.cmbDisp2.SetListIndex(kPvRasInfo);
    page.txtCycle.SetText("16");
    ctx.script.AnswerFile(dir.File("bench.csv"));
    for (auto _ : state) {
        if (!page.cmdSaveCSV.UserClick() || !page.cmdStart.UserClick()) {
            state.SkipWithError("the run did not start");
            break;
        }
        platform::WaitUntil(rig.loop, [&clock] { return clock.roundsMs.size() >= kRounds; });
        page.cmdStop.UserClick();
        platform::WaitUntil(rig.loop, [&ctx] { return ctx.app.gBusy == 0; });
    }
    ctx.windows.SetObserver(nullptr);
    if (state.error_occurred()) return;
    const auto& table = page.StationTable();
    const bool unitsRead = std::all_of(table.begin(), table.end(), [](const PvStationRow& row) {
        return row.unitSystem >= 0 && row.flowUnit >= 0 && row.totalUnit >= 0;
    });
    if (!unitsRead || clock.failedPolls > 0) {
        const std::string why = unitsRead ? std::to_string(clock.failedPolls) + " polls failed" : "a unit read failed";
        state.SkipWithError(why.c_str());
        return;
    }

    std::vector<double> rounds = clock.roundsMs;
    std::sort(rounds.begin(), rounds.end());
    const std::size_t mid = rounds.size() / 2;
    const double median = rounds.size() % 2 != 0 ? rounds[mid] : (rounds[mid - 1] + rounds[mid]) / 2;
    const double floorMs = RoundFloorMs(rig.Line(), ctx.link.state.gFrameGapMs);
    state.counters["floor_ms"] = floorMs;
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = rounds.back();
    bench::Record(state, "ratio", median / floorMs, bench::AtMost(kMaxRatio));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::UseWindowTable(qv::ToolWindowRows());
    for (const int baud : {9600, 38400})
        benchmark::RegisterBenchmark("PvRound_31_stations", BM_PvRound)
            ->Arg(baud)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks();
}
