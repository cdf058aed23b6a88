#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "convsim_process.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "terminal_rig.h"

namespace qv::platform {
namespace {

class QtRuntime : public ::testing::Test {
protected:
    QtEventLoop loop;
};

TEST_F(QtRuntime, WaitMsWaitsMoreThanNAndRunsWhatFallsDue)
{
    bool posted = false;
    loop.Post(5, [&] { posted = true; });
    const Tick start = loop.TickCount();
    WaitMs(loop, 20);
    EXPECT_GT(Elapsed(start, loop.TickCount()), 20u);
    EXPECT_TRUE(posted);
}

TEST_F(QtRuntime, ATimerIsNotReenteredWhileItsHandlerPumps)
{
    int depth = 0, maxDepth = 0, ticks = 0;
    EventLoop::TimerId id = 0;
    id = loop.StartTimer(5, [&] {
        maxDepth = std::max(maxDepth, ++depth);
        if (++ticks == 3) loop.StopTimer(id);
        WaitMs(loop, 12);
        --depth;
    });
    const Tick start = loop.TickCount();
    while (ticks < 3 && Elapsed(start, loop.TickCount()) < 3000) WaitMs(loop, 5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(maxDepth, 1);
}

// As in virtual time: the tick a long handler missed comes as soon as it returns, not on the
// timer's next beat.
TEST_F(QtRuntime, AHandlerThatOutlastsItsIntervalRunsAgainAsSoonAsItReturns)
{
    std::vector<Tick> starts;
    EventLoop::TimerId id = 0;
    // The handler outlasts the interval by a little, so "as soon as it returns" (~211 ms) and
    // "at the next beat" (400 ms) lie far apart even on a loaded machine.
    id = loop.StartTimer(200, [&] {
        starts.push_back(loop.TickCount());
        if (starts.size() == 3) loop.StopTimer(id);
        WaitMs(loop, 210);
    });
    const Tick start = loop.TickCount();
    while (starts.size() < 3 && Elapsed(start, loop.TickCount()) < 3000) WaitMs(loop, 5);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(Elapsed(starts[i - 1], starts[i]), 211u) << i;
        EXPECT_LT(Elapsed(starts[i - 1], starts[i]), 390u) << i;  // not 400, the next beat
    }
}

TEST_F(QtRuntime, SleepRunsNoEvents)
{
    bool posted = false;
    loop.Post(0, [&] { posted = true; });
    loop.Sleep(10);
    EXPECT_FALSE(posted);
    loop.DoEvents();
    EXPECT_TRUE(posted);
}

// The tool's port on a pseudo-terminal served by convsim.
class QtPort : public QtRuntime {
protected:
    QtPort()
        : convsim(QV_CONVSIM_PATH, {"--baud", "19200", "--parity", "E"}),
          port(loop, [this](int n) { return n == 1 ? convsim.DevicePath() : std::string(); }), ctx(loop, port)
    {
        ctx.state.gSpeed = "19200";
        ctx.state.gRetryNo = 1;
    }

    sim::ConvsimProcess convsim;
    QtSerialPort port;
    LinkContext ctx;
};

TEST_F(QtPort, ExchangesFramesWithTheSimulatedConverter)
{
    ASSERT_TRUE(OpenPort(ctx, 1, "19200,E,8,1"));
    EXPECT_EQ(ctx.state.gFrameGapMs, 3);

    RequestFrame write{1, 0x10, 0x01, 0x04, 0x00, 0x01, 0x02, 0x12, 0x34};
    ReplyFrame reply{};
    ASSERT_TRUE(CommSendRecv(ctx, write, 10, reply, 7, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_TRUE(CheckWriteCount(reply, 1));

    RequestFrame read{1, 0x03, 0x01, 0x04, 0x00, 0x01};
    ASSERT_TRUE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_EQ(reply[3], 0x12);
    EXPECT_EQ(reply[4], 0x34);

    RequestFrame outside{1, 0x03, 0xF0, 0x00, 0x00, 0x01};
    EXPECT_FALSE(CommSendRecv(ctx, outside, 7, reply, 6, CommModeNormal));
    EXPECT_EQ(ctx.state.gCommErrMsg, kAddressError);

    EXPECT_TRUE(ClosePort(ctx));
    EXPECT_FALSE(port.PortOpen());
}

TEST_F(QtPort, PortZeroAMissingDeviceAndABusyOneFailToOpen)
{
    EXPECT_FALSE(OpenPort(ctx, 0, "19200,E,8,1"));
    EXPECT_FALSE(OpenPort(ctx, 2, "19200,E,8,1"));  // the resolver knows no device

    QtSerialPort missing(loop, [](int) { return std::string("/dev/no-such-serial-device"); });
    EXPECT_THROW(missing.SetPortOpen(true), SerialError);

    ASSERT_TRUE(OpenPort(ctx, 1, "19200,E,8,1"));
    QtSerialPort second(loop, [this](int) { return convsim.DevicePath(); });
    try {
        second.SetPortOpen(true);
        ADD_FAILURE() << "a port in use opened twice";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.number, kSerialPortBusy);
    }
}

TEST_F(QtPort, ALineThatHangsUpWhileIdleClosesThePortAtOnce)
{
    ASSERT_TRUE(OpenPort(ctx, 1, "19200,E,8,1"));
    RequestFrame read{1, 0x03, 0x01, 0x04, 0x00, 0x01};
    ReplyFrame reply{};
    ASSERT_TRUE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal)) << ctx.state.gCommErrMsg;

    convsim.Stop();
    const double cpu = test::ProcessCpuMs();
    WaitMs(loop, 2000);
    EXPECT_LT(test::ProcessCpuMs() - cpu, 200.0);
    EXPECT_FALSE(port.PortOpen());

    // A transaction that meets the dead line reports the communication error, as one does
    // that finds it dead itself.
    EXPECT_FALSE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal));
    EXPECT_EQ(ctx.state.gCommErrMsg, "[RECEIVE ERROR(8)]");
    EXPECT_TRUE(ClosePort(ctx));
}

TEST_F(QtPort, OperationsOnAClosedPortAreRunTimeErrors)
{
    RequestFrame read{1, 0x03, 0x01, 0x04, 0x00, 0x01};
    ReplyFrame reply{};
    EXPECT_FALSE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal));
    EXPECT_EQ(ctx.state.gCommErrMsg, "[RECEIVE ERROR(5)]");
}

// The port on a pseudo-terminal whose other side the test holds, so that it can stop taking
// bytes or hang up at a moment of its choosing.
class QtPortOnPty : public QtRuntime {
protected:
    QtPortOnPty() : port(loop, [this](int) { return pty.device; }), ctx(loop, port)
    {
        ctx.state.gSpeed = "9600";
        ctx.state.gRetryNo = 0;
    }

    test::Pty pty;
    QtSerialPort port;
    LinkContext ctx;
};

TEST_F(QtPortOnPty, AFrameTheDriverTakesInPartIsWrittenWholeAndLeavesNoErrorBehind)
{
    ASSERT_TRUE(OpenPort(ctx, 1, "9600,O,8,1"));
    // Another writer fills the line until the driver takes no more.
    const int filler = ::open(pty.device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    std::string filled;
    const std::string block(1000, 'x');
    for (ssize_t n; (n = ::write(filler, block.data(), block.size())) > 0;) filled.append(block, 0, static_cast<std::size_t>(n));
    ::close(filler);

    // The other side takes bytes a while later, and then as they come.
    std::string received;
    loop.Post(30, [&] { received += pty.Read(0); });
    const auto drain = loop.StartTimer(10, [&] { received += pty.Read(0); });
    std::vector<std::uint8_t> frame(250);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
    port.Output(frame);
    WaitUntil(loop, [&] { return received.size() >= filled.size() + frame.size(); });
    loop.StopTimer(drain);
    const std::string sent(frame.begin(), frame.end());
    EXPECT_EQ(received.size(), filled.size() + sent.size());
    EXPECT_EQ(received.substr(filled.size()), sent);

    // The next frame goes out as any other.
    RequestFrame read{1, 0x03, 0x01, 0x50, 0x00, 0x01};
    ReplyFrame reply{};
    EXPECT_FALSE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal));
    EXPECT_EQ(ctx.state.gCommErrMsg, "[NO RESPONSE ERROR]");
    EXPECT_EQ(pty.Read(), std::string("\x01\x03\x01\x50\x00\x01\x85\xE7", 8));
}

// More came unasked than the port keeps while idle: the hang-up behind it is noticed all the
// same.
TEST_F(QtPortOnPty, ALineThatHangsUpBehindUnaskedInputIsLetGoAtOnce)
{
    ASSERT_TRUE(OpenPort(ctx, 1, "9600,O,8,1"));
    ASSERT_TRUE(pty.Write(std::string(1500, 'u')));
    WaitMs(loop, 100);
    ASSERT_TRUE(port.PortOpen());
    pty.HangUp();
    WaitMs(loop, 200);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_FALSE(test::HoldsDescriptorOf(pty.device));
}

// A line that floods the idle port wakes it seldom; what the flood leaves behind neither spoils
// the next transaction nor hides a hang-up.
class QtPortOnPtyAfterAFlood : public QtPortOnPty, public ::testing::WithParamInterface<bool> {};

TEST_P(QtPortOnPtyAfterAFlood, TheFloodCostsNoProcessorAndTheLineIsAsItWas)
{
    const bool hangsUp = GetParam();
    ASSERT_TRUE(OpenPort(ctx, 1, "9600,O,8,1"));
    test::Flood flood(pty);
    const double cpu = test::ThreadCpuMs();
    WaitMs(loop, 1000);
    EXPECT_LT(test::ThreadCpuMs() - cpu, 100.0) << flood.Sent() << " bytes came";
    flood.Stop();
    ASSERT_TRUE(port.PortOpen());

    if (hangsUp) {
        pty.HangUp();
        WaitMs(loop, 200);
        EXPECT_FALSE(port.PortOpen());
        EXPECT_FALSE(test::HoldsDescriptorOf(pty.device));
        return;
    }
    // The converter answers the request once it has come whole.
    RequestFrame read{1, 0x03, 0x01, 0x04, 0x00, 0x01};
    std::string request;
    const auto answer = loop.StartTimer(5, [&] {
        if (request.size() >= 8) return;
        request += pty.Read(0);
        if (request.size() < 8) return;
        std::vector<std::uint8_t> bytes{1, 0x03, 0x02, 0x12, 0x34};
        const Crc16 crc = CalcCRC16(bytes, bytes.size());
        bytes.insert(bytes.end(), {crc.low, crc.high});
        ASSERT_TRUE(pty.Write(std::string(bytes.begin(), bytes.end())));
    });
    ReplyFrame reply{};
    EXPECT_TRUE(CommSendRecv(ctx, read, 7, reply, 6, CommModeNormal)) << ctx.state.gCommErrMsg;
    loop.StopTimer(answer);
    EXPECT_EQ(request, std::string("\x01\x03\x01\x04\x00\x01\xC4\x37", 8));
    EXPECT_EQ(reply[3], 0x12);
    EXPECT_EQ(reply[4], 0x34);
}

INSTANTIATE_TEST_SUITE_P(LineStaysOrHangsUp, QtPortOnPtyAfterAFlood, ::testing::Bool(),
                         [](const auto& line) { return std::string(line.param ? "HangsUp" : "StaysUp"); });

// A pseudo-terminal keeps no parity, so opening it again at the same settings asks it for
// nothing it does not have already.
class QtPortOnPtyAtParity : public QtPortOnPty, public ::testing::WithParamInterface<const char*> {};

TEST_P(QtPortOnPtyAtParity, OpensAgainAtTheSettingsItWasClosedWith)
{
    const std::string settings = GetParam();
    ASSERT_TRUE(OpenPort(ctx, 1, settings));
    EXPECT_TRUE(ClosePort(ctx));
    ASSERT_TRUE(OpenPort(ctx, 1, settings));
    EXPECT_EQ(ctx.state.gPortOpen, -1);
    const std::vector<std::uint8_t> frame{0x01, 0x03, 0x01, 0x04, 0x00, 0x01};
    port.Output(frame);
    EXPECT_EQ(pty.Read(), std::string(frame.begin(), frame.end()));
}

INSTANTIATE_TEST_SUITE_P(OddAndEven, QtPortOnPtyAtParity, ::testing::Values("9600,O,8,1", "19200,E,8,2"));

TEST_F(QtPortOnPty, AnEndOfFileIsALostDevice)
{
    ASSERT_TRUE(OpenPort(ctx, 1, "9600,O,8,1"));
    pty.HangUp();
    try {
        port.Input();
        ADD_FAILURE() << "a byte from a line that has hung up";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.number, kSerialIoFailed);
    }
    EXPECT_FALSE(port.PortOpen());
    EXPECT_FALSE(test::HoldsDescriptorOf(pty.device));
}

}  // namespace
}  // namespace qv::platform
