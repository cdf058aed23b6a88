/*
 * Keeps the application's forms, which window and child are active, the focused control and the
 * mouse pointer, and reports each change to the observer when one is set. Load moves ownership of
 * a form into owned_ and lists it in loaded_; Unloaded moves it into unloaded_, where it stays
 * alive until the outermost Dispatch returns. Dispatch counts nesting in dispatchDepth_, and the
 * event handlers raised here all go through it. Activate picks SetActiveWindow or ActivateChild,
 * and WindowGone hands activation and focus on through NextActive and the activated_ history.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/observer.h"

namespace qv::ui {

Application::Application(platform::EventLoop& loop) : loop_(loop) {}

Application::~Application()
{
    // Forms go without their Unload handlers; the observer has been detached by then.
    observer_ = nullptr;
    // Each owned form is marked not loaded before any of them is destroyed.
    for (auto& form : owned_) form->SetLoaded(false);
    unloaded_.clear();
    owned_.clear();
}

// Linear search in load order: with repeated names the earliest loaded form wins; nullptr when
// none matches.
Form* Application::FindLoaded(const std::string& name) const
{
    for (Form* f : loaded_)
        if (f->Name() == name) return f;
    return nullptr;
}

Form* Application::MdiFrame() const
{
    for (Form* f : loaded_)
        if (f->Kind() == FormKind::MdiFrame) return f;
    return nullptr;
}

void Application::SetMousePointer(MousePointer pointer)
{
    // Setting the same pointer again tells the observer nothing.
    if (pointer_ == pointer) return;
    pointer_ = pointer;
    if (observer_) observer_->MousePointerChanged(pointer);
}

Form& Application::Load(std::unique_ptr<Form> form)
{
    // The reference is taken first because the unique_ptr is empty after the move.
    Form& f = *form;
    owned_.push_back(std::move(form));
    loaded_.push_back(&f);
    f.SetLoaded(true);
    if (observer_) observer_->FormChanged(f, FormChange::Loaded);
    // The Load handler runs through Dispatch, so a form it unloads stays alive until the handler
    // returns.
    Dispatch([&f] { f.onLoad(); });
    return f;
}

void Application::Dispatch(const std::function<void()>& raise)
{
    // The guard's destructor also runs when raise throws, so the depth is restored either way.
    // Example: handler A dispatches B, which unloads form F; after B the depth is 1 and F lives
    // on, and after A it is 0 and F is destroyed.
    struct Depth {
        Application& app;
        explicit Depth(Application& a) : app(a) { ++app.dispatchDepth_; }
        ~Depth()
        {
            if (--app.dispatchDepth_ == 0) app.DestroyUnloaded();
        }
    } depth(*this);
    raise();
}

void Application::Activate(Form& form)
{
    // Hidden or unloaded forms are never activated.
    if (!form.Loaded() || !form.Visible()) return;
    if (form.Kind() != FormKind::MdiChild)
        SetActiveWindow(&form);
    else
        ActivateChild(form, true);
}

void Application::ActivateChild(Form& form, bool withFrame)
{
    if (withFrame)
        if (Form* frame = MdiFrame(); frame != nullptr && frame->Visible()) SetActiveWindow(frame);
    // The frame may already have been activated above even when the child was already active.
    if (activeChild_ == &form) return;
    Form* previous = activeChild_;
    activeChild_ = &form;
    if (observer_) observer_->FormChanged(form, FormChange::Activated);
    if (previous != nullptr) Dispatch([previous] { previous->onDeactivate(); });
    // Checked again because the Deactivate handler may have activated another child, and then this
    // one's Activate is skipped.
    if (activeChild_ == &form) Dispatch([&form] { form.onActivate(); });
}

void Application::SetActiveWindow(Form* window)
{
    if (activeWindow_ == window) return;
    Form* previous = activeWindow_;
    activeWindow_ = window;
    if (window != nullptr) {
        // Erasing first keeps each window in activated_ once, with the most recent last, which
        // NextActive reads backwards.
        std::erase(activated_, window);
        activated_.push_back(window);
    }
    if (window != nullptr && observer_) observer_->FormChanged(*window, FormChange::Activated);
    if (previous != nullptr) Dispatch([previous] { previous->onDeactivate(); });
    if (window != nullptr && activeWindow_ == window) Dispatch([window] { window->onActivate(); });
}

void Application::WindowGone(Form& form)
{
    // The focus is dropped without a LostFocus; the observer hears of a null focus.
    if (focused_ != nullptr && &focused_->Parent() == &form) {
        focused_ = nullptr;
        if (observer_) observer_->FocusChanged(nullptr);
    }
    if (activeChild_ == &form) {
        activeChild_ = nullptr;
        // The most recently loaded other child that is shown takes over; the frame becomes the
        // active window only if it was.
        Form* frame = MdiFrame();
        // Read before ActivateChild, whose withFrame would itself make the frame the active
        // window.
        const bool frameActive = frame != nullptr && activeWindow_ == frame;
        for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
            if (*it != &form && (*it)->Kind() == FormKind::MdiChild && (*it)->Visible()) {
                ActivateChild(**it, frameActive);
                break;
            }
    }
    // activeWindow_ is cleared first so SetActiveWindow sees no previous window and raises no
    // Deactivate for the form that went.
    if (activeWindow_ == &form) {
        activeWindow_ = nullptr;
        if (Form* next = NextActive(form)) Activate(*next);
    }
}

Form* Application::NextActive(const Form& gone) const
{
    const auto shown = [&gone](const Form* f) { return f != &gone && f->Loaded() && f->Visible(); };
    // The owner comes first, then the most recently activated shown window, then the frame.
    if (Form* owner = gone.Owner(); owner != nullptr && shown(owner)) return owner;
    for (auto it = activated_.rbegin(); it != activated_.rend(); ++it)
        if (shown(*it)) return *it;
    Form* frame = MdiFrame();
    return frame != nullptr && shown(frame) ? frame : nullptr;
}

void Application::MoveFocus(Control* control)
{
    if (focused_ == control) return;
    Control* previous = focused_;
    focused_ = control;
    if (observer_) observer_->FocusChanged(control);
    // Only LostFocus is raised here; the observer hears of the new focus before that handler runs.
    if (previous != nullptr) Dispatch([previous] { previous->onLostFocus(); });
}

void Application::Unloaded(Form& form)
{
    form.SetLoaded(false);
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
    std::erase(activated_, &form);
    // A window it owned lives on without an owner.
    for (Form* f : loaded_)
        if (f->owner_ == &form) f->owner_ = nullptr;
    if (observer_) observer_->FormChanged(form, FormChange::Unloaded);
    auto it = std::find_if(owned_.begin(), owned_.end(), [&form](const auto& p) { return p.get() == &form; });
    // A form not found in owned_ is just dropped from the lists; nothing is moved.
    if (it != owned_.end()) {
        unloaded_.push_back(std::move(*it));
        owned_.erase(it);
    }
    // Inside a handler, destruction waits for Dispatch's guard.
    if (dispatchDepth_ == 0) DestroyUnloaded();
}

void Application::DestroyUnloaded() { unloaded_.clear(); }

}  // namespace qv::ui
