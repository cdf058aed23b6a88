#include "qt_serial_port.h"

#include <sys/ioctl.h>

#include "platform/serial_settings.h"

namespace qv::platform {
namespace {

[[noreturn]] void Fail(int number, const std::string& what) { throw SerialError(number, what); }

// A driver without handshake puts a frame on the wire in its own time; one that has stopped
// transmitting must not hold the tool, so the write gives up this much after that time.
constexpr std::uint32_t kWriteMarginMs = 100;
// Input is cleared before every request: of what comes while the port is idle only a little is
// kept, enough to tell that something came.
constexpr std::size_t kKeptWhileIdle = 1024;

}  // namespace

QtSerialPort::QtSerialPort(EventLoop& loop, DeviceResolver resolver)
    : loop_(loop), resolver_(std::move(resolver)), device_(loop, kKeptWhileIdle)
{
}

void QtSerialPort::Check() const
{
    if (device_.Lost()) Fail(kSerialIoFailed, "the line has hung up");
    if (!device_.IsOpen()) Fail(kSerialNotOpen, "port not open");
}

void QtSerialPort::Failed(const std::string& what) const
{
    Fail(kSerialIoFailed, device_.Lost() ? "the line has hung up" : what);
}

void QtSerialPort::SetCommPort(int port)
{
    if (PortOpen()) Fail(kSerialPortAlreadyOpen, "port already open");
    commPort_ = port;
}

void QtSerialPort::SetSettings(const std::string& settings)
{
    if (!ParseSerialSettings(settings)) Fail(kSerialInvalidSettings, "invalid settings: " + settings);
    if (PortOpen()) Apply(settings);
    settings_ = settings;
}

void QtSerialPort::Apply(const std::string& settings)
{
    if (!device_.SetLine(*ParseSerialSettings(settings), false))
        Fail(kSerialInvalidSettings, "the device does not take " + settings);
}

void QtSerialPort::SetPortOpen(bool open)
{
    if (open && PortOpen()) Fail(kSerialPortAlreadyOpen, "port already open");
    if (open) {
        Open();
    } else {
        device_.Close();
    }
}

void QtSerialPort::Open()
{
    const std::string device = commPort_ < 1 ? std::string() : resolver_(commPort_);
    if (device.empty()) Fail(kSerialPortNumberInvalid, "no device for port " + std::to_string(commPort_));
    if (const auto failure = device_.Open(device))
        Fail(failure->busy ? kSerialPortBusy : kSerialOpenFailed, failure->why);
    try {
        Apply(settings_);
    } catch (const SerialError&) {
        device_.Close();
        throw;
    }
    device_.Watch(true);
}

void QtSerialPort::SetModemLine(int line, bool on)
{
    // The tool switches the lines off right after opening and before closing; a line that has
    // hung up has none left to switch, so closing it succeeds. A pseudo-terminal has none.
    if (!PortOpen() || device_.IsPseudoTerminal()) return;
    if (!device_.SetModemLine(line, on)) Fail(kSerialIoFailed, "the device does not switch its modem lines");
}

void QtSerialPort::SetRTSEnable(bool on) { SetModemLine(TIOCM_RTS, on); }
void QtSerialPort::SetDTREnable(bool on) { SetModemLine(TIOCM_DTR, on); }

void QtSerialPort::SetHandshaking(int mode)
{
    if (mode != 0) Fail(kSerialInvalidSettings, "only ports without handshaking are supported");
}

void QtSerialPort::SetNullDiscard(bool discard)
{
    if (discard) Fail(kSerialInvalidSettings, "zero bytes are always received");
}

void QtSerialPort::SetInputMode(int mode)
{
    if (mode != 1) Fail(kSerialInvalidSettings, "input is always binary");
}

int QtSerialPort::InBufferCount()
{
    Check();
    const auto waiting = device_.Waiting();
    if (!waiting) Failed("the device has gone");
    return static_cast<int>(*waiting);
}

void QtSerialPort::ClearInBuffer()
{
    Check();
    device_.DiscardInput();
    // Nothing is awaited now: the watch listens until the next request goes out.
    device_.Watch(true);
}

int QtSerialPort::OutBufferCount()
{
    Check();
    return static_cast<int>(device_.Queued());
}

void QtSerialPort::ClearOutBuffer()
{
    Check();
    device_.DiscardOutput();
}

std::uint32_t QtSerialPort::WriteTimeMs(std::size_t bytes) const
{
    return ParseSerialSettings(settings_)->WireTimeMs(bytes + device_.Queued()) + kWriteMarginMs;
}

void QtSerialPort::Output(std::span<const std::uint8_t> bytes)
{
    Check();
    // The reply is the transaction's to wait for: its bytes must not wake the program.
    device_.Watch(false);
    if (!device_.Write(bytes, loop_.TickCount() + WriteTimeMs(bytes.size())))
        Failed("the device took only part of the frame in time");
}

std::uint8_t QtSerialPort::Input()
{
    Check();
    std::uint8_t byte = 0;
    const auto taken = device_.Read(std::span(&byte, 1));
    if (!taken) Failed("the device has gone");
    if (*taken == 0) Fail(kSerialNoByteWaiting, "no byte waiting");
    return byte;
}

}  // namespace qv::platform
