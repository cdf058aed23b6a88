#pragma once
// The rig of the benchmarks of the serial line: convsim on a pseudo-terminal behind the
// program's serial port and event loop, the floor of a transaction (the time the protocol must
// take for a reply that arrives as soon as the line lets it), and the timing of the runs with
// the figures every such benchmark reports.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "context.h"
#include "convsim_process.h"
#include "link/comm_frames.h"
#include "link/comm_port.h"
#include "platform/serial_settings.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"

namespace qv::bench {

// convsim's reply delay in the benchmarks, --delay.
inline constexpr int kReplyDelayMs = 5;

// convsim at `baud`, odd parity (and its further `options`), and a context whose port is open
// to it (unless Open() is false), with no retries.
struct ConvsimLine {
    explicit ConvsimLine(long baud, const std::vector<std::string>& options = {})
        : speed(std::to_string(baud)),
          settings(speed + ",O,8,1"),
          convsim(QV_CONVSIM_PATH, ConvsimArgs(speed, options)),
          port(loop, [this](int) { return convsim.DevicePath(); }),
          ctx(loop, port)
    {
        ctx.link.state.gSpeed = speed;
        ctx.link.state.gStationNo = "00";
        ctx.link.state.gRetryNo = 0;
        open = OpenPort(ctx.link, 1, settings);
    }
    ~ConvsimLine() { ClosePort(ctx.link); }
    platform::SerialSettings Line() const { return *platform::ParseSerialSettings(settings); }

    static std::vector<std::string> ConvsimArgs(const std::string& speed, const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"--baud", speed, "--parity", "O", "--delay", std::to_string(kReplyDelayMs)};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }

    std::string speed;
    std::string settings;
    sim::ConvsimProcess convsim;
    platform::QtEventLoop loop;
    platform::QtSerialPort port;
    Context ctx;
    bool open = false;
};

// The floor of one successful transaction of an 8-byte request and a reply of `replyBytes`,
// in milliseconds: each WaitMs n counted as n + 1 ms, the first wait of the mode, the polls for
// the first byte and for the rest, and the frame gap. The pseudo-terminal takes the request at
// once, so no drain wait is needed; convsim answers when the request would have arrived.
inline double TransactionFloorMs(std::int16_t mode, int replyBytes, const platform::SerialSettings& line,
                                 int frameGapMs)
{
    const double byteMs = line.ByteTimeUs() / 1000.0;
    const double replyStart = 8 * byteMs + kReplyDelayMs;
    const double firstByte = replyStart + byteMs;
    const double complete = replyStart + replyBytes * byteMs;
    const int firstWait = mode == CommModeBlock && line.baud == 9600 ? 480 : 24;
    const int polls = 10;

    double at = firstWait + 1;
    for (int i = 0; i < polls && at < firstByte; ++i) at += 5 + 1;
    for (int i = 0; i <= polls && at < complete; ++i) at += 10 + 1;
    return at + frameGapMs + 1;
}

// The figures of a run against its floor: the median time over the floor, and the process's
// processor time over the wall time in percent.
struct FloorFigures {
    double ratio = 0;
    double cpuPct = 0;
};

// Times `once` at every iteration of the benchmark; it returns "" or why it failed, which ends
// the run. Reports median_ms and max_ms and floor_ms, and sleeps: how often per iteration the
// process blocked (its voluntary context switches), the wake-ups that most of its processor
// time goes to. Returns the figures; nothing when the run failed.
inline std::optional<FloorFigures> MeasureAgainstFloor(benchmark::State& state, double floorMs,
                                                       const std::function<std::string()>& once)
{
    const auto usage = [] {
        rusage now{};
        getrusage(RUSAGE_SELF, &now);
        return now;
    };
    const auto cpuSeconds = [](const rusage& u) {
        const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
        return seconds(u.ru_utime) + seconds(u.ru_stime);
    };
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const auto wallStart = Clock::now();
    const rusage usageStart = usage();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (const std::string failure = once(); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return std::nullopt;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const rusage usageEnd = usage();
    const double cpu = cpuSeconds(usageEnd) - cpuSeconds(usageStart);
    if (times.empty()) return std::nullopt;

    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    const double median = times.size() % 2 != 0 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    state.counters["floor_ms"] = floorMs;
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = times.back();
    state.counters["sleeps"] = double(usageEnd.ru_nvcsw - usageStart.ru_nvcsw) / double(times.size());
    return FloorFigures{median / floorMs, 100.0 * cpu / wall};
}

}  // namespace qv::bench
