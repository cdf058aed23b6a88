#pragma once
// The targets of a benchmark program: each figure is recorded against its target, and the
// program ends with a line for every missed target and every run that failed, and exits with 1
// when there was one.
//
// In a benchmark: bench::Record(state, "ratio", ratio, bench::AtMost(1.05)), and main returns
// bench::RunBenchmarks(). A run ended by SkipWithError counts as failed. A program without
// benchmark runs prints its figures with bench::Print, notes its failures with bench::Failed
// and returns bench::Finish().

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qv::bench {

struct Target {
    bool atMost;
    double limit;

    bool MetBy(double value) const { return atMost ? value <= limit : value >= limit; }
};

inline Target AtMost(double limit) { return {true, limit}; }
inline Target AtLeast(double limit) { return {false, limit}; }

namespace detail {

// The lines printed at the end: misses and failures.
inline std::vector<std::string>& Outcome()
{
    static std::vector<std::string> lines;
    return lines;
}

// The misses of the benchmark running now; its name is put before them once its runs are reported.
inline std::vector<std::string>& Pending()
{
    static std::vector<std::string> lines;
    return lines;
}

// Whole numbers (kilobytes) in full, others to five digits.
inline std::string Number(double value)
{
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

inline std::string Describe(const std::string& name, double value, Target target)
{
    return name + " " + Number(value) + " (target " + (target.atMost ? "at most " : "at least ") +
           Number(target.limit) + ")";
}

// The display the flags ask for, which also notes the runs that failed and names the misses.
class NotingReporter final : public benchmark::BenchmarkReporter {
public:
    NotingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        display_->ReportRuns(runs);
        if (runs.empty()) return;
        const std::string name = runs.front().benchmark_name();
        for (const Run& run : runs)
            if (run.error_occurred) Outcome().push_back("failed: " + name + ": " + run.error_message);
        for (const std::string& miss : Pending()) Outcome().push_back("missed: " + name + " " + miss);
        Pending().clear();
    }
    void Finalize() override { display_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

}  // namespace detail

// Reports `value` as the counter `name` of the running benchmark, and a miss when it misses
// `target`.
inline void Record(benchmark::State& state, const std::string& name, double value, Target target)
{
    state.counters[name] = value;
    if (!target.MetBy(value)) detail::Pending().push_back(detail::Describe(name, value, target));
}

// Prints `value` as the figure `name` with its target, and notes a miss.
inline void Print(const std::string& name, double value, Target target)
{
    const std::string line = detail::Describe(name, value, target);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (!target.MetBy(value)) detail::Outcome().push_back("missed: " + line);
}

// Notes that the program could not measure what it should, `why`.
inline void Failed(const std::string& why) { detail::Outcome().push_back("failed: " + why); }

// Prints the misses and failures; the program's exit status, 1 when there was one.
inline int Finish()
{
    auto& lines = detail::Outcome();
    for (const std::string& miss : detail::Pending()) lines.push_back("missed: " + miss);
    detail::Pending().clear();
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
    if (lines.empty()) std::fprintf(stderr, "every target met\n");
    return lines.empty() ? 0 : 1;
}

// Runs the benchmarks registered and chosen on the command line (benchmark::Initialize has
// taken its flags), then finishes.
inline int RunBenchmarks()
{
    detail::NotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return Finish();
}

}  // namespace qv::bench
