/*
 * Two checks over windows: whether any control of one form counts as a ticked setting, and whether
 * a loaded window's cycle timer runs or a measurement holds the line, looked up by window name in
 * the window table.
 */
#include "desktop/page_checks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "context.h"
#include "desktop/window_table.h"
#include "ui/controls.h"

namespace qv {
namespace {

bool Counts(const ui::Control& control)
{
    // Disabled controls and those marked NotASetting never count, whatever their value.
    if (!control.Enabled() || control.NotASetting()) return false;
    if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control))
        return box->Name() != "chkCheck" && box->Value() == 1;
    if (const auto* option = dynamic_cast<const ui::OptionButton*>(&control)) return option->Value();
    return false;
}

// The window's cycle timer (window table) is running.
bool TimerRuns(const ui::Form& form, std::string_view timerName)
{
    if (timerName.empty()) return false;
    const ui::Control* timer = form.FindControl(std::string(timerName));
    // A control of that name that is not a timer, or is a disabled timer, reads as not running.
    return timer != nullptr && timer->Kind() == ui::ControlKind::Timer && timer->Enabled();
}

}  // namespace

bool IsAnyItemChecked(const ui::Form& form)
{
    const auto& controls = form.Controls();
    return std::any_of(controls.begin(), controls.end(), [](const ui::Control* c) { return Counts(*c); });
}

bool IsCommFree(Context& ctx, const ui::Form& /*form*/)
{
    // By index into the live list: a window may be loaded or unloaded while events run.
    const auto& loaded = ctx.windows.LoadedForms();
    // loaded.size() is read again on each turn, since DoEvents can load or unload windows.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const ui::Form& window = *loaded[i];
        if (const WindowRow* row = FindWindowRow(window.Name())) {
            if (TimerRuns(window, row->cycleTimer)) return false;
            if (row->busyWhileMeasureRunning && ctx.monitor.gMeasureRunning != 0) return false;
        }
        ctx.loop.DoEvents();
    }
    // With no window found busy, gMeasureRunning alone decides, so a run started during DoEvents
    // still makes the line busy.
    return ctx.monitor.gMeasureRunning == 0;
}

}  // namespace qv
