#include "qt_firmware_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace qv::platform {
namespace {

bool Before(Tick a, Tick b) { return static_cast<std::int32_t>(a - b) < 0; }

// 38400 baud, 8 data bits, no parity, one stop bit. The line passes every byte as it is (no
// echo, no character translation, no software flow control, modem lines ignored); the
// hardware handshake stays as the port had it. A read without bytes does not block and a
// read that returns nothing means the device hung up. True when the device took it all.
bool SetFirmwareLine(int fd)
{
    termios line{};
    if (::tcgetattr(fd, &line) != 0) return false;
    line.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    if (::cfsetispeed(&line, B38400) != 0 || ::cfsetospeed(&line, B38400) != 0) return false;
    if (::tcsetattr(fd, TCSANOW, &line) != 0) return false;
    // tcsetattr succeeds when any part was taken: check that all of it was.
    termios taken{};
    return ::tcgetattr(fd, &taken) == 0 && ::cfgetospeed(&taken) == B38400 && (taken.c_cflag & CSIZE) == CS8 &&
           (taken.c_cflag & (PARENB | CSTOPB)) == 0;
}

}  // namespace

QtFirmwarePort::QtFirmwarePort(EventLoop& loop, DeviceResolver resolver)
    : loop_(loop), resolver_(std::move(resolver))
{
}

QtFirmwarePort::~QtFirmwarePort() { Close(); }

bool QtFirmwarePort::Open(const std::string& name)
{
    if (IsOpen()) return false;
    const std::string device = resolver_(name);
    if (device.empty()) return false;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Not shared: a device another program (or the register link) holds is refused.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SetFirmwareLine(fd)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    failed_ = false;
    readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    for (QSocketNotifier* notifier : {readable_.get(), writable_.get()}) {
        notifier->setEnabled(false);
        // A notifier fires once per wait: after a hang-up the device stays readable for ever.
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, notifier] {
            notifier->setEnabled(false);
            woken_ = true;
        });
    }
    return true;
}

void QtFirmwarePort::Close()
{
    if (fd_ < 0) return;
    readable_.reset();
    writable_.reset();
    ::close(fd_);
    fd_ = -1;
}

void QtFirmwarePort::DiscardInput()
{
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

bool QtFirmwarePort::Write(std::span<const std::uint8_t> bytes, Tick deadline)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (fd_ < 0 || failed_) return false;
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            failed_ = true;
            return false;
        }
        if (!Before(loop_.TickCount(), deadline)) return false;
        WaitFor(*writable_, deadline);
    }
    return true;
}

std::optional<std::size_t> QtFirmwarePort::ReadAvailable(std::span<std::uint8_t> into)
{
    if (fd_ < 0 || failed_) return std::nullopt;
    if (into.empty()) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, into.data(), into.size());
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return 0;
        failed_ = true;  // 0: hung up; any other error: the device has gone
        return std::nullopt;
    }
}

void QtFirmwarePort::WaitForInput(Tick deadline)
{
    if (fd_ < 0 || failed_) return;
    WaitFor(*readable_, deadline);
}

void QtFirmwarePort::WaitFor(QSocketNotifier& notifier, Tick deadline)
{
    const auto remaining = static_cast<std::int32_t>(deadline - loop_.TickCount());
    if (remaining <= 0) return;
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&expired] { expired = true; });
    timer.start(remaining);
    woken_ = false;
    notifier.setEnabled(true);
    // The notifier may go with the port if an event handler closes it.
    QSocketNotifier* const listening = &notifier;
    while (!woken_ && !expired && fd_ >= 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (fd_ >= 0 && (listening == readable_.get() || listening == writable_.get())) listening->setEnabled(false);
}

}  // namespace qv::platform
