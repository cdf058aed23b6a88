#pragma once
// The single-threaded runtime of the tool: a millisecond tick counter, the message pump that
// every wait keeps running, a sleep that does not pump, and timers. The program runs it on
// Qt's event loop; tests run it on a virtual clock.

#include <cstdint>
#include <functional>

#include "platform/local_time.h"

namespace qv::platform {

// Milliseconds on a 32-bit counter that wraps; differences are taken modulo 2^32.
using Tick = std::uint32_t;

class EventLoop {
public:
    using TimerId = int;

    virtual ~EventLoop() = default;

    virtual Tick TickCount() const = 0;

    // Runs the events that are due now (timers, user input, posted calls), without blocking.
    virtual void DoEvents() = 0;

    // Runs events as they come due, blocking between them, until TickCount() has reached
    // `deadline`. Returns at once when the deadline has passed.
    virtual void PumpUntil(Tick deadline) = 0;

    // Blocks for `ms` milliseconds without running any event.
    virtual void Sleep(std::uint32_t ms) = 0;

    // A repeating timer: `onTick` runs every `intervalMs` while the timer exists. A timer whose
    // handler is still running (because it pumps) is not fired again until the handler returns.
    virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) = 0;
    virtual void StopTimer(TimerId id) = 0;

    // Runs `fn` once, `delayMs` from now, from the pump.
    virtual void Post(std::uint32_t delayMs, std::function<void()> fn) = 0;

    // The local date and time: the machine's clock unless the loop keeps its own time.
    virtual LocalTime LocalNow() const { return SystemLocalTime(); }
};

// Milliseconds elapsed from `since` to `now`, correct across the counter's wrap.
inline std::uint32_t Elapsed(Tick since, Tick now) { return now - since; }

// Waits until more than n milliseconds have passed, running events all the while and at least
// once, even for n <= 0.
void WaitMs(EventLoop& loop, std::int32_t n);

// Runs events until `done()` holds, checked before and after every pass of the pump. The pump
// blocks between events, so waiting on a flag that some window sets costs nothing.
void WaitUntil(EventLoop& loop, const std::function<bool()>& done);

}  // namespace qv::platform
