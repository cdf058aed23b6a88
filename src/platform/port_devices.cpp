#include "platform/port_devices.h"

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

}  // namespace qv::platform
