#pragma once
// What the benchmarks of the serial line measure against: the floor of a transaction, the time
// the protocol must take for a reply that arrives as soon as the line lets it; and the median
// and the process's processor time they report.

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "link/comm_frames.h"
#include "platform/serial_settings.h"

namespace qv::bench {

// convsim's reply delay in the benchmarks, --delay.
inline constexpr int kReplyDelayMs = 5;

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

// The median of the times measured (none: 0).
inline double Median(std::vector<double> times)
{
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    return times.size() % 2 != 0 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
}

inline double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace qv::bench
