/*
 * Holds a window's properties and its list of controls, and reports property changes to the
 * application's observer only while the form is loaded. Show, Hide and Unload change visibility
 * and activation through the Application; Unload lets the onUnload handler cancel before the form
 * is hidden and released. SetLoaded passes the load state on to every control, and Timers use it
 * to start or stop. User actions first check Reachable(), and Enter and Esc go to the first
 * default or cancel button in control order.
 */
#include "ui/form.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/observer.h"

namespace qv::ui {

Form::Form(Application& app, std::string name, FormKind kind) : app_(app), name_(std::move(name)), kind_(kind)
{
    // An MDI frame starts with the workspace colour instead of the default background.
    if (kind_ == FormKind::MdiFrame) backColor_ = kAppWorkspace;
}

Form::~Form() = default;

Control* Form::FindControl(const std::string& name, int index) const
{
    for (Control* c : controls_)
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

void Form::Changed()
{
    // Before the form is loaded, changes are stored without telling the observer.
    if (!loaded_) return;
    if (Observer* o = app_.GetObserver()) o->FormChanged(*this, FormChange::Property);
}

void Form::SetCaption(std::string caption)
{
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Changed();
}

void Form::SetFont(const Font& font)
{
    font_ = font;
    Changed();
}

void Form::SetBackColor(Color color)
{
    backColor_ = color;
    Changed();
}

void Form::Move(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

void Form::SetWindowState(WindowState state)
{
    if (windowState_ == state) return;
    windowState_ = state;
    Changed();
}

void Form::SetStyle(const FormStyle& style)
{
    style_ = style;
    Changed();
}

void Form::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void Form::SetLoaded(bool loaded)
{
    loaded_ = loaded;
    // Every control is told, including those not shown; a Timer uses this to start or stop.
    for (Control* c : controls_) c->FormLoadedChanged();
}

void Form::Show(Form* owner)
{
    if (!loaded_) return;
    // A null owner keeps the previous owner instead of clearing it.
    if (owner != nullptr) owner_ = owner;
    if (!visible_) {
        visible_ = true;
        // Shown is reported only when the form was hidden, but the form is activated on every
        // call.
        if (Observer* o = app_.GetObserver()) o->FormChanged(*this, FormChange::Shown);
    }
    app_.Activate(*this);
}

void Form::Hide()
{
    if (!visible_) return;
    visible_ = false;
    if (Observer* o = app_.GetObserver()) o->FormChanged(*this, FormChange::Hidden);
    app_.WindowGone(*this);
}

void Form::SetFocus()
{
    if (loaded_ && visible_) app_.Activate(*this);
}

bool Form::Unload()
{
    if (!loaded_) return true;
    bool cancel = false;
    // The handler gets cancel by reference and can set it to true to keep the form loaded.
    app_.Dispatch([this, &cancel] { onUnload(cancel); });
    if (cancel) return false;
    // The form is hidden, which reports Hidden, before the application is told it is unloaded.
    Hide();
    app_.Unloaded(*this);
    return true;
}

void Form::RemoveCloseCommand()
{
    if (!closeCommand_) return;
    closeCommand_ = false;
    Changed();
}

void Form::RestoreCloseCommand()
{
    if (closeCommand_) return;
    closeCommand_ = true;
    Changed();
}

bool Form::Reachable() const
{
    if (!loaded_ || !visible_ || !enabled_) return false;
    if (kind_ == FormKind::MdiChild)
        if (Form* frame = app_.MdiFrame()) return frame->Reachable();
    return true;
}

bool Form::UserClose()
{
    // Without the close command, a user close is refused even on a reachable form.
    if (!Reachable() || !CloseCommand()) return false;
    return Unload();
}

bool Form::UserActivate()
{
    if (!Reachable()) return false;
    app_.Activate(*this);
    return true;
}

bool Form::UserPressEnter()
{
    // Only the first default button in control order is pressed; its own UserClick result is
    // returned, and with no such button the key does nothing.
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Default())
            return static_cast<CommandButton*>(c)->UserClick();
    return false;
}

bool Form::UserPressEscape()
{
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->Cancel())
            return static_cast<CommandButton*>(c)->UserClick();
    return false;
}

}  // namespace qv::ui
