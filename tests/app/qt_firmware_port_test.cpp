// The firmware tool's port on a terminal device: a pseudo-terminal whose other end the test
// holds, so it can answer, stay silent or hang up.

#include <gtest/gtest.h>

#include <unistd.h>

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

}  // namespace
}  // namespace qv::platform
