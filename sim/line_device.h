#pragma once
// The converter's end of a serial line, as the ports that reach it see it: bytes arrive
// stamped with the microsecond their last bit is through, and the device queues its replies on
// the line stamped the same way. The in-memory ports and the pseudo-terminal server drive it,
// so one model serves tests in virtual time and convsim in real time.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>

namespace qv::sim {

// A byte on the line and the microsecond its last bit is through.
using TimedByte = std::pair<std::uint8_t, std::uint64_t>;
using Line = std::deque<TimedByte>;

class LineDevice {
public:
    virtual ~LineDevice() = default;
    // A byte received; replies it completes go onto `line`.
    virtual void Receive(std::uint8_t byte, std::uint64_t atUs, Line& line) = 0;
    // What a silence ends by `nowUs` (a request cut short).
    virtual void Idle(std::uint64_t nowUs, Line& line) = 0;
    // When Idle will have something to do, if ever.
    virtual std::optional<std::uint64_t> IdleDueUs() const = 0;
};

// Queues `bytes` on `line` one `byteUs` apart, the first one's last bit through one byte time
// after `startUs` or after the bytes already queued, whichever is later.
void QueueBytes(std::span<const std::uint8_t> bytes, std::uint64_t startUs, double byteUs, Line& line);

}  // namespace qv::sim
