#include "qt_firmware_port.h"

namespace qv::platform {
namespace {

// What the converter sends between steps is kept for the next step's look, and the echo of a
// long frame for its reply: more than the line brings in the longest step.
constexpr std::size_t kKeptWhileIdle = std::size_t{1} << 20;

}  // namespace

QtFirmwarePort::QtFirmwarePort(EventLoop& loop, DeviceResolver resolver)
    : resolver_(std::move(resolver)), device_(loop, kKeptWhileIdle)
{
}

bool QtFirmwarePort::Open(const std::string& name)
{
    if (IsOpen()) return false;
    const std::string device = resolver_(name);
    if (device.empty() || device_.Open(device)) return false;
    // The hardware handshake stays as the port had it.
    if (!device_.SetLine(kFirmwareLine, true)) {
        device_.Close();
        return false;
    }
    // What the converter sends between steps is kept for the next step to look at, and a line
    // that hangs up meanwhile is let go.
    device_.Watch(true);
    return true;
}

}  // namespace qv::platform
