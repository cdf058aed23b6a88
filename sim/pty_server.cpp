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

PtyServer::PtyServer(Converter& converter, const platform::SerialSettings& settings)
    : converter_(converter), byteUs_(settings.ByteTimeUs()), assembler_(byteUs_)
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
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            if (const auto due = assembler_.FlushDueUs(); due && *due <= nowUs)
                if (auto stale = assembler_.Flush(nowUs)) QueueReply(converter_, *stale, *due, byteUs_, replies_);
            if (auto frame = assembler_.Add(buffer[i], nowUs)) {
                // The pseudo-terminal delivers at once; a request is complete when its last
                // byte would have arrived on a line at these settings.
                const auto wireEnd = assembler_.FirstByteUs() + static_cast<std::uint64_t>(std::llround(byteUs_ * double(frame->size())));
                QueueReply(converter_, *frame, std::max(nowUs, wireEnd), byteUs_, replies_);
            }
        }
    }
}

void PtyServer::Serve(std::int64_t ms)
{
    const std::uint64_t endUs = ms < 0 ? UINT64_MAX : NowUs() + static_cast<std::uint64_t>(ms) * 1000;
    for (;;) {
        std::uint64_t now = NowUs();
        while (!replies_.empty() && replies_.front().second <= now) {
            // A byte nobody takes off a full line is lost, as on a wire.
            const std::uint8_t byte = replies_.front().first;
            replies_.pop_front();
            if (write(master_, &byte, 1) != 1) continue;
        }
        if (const auto due = assembler_.FlushDueUs(); due && *due <= now)
            if (auto frame = assembler_.Flush(now)) QueueReply(converter_, *frame, *due, byteUs_, replies_);
        if (now >= endUs) return;

        std::uint64_t wakeUs = endUs;
        if (!replies_.empty()) wakeUs = std::min(wakeUs, replies_.front().second);
        if (const auto due = assembler_.FlushDueUs()) wakeUs = std::min(wakeUs, *due);
        const std::uint64_t waitUs = wakeUs > now ? wakeUs - now : 0;
        const std::uint64_t cappedUs = std::min<std::uint64_t>(waitUs, 1'000'000);
        timespec timeout{static_cast<time_t>(cappedUs / 1'000'000), static_cast<long>(cappedUs % 1'000'000) * 1000};
        pollfd fd{master_, POLLIN, 0};
        if (ppoll(&fd, 1, &timeout, nullptr) > 0 && (fd.revents & POLLIN)) Receive(NowUs());
    }
}

}  // namespace qv::sim
