#pragma once
// The serial port on QSerialPort. Reads are polled by the protocol; bytes are taken from the
// device whenever Qt's event loop runs, which every wait does.

#include <QSerialPort>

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
    // Closes the device, which stops Qt listening to it, once its line has hung up.
    void NoticeHangUp();
    void SetLine(bool on, bool (QSerialPort::*set)(bool));

    DeviceResolver resolver_;
    QSerialPort port_;
    int commPort_ = 1;
    std::string settings_ = "9600,N,8,1";
    bool pseudoTerminal_ = false;
    bool hungUp_ = false;
};

}  // namespace qv::platform
