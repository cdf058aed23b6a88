#pragma once
// The serial port as the register protocol sees it: a handful of operations that the protocol
// polls (no receive events). The program's implementation is Qt's serial port; tests use the
// simulator's in-memory port.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace qv::platform {

// Error numbers of the serial layer. The protocol shows them in "[RECEIVE ERROR(n)]", so they
// are fixed: a service engineer reading a log can tell what went wrong.
enum SerialErrorNumber : int {
    kSerialPortNumberInvalid = 1,  // port number below 1 or not mapped to a device
    kSerialPortAlreadyOpen = 2,    // the operation is not allowed while the port is open
    kSerialOpenFailed = 3,         // the device does not exist or cannot be opened
    kSerialPortBusy = 4,           // the device is in use by another program
    kSerialNotOpen = 5,            // the operation needs an open port
    kSerialInvalidSettings = 6,    // a settings text the port cannot use
    kSerialNoByteWaiting = 7,      // Input with an empty input buffer
    kSerialIoFailed = 8,           // the device failed while reading or writing (unplugged)
};

// A run-time error of the serial layer. `number` is one of SerialErrorNumber.
class SerialError : public std::runtime_error {
public:
    SerialError(int errorNumber, const std::string& what) : std::runtime_error(what), number(errorNumber) {}
    int number;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Port number n is the system's port "COM" n; how it maps to a device is the
    // implementation's. Setting it while the port is open is an error; an unusable number is
    // reported when the port is opened.
    virtual void SetCommPort(int port) = 0;
    virtual int CommPort() const = 0;
    // "baud,parity,data,stop", for example "9600,O,8,1" (see serial_settings.h); an unusable
    // text is an error and leaves the settings as they were.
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
