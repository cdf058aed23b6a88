#include "shell/ui_lock.h"

#include <string_view>

#include "context.h"
#include "shell/main_window.h"
#include "ui/controls.h"

namespace qv {
namespace {

// Buttons that stay usable while the interface is locked, so that a running measurement can
// still be stopped; window and control names compared exactly.
struct Exception {
    std::string_view window;
    std::string_view control;
};
constexpr Exception kKeptButtons[] = {
    {"Form11", "ProfileStopButton"},  // stops a waveform collection
    {"Form6", "Save_As"},             // chooses the file of the all-settings listing
    {"Form9", "Stop"},                // stops the cyclic measurement
    {"Form12", "cmdStop"},            // stops the process-value polling
};

bool IsKept(const ui::Form& form, const ui::Control& control)
{
    for (const Exception& e : kKeptButtons)
        if (form.Name() == e.window && control.Name() == e.control) return true;
    return false;
}

}  // namespace

void Control_Enable(ui::Form& form, std::int16_t enable)
{
    for (ui::Control* control : form.Controls()) {
        const bool switched = (control->Kind() == ui::ControlKind::CommandButton && !IsKept(form, *control)) ||
                              (control->Kind() == ui::ControlKind::CheckBox && control->Name() == "chkCheck");
        if (switched) control->SetEnabled(enable != 0);
    }
}

void Form_Enable(Context& ctx, ui::Form& form, std::int16_t enable)
{
    const bool on = enable != 0;
    Control_Enable(form, enable);
    // Not referred to when it is not loaded (after shutdown): that would make a new one.
    MDIForm1* main = ctx.forms.IfLoaded<MDIForm1>();
    if (main != nullptr) {
        if (on) {
            main->enableMenubar();
            main->RestoreCloseCommand();
        } else {
            main->disableMenubar();
            main->RemoveCloseCommand();
        }
    }
    // Hidden windows and dialogs included, so nothing shown during the operation can start another.
    for (ui::Form* window : ctx.windows.LoadedForms())
        if (window != &form && window != main) Control_Enable(*window, enable);
    if (form.Kind() != ui::FormKind::MdiChild) {
        if (on)
            form.RestoreCloseCommand();
        else
            form.RemoveCloseCommand();
    }
    if (main != nullptr) main->Command13.SetEnabled(on);
    ctx.app.gBusy = on ? 0 : -1;
}

}  // namespace qv
