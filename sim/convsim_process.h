#pragma once
// Runs the convsim program as a child process for tests and benchmarks that need the
// simulated converter behind a real serial device.

#include <string>
#include <sys/types.h>
#include <vector>

namespace qv::sim {

class ConvsimProcess {
public:
    // Starts `executable` with `args` and waits for the device path it prints; throws
    // std::runtime_error when it does not start.
    ConvsimProcess(const std::string& executable, const std::vector<std::string>& args);
    ~ConvsimProcess();  // stops it
    ConvsimProcess(const ConvsimProcess&) = delete;
    ConvsimProcess& operator=(const ConvsimProcess&) = delete;

    const std::string& DevicePath() const { return devicePath_; }
    // Ends the simulator now, which hangs up its side of the line; the destructor then does
    // nothing more.
    void Stop();

private:
    pid_t pid_ = -1;
    std::string devicePath_;
};

}  // namespace qv::sim
