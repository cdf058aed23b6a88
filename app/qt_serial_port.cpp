#include "qt_serial_port.h"

#include <QSocketNotifier>

#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/hang_up.h"
#include "platform/serial_settings.h"

namespace qv::platform {
namespace {

[[noreturn]] void Fail(int number, const std::string& what) { throw SerialError(number, what); }

QSerialPort::Parity ToQt(char parity)
{
    switch (parity) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    default: return QSerialPort::NoParity;
    }
}

// Pseudo-terminals (the simulator's line) have no modem lines and no parity; the bytes are
// the same either way.
bool IsPseudoTerminal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

}  // namespace

QtSerialPort::QtSerialPort(DeviceResolver resolver) : resolver_(std::move(resolver))
{
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::WriteError || error == QSerialPort::ResourceError) NoticeHangUp();
    });
}

void QtSerialPort::NoticeHangUp()
{
    if (hungUp_ || !port_.isOpen() || !HasHungUp(static_cast<int>(port_.handle()))) return;
    hungUp_ = true;
    // Qt may be inside its write handler here, which closing would pull away from under it.
    QMetaObject::invokeMethod(&port_, [this] {
        if (hungUp_) port_.close();
    }, Qt::QueuedConnection);
}

void QtSerialPort::StopQtReading()
{
    // Qt reads through a notifier of its own, a child of the port, and turns it on again only
    // when it is read from, which this port never does.
    for (QSocketNotifier* notifier : port_.findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly))
        if (notifier->type() == QSocketNotifier::Read) notifier->setEnabled(false);
}

void QtSerialPort::DeviceFailed()
{
    NoticeHangUp();
    Fail(kSerialIoFailed, "the device has gone");
}

void QtSerialPort::Check() const
{
    if (hungUp_) Fail(kSerialIoFailed, "the line has hung up");
    if (!port_.isOpen()) Fail(kSerialNotOpen, "port not open");
    if (port_.error() == QSerialPort::ResourceError) Fail(kSerialIoFailed, port_.errorString().toStdString());
}

void QtSerialPort::SetCommPort(int port)
{
    if (PortOpen()) Fail(kSerialPortAlreadyOpen, "port already open");
    commPort_ = port;
}

void QtSerialPort::SetSettings(const std::string& settings)
{
    if (!ParseSerialSettings(settings)) Fail(kSerialInvalidSettings, "invalid settings: " + settings);
    if (PortOpen()) {
        Check();
        Apply(settings);
    }
    settings_ = settings;
}

void QtSerialPort::Apply(const std::string& settings)
{
    const SerialSettings s = *ParseSerialSettings(settings);
    const bool ok = port_.setBaudRate(s.baud) && port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
                    (port_.setParity(ToQt(s.parity)) || pseudoTerminal_) &&
                    port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
    if (!ok) Fail(kSerialInvalidSettings, "the device does not take " + settings + ": " + port_.errorString().toStdString());
}

void QtSerialPort::SetPortOpen(bool open)
{
    if (open == PortOpen()) {
        if (open) Fail(kSerialPortAlreadyOpen, "port already open");
        return;
    }
    if (open) {
        Open();
    } else {
        hungUp_ = false;
        port_.close();
    }
}

void QtSerialPort::Open()
{
    const std::string device = commPort_ < 1 ? std::string() : resolver_(commPort_);
    if (device.empty()) Fail(kSerialPortNumberInvalid, "no device for port " + std::to_string(commPort_));
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        const auto error = port_.error();
        const std::string why = device + ": " + port_.errorString().toStdString();
        port_.clearError();
        Fail(error == QSerialPort::PermissionError ? kSerialPortBusy : kSerialOpenFailed, why);
    }
    pseudoTerminal_ = IsPseudoTerminal(static_cast<int>(port_.handle()));
    StopQtReading();
    receivedAt_ = receivedEnd_ = 0;
    // Another instance of the tool (or anything else that locks the device) already uses it.
    if (::flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) != 0) {
        port_.close();
        Fail(kSerialPortBusy, device + " is in use");
    }
    try {
        Apply(settings_);
    } catch (const SerialError&) {
        port_.close();
        throw;
    }
}

void QtSerialPort::SetLine(bool on, bool (QSerialPort::*set)(bool))
{
    // The tool switches the lines off right after opening and before closing; a line that has
    // hung up has none left to switch, so closing it succeeds.
    if (!port_.isOpen() || hungUp_) return;
    Check();
    if (pseudoTerminal_ || (port_.*set)(on)) return;
    const std::string why = port_.errorString().toStdString();
    port_.clearError();
    Fail(kSerialIoFailed, why);
}

void QtSerialPort::SetRTSEnable(bool on) { SetLine(on, &QSerialPort::setRequestToSend); }
void QtSerialPort::SetDTREnable(bool on) { SetLine(on, &QSerialPort::setDataTerminalReady); }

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
    int waiting = 0;
    if (::ioctl(static_cast<int>(port_.handle()), FIONREAD, &waiting) != 0) DeviceFailed();
    return static_cast<int>(port_.bytesAvailable() + (receivedEnd_ - receivedAt_)) + waiting;
}

void QtSerialPort::ClearInBuffer()
{
    Check();
    receivedAt_ = receivedEnd_ = 0;
    port_.clear(QSerialPort::Input);
}

int QtSerialPort::OutBufferCount()
{
    Check();
    // Qt's own buffer plus what the driver has not put on the wire yet.
    int queued = 0;
    if (::ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &queued) != 0) queued = 0;
    return static_cast<int>(port_.bytesToWrite()) + queued;
}

void QtSerialPort::ClearOutBuffer()
{
    Check();
    port_.clear(QSerialPort::Output);
}

void QtSerialPort::Output(std::span<const std::uint8_t> bytes)
{
    Check();
    // The driver takes a frame at once; Qt keeps only what it has no room for yet and writes
    // that as room comes, so that Qt does not listen to the device for every frame.
    if (port_.bytesToWrite() == 0) {
        const ssize_t n = ::write(static_cast<int>(port_.handle()), bytes.data(), bytes.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR) DeviceFailed();
        bytes = bytes.subspan(n > 0 ? static_cast<std::size_t>(n) : 0);
        if (bytes.empty()) return;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        Fail(kSerialIoFailed, port_.errorString().toStdString());
    port_.flush();  // hand the bytes to the driver now rather than at the next event
}

std::uint8_t QtSerialPort::Input()
{
    Check();
    if (receivedAt_ == receivedEnd_) {
        const auto data = reinterpret_cast<char*>(received_.data());
        ssize_t n = 0;
        if (port_.bytesAvailable() > 0) {
            // Should Qt ever have read on its own after all, what it holds came first; reading
            // it sets Qt listening again.
            n = port_.read(data, static_cast<qint64>(received_.size()));
            StopQtReading();
            if (n <= 0) Fail(kSerialIoFailed, port_.errorString().toStdString());
        } else {
            n = ::read(static_cast<int>(port_.handle()), data, received_.size());
            if (n < 0 && errno != EAGAIN) DeviceFailed();
            if (n <= 0) Fail(kSerialNoByteWaiting, "no byte waiting");
        }
        receivedAt_ = 0;
        receivedEnd_ = static_cast<std::size_t>(n);
    }
    return received_[receivedAt_++];
}

}  // namespace qv::platform
