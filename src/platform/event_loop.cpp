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

}  // namespace qv::platform
