// A page that becomes part of the tool fills in its row: its preparation procedure and, when
// it keeps a page store, the plain load:
//     {.form = "Form2", ..., .prepare = Prepared<Form2, C02_RANGE_FrmInit>, .load = Loaded<Form2>},

#include "shell/window_table.h"

#include "context.h"
#include "monitor/measure_page.h"
#include "monitor/pv_page.h"
#include "pages/alarm/ras_page.h"
#include "pages/display/display_page.h"
#include "pages/maintenance/maintenance_page.h"
#include "pages/process/frm_calc.h"
#include "pages/process/process_page.h"
#include "pages/range/range_page.h"
#include "pages/status/status_page.h"
#include "pages/system/system_page.h"
#include "pages/totalizer/total_page.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/port_settings_dialog.h"
#include "transit/transit_page.h"
#include "verification/csv_report_window.h"
#include "verification/verification_window.h"

namespace qv {
namespace {

// Hands back the window from the form collection as it is, with no preparation. Rows use it as a
// store's plain load, and as the opening step of the dialogs and of Form12.
template <class Window>
ui::Form& Loaded(Context& cx)
{
    return cx.forms.Get<Window>();
}

// Adapts a page's preparation procedure, which returns its own page type, to the ui::Form&
// signature every row's entry has. For example, Prepared<Form2, C02_RANGE_FrmInit> runs
// C02_RANGE_FrmInit and passes on the Form2 it returns.
template <class Page, Page& (*Prepare)(Context&)>
ui::Form& Prepared(Context& cx)
{
    return Prepare(cx);
}

using enum WindowKind;

// The fields a row leaves out stay at their defaults, and an empty prepare or load is skipped when
// links are built. Page buttons do not follow the form numbers: Form4 is Command5 and Form5 is
// Command4. The keptEnabled names are the buttons ui_lock.cpp's kKeptButtons leaves usable during
// a lock.
const WindowRow kWindows[] = {
    {.form = "Form1", .kind = SettingsPage, .pageButton = "Command1", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form1, C01_SECHI_FrmInit>, .load = Loaded<Form1>},
    {.form = "Form2", .kind = SettingsPage, .pageButton = "Command2", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form2, C02_RANGE_FrmInit>, .load = Loaded<Form2>},
    {.form = "Form3", .kind = SettingsPage, .pageButton = "Command3", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form3, C03_SEKISAN_FrmInit>, .load = Loaded<Form3>},
    {.form = "Form4", .kind = SettingsPage, .pageButton = "Command5", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form4, C05_STATUS_FrmInit>, .load = Loaded<Form4>},
    {.form = "Form5", .kind = SettingsPage, .pageButton = "Command4", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form5, C04_HYOJI_FrmInit>, .load = Loaded<Form5>},
    {.form = "Form6", .kind = SettingsPage, .pageButton = "Command6", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form6, C06_SYSTEM_FrmInit>, .load = Loaded<Form6>, .keptEnabled = "Save_As"},
    {.form = "Form7", .kind = SettingsPage, .pageButton = "Command11", .prepare = Prepared<Form7, C11_MENTE_FrmInit>},
    {.form = "Form8", .kind = SettingsPage, .pageButton = "Command10", .prepare = Prepared<Form8, C10_RAS_FrmInit>},
    {.form = "Form9", .kind = LivePage, .pageButton = "Command7", .store = StoreUse::SaveOnly,
     .prepare = Prepared<Form9, C07_KEISOKU_FrmInit>, .load = Loaded<Form9>, .keptEnabled = "Stop",
     .cycleTimer = "CycleTimer", .afterUnlock = Form9::AfterUnlock},
    {.form = "Form11", .kind = LivePage, .pageButton = "Command9", .store = StoreUse::SaveAndApply,
     .prepare = Prepared<Form11, C09_DENPAN_FrmInit>, .load = Loaded<Form11>, .keptEnabled = "ProfileStopButton",
     .busyWhileMeasureRunning = true},
    {.form = "Form12", .kind = LivePage, .pageButton = "Command14", .prepare = Loaded<Form12>, .keptEnabled = "cmdStop",
     .cycleTimer = "CycleTimer"},
    {.form = "FrmCSet", .kind = Dialog, .menu = "ComPort", .prepare = Loaded<FrmCSet>},
    {.form = "frmCalc", .kind = Dialog, .menu = "calcSensorSpacing", .prepare = Loaded<frmCalc>},
    {.form = "frmAbout", .kind = Dialog, .menu = "versionInfo", .prepare = Loaded<frmAbout>},
    {.form = "frmVerification", .kind = Dialog, .openedBy = "Form6.cmdVeri", .load = Loaded<frmVerification>,
     .afterUnlock = frmVerification::AfterUnlock},
    {.form = "frmVerificationCSV", .kind = Dialog, .openedBy = "Form6.cmdVeriCsv", .load = Loaded<frmVerificationCSV>,
     .afterUnlock = frmVerificationCSV::AfterUnlock},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const WindowRow> ToolWindowRows() { return kWindows; }

WindowLinks DefaultWindowLinks()
{
    WindowLinks links;
    for (const WindowRow& row : kWindows) {
        // Keyed by the button's name, so a second row with the same button would replace the
        // first. Form7 and Form8 keep no store, so they get only this page entry.
        if (!row.pageButton.empty() && row.prepare) links.pages[std::string(row.pageButton)] = row.prepare;
        // Only rows that keep a store and have a load go in, keyed by the form's name. Form12 has
        // a prepare but no store, so it gets a page entry and no store entry.
        if (row.store != StoreUse::None && row.load) links.stores[std::string(row.form)] = row.load;
        // The dialog links take the row's prepare, which for these three rows is Loaded, so
        // opening them only loads the window.
        if (row.menu == "ComPort") links.portSettings = row.prepare;
        if (row.menu == "calcSensorSpacing") links.calculator = row.prepare;
        if (row.menu == "versionInfo") links.about = row.prepare;
    }
    return links;
}

}  // namespace qv
