#include "qt_firmware_port.h"

namespace qv::platform {

QtFirmwarePort::QtFirmwarePort(EventLoop& loop, DeviceResolver resolver)
    : resolver_(std::move(resolver)), device_(loop)
{
}

bool QtFirmwarePort::Open(const std::string& name)
{
    if (IsOpen()) return false;
    const std::string device = resolver_(name);
    if (device.empty() || device_.Open(device)) return false;
    // 38400,N,8,1; the hardware handshake stays as the port had it.
    const SerialSettings line{38400, 'N', 8, 1};
    if (!device_.SetLine(line, true)) {
        device_.Close();
        return false;
    }
    // What the converter sends between steps is kept for the next step to look at, and a line
    // that hangs up meanwhile is let go.
    device_.Watch(true);
    return true;
}

}  // namespace qv::platform
