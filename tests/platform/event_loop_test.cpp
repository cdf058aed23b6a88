/*
 * Tests VirtualEventLoop and WaitMs on simulated time. A wait of n ≥ 0 ms advances the clock by n
 * + 1, and every wait pumps events. Timers and posted calls fire in time order during waits, and a
 * timer whose handler waits is not re-entered. Sleep passes time without running anything until
 * DoEvents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/virtual_event_loop.h"

namespace qv::platform {
namespace {

TEST(WaitMs, WaitsMoreThanNAndPumpsAtLeastOnce)
{
    struct Case { std::int32_t n; std::uint64_t elapsed; };
    // A negative n waits no time but still pumps.
    for (const Case c : {Case{-5, 0}, Case{0, 1}, Case{1, 2}, Case{24, 25}, Case{480, 481}}) {
        VirtualEventLoop loop;
        const auto pumps = loop.PumpCount();
        WaitMs(loop, c.n);
        EXPECT_EQ(loop.Now(), c.elapsed) << "n=" << c.n;
        EXPECT_GT(loop.PumpCount(), pumps) << "n=" << c.n;
    }
}

TEST(WaitMs, IsCorrectAcrossTheTickCounterWrap)
{
    VirtualEventLoop loop(0xFFFFFFF0u);
    WaitMs(loop, 100);
    EXPECT_EQ(loop.Now(), 101u);
    // 0xFFFFFFF0u + 101u wraps in 32-bit unsigned arithmetic to 85, so the tick counter has passed
    // zero while Now reads 101.
    EXPECT_EQ(loop.TickCount(), 0xFFFFFFF0u + 101u);
}

TEST(VirtualEventLoop, RunsTimersAndPostedCallsInTimeOrderWhileWaiting)
{
    VirtualEventLoop loop;
    std::vector<std::uint64_t> fired;
    const auto id = loop.StartTimer(100, [&] { fired.push_back(loop.Now()); });
    loop.Post(150, [&] { fired.push_back(1000 + loop.Now()); });
    WaitMs(loop, 350);
    loop.StopTimer(id);
    WaitMs(loop, 300);
    // The timer fires at 100, 200 and 300 and is stopped at 350, and the post at 150 records 1150.
    // The later 300 ms wait fires nothing.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 1150, 200, 300}));
}

TEST(VirtualEventLoop, DoesNotReenterATimerWhoseHandlerPumps)
{
    VirtualEventLoop loop;
    int depth = 0, maxDepth = 0, ticks = 0;
    loop.StartTimer(10, [&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        WaitMs(loop, 35);
        --depth;
    });
    loop.Advance(100);
    // The 35 ms wait inside the handler lets the timer fall due again; a depth of 1 shows that
    // this tick was held off.
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(ticks, 2);
}

TEST(VirtualEventLoop, SleepRunsNoEvents)
{
    VirtualEventLoop loop;
    bool fired = false;
    loop.Post(10, [&] { fired = true; });
    loop.Sleep(200);
    EXPECT_FALSE(fired);
    EXPECT_EQ(loop.SleptMs(), 200u);
    loop.DoEvents();
    EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace qv::platform
