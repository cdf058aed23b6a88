#include "qt_serial_device.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace qv::platform {
namespace {

bool Before(Tick a, Tick b) { return static_cast<std::int32_t>(a - b) < 0; }

// What one read takes from the driver at most when the caller has not asked for more.
constexpr std::size_t kChunk = 4096;
// How long the watch rests after taking bytes in: a hang-up is noticed this much later at most.
constexpr int kWatchRestMs = 20;

std::optional<speed_t> SpeedOf(std::int32_t baud)
{
    static constexpr std::pair<std::int32_t, speed_t> kSpeeds[] = {
        {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
        {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
        {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000},
    };
    for (const auto& [rate, speed] : kSpeeds)
        if (rate == baud) return speed;
    return std::nullopt;
}

std::optional<tcflag_t> CharSizeOf(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
    }
}

// Pseudo-terminals (the simulator's line) keep no parity and no character size: the bytes are
// the same either way.
bool IsPseudoTerminalDevice(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

// A hung-up descriptor stays readable for ever, and every read of it returns nothing.
bool HasHungUp(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 0) < 0) return false;
    return (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// One read of what the driver holds, at most into.size(), without waiting: 0 when nothing has
// come; none when the line is lost (an end of file: hung up; any other error: the device has
// gone).
std::optional<std::size_t> ReadOnce(int fd, std::span<std::uint8_t> into)
{
    for (;;) {
        const ssize_t n = ::read(fd, into.data(), into.size());
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return 0;
        return std::nullopt;
    }
}

}  // namespace

QtSerialDevice::QtSerialDevice(EventLoop& loop, std::size_t keepWhileIdle)
    : loop_(loop), keepWhileIdle_(keepWhileIdle), rest_(new QTimer)
{
    rest_->setSingleShot(true);
    QObject::connect(rest_, &QTimer::timeout, rest_, [this] {
        resting_ = false;
        ListenIfIdle();
    });
}

QtSerialDevice::~QtSerialDevice()
{
    Close();
    delete rest_;
}

std::optional<QtSerialDevice::OpenFailure> QtSerialDevice::Open(const std::string& path)
{
    if (IsOpen()) return OpenFailure{false, path + " is open already"};
    Close();  // forgets a lost line
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return OpenFailure{error == EACCES || error == EBUSY, path + ": " + std::strerror(error)};
    }
    if (!::isatty(fd)) {
        ::close(fd);
        return OpenFailure{false, path + " is not a serial device"};
    }
    // Another instance of the tool, the other port of this one or anything else that locks the
    // device already uses it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return OpenFailure{true, path + " is in use"};
    }
    fd_ = fd;
    ++generation_;
    pseudoTerminal_ = IsPseudoTerminalDevice(fd);
    buffer_.clear();
    bufferAt_ = 0;
    readable_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
    writable_ = new QSocketNotifier(fd_, QSocketNotifier::Write);
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    // A notifier fires once for each time it is enabled: after a hang-up the device stays
    // readable for ever.
    QObject::connect(readable_, &QSocketNotifier::activated, readable_, [this] { OnReadable(); });
    QObject::connect(writable_, &QSocketNotifier::activated, writable_, [this] {
        writable_->setEnabled(false);
        woken_ = true;
    });
    ListenIfIdle();
    return std::nullopt;
}

void QtSerialDevice::Release()
{
    if (readable_ != nullptr) readable_->setEnabled(false);
    if (writable_ != nullptr) writable_->setEnabled(false);
    rest_->stop();
    resting_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ++generation_;
    buffer_.clear();
    bufferAt_ = 0;
}

void QtSerialDevice::Close()
{
    Release();
    // Never called from the notifiers' own handlers, so they can go now.
    delete readable_;
    delete writable_;
    readable_ = writable_ = nullptr;
    lost_ = false;
    watching_ = false;
}

void QtSerialDevice::Lose()
{
    // Perhaps inside the read notifier's handler: the notifiers stay, switched off, until the
    // device is closed or opened again.
    Release();
    lost_ = true;
}

bool QtSerialDevice::SetLine(const SerialSettings& line, bool keepHandshake)
{
    const auto speed = SpeedOf(line.baud);
    const auto charSize = CharSizeOf(line.dataBits);
    termios settings{};
    if (!IsOpen() || !speed || !charSize || ::tcgetattr(fd_, &settings) != 0) return false;
    settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                                IXOFF | IXANY | INPCK);
    settings.c_iflag |= IGNPAR;
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    if (!keepHandshake) settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    settings.c_cflag |= *charSize | CREAD | CLOCAL;
    if (line.parity != 'N') settings.c_cflag |= PARENB;
    if (line.parity == 'O') settings.c_cflag |= PARODD;
    if (line.stopBits == 2) settings.c_cflag |= CSTOPB;
    // With one byte to wait for, a read without bytes gives EAGAIN, so that one returning
    // nothing means the end of the line.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, *speed) != 0 || ::cfsetospeed(&settings, *speed) != 0) return false;
    // tcsetattr succeeds when any part was taken and fails when none was: what the device holds
    // after it decides. A pseudo-terminal drops parity and character size whatever it is asked,
    // so one set again at the parity it was set to before, nothing else changing, takes nothing
    // new and tcsetattr fails although the line is as wanted.
    if (::tcsetattr(fd_, TCSANOW, &settings) != 0 && !pseudoTerminal_) return false;
    termios taken{};
    if (::tcgetattr(fd_, &taken) != 0 || ::cfgetospeed(&taken) != *speed) return false;
    constexpr auto kFrame = static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    constexpr auto kStop = static_cast<tcflag_t>(CSTOPB);
    const tcflag_t checked = pseudoTerminal_ ? kStop : kFrame;
    return (taken.c_cflag & checked) == (settings.c_cflag & checked);
}

bool QtSerialDevice::SetModemLine(int line, bool on)
{
    return IsOpen() && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

std::optional<std::size_t> QtSerialDevice::Waiting()
{
    if (!IsOpen()) return std::nullopt;
    int driver = 0;
    if (::ioctl(fd_, FIONREAD, &driver) != 0) {
        Lose();
        return std::nullopt;
    }
    return Buffered() + static_cast<std::size_t>(std::max(driver, 0));
}

std::optional<std::size_t> QtSerialDevice::Read(std::span<std::uint8_t> into)
{
    if (!IsOpen()) return std::nullopt;
    if (into.empty()) return 0;
    if (Buffered() == 0) {
        // A large read goes straight where it is wanted; a small one takes what the driver
        // holds at once, so that the next ones cost no call.
        if (into.size() >= kChunk) {
            const auto n = ReadOnce(fd_, into);
            if (!n) Lose();
            return n;
        }
        if (!TakeIn(kChunk)) return std::nullopt;
        if (Buffered() == 0) return 0;
    }
    const std::size_t n = std::min(into.size(), Buffered());
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(bufferAt_), n, into.begin());
    bufferAt_ += n;
    if (Buffered() == 0) {
        buffer_.clear();
        bufferAt_ = 0;
    }
    return n;
}

void QtSerialDevice::DiscardInput()
{
    buffer_.clear();
    bufferAt_ = 0;
    if (IsOpen()) ::tcflush(fd_, TCIFLUSH);
}

std::size_t QtSerialDevice::Queued() const
{
    int queued = 0;
    if (!IsOpen() || ::ioctl(fd_, TIOCOUTQ, &queued) != 0) return 0;
    return static_cast<std::size_t>(std::max(queued, 0));
}

void QtSerialDevice::DiscardOutput()
{
    if (IsOpen()) ::tcflush(fd_, TCOFLUSH);
}

bool QtSerialDevice::Write(std::span<const std::uint8_t> bytes, Tick deadline)
{
    const unsigned generation = generation_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (!IsOpen() || generation_ != generation) return false;
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            Lose();
            return false;
        }
        if (!Before(loop_.TickCount(), deadline)) return false;
        WaitFor(*writable_, deadline);
    }
    return true;
}

void QtSerialDevice::WaitForInput(Tick deadline)
{
    if (!IsOpen() || Buffered() > 0) return;
    reading_ = true;
    WaitFor(*readable_, deadline);
    reading_ = false;
    ListenIfIdle();
}

void QtSerialDevice::Gather(Tick until)
{
    if (!IsOpen()) return;
    reading_ = true;
    readable_->setEnabled(false);
    loop_.PumpUntil(until);
    reading_ = false;
    ListenIfIdle();
}

void QtSerialDevice::Watch(bool on)
{
    watching_ = on;
    ListenIfIdle();
}

void QtSerialDevice::OnReadable()
{
    readable_->setEnabled(false);
    if (HasHungUp(fd_)) {
        Lose();
        woken_ = true;
        return;
    }
    if (reading_) {
        woken_ = true;  // the reader reads
        return;
    }
    Watched();
}

void QtSerialDevice::Watched()
{
    if (Buffered() < keepWhileIdle_) {
        if (!TakeIn(std::min(kChunk, keepWhileIdle_ - Buffered()))) return;
    } else {
        std::uint8_t dropped[kChunk];
        if (!ReadOnce(fd_, dropped)) {
            Lose();
            return;
        }
    }
    resting_ = true;
    rest_->start(kWatchRestMs);
}

bool QtSerialDevice::TakeIn(std::size_t room)
{
    if (bufferAt_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bufferAt_));
        bufferAt_ = 0;
    }
    const std::size_t had = buffer_.size();
    buffer_.resize(had + room);
    const auto n = ReadOnce(fd_, std::span(buffer_).subspan(had));
    buffer_.resize(had + n.value_or(0));
    if (!n) {
        Lose();
        return false;
    }
    return true;
}

void QtSerialDevice::ListenIfIdle()
{
    if (readable_ != nullptr && IsOpen() && !reading_) readable_->setEnabled(watching_ && !resting_);
}

void QtSerialDevice::WaitFor(QSocketNotifier& notifier, Tick deadline)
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
    // An event handler may close the device, and open it again: the notifier goes with it.
    const unsigned generation = generation_;
    const auto same = [this, generation] { return IsOpen() && generation_ == generation; };
    while (!woken_ && !expired && same()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (same()) notifier.setEnabled(false);
}

}  // namespace qv::platform
