#pragma once
// The register link's serial port on a terminal device that it owns whole (QtSerialDevice).
// The protocol polls the input, so nothing listens to the device while a reply is awaited;
// while the port is idle its watch notices a line that hangs up and closes the device at once.
// A port closed that way is closed: the next open finds the device anew (an adapter plugged in
// again, the converter's line back), and until then every operation but opening fails with
// kSerialIoFailed.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/event_loop.h"
#include "platform/serial_port.h"
#include "qt_serial_device.h"

namespace qv::platform {

class QtSerialPort final : public SerialPort {
public:
    // Gives the device path of a port number, "" when there is none; asked at every open.
    using DeviceResolver = std::function<std::string(int port)>;

    QtSerialPort(EventLoop& loop, DeviceResolver resolver);

    void SetCommPort(int port) override;
    int CommPort() const override { return commPort_; }
    void SetSettings(const std::string& settings) override;
    std::string Settings() const override { return settings_; }
    bool PortOpen() const override { return device_.IsOpen(); }
    void SetPortOpen(bool open) override;
    void SetRTSEnable(bool on) override;
    void SetDTREnable(bool on) override;
    void SetHandshaking(int mode) override;
    void SetNullDiscard(bool discard) override;
    void SetInputMode(int mode) override;
    int InBufferCount() override;
    void ClearInBuffer() override;
    int OutBufferCount() override;
    void ClearOutBuffer() override;
    void Output(std::span<const std::uint8_t> bytes) override;
    std::uint8_t Input() override;

private:
    void Open();
    void Apply(const std::string& settings);
    // Fails unless the port is open on a live line.
    void Check() const;
    // The device failed in the operation just made: it is closed now.
    [[noreturn]] void Failed(const std::string& what) const;
    void SetModemLine(int line, bool on);
    // How long a frame of `bytes` may take to be handed to the driver: its time on the wire
    // behind what the driver holds already, and a margin.
    std::uint32_t WriteTimeMs(std::size_t bytes) const;

    EventLoop& loop_;
    DeviceResolver resolver_;
    QtSerialDevice device_;
    int commPort_ = 1;
    std::string settings_ = "9600,N,8,1";
};

}  // namespace qv::platform
