#include "pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace qv::sim {
namespace {

std::uint64_t NowUs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

PtyServer::PtyServer(LineDevice& device, const platform::SerialSettings& settings)
    : device_(device), byteUs_(settings.ByteTimeUs())
{
    termios raw{};
    cfmakeraw(&raw);  // no echo: the converter must never hear its own replies
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("no pseudo-terminal available");
    devicePath_ = name;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyServer::~PtyServer()
{
    close(master_);
    close(slave_);
}

void PtyServer::Receive(std::uint64_t nowUs)
{
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            // A byte read while the line is idle starts a new run on the wire; the others
            // follow it one byte time apart.
            if (nowUs >= lastByteUs_) {
                runStartUs_ = nowUs;
                runBytes_ = 0;
            }
            lastByteUs_ = runStartUs_ + static_cast<std::uint64_t>(std::llround(byteUs_ * double(++runBytes_)));
            device_.Receive(buffer[i], lastByteUs_, replies_);
        }
    }
}

void PtyServer::Serve(std::int64_t ms)
{
    const std::uint64_t endUs = ms < 0 ? UINT64_MAX : NowUs() + static_cast<std::uint64_t>(ms) * 1000;
    for (;;) {
        std::uint64_t now = NowUs();
        // The bytes due go out in one write; those nobody takes off a full line are lost, as
        // on a wire.
        std::uint8_t dueBytes[4096];
        std::size_t count = 0;
        while (!replies_.empty() && replies_.front().second <= now && count < sizeof dueBytes) {
            dueBytes[count++] = replies_.front().first;
            replies_.pop_front();
        }
        if (count > 0 && write(master_, dueBytes, count) < 0) continue;
        device_.Idle(now, replies_);
        if (now >= endUs) return;

        std::uint64_t wakeUs = endUs;
        if (!replies_.empty()) wakeUs = std::min(wakeUs, replies_.front().second);
        if (const auto due = device_.IdleDueUs()) wakeUs = std::min(wakeUs, *due);
        const std::uint64_t waitUs = wakeUs > now ? wakeUs - now : 0;
        const std::uint64_t cappedUs = std::min<std::uint64_t>(waitUs, 1'000'000);
        timespec timeout{static_cast<time_t>(cappedUs / 1'000'000), static_cast<long>(cappedUs % 1'000'000) * 1000};
        pollfd fd{master_, POLLIN, 0};
        if (ppoll(&fd, 1, &timeout, nullptr) > 0 && (fd.revents & POLLIN)) Receive(NowUs());
    }
}

}  // namespace qv::sim
