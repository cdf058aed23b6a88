#include "desktop/ui_lock.h"

#include "context.h"
#include "desktop/main_frame.h"
#include "desktop/window_table.h"
#include "ui/controls.h"

namespace qv {
namespace {

// A button that stays usable while the interface is locked, so that a running measurement can
// still be stopped (the window table names it); window and control names compared exactly.
bool IsKept(const ui::Form& form, const ui::Control& control)
{
    const WindowRow* row = FindWindowRow(form.Name());
    return row != nullptr && !row->keptEnabled.empty() && control.Name() == row->keptEnabled;
}

// Each loaded window with a rule of what it keeps disabled while loaded puts it back.
void ReapplyWindowRules(Context& ctx)
{
    for (ui::Form* window : ctx.windows.LoadedForms())
        if (const WindowRow* row = FindWindowRow(window->Name()); row != nullptr && row->afterUnlock)
            row->afterUnlock(ctx, *window);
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
    MainFrame* frame = LoadedMainFrame(ctx);
    auto* main = dynamic_cast<ui::Form*>(frame);
    if (frame != nullptr) {
        if (on) {
            frame->enableMenubar();
            main->RestoreCloseCommand();
        } else {
            frame->disableMenubar();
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
    if (frame != nullptr) frame->ExitButton().SetEnabled(on);
    ctx.app.gBusy = on ? 0 : -1;
    if (on) ReapplyWindowRules(ctx);
}

}  // namespace qv
