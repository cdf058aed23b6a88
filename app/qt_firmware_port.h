#pragma once
// The firmware tool's port on a terminal device that it owns whole (QtSerialDevice), driven
// without blocking: the event loop runs while the device has no bytes or no room, so waiting
// costs no processor time and the windows keep drawing. A line that hangs up (unplugged, or
// the other end of a pseudo-terminal closed) closes the port at once, between steps too.

#include <functional>
#include <string>

#include "platform/event_loop.h"
#include "platform/firmware_port.h"
#include "qt_serial_device.h"

namespace qv::platform {

class QtFirmwarePort final : public FirmwarePort {
public:
    // Gives the device path of a port name, "" when there is none.
    using DeviceResolver = std::function<std::string(const std::string& portName)>;

    QtFirmwarePort(EventLoop& loop, DeviceResolver resolver);

    bool Open(const std::string& name) override;
    void Close() override { device_.Close(); }
    bool IsOpen() const override { return device_.IsOpen(); }
    bool Write(std::span<const std::uint8_t> bytes, Tick deadline) override { return device_.Write(bytes, deadline); }
    std::optional<std::size_t> ReadAvailable(std::span<std::uint8_t> into) override { return device_.Read(into); }
    void WaitForInput(Tick deadline) override { device_.WaitForInput(deadline); }
    void Gather(Tick until) override { device_.Gather(until); }

private:
    DeviceResolver resolver_;
    QtSerialDevice device_;
};

}  // namespace qv::platform
