// Measurement runs of the measurement page against the in-process simulated converter in
// virtual time, each run in a process of its own so that its peak memory is its own.
//
// Reported per run: the steps, the trend's points P, peak_kb (the process's peak resident
// memory, getrusage) and us_per_step (wall time of the steps after Start, over the steps).
// Then the comparisons and their targets; the program exits with 1 when one is missed or a run
// fails:
//   points_kb  peak of 1,000 steps at P = 2147483647 less that at P = 1000: at most 5120
//   steps_kb   peak of 1,000,000 steps at P = 1000 less that of 1,000 steps: at most 5120
//   step_ratio time per step of 1,000,000 steps over that of 1,000 (the median of five runs):
//              at most 1.10
// Every step polls the converter, plots its sample and logs its line (the log rolls over every
// 31998 lines, in a temporary folder removed afterwards). About a minute in all.

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/blocks/instant_value_block.h"
#include "monitor/measure_page.h"
#include "shell/window_table.h"
#include "sim_context.h"
#include "targets.h"

namespace {

using namespace qv;

constexpr double kMaxExtraKb = 5120;
constexpr double kMaxStepRatio = 1.10;

struct Result {
    long peakKb = 0;
    double usPerStep = 0;
};

// One run of `steps` steps at `points` points; in the calling process.
Result RunSteps(std::int64_t steps, std::int32_t points, const std::string& folder)
{
    sim::SimContext sim;
    Context& cx = sim.ctx;
    cx.app.gLangOffset = 5000;
    cx.gMeasureStore.XScalePoint = std::to_string(points);
    // The simulator records every frame for tests, on the line and in each converter; a long
    // run keeps none of them, so that only the program's memory is measured.
    sim.bus.KeepRequests(false);
    Form9& page = C07_KEISOKU_FrmInit(cx);
    page.Show();
    cx.script.AnswerFile(folder + "/run.csv");
    if (!page.SaveCSV.UserClick() || !page.Start.UserClick()) throw std::runtime_error("the run did not start");

    const auto start = std::chrono::steady_clock::now();
    sim.loop.Advance(static_cast<std::uint64_t>(steps - 1) * 1000 + 500);  // the first step ran at Start
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (page.Chart2D1.LastShown(1) < std::min<std::int64_t>(steps, points) || !cx.script.Messages().empty() ||
        cx.monitor.measureLog.Waiting() != 0)
        throw std::runtime_error("the run did not go as it should");
    page.Stop.UserClick();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_maxrss, us / static_cast<double>(steps - 1)};
}

// The same run in a child process, with a folder of its own for the log.
Result InChild(std::int64_t steps, std::int32_t points)
{
    std::string folder = (std::filesystem::temp_directory_path() / "qvbench.XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        Result r;
        int status = 0;
        try {
            r = RunSteps(steps, points, folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        }
        const auto written = ::write(pipeFds[1], &r, sizeof r);
        ::_exit(written == sizeof r ? status : 1);
    }
    ::close(pipeFds[1]);
    Result r;
    const auto got = ::read(pipeFds[0], &r, sizeof r);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(folder);
    if (got != sizeof r || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a run failed");
    std::printf("%-10lld %-11d %9ld %12.2f\n", static_cast<long long>(steps), points, r.peakKb, r.usPerStep);
    std::fflush(stdout);
    return r;
}

// The runs, then their comparisons against the targets.
void Compare()
{
    std::printf("%-10s %-11s %9s %12s\n", "steps", "points", "peak_kb", "us_per_step");
    std::vector<Result> short1000;
    for (int i = 0; i < 5; ++i) short1000.push_back(InChild(1'000, 1'000));
    const Result widest = InChild(1'000, 2'147'483'647);
    const Result longest = InChild(1'000'000, 1'000);

    std::vector<double> times;
    for (const Result& r : short1000) times.push_back(r.usPerStep);
    std::sort(times.begin(), times.end());
    const long shortPeak = std::max_element(short1000.begin(), short1000.end(), [](const Result& a, const Result& b) {
                               return a.peakKb < b.peakKb;
                           })->peakKb;
    const long pointsKb = widest.peakKb - shortPeak;
    const long stepsKb = longest.peakKb - shortPeak;
    const double stepRatio = longest.usPerStep / times[times.size() / 2];
    bench::Print("points_kb", double(pointsKb), bench::AtMost(kMaxExtraKb));
    bench::Print("steps_kb", double(stepsKb), bench::AtMost(kMaxExtraKb));
    bench::Print("step_ratio", stepRatio, bench::AtMost(kMaxStepRatio));
}

}  // namespace

int main()
{
    qv::UseWindowTable(qv::ToolWindowRows());
    try {
        Compare();
    } catch (const std::exception& e) {
        bench::Failed(e.what());
    }
    return bench::Finish();
}
