#include <QApplication>
#include <QLabel>

#include <cstdlib>
#include <string>

#include "context.h"
#include "link/comm_port.h"
#include "platform/port_devices.h"
#include "qt_event_loop.h"
#include "qt_serial_port.h"
#include "shell/tool_ini.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string exeFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string toolIni = exeFolder + "/" + std::string(qv::kToolIniName);

    qv::platform::QtEventLoop loop;
    // Port n is the device of [PORTS] COMn in the tool settings file, read at every open.
    qv::platform::QtSerialPort port([&toolIni](int n) { return qv::platform::SerialDevicePath(toolIni, n); });
    qv::Context ctx(loop, port);
    ctx.exeFolder = exeFolder;

    // Until the main window exists: connect with the configured link and say how it went.
    qv::ReadIniFile(ctx, toolIni, 0);
    qv::CommLink& link = ctx.link;
    link.gCommSettings = link.gSpeed + "," + link.gParity + ",8," + link.gStopBit;
    const bool open = qv::OpenPort(ctx, static_cast<std::int16_t>(std::atoi(link.gPort.c_str())), link.gCommSettings);
    const std::string status = "COM" + link.gPort + " " + link.gCommSettings + (open ? " open" : " cannot be opened");

    QLabel window(QString::fromStdString("Quorvane2\n" + status));
    window.setAlignment(Qt::AlignCenter);
    window.resize(480, 120);
    window.show();
    const int result = application.exec();
    qv::ClosePort(ctx);
    return result;
}
