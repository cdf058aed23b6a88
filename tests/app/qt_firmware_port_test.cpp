// The firmware tool's port on a terminal device: a pseudo-terminal whose other end the test
// holds, so it can answer, stay silent or hang up.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "support/temp_dir.h"
#include "terminal_rig.h"

namespace qv::platform {
namespace {

using test::Pty;
using test::ProcessCpuMs;
using test::ThreadCpuMs;

class QtFirmwarePortTest : public ::testing::Test {
protected:
    QtFirmwarePort::DeviceResolver On(const std::string& device)
    {
        return [device](const std::string& name) { return name == "COM4" ? device : std::string(); };
    }
    std::optional<std::size_t> Read(QtFirmwarePort& port, std::string& into)
    {
        std::uint8_t buffer[64];
        const auto n = port.ReadAvailable(buffer);
        if (n) into.append(reinterpret_cast<const char*>(buffer), *n);
        return n;
    }

    QtEventLoop loop;
    Pty pty;
};

TEST_F(QtFirmwarePortTest, OpensTheNamedTerminalForItselfAlone)
{
    QtFirmwarePort port(loop, On(pty.device));
    EXPECT_FALSE(port.Open("COM5"));  // no device of that name
    ASSERT_TRUE(port.Open("COM4"));
    EXPECT_TRUE(port.IsOpen());
    QtFirmwarePort other(loop, On(pty.device));
    EXPECT_FALSE(other.Open("COM4"));  // held by the first
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(other.Open("COM4"));

    test::TempDir dir;
    test::WriteFile(dir.File("plain"), "not a terminal");
    QtFirmwarePort file(loop, On(dir.File("plain")));
    EXPECT_FALSE(file.Open("COM4"));
    QtFirmwarePort missing(loop, On(dir.File("gone")));
    EXPECT_FALSE(missing.Open("COM4"));
}

TEST_F(QtFirmwarePortTest, WritesAndReadsBytesAsTheyAre)
{
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    const std::vector<std::uint8_t> frame{0x02, 0x43, 0xFC, 0x42, 0x46, 0x45, 0x64, 0x0D, 0x0A, 0x00, 0x11, 0x13};
    ASSERT_TRUE(port.Write(frame, loop.TickCount() + 100));
    EXPECT_EQ(pty.Read(), std::string(frame.begin(), frame.end()));

    // Nothing waiting: the wait lasts to its deadline.
    Tick start = loop.TickCount();
    port.WaitForInput(start + 300);
    EXPECT_GE(loop.TickCount() - start, 300u);
    std::string got;
    EXPECT_EQ(Read(port, got), 0u);

    // Bytes arriving end the wait; CR, LF, NUL and XON/XOFF pass untouched.
    const std::string reply("\x02" "AOK\r\n\x00\x11\x13", 9);
    ASSERT_EQ(::write(pty.master, reply.data(), reply.size()), 9);
    start = loop.TickCount();
    while (got.size() < reply.size() && loop.TickCount() - start < 2000) {
        port.WaitForInput(start + 2000);
        ASSERT_TRUE(Read(port, got));
    }
    EXPECT_EQ(got, reply);
    EXPECT_LT(loop.TickCount() - start, 500u);

    // What comes between steps is kept for the next read, in the order it came.
    ASSERT_EQ(::write(pty.master, "\x02" "ESTA", 5), 5);
    loop.PumpUntil(loop.TickCount() + 50);
    ASSERT_EQ(::write(pty.master, "LE\r\n", 4), 4);
    loop.PumpUntil(loop.TickCount() + 50);
    got.clear();
    while (Read(port, got).value_or(0) > 0) {
    }
    EXPECT_EQ(got, "\x02" "ESTALE\r\n");
}

TEST_F(QtFirmwarePortTest, AHangUpIsNoticedOnceAndNeverSpins)
{
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    pty.HangUp();
    const Tick start = loop.TickCount();
    port.WaitForInput(start + 5000);
    EXPECT_LT(loop.TickCount() - start, 1000u);
    std::string got;
    EXPECT_FALSE(Read(port, got));
    EXPECT_FALSE(port.Write(std::vector<std::uint8_t>{0x02}, loop.TickCount() + 100));
    // It stays failed and stops listening: waiting and pumping cost no processor time.
    const double cpu = ProcessCpuMs();
    const Tick again = loop.TickCount();
    port.WaitForInput(again + 5000);
    loop.PumpUntil(loop.TickCount() + 500);
    EXPECT_LT(loop.TickCount() - again, 1000u);
    EXPECT_LT(ProcessCpuMs() - cpu, 100.0);
    EXPECT_FALSE(Read(port, got));
    port.Close();
}

TEST_F(QtFirmwarePortTest, AHangUpBetweenStepsClosesThePortAtOnce)
{
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    pty.HangUp();
    loop.PumpUntil(loop.TickCount() + 200);
    EXPECT_FALSE(port.IsOpen());
}

// A line that hangs up behind bytes nobody asked for is let go as soon as a silent one.
TEST_F(QtFirmwarePortTest, AHangUpBehindUnaskedInputClosesThePortAtOnce)
{
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    ASSERT_TRUE(pty.Write(std::string(1500, 'u')));
    loop.PumpUntil(loop.TickCount() + 100);
    ASSERT_TRUE(port.IsOpen());
    pty.HangUp();
    loop.PumpUntil(loop.TickCount() + 200);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(test::HoldsDescriptorOf(pty.device));
}

// Between steps the converter may send more than a driver holds; the next step reads all of it.
TEST_F(QtFirmwarePortTest, WhatComesBetweenStepsIsKeptBeyondWhatTheDriverHolds)
{
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    std::string sent;
    for (std::size_t i = 0; i < 160 * 1024; ++i) sent += static_cast<char>(' ' + i % 89);
    // Sent in pieces as the driver has room, which it has only as the port takes what came.
    std::size_t done = 0;
    for (const Tick start = loop.TickCount(); done < sent.size() && loop.TickCount() - start < 5000;) {
        done += pty.Offer(std::string_view(sent).substr(done, 4096));
        loop.PumpUntil(loop.TickCount() + 5);
    }
    ASSERT_EQ(done, sent.size()) << "the port stopped taking what came";

    std::string got;
    std::vector<std::uint8_t> buffer(1000);
    for (std::optional<std::size_t> n; (n = port.ReadAvailable(buffer)) && *n > 0;)
        got.append(reinterpret_cast<const char*>(buffer.data()), *n);
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent) << "first differs at "
                             << std::mismatch(got.begin(), got.end(), sent.begin()).first - got.begin();
}

// A line that floods the port between steps wakes it seldom; afterwards it reads on, or notices
// the hang-up behind what the flood left.
class QtFirmwarePortAfterAFlood : public QtFirmwarePortTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QtFirmwarePortAfterAFlood, TheFloodCostsNoProcessorAndTheLineIsAsItWas)
{
    const bool hangsUp = GetParam();
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    test::Flood flood(pty);
    const double cpu = ThreadCpuMs();
    loop.PumpUntil(loop.TickCount() + 1000);
    EXPECT_LT(ThreadCpuMs() - cpu, 100.0) << flood.Sent() << " bytes came";
    flood.Stop();
    ASSERT_TRUE(port.IsOpen());

    if (hangsUp) {
        pty.HangUp();
        loop.PumpUntil(loop.TickCount() + 200);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_FALSE(test::HoldsDescriptorOf(pty.device));
        return;
    }
    // Whatever of the flood was kept comes first, then what followed it.
    const std::string reply = "\x02" "AOK\r\n";
    ASSERT_TRUE(pty.Write(reply));
    std::string got;
    std::vector<std::uint8_t> buffer(65536);
    for (const Tick start = loop.TickCount(); !got.ends_with(reply) && loop.TickCount() - start < 2000;) {
        port.WaitForInput(start + 2000);
        const auto n = port.ReadAvailable(buffer);
        ASSERT_TRUE(n);
        got.append(reinterpret_cast<const char*>(buffer.data()), *n);
    }
    ASSERT_TRUE(got.ends_with(reply));
    EXPECT_EQ(got.find_first_not_of('f'), got.size() - reply.size());
}

INSTANTIATE_TEST_SUITE_P(LineStaysOrHangsUp, QtFirmwarePortAfterAFlood, ::testing::Bool(),
                         [](const auto& line) { return std::string(line.param ? "HangsUp" : "StaysUp"); });

// A write that waits for room while an event handler closes the port, or closes and opens it
// again, fails: none of the frame goes to the device opened meanwhile.
class QtFirmwarePortClosedMidWrite : public QtFirmwarePortTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QtFirmwarePortClosedMidWrite, TheWriteFailsAndGoesNoFurther)
{
    const bool reopened = GetParam();
    QtFirmwarePort port(loop, On(pty.device));
    ASSERT_TRUE(port.Open("COM4"));
    ASSERT_GT(pty.FillTowardsMaster(), 0u);

    // The other side takes bytes only once the port is open again (or closed for good).
    std::string received;
    EventLoop::TimerId drain = 0;
    loop.Post(30, [&] {
        port.Close();
        if (reopened) {
            EXPECT_TRUE(port.Open("COM4"));
        }
        drain = loop.StartTimer(10, [&] { received += pty.Read(0); });
    });
    // More than the pseudo-terminal holds, should it make room again before the close.
    std::vector<std::uint8_t> frame(100 * 1024);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
    const Tick start = loop.TickCount();
    // It ends at the close, long before its deadline.
    EXPECT_FALSE(port.Write(frame, start + 5000));
    EXPECT_LT(loop.TickCount() - start, 1000u);
    loop.PumpUntil(loop.TickCount() + 200);
    ASSERT_NE(drain, 0);
    loop.StopTimer(drain);
    received += pty.Read(0);
    EXPECT_EQ(received.find(std::string(frame.begin(), frame.end())), std::string::npos);
    EXPECT_EQ(port.IsOpen(), reopened);
}

INSTANTIATE_TEST_SUITE_P(ClosedOrOpenedAgain, QtFirmwarePortClosedMidWrite, ::testing::Bool(),
                         [](const auto& line) { return std::string(line.param ? "OpenedAgain" : "Closed"); });

}  // namespace
}  // namespace qv::platform
