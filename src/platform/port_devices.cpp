/*
 * Maps a port number or a "COMn" name to a device path. An entry in section [PORTS] of the
 * settings file comes first; otherwise the port maps to the serial device numbered from 0.
 */
#include "platform/port_devices.h"

#include <algorithm>
#include <string_view>

#include "platform/ini_file.h"

namespace qv::platform {

std::string SerialDevicePath(const std::string& iniPath, int port)
{
    if (port < 1) return {};
    std::string device;
    if (IniReadString(iniPath, "PORTS", "COM" + std::to_string(port), "", device) > 0) {
        device.resize(device.find('\0'));
        return device;
    }
    return "/dev/ttyS" + std::to_string(port - 1);
}

std::string SerialDevicePath(const std::string& iniPath, const std::string& portName)
{
    constexpr std::string_view kPrefix = "COM";
    // "COM12" leaves the digits "12". Allowing at most three digits keeps std::stoi within int
    // range, and "COM0" gives "" through the number overload.
    const std::string_view digits = std::string_view(portName).substr(std::min(portName.size(), kPrefix.size()));
    if (!portName.starts_with(kPrefix) || digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return SerialDevicePath(iniPath, std::stoi(std::string(digits)));
}

}  // namespace qv::platform
