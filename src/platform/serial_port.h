#pragma once
// The serial port as the register protocol sees it: the handful of operations of a classic
// serial control, polled by the protocol (no receive events). The program's implementation is
// Qt's serial port; tests use the simulator's in-memory port.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace qv::platform {

// A run-time error of the serial layer. `number` is the layer's error number, which the
// protocol shows in its failure text.
class SerialError : public std::runtime_error {
public:
    SerialError(int errorNumber, const std::string& what) : std::runtime_error(what), number(errorNumber) {}
    int number;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Port number n is the system's port "COM" n; how it maps to a device is the
    // implementation's. Setting it while the port is open is an error.
    virtual void SetCommPort(int port) = 0;
    virtual int CommPort() const = 0;
    // "baud,parity,data,stop", for example "9600,O,8,1"; an unusable text is an error.
    virtual void SetSettings(const std::string& settings) = 0;
    virtual std::string Settings() const = 0;

    virtual bool PortOpen() const = 0;
    // Opens with CommPort and Settings, or closes. A port that cannot be opened is an error.
    virtual void SetPortOpen(bool open) = 0;

    virtual void SetRTSEnable(bool on) = 0;
    virtual void SetDTREnable(bool on) = 0;
    virtual void SetHandshaking(int mode) = 0;    // 0: none
    virtual void SetNullDiscard(bool discard) = 0;
    virtual void SetInputMode(int mode) = 0;      // 1: binary

    // Bytes received and waiting to be read; Clear discards them.
    virtual int InBufferCount() = 0;
    virtual void ClearInBuffer() = 0;
    // Bytes handed to Output and not yet on the wire; Clear discards them.
    virtual int OutBufferCount() = 0;
    virtual void ClearOutBuffer() = 0;

    virtual void Output(std::span<const std::uint8_t> bytes) = 0;
    // Takes exactly one waiting byte; an error when none is waiting or the port is closed.
    virtual std::uint8_t Input() = 0;
};

}  // namespace qv::platform
