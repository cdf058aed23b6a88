#pragma once
// The firmware tool's port on a terminal device, driven without blocking: Qt wakes the event
// loop when the device has bytes or room, so waiting costs no processor time and the windows
// keep drawing. A device that hangs up (unplugged, or the other end of a pseudo-terminal
// closed) is noticed once: the port stops listening and fails every read and write until it
// is opened again.

#include <functional>
#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "platform/firmware_port.h"

class QSocketNotifier;

namespace qv::platform {

class QtFirmwarePort final : public FirmwarePort {
public:
    // Gives the device path of a port name, "" when there is none.
    using DeviceResolver = std::function<std::string(const std::string& portName)>;

    QtFirmwarePort(EventLoop& loop, DeviceResolver resolver);
    ~QtFirmwarePort() override;
    QtFirmwarePort(const QtFirmwarePort&) = delete;
    QtFirmwarePort& operator=(const QtFirmwarePort&) = delete;

    bool Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    void DiscardInput() override;
    bool Write(std::span<const std::uint8_t> bytes, Tick deadline) override;
    std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) override;
    void WaitForInput(Tick deadline) override;

private:
    // Runs events until `notifier` fires or the deadline has come; the notifier listens only
    // meanwhile.
    void WaitFor(QSocketNotifier& notifier, Tick deadline);

    EventLoop& loop_;
    DeviceResolver resolver_;
    int fd_ = -1;
    bool failed_ = false;  // the device failed or hung up
    bool woken_ = false;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
};

}  // namespace qv::platform
