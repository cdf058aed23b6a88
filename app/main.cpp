// The desktop program: one context on Qt's event loop and serial port, the main window drawn
// by the renderer. The program ends when the main window has been unloaded.

#include <QApplication>
#include <QWidget>

#include <string>

#include "context.h"
#include "link/comm_port.h"
#include "platform/port_devices.h"
#include "qt_dialogs.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "renderer.h"
#include "shell/main_window.h"
#include "shell/tool_ini.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string exeFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string toolIni = exeFolder + "/" + std::string(qv::kToolIniName);

    qv::platform::QtEventLoop loop;
    // Port n is the device of [PORTS] COMn in the tool settings file, read at every open.
    qv::platform::QtSerialPort port([&toolIni](int n) { return qv::platform::SerialDevicePath(toolIni, n); });
    qv::qt::QtDialogs dialogs;
    qv::Context ctx(loop, port, dialogs);
    ctx.exeFolder = exeFolder;

    // The tool settings: language and link.
    qv::ReadIniFile(ctx, toolIni, 0);
    ctx.app.gLangOffset = ctx.app.gLangFlag != 0 ? 5000 : 0;
    qv::CommLink& link = ctx.link;
    link.gCommSettings = link.gSpeed + "," + link.gParity + ",8," + link.gStopBit;

    qv::qt::Renderer renderer(ctx.windows);
    dialogs.SetRenderer(&renderer);
    qv::MDIForm1& main = ctx.forms.Get<qv::MDIForm1>();
    QObject::connect(renderer.WindowOf(main), &QObject::destroyed, &application, [] { QCoreApplication::quit(); });
    main.Localise();
    main.Show();
    main.SetFocus();

    const int result = application.exec();
    qv::ClosePort(ctx);
    return result;
}
