#pragma once
// Serves a device on a pseudo-terminal in real time, so the tool (or anything else) talks to
// it through a real serial device. The pseudo-terminal passes bytes at once; the server times
// them as the line settings given here would: received bytes one byte time apart, replies
// paced byte by byte.

#include <cstdint>
#include <string>

#include "line_device.h"
#include "platform/serial_settings.h"

namespace qv::sim {

class PtyServer {
public:
    // Opens the pseudo-terminal; throws std::runtime_error when the system has none to give.
    PtyServer(LineDevice& device, const platform::SerialSettings& settings);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // The device a serial port opens to reach the converter.
    const std::string& DevicePath() const { return devicePath_; }

    // Serves for `ms` milliseconds; forever when negative.
    void Serve(std::int64_t ms = -1);

private:
    void Receive(std::uint64_t nowUs);

    LineDevice& device_;
    double byteUs_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up while no port is open on it
    std::string devicePath_;
    // The bytes received since the line was last idle, and when the first of them came: they
    // take their time on the wire from there.
    std::uint64_t runStartUs_ = 0;
    std::uint64_t runBytes_ = 0;
    std::uint64_t lastByteUs_ = 0;
    Line replies_;
};

}  // namespace qv::sim
