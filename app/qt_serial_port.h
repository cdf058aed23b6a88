#pragma once
// The serial port on QSerialPort, which opens, sets up and closes the device. The protocol
// polls the input, so the port reads and writes the device itself and Qt does not listen to it:
// a listening Qt would wake the event loop for every reply that arrives and every frame sent.

#include <QSerialPort>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/serial_port.h"

namespace qv::platform {

class QtSerialPort final : public SerialPort {
public:
    // Gives the device path of a port number, "" when there is none.
    using DeviceResolver = std::function<std::string(int port)>;

    explicit QtSerialPort(DeviceResolver resolver);

    void SetCommPort(int port) override;
    int CommPort() const override { return commPort_; }
    void SetSettings(const std::string& settings) override;
    std::string Settings() const override { return settings_; }
    // A port whose line has hung up counts as open until it is closed; until then every
    // operation on it but the modem lines' fails with kSerialIoFailed.
    bool PortOpen() const override { return port_.isOpen() || hungUp_; }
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
    void Check() const;
    // Notes a line that has hung up: the device is closed and every operation fails until the
    // port is closed.
    void NoticeHangUp();
    // Stops Qt reading the device on its own.
    void StopQtReading();
    // Reading, writing or looking at the device failed: notes a hang-up, then fails with
    // kSerialIoFailed.
    [[noreturn]] void DeviceFailed();
    void SetLine(bool on, bool (QSerialPort::*set)(bool));

    DeviceResolver resolver_;
    QSerialPort port_;
    int commPort_ = 1;
    std::string settings_ = "9600,N,8,1";
    bool pseudoTerminal_ = false;
    bool hungUp_ = false;
    // Bytes read from the device and not yet taken; a reply is read at once rather than a byte
    // at a time.
    std::array<std::uint8_t, 256> received_{};
    std::size_t receivedAt_ = 0;
    std::size_t receivedEnd_ = 0;
};

}  // namespace qv::platform
