/*
 * Tests OpenPort and ClosePort on a simulated link. They check the port settings and line states a
 * fresh open leaves, and that an already open port is left as it was. They also check that each
 * failing open leaves gPortOpen at 0, and that ClosePort sleeps 200 ms each time without running
 * posted events.
 */
#include <gtest/gtest.h>

#include "link/comm_port.h"
#include "sim_link.h"

namespace qv {
namespace {

TEST(OpenPort, OpensWithTheSettingsAndLinesOff)
{
    sim::SimLink sim("19200,E,8,2");
    EXPECT_TRUE(sim.port.PortOpen());
    EXPECT_EQ(sim.port.Settings(), "19200,E,8,2");
    // gPortOpen is -1 while the port is open and 0 once it is closed.
    EXPECT_EQ(sim.link.state.gPortOpen, -1);
    // 48000 / 19200 = 2.5, rounded up to 3 ms.
    EXPECT_EQ(sim.link.state.gFrameGapMs, 3);
    EXPECT_FALSE(sim.port.RTSEnable());
    EXPECT_FALSE(sim.port.DTREnable());
    EXPECT_EQ(sim.port.Handshaking(), 0);
    EXPECT_FALSE(sim.port.NullDiscard());
    EXPECT_EQ(sim.port.InputMode(), 1);
}

TEST(OpenPort, AnOpenPortStaysAsItIs)
{
    sim::SimLink sim;
    sim.link.state.gSpeed = "38400";
    EXPECT_TRUE(OpenPort(sim.link, 2, "38400,N,8,1"));
    EXPECT_EQ(sim.port.CommPort(), 1);
    EXPECT_EQ(sim.port.Settings(), "9600,O,8,1");
    // The gap stays at 9600's 5 ms although gSpeed now says 38400: an already open port makes
    // OpenPort return before the gap is computed, unlike the failed open further down.
    EXPECT_EQ(sim.link.state.gFrameGapMs, 5);
}

TEST(OpenPort, FailuresLeaveThePortClosed)
{
    // openError of nullopt lets the simulated device open, so the first three cases fail on their
    // arguments alone.
    struct Case { const char* what; std::int16_t port; const char* settings; const char* speed; std::optional<int> openError; };
    const Case cases[] = {
        {"port 0", 0, "9600,O,8,1", "9600", std::nullopt},
        {"speed not a number", 1, "9600,O,8,1", "96OO", std::nullopt},
        {"settings unusable", 1, "9600,X,8,1", "9600", std::nullopt},
        {"device missing", 1, "9600,O,8,1", "9600", platform::kSerialOpenFailed},
        {"device busy", 1, "9600,O,8,1", "9600", platform::kSerialPortBusy},
    };
    for (const Case& c : cases) {
        sim::SimLink sim;
        // The sim starts with its port open, so it is closed first to make OpenPort really try.
        ASSERT_TRUE(ClosePort(sim.link));
        sim.link.state.gSpeed = c.speed;
        sim.port.FailOpen(c.openError);
        EXPECT_FALSE(OpenPort(sim.link, c.port, c.settings)) << c.what;
        EXPECT_FALSE(sim.port.PortOpen()) << c.what;
        EXPECT_EQ(sim.link.state.gPortOpen, 0) << c.what;
    }
}

TEST(OpenPort, RecomputesTheFrameGapAlsoWhenOpeningFails)
{
    sim::SimLink sim;
    ClosePort(sim.link);
    sim.link.state.gSpeed = "38400";
    EXPECT_FALSE(OpenPort(sim.link, 0, "38400,O,8,1"));
    // 48000 / 38400 = 1.25, rounded up to 2, stored although port 0 is refused.
    EXPECT_EQ(sim.link.state.gFrameGapMs, 2);
}

TEST(ClosePort, ClosesAndAlwaysSleepsWithoutRunningEvents)
{
    sim::SimLink sim;
    bool ran = false;
    // An event due at once: it still must not run during ClosePort's sleep.
    sim.loop.Post(0, [&] { ran = true; });
    EXPECT_TRUE(ClosePort(sim.link));
    EXPECT_FALSE(sim.port.PortOpen());
    EXPECT_EQ(sim.link.state.gPortOpen, 0);
    EXPECT_EQ(sim.loop.SleptMs(), 200u);
    EXPECT_FALSE(ran);

    EXPECT_TRUE(ClosePort(sim.link));  // already closed
    // Closing an already closed port still succeeds and sleeps another 200 ms.
    EXPECT_EQ(sim.loop.SleptMs(), 400u);
}

TEST(ClosePort, AFailureToCloseKeepsThePortMarkedOpen)
{
    sim::SimLink sim;
    sim.port.Unplug(true);  // RTS can no longer be set
    EXPECT_FALSE(ClosePort(sim.link));
    EXPECT_EQ(sim.link.state.gPortOpen, -1);
}

}  // namespace
}  // namespace qv
