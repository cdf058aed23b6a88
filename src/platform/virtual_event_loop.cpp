/*
 * Runs timers and posted calls on a millisecond clock that moves only when asked. PumpUntil steps
 * the clock from one due entry to the next, and Sleep moves it without running anything. Entries
 * are kept by increasing id, and interval 0 marks a one-shot post.
 */
#include "platform/virtual_event_loop.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::platform {

VirtualEventLoop::VirtualEventLoop(Tick startTick) : startTick_(startTick) {}

Tick VirtualEventLoop::TickCount() const { return static_cast<Tick>(startTick_ + now_); }

LocalTime VirtualEventLoop::LocalNow() const
{
    // The date runs on from the one last set, by the virtual milliseconds since it was set.
    return AddMilliseconds(dateBase_, static_cast<std::int64_t>(now_ - dateBaseMs_));
}

void VirtualEventLoop::SetLocalNow(const LocalTime& time)
{
    dateBase_ = time;
    dateBaseMs_ = now_;
}

void VirtualEventLoop::DoEvents()
{
    ++pumpCount_;
    RunDue();
}

std::map<EventLoop::TimerId, VirtualEventLoop::Entry>::iterator VirtualEventLoop::NextRunnable()
{
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.running) continue;
        if (best == entries_.end() || it->second.due < best->second.due) best = it;
    }
    return best;
}

void VirtualEventLoop::RunDue()
{
    // Each entry due now runs once per call, earliest first; a repeating one is rescheduled
    // before it runs and is not fired again while its handler pumps.
    std::vector<std::pair<std::uint64_t, TimerId>> due;
    for (const auto& [id, entry] : entries_)
        if (!entry.running && entry.due <= now_) due.emplace_back(entry.due, id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = entries_.find(id);
        // The entry is looked up again because an earlier handler may have stopped or rescheduled
        // it.
        if (it == entries_.end() || it->second.running || it->second.due > now_) continue;
        std::function<void()> fn = it->second.fn;
        if (it->second.interval == 0) {
            // A one-shot entry is erased before its call, so that call cannot run twice through a
            // nested pump.
            entries_.erase(it);
            fn();
            continue;
        }
        // The next due time counts from now, not from the old due time, so a late timer skips its
        // missed ticks.
        it->second.due = now_ + it->second.interval;
        it->second.running = true;
        fn();
        auto again = entries_.find(id);
        if (again != entries_.end()) again->second.running = false;
    }
}

void VirtualEventLoop::PumpUntil(Tick deadline)
{
    DoEvents();
    for (;;) {
        // The signed difference survives wrap-around of the tick counter. A deadline already
        // passed still pumps once.
        const auto remaining = static_cast<std::int32_t>(deadline - TickCount());
        if (remaining <= 0) return;
        const std::uint64_t target = now_ + static_cast<std::uint64_t>(remaining);
        auto next = NextRunnable();
        if (next == entries_.end() || next->second.due >= target) {
            now_ = target;
            DoEvents();
            return;
        }
        if (next->second.due > now_) now_ = next->second.due;
        DoEvents();
    }
}

void VirtualEventLoop::Advance(std::uint64_t ms)
{
    PumpUntil(static_cast<Tick>(TickCount() + ms));
}

void VirtualEventLoop::Sleep(std::uint32_t ms)
{
    now_ += ms;
    sleptMs_ += ms;
}

EventLoop::TimerId VirtualEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> onTick)
{
    const TimerId id = nextId_++;
    // An interval of 0 would mark a one-shot entry, so a repeating timer takes at least 1 ms.
    const std::uint32_t interval = intervalMs == 0 ? 1 : intervalMs;
    entries_[id] = Entry{now_ + interval, interval, std::move(onTick), false};
    return id;
}

void VirtualEventLoop::StopTimer(TimerId id) { entries_.erase(id); }

void VirtualEventLoop::Post(std::uint32_t delayMs, std::function<void()> fn)
{
    entries_[nextId_++] = Entry{now_ + delayMs, 0, std::move(fn), false};
}

}  // namespace qv::platform
