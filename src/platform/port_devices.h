#pragma once
// Which device a port number opens. Port n is "COM" n to the tool; on this system it is the
// device named by key COMn of section [PORTS] in the tool settings file, else /dev/ttyS(n-1).

#include <string>

namespace qv::platform {

// The device path for port `port` (1 or more) by the settings file at `iniPath`; "" for a
// number below 1.
std::string SerialDevicePath(const std::string& iniPath, int port);

// The device path for the port named "COM" n by the same rule; "" for any other name.
std::string SerialDevicePath(const std::string& iniPath, const std::string& portName);

}  // namespace qv::platform
