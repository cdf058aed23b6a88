#pragma once
// An EventLoop on a virtual clock for tests: time stands still while code runs and jumps to the
// next due event when code waits, so waits and retries take no real time and every run is the
// same.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/event_loop.h"

namespace qv::platform {

class VirtualEventLoop final : public EventLoop {
public:
    // `startTick` is the first reading of the tick counter; a value near 2^32 tests the wrap.
    explicit VirtualEventLoop(Tick startTick = 1000);

    Tick TickCount() const override;
    void DoEvents() override;
    void PumpUntil(Tick deadline) override;
    void Sleep(std::uint32_t ms) override;
    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
    void StopTimer(TimerId id) override;
    void Post(std::uint32_t delayMs, std::function<void()> fn) override;
    // A fixed date, 2026/12/14 05:39:25 at construction, running on with the virtual time.
    LocalTime LocalNow() const override;
    // The date and time it is now; it runs on from there.
    void SetLocalNow(const LocalTime& time);

    // Virtual milliseconds since construction (does not wrap).
    std::uint64_t Now() const { return now_; }
    // Moves time forward, running what falls due on the way, as a user waiting would.
    void Advance(std::uint64_t ms);
    // How many times events were given a chance to run (DoEvents, directly or from a pump).
    std::uint64_t PumpCount() const { return pumpCount_; }
    // Time spent in Sleep, which runs no events.
    std::uint64_t SleptMs() const { return sleptMs_; }

private:
    struct Entry {
        std::uint64_t due = 0;
        std::uint32_t interval = 0;  // 0: runs once
        std::function<void()> fn;
        bool running = false;
    };

    void RunDue();
    // The entry due first (ties: the one created first) that may run now, or none.
    std::map<TimerId, Entry>::iterator NextRunnable();

    std::uint64_t now_ = 0;
    LocalTime dateBase_{2026, 12, 14, 5, 39, 25};  // the local time at dateBaseMs_
    std::uint64_t dateBaseMs_ = 0;
    Tick startTick_;
    std::map<TimerId, Entry> entries_;
    TimerId nextId_ = 1;
    std::uint64_t pumpCount_ = 0;
    std::uint64_t sleptMs_ = 0;
};

}  // namespace qv::platform
