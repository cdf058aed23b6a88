#pragma once
// What the tests of the program's serial ports look at from outside: a pseudo-terminal whose
// other side the test holds, the descriptors the process holds and the processor time it has
// used.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace qv::test {

// A pseudo-terminal: the port opens `device`, the test plays the other side on `master`.
struct Pty {
    Pty()
    {
        int slave = -1;
        char name[256] = {};
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        device = name;
        ::close(slave);
    }
    ~Pty() { HangUp(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    void HangUp()
    {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // Sends `bytes` to the port, waiting while its driver has no room.
    bool Write(std::string_view bytes) const
    {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Sends as much of `bytes` as the port's driver has room for now, without waiting; how much.
    std::size_t Offer(std::string_view bytes) const
    {
        const int flags = ::fcntl(master, F_GETFL);
        ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
        const ssize_t n = ::write(master, bytes.data(), bytes.size());
        ::fcntl(master, F_SETFL, flags);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // Another writer on `device` fills the line towards `master` until the driver takes no more
    // and no room comes back; how many bytes it took.
    std::size_t FillTowardsMaster() const
    {
        const int filler = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(filler, 0);
        std::size_t filled = 0;
        const std::string block(1000, 'x');
        for (pollfd entry{filler, POLLOUT, 0}; filler >= 0; entry.revents = 0) {
            for (ssize_t n; (n = ::write(filler, block.data(), block.size())) > 0;)
                filled += static_cast<std::size_t>(n);
            // The driver makes room again as it moves what it took towards this side.
            if (::poll(&entry, 1, 50) <= 0) break;
        }
        if (filler >= 0) ::close(filler);
        return filled;
    }
    // What has come from the port, once something has come or `waitMs` has passed.
    std::string Read(int waitMs = 1000) const
    {
        std::string bytes;
        pollfd entry{master, POLLIN, 0};
        char buffer[4096];
        for (int wait = waitMs; ::poll(&entry, 1, wait) > 0 && (entry.revents & POLLIN) != 0; wait = 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

    int master = -1;
    std::string device;
};

// Whether this process holds a descriptor of `device`.
inline bool HoldsDescriptorOf(const std::string& device)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == device) return true;
    }
    return false;
}

// The processor time this process has used, in milliseconds.
inline double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

// The processor time the calling thread has used, in milliseconds.
inline double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

// Sends 'f's to the port on `pty` as fast as its driver takes them, from a thread of its own,
// until stopped.
class Flood {
public:
    explicit Flood(const Pty& pty) : master_(pty.master), flags_(::fcntl(master_, F_GETFL))
    {
        // Never blocked in a write: a port that stops taking bytes must not keep Stop waiting.
        ::fcntl(master_, F_SETFL, flags_ | O_NONBLOCK);
        thread_ = std::thread([this] { Run(); });
    }
    ~Flood() { Stop(); }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    void Stop()
    {
        if (!thread_.joinable()) return;
        stop_ = true;
        thread_.join();
        ::fcntl(master_, F_SETFL, flags_);
    }
    std::size_t Sent() const { return sent_; }

private:
    void Run()
    {
        const std::string block(4096, 'f');
        while (!stop_) {
            pollfd entry{master_, POLLOUT, 0};
            if (::poll(&entry, 1, 10) <= 0) continue;
            const ssize_t n = ::write(master_, block.data(), block.size());
            if (n > 0) sent_ += static_cast<std::size_t>(n);
        }
    }

    const int master_;
    const int flags_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

}  // namespace qv::test
