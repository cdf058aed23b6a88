// The desktop program: one context on Qt's event loop and serial port, its windows drawn by
// the renderer. Start-up shows the edition's splash window, which goes on to the main window;
// the program ends when the main window has been unloaded or no window of the tool is left.

#include <QApplication>
#include <QLocale>

#include <string>

#include "context.h"
#include "instance_lock_file.h"
#include "link/comm_port.h"
#include "platform/port_devices.h"
#include "qt_dialogs.h"
#include "qt_event_loop.h"
#include "qt_firmware_port.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "settings/tool_ini.h"
#include "shell/startup.h"
#include "ui/observer.h"

namespace {

// The user's locale identifier as the tool knows it: 1041 when the process locale is
// Japanese, else 1033 (US English). Only the firmware tool's folder fonts depend on it.
std::int32_t UserLcid() { return QLocale::system().language() == QLocale::Japanese ? 1041 : 1033; }

// Passes everything on to the renderer and ends the program when the main window unloads or
// the last window of the tool is gone (after a firmware download in service mode).
class EndWithTheWindows final : public qv::ui::Observer {
public:
    EndWithTheWindows(qv::ui::Application& windows, qv::ui::Observer& renderer) : windows_(windows), renderer_(renderer)
    {
        windows_.SetObserver(this);
    }
    ~EndWithTheWindows() override { windows_.SetObserver(&renderer_); }

    void FormChanged(qv::ui::Form& form, qv::ui::FormChange change) override
    {
        renderer_.FormChanged(form, change);
        if (change == qv::ui::FormChange::Unloaded &&
            (form.Kind() == qv::ui::FormKind::MdiFrame || windows_.LoadedForms().empty()))
            QCoreApplication::quit();
    }
    void ControlChanged(qv::ui::Control& control) override { renderer_.ControlChanged(control); }
    void FocusChanged(qv::ui::Control* focused) override { renderer_.FocusChanged(focused); }
    void MousePointerChanged(qv::ui::MousePointer pointer) override { renderer_.MousePointerChanged(pointer); }

private:
    qv::ui::Application& windows_;
    qv::ui::Observer& renderer_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string exeFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string toolIni = exeFolder + "/" + std::string(qv::kToolIniName);

    qv::platform::QtEventLoop loop;
    // Port n is the device of [PORTS] COMn in the tool settings file, read at every open.
    qv::platform::QtSerialPort port(loop, [&toolIni](int n) { return qv::platform::SerialDevicePath(toolIni, n); });
    // The firmware tool's own port, named "COM1" ... "COM9" by the same rule.
    qv::platform::QtFirmwarePort firmwarePort(
        loop, [&toolIni](const std::string& name) { return qv::platform::SerialDevicePath(toolIni, name); });
    qv::qt::QtDialogs dialogs;
    qv::Context ctx(loop, port, dialogs);
    ctx.exeFolder = exeFolder;
    ctx.firmwarePort = &firmwarePort;

    qv::qt::Renderer renderer(ctx.windows);
    dialogs.SetRenderer(&renderer);
    EndWithTheWindows end(ctx.windows, renderer);

    qv::qt::InstanceLockFile lock;
    if (!qv::Main(ctx, lock, UserLcid())) return 0;
    const int result = application.exec();
    if (ctx.link.port.PortOpen()) qv::ClosePort(ctx.link);  // ended without the shutdown, which closes it
    return result;
}
