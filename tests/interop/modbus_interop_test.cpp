// The register protocol through the program's serial port and event loop against an
// independent Modbus RTU server (libmodbus) on a pair of linked pseudo-terminals. It checks the
// framing and the CRC against an implementation that shares no code with the tool.

#include <gtest/gtest.h>

#include <modbus.h>

#include <QCoreApplication>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"

// Passed to posix_spawnp so that socat inherits the test's environment and can be found on its
// PATH.
extern char** environ;

namespace qv {
namespace {

namespace fs = std::filesystem;

// The test at 0x0100 = 256 reads 1256, and an address at or past 400 is outside the map.
constexpr int kHoldingWords = 400;  // holding register i holds 1000 + i
constexpr int kInputWords = 100;    // input register i holds 2000 + i

// Runs in the forked child as station 1 at 19200 baud, even parity, 8 data bits and 1 stop bit; it
// exits with 1 if the bus cannot be set up. It ends only when a receive fails with EBADF or EIO;
// any other failure, such as a timeout or a bad frame, just starts the next wait.
[[noreturn]] void ServeModbus(const std::string& device)
{
    modbus_t* bus = modbus_new_rtu(device.c_str(), 19200, 'E', 8, 1);
    if (!bus || modbus_set_slave(bus, 1) != 0 || modbus_connect(bus) != 0) _exit(1);
    // No coils or discrete inputs, only the two register tables, so modbus_reply answers any
    // request outside them with an exception.
    modbus_mapping_t* map = modbus_mapping_new(0, 0, kHoldingWords, kInputWords);
    for (int i = 0; i < kHoldingWords; ++i) map->tab_registers[i] = static_cast<std::uint16_t>(1000 + i);
    for (int i = 0; i < kInputWords; ++i) map->tab_input_registers[i] = static_cast<std::uint16_t>(2000 + i);
    std::uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    for (;;) {
        const int n = modbus_receive(bus, query);
        if (n > 0) modbus_reply(bus, query, n, map);
        else if (n < 0 && (errno == EBADF || errno == EIO)) _exit(0);
    }
}

// The socat pair, the server and the QCoreApplication are shared by the whole suite. Each test
// builds its own loop, port and link context and opens the tool end of the pair.
class ModbusInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the folder name keeps concurrent runs from sharing links.
        dir_ = fs::temp_directory_path() / ("qv_interop_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // socat joins two raw pseudo-terminals with echo off, so bytes pass unchanged and nothing
        // written comes back to its sender. The links are named server and tool.
        const std::string serverLink = "pty,raw,echo=0,link=" + (dir_ / "server").string();
        const std::string toolLink = "pty,raw,echo=0,link=" + (dir_ / "tool").string();
        char* argv[] = {const_cast<char*>("socat"), const_cast<char*>(serverLink.c_str()),
                        const_cast<char*>(toolLink.c_str()), nullptr};
        ASSERT_EQ(posix_spawnp(&socat_, "socat", nullptr, nullptr, argv, environ), 0) << "socat is needed";
        // socat makes the links after the spawn returns, so this polls for up to 500 × 10 ms = 5
        // s.
        for (int i = 0; i < 500 && !(fs::exists(dir_ / "server") && fs::exists(dir_ / "tool")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(dir_ / "tool"));

        server_ = fork();
        // The child never returns from ServeModbus.
        if (server_ == 0) ServeModbus((dir_ / "server").string());

        // Static because QCoreApplication keeps a reference to argc and the argv array for its
        // whole life.
        static int argc = 1;
        static char name[] = "test_interop";
        static char* qtArgv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, qtArgv);
    }

    static void TearDownTestSuite()
    {
        // The server goes before socat; a pid still at -1 was never started and is skipped.
        for (pid_t pid : {server_, socat_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // The port maps every port number to the tool link, so OpenPort with port 1 opens the
    // pseudo-terminal.
    ModbusInterop() : port(loop, [](int) { return (dir_ / "tool").string(); }), ctx(loop, port)
    {
        ctx.state.gSpeed = "19200";
        // No retries: each CommSendRecv makes exactly one try against the real server.
        ctx.state.gRetryNo = 0;
        EXPECT_TRUE(OpenPort(ctx, 1, "19200,E,8,1"));
    }
    ~ModbusInterop() override { ClosePort(ctx); }

    static inline fs::path dir_;
    static inline pid_t socat_ = -1;
    static inline pid_t server_ = -1;

    platform::QtEventLoop loop;
    platform::QtSerialPort port;
    LinkContext ctx;
    ReplyFrame reply{};
};

TEST_F(ModbusInterop, ReadsHoldingAndInputWords)
{
    // Reads 3 holding words from 0x0100; the last indexes count the CRC, so a 6-byte request is 8
    // bytes, index 7. The reply is station, function, count, 6 data bytes and CRC: 11 bytes, index
    // 10.
    RequestFrame read{1, 0x03, 0x01, 0x00, 0x00, 0x03};
    ASSERT_TRUE(CommSendRecv(ctx, read, 7, reply, 10, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_EQ(reply[0], 1);
    EXPECT_EQ(reply[2], 6);
    // 1000 + 256 + i.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BytesToWord(reply[3 + 2 * i], reply[4 + 2 * i]), 1256 + i);

    // Two input words from 0x000A = 10, giving 2010 and 2011; the reply is 9 bytes, last index 8.
    RequestFrame input{1, 0x04, 0x00, 0x0A, 0x00, 0x02};
    ASSERT_TRUE(CommSendRecv(ctx, input, 7, reply, 8, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_EQ(BytesToWord(reply[3], reply[4]), 2010);
    EXPECT_EQ(BytesToWord(reply[5], reply[6]), 2011);
}

TEST_F(ModbusInterop, WritesOneWordAndSeveralWords)
{
    // Writes 0xFEDC to 0x0150 = 336, inside the 400 holding words; the echo reply is 8 bytes, last
    // index 7.
    RequestFrame writeOne{1, 0x06, 0x01, 0x50, 0xFE, 0xDC};
    ASSERT_TRUE(CommSendRecv(ctx, writeOne, 7, reply, 7, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_TRUE(CheckWriteValue(reply, 0xFEDC, 1));
    // BytesToInt reads the pair as signed, 0xFEDC - 0x10000 = -292, so the echo is checked again
    // in signed mode 0.
    EXPECT_TRUE(CheckWriteValue(reply, BytesToInt(0xFE, 0xDC), 0));

    // Two words from 0x0064 = 100 with byte count 4; 11 bytes plus CRC give the last index 12.
    RequestFrame writeTwo{1, 0x10, 0x00, 0x64, 0x00, 0x02, 0x04, 0x12, 0x34, 0x56, 0x78};
    ASSERT_TRUE(CommSendRecv(ctx, writeTwo, 12, reply, 7, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_TRUE(CheckWriteCount(reply, 2));

    RequestFrame readBack{1, 0x03, 0x00, 0x64, 0x00, 0x02};
    ASSERT_TRUE(CommSendRecv(ctx, readBack, 7, reply, 8, CommModeNormal)) << ctx.state.gCommErrMsg;
    // The first word read is the high half of the long.
    EXPECT_EQ(BytesToLng(reply[3], reply[4], reply[5], reply[6]), 0x12345678);
    RequestFrame readOne{1, 0x03, 0x01, 0x50, 0x00, 0x01};
    ASSERT_TRUE(CommSendRecv(ctx, readOne, 7, reply, 6, CommModeNormal)) << ctx.state.gCommErrMsg;
    EXPECT_EQ(BytesToWord(reply[3], reply[4]), 0xFEDC);
}

TEST_F(ModbusInterop, AnExceptionReplyGivesItsText)
{
    // 0x03E8 = 1000 is past the 400 holding words, so libmodbus answers with exception 02. Its
    // 5-byte reply is shorter than the 7 bytes expected.
    RequestFrame outside{1, 0x03, 0x03, 0xE8, 0x00, 0x01};
    EXPECT_FALSE(CommSendRecv(ctx, outside, 7, reply, 6, CommModeNormal));
    EXPECT_EQ(ctx.state.gCommErrMsg, kAddressError);
    // An exception reply carries the function code with its high bit set, 0x03 | 0x80.
    EXPECT_EQ(reply[1], 0x83);
}

}  // namespace
}  // namespace qv
