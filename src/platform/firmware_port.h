#pragma once
// The firmware tool's own serial port, apart from the register link's: a device opened by name
// ("COM1" ... "COM9") at 38400 baud, 8 data bits, no parity, one stop bit. It never blocks the
// thread: writing and waiting for input run the event loop until the device is ready or the
// deadline has come, so the windows keep drawing. The program's implementation is a terminal
// device; tests use the simulator's in-memory port.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/event_loop.h"
#include "platform/serial_settings.h"

namespace qv::platform {

// The firmware line: 38400 baud, no parity, 8 data bits, one stop bit.
inline constexpr SerialSettings kFirmwareLine{38400, 'N', 8, 1};

class FirmwarePort {
public:
    virtual ~FirmwarePort() = default;

    // Opens the device that `name` stands for, for this program alone, and sets its line to
    // 38400,N,8,1. False when there is no such device, another program holds it or it does not
    // take the line settings; the port is then closed.
    virtual bool Open(const std::string& name) = 0;
    // Closes the port; nothing happens when it is closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Hands every byte to the device, running events while it cannot take more. False when the
    // port is closed, the device failed or `deadline` came first.
    virtual bool Write(std::span<const std::uint8_t> bytes, Tick deadline) = 0;
    // Takes the bytes waiting, at most into.size(), without waiting; 0 when none. No value when
    // the port is closed or the device failed or hung up; from then on it stays that way until
    // the port is opened again.
    virtual std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) = 0;
    // Runs events until bytes are waiting, the device failed or hung up, or `deadline` has come.
    virtual void WaitForInput(Tick deadline) = 0;
    // Runs events until `until` while the bytes that arrive gather in the device, waking
    // nothing: for a reader that knows more are on their way and takes them a batch at a time.
    virtual void Gather(Tick until) = 0;
};

}  // namespace qv::platform
