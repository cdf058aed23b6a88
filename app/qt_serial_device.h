#pragma once
// A terminal device owned whole by one of the program's ports: opened without blocking and
// locked against every other user, its line set raw, read and written by this class alone.
// Nothing listens to it but its own notifiers, each only while it has a reason to:
// - while the port waits for bytes or for room to write, until they come or the deadline;
// - while the port is idle (its watch), so that a line that hangs up (an adapter unplugged,
//   the other side of a pseudo-terminal closed) is noticed at once, whatever is waiting. Bytes
//   that arrive meanwhile are taken into a buffer of the device's, as many as the port keeps,
//   and read from there first; the rest are dropped. After each take the watch rests a little,
//   so that a flood wakes the program only every so often.
// A line that hangs up or fails, noticed by the watch or by a read, a write or a count, is
// lost: the device is closed at once and stays closed until it is opened again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/serial_settings.h"

class QSocketNotifier;
class QTimer;

namespace qv::platform {

class QtSerialDevice {
public:
    struct OpenFailure {
        bool busy = false;  // another program, or another port of this one, holds the device
        std::string why;
    };

    // `keepWhileIdle`: how many bytes that arrive while the port is idle are kept for its next
    // read.
    QtSerialDevice(EventLoop& loop, std::size_t keepWhileIdle);
    ~QtSerialDevice();
    QtSerialDevice(const QtSerialDevice&) = delete;
    QtSerialDevice& operator=(const QtSerialDevice&) = delete;

    // Opens the terminal `path` for this program alone; nothing when it is open.
    std::optional<OpenFailure> Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Closed because the line hung up or the device failed, not by Close; until the next Open.
    bool Lost() const { return lost_; }

    // Sets the line raw at `line`, without software flow control, modem lines ignored, and
    // without hardware handshake unless `keepHandshake` (then it stays as the device had it).
    // True when the device took all of it; a pseudo-terminal, which has no parity and no
    // character size, is taken at its word for those.
    bool SetLine(const SerialSettings& line, bool keepHandshake);
    bool IsPseudoTerminal() const { return pseudoTerminal_; }
    // Raises or drops one modem line (TIOCM_RTS, TIOCM_DTR); false when the device refuses.
    bool SetModemLine(int line, bool on);

    // Bytes received and not taken yet; none when the line is lost (now or before).
    std::optional<std::size_t> Waiting();
    // Takes up to into.size() of them without waiting: 0 when none has come, none when the
    // line is lost (an end of file included).
    std::optional<std::size_t> Read(std::span<std::uint8_t> into);
    void DiscardInput();
    // Bytes the driver has not put on the wire yet.
    std::size_t Queued() const;
    void DiscardOutput();
    // Hands every byte to the driver, running events while it has no room. False when the line
    // is lost, `deadline` comes first or the device is closed meanwhile (opened again too).
    bool Write(std::span<const std::uint8_t> bytes, Tick deadline);
    // Runs events until bytes have come, the line is lost or `deadline` has come.
    void WaitForInput(Tick deadline);
    // Runs events until `until` while bytes gather in the driver, waking nothing.
    void Gather(Tick until);

    // Whether the idle watch listens. A port turns it off while a reply is its own to wait for,
    // so that the reply's bytes do not wake the program; a read or a count then notices a lost
    // line instead.
    void Watch(bool on);

private:
    void OnReadable();
    // The watch's turn: takes what came in (drops it past what the port keeps), then rests.
    void Watched();
    // Runs events until `notifier` fires or the deadline has come.
    void WaitFor(QSocketNotifier& notifier, Tick deadline);
    // Takes up to `room` bytes of what the driver holds into the buffer in one read. False when
    // the line is lost.
    bool TakeIn(std::size_t room);
    std::size_t Buffered() const { return buffer_.size() - bufferAt_; }
    // The read notifier listens for the watch while it is on, not resting, and no reader waits.
    void ListenIfIdle();
    void Lose();
    void Release();

    EventLoop& loop_;
    const std::size_t keepWhileIdle_;
    int fd_ = -1;
    // Counts opens and closes, so that a wait can tell the device it began on from another.
    unsigned generation_ = 0;
    bool lost_ = false;
    bool pseudoTerminal_ = false;
    bool watching_ = false;
    bool resting_ = false;
    bool reading_ = false;  // a reader waits for bytes or lets them gather
    bool woken_ = false;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QTimer* rest_ = nullptr;
    // Bytes taken from the driver and not read yet, from bufferAt_: what the watch took in, and
    // the rest of a read that asked for less than the driver held (a reply is read at once, not
    // a byte at a time).
    std::vector<std::uint8_t> buffer_;
    std::size_t bufferAt_ = 0;
};

}  // namespace qv::platform
