#include "platform/event_loop.h"

namespace qv::platform {

void WaitMs(EventLoop& loop, std::int32_t n)
{
    const Tick start = loop.TickCount();
    loop.DoEvents();
    if (n < 0) return;
    const Tick deadline = start + static_cast<Tick>(n) + 1;
    while (Elapsed(start, loop.TickCount()) <= static_cast<std::uint32_t>(n)) loop.PumpUntil(deadline);
}

void WaitUntil(EventLoop& loop, const std::function<bool()>& done)
{
    // A pass ends when its time is up even if no event came, so no change is missed for long.
    constexpr std::uint32_t kPassMs = 50;
    while (!done()) loop.PumpUntil(loop.TickCount() + kPassMs);
}

}  // namespace qv::platform
