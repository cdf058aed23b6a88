#pragma once
// Serves a Converter on a pseudo-terminal in real time, so the tool (or anything else) talks to
// it through a real serial device. Requests take their time on the wire as if sent at the line
// settings given here, replies are paced byte by byte at them.

#include <cstdint>
#include <deque>
#include <string>

#include "converter.h"
#include "frame_assembler.h"
#include "reply_line.h"
#include "platform/serial_settings.h"

namespace qv::sim {

class PtyServer {
public:
    // Opens the pseudo-terminal; throws std::runtime_error when the system has none to give.
    PtyServer(Converter& converter, const platform::SerialSettings& settings);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // The device a serial port opens to reach the converter.
    const std::string& DevicePath() const { return devicePath_; }

    // Serves for `ms` milliseconds; forever when negative.
    void Serve(std::int64_t ms = -1);

private:
    void Receive(std::uint64_t nowUs);

    Converter& converter_;
    double byteUs_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up while no port is open on it
    std::string devicePath_;
    FrameAssembler assembler_;
    std::deque<TimedByte> replies_;
};

}  // namespace qv::sim
