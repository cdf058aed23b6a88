#pragma once
// Everything one running tool owns: its runtime services and every record of state. The
// program makes one; each test makes its own, so two contexts never share anything.

#include "link/comm_link.h"
#include "link/unit_state.h"
#include "monitor/monitor_state.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"
#include "shell/app_state.h"
#include "shell/page_stores.h"
#include "verification/verification_ini.h"

namespace qv {

struct Context {
    Context(platform::EventLoop& eventLoop, platform::SerialPort& serialPort)
        : loop(eventLoop), port(serialPort) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    platform::EventLoop& loop;
    platform::SerialPort& port;  // the main window's serial port object

    // The folder of the executable, without a trailing separator: the tool settings file and the
    // report templates live there. The program sets it from its own location.
    std::string exeFolder;

    CommLink link;
    AppState app;
    UnitState units;
    MonitorState monitor;
    VerificationIni verification;

    // The pages' values as texts, kept while the pages come and go (user settings file).
    ProcessStore gProcessStore;
    RangeStore gRangeStore;
    TotalStore gTotalStore;
    StatusStore gStatusStore;
    DisplayStore gDisplayStore;
    SystemDispStore gSystemDispStore;
    MeasureStore gMeasureStore;
    TdeltaStore gTdeltaStore;
};

}  // namespace qv
