#pragma once
// Everything one running tool owns: its runtime services and every record of state. The
// program makes one; each test makes its own, so two contexts never share anything.

#include "link/link_context.h"
#include "platform/event_loop.h"
#include "platform/firmware_port.h"
#include "platform/serial_port.h"
#include "resources/string_table.h"
#include "state/app_state.h"
#include "state/firmware_state.h"
#include "state/maintenance_state.h"
#include "state/monitor_state.h"
#include "state/page_stores.h"
#include "state/unit_state.h"
#include "state/verification_ini.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"
#include "ui/scripted_dialogs.h"

namespace qv {

struct Context {
    // Dialogs are answered by `script` (tests).
    Context(platform::EventLoop& eventLoop, platform::SerialPort& serialPort)
        : loop(eventLoop), link(eventLoop, serialPort), dialogs(script) {}
    // Dialogs are shown by `shownDialogs` (the program).
    Context(platform::EventLoop& eventLoop, platform::SerialPort& serialPort, ui::Dialogs& shownDialogs)
        : loop(eventLoop), link(eventLoop, serialPort), dialogs(shownDialogs) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    platform::EventLoop& loop;
    // The register link: the serial port, the link settings and state (link.state) and the
    // strict-check flag.
    LinkContext link;
    // The firmware tool's own port; without one the tool's port never opens.
    platform::FirmwarePort* firmwarePort = nullptr;

    // The folder of the executable, without a trailing separator: the tool settings file and the
    // report templates live there. The program sets it from its own location.
    std::string exeFolder;

    // The texts of the user interface (read-only, the same for every context).
    const StringTable& texts = StringTable::Builtin();

    // The text of id n in the user-interface language: entry n + gLangOffset of the string
    // table, Japanese n or English n + 5000. The one call every window uses for its texts.
    std::string Text(int n) const { return texts.Get(n + app.gLangOffset); }

    AppState app;
    UnitState units;
    MonitorState monitor;
    VerificationIni verification;
    FirmwareState firmware;

    // The pages' values as texts, kept while the pages come and go (user settings file).
    ProcessStore gProcessStore;
    RangeStore gRangeStore;
    TotalStore gTotalStore;
    StatusStore gStatusStore;
    DisplayStore gDisplayStore;
    SystemDispStore gSystemDispStore;
    MeasureStore gMeasureStore;
    TdeltaStore gTdeltaStore;
    // The maintenance page's kept entries and counts, in no file.
    MaintenanceState maintenance;

    ui::ScriptedDialogs script;  // the answers a test gives to the dialogs
    ui::Dialogs& dialogs;
    // The loaded windows, the active one, focus and mouse pointer; forms are reached through
    // `forms` (cx.forms.Get<Form1>() loads Form1 when it is not loaded).
    ui::Application windows{loop};
    ui::FormRegistry<Context> forms{*this, windows};
};

}  // namespace qv
