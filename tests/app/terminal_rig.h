#pragma once
// What the tests of the program's serial ports look at from outside: a pseudo-terminal whose
// other side the test holds, the descriptors the process holds and the processor time it has
// used.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

}  // namespace qv::test
