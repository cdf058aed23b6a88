/*
 * Implements the base control. The constructor copies the form's font and registers the control
 * with its form. Setters store the value and report through Changed, which stays silent until the
 * form is loaded. Reachable walks the container chain up to the form. Focus and activation go
 * through the Application, and BeginUserAction checks again after each step that can run handlers.
 */
#include "ui/control.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/observer.h"

namespace qv::ui {

Place::Place(TabStrip& tabs, int tabIndex) : container(&tabs), tab(tabIndex) {}

Control::Control(Form& form, ControlKind kind, std::string name, Place place)
    : form_(form), kind_(kind), name_(std::move(name)), container_(place.container), tab_(place.tab)
{
    // A copy taken once, at construction.
    font_ = form.GetFont();
    form.Register(*this);
}

std::string Control::DisplayName() const
{
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

Application& Control::App() const { return form_.App(); }

void Control::Changed()
{
    // A view learns of a form when it is loaded; what its constructor sets comes with that.
    if (!form_.Loaded()) return;
    // No observer set means no report.
    if (Observer* o = App().GetObserver()) o->ControlChanged(*this);
}

void Control::Dispatch(const std::function<void()>& raise) { App().Dispatch(raise); }

void Control::SetContainer(Place place)
{
    container_ = place.container;
    tab_ = place.tab;
    Changed();
}

void Control::SetEnabled(bool enabled)
{
    // Setters with this check report only real changes; Move, SetFont and SetContainer always
    // report.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void Control::SetVisible(bool visible)
{
    if (visible_ == visible) return;
    visible_ = visible;
    Changed();
}

void Control::Move(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

void Control::SetFont(const Font& font)
{
    font_ = font;
    Changed();
}

void Control::SetForeColor(Color color)
{
    if (foreColor_ == color) return;
    foreColor_ = color;
    Changed();
}

void Control::SetBackColor(Color color)
{
    if (backColor_ == color) return;
    backColor_ = color;
    Changed();
}

bool Control::Reachable() const
{
    if (!enabled_ || !visible_) return false;
    if (container_ == nullptr) return form_.Reachable();
    // The tab is checked only when the container's kind is TabStrip, and that kind check is what
    // the static_cast relies on; otherwise the placed tab is ignored.
    if (tab_ >= 0 && container_->Kind() == ControlKind::TabStrip &&
        static_cast<const TabStrip*>(container_)->Tab() != tab_)
        return false;
    return container_->Reachable();
}

bool Control::CanTakeFocus() const
{
    // Only these kinds ever take the focus; any other kind returns false whatever its state.
    switch (kind_) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::Grid:
    case ControlKind::TabStrip:
        return Reachable();
    default:
        return false;
    }
}

bool Control::HasFocus() const { return App().Focused() == this; }

void Control::SetFocus()
{
    if (!CanTakeFocus()) return;
    // The window is activated before the focus moves, so its Activate handlers run before the
    // previous control's LostFocus.
    App().Activate(form_);
    App().MoveFocus(this);
}

bool Control::UserFocus() { return CanTakeFocus() && BeginUserAction(); }

bool Control::BeginUserAction()
{
    if (!Reachable()) return false;
    // A control that cannot take the focus only activates its window, and the action goes ahead if
    // that left it reachable.
    if (!CanTakeFocus()) {
        App().Activate(form_);
        return Reachable();
    }
    App().MoveFocus(this);
    // The LostFocus handler may have moved the focus back or hidden or disabled something, so both
    // are checked before activating.
    if (!HasFocus() || !Reachable()) return false;
    App().Activate(form_);
    return Reachable();
}

}  // namespace qv::ui
