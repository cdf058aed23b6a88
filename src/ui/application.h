#pragma once
// The application-wide state of the windows: the list of loaded forms in load order, which
// window is active, which control has the focus, the mouse pointer, and the observer.
//
// Activation follows the multi-document model: the frame (main window) and the top-level
// windows take turns as the active window; among the frame's child windows one is the active
// child. Activating a child activates the frame too. A child raises Deactivate only when
// another child is activated; a top-level window (or the frame) when another window is.
// Hiding or unloading the active window passes activation on without a Deactivate: to its
// owner when that is shown, else to the window that was active most recently; a child that
// goes hands the active child on without taking activation from another window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "ui/types.h"

namespace qv::ui {

class Control;
class Form;
class Observer;

class Application {
public:
    explicit Application(platform::EventLoop& loop);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    platform::EventLoop& Loop() const { return loop_; }

    const std::vector<Form*>& LoadedForms() const { return loaded_; }
    Form* FindLoaded(const std::string& name) const;
    Form* MdiFrame() const;
    Form* ActiveWindow() const { return activeWindow_; }
    Form* ActiveChild() const { return activeChild_; }
    Control* Focused() const { return focused_; }

    MousePointer Pointer() const { return pointer_; }
    void SetMousePointer(MousePointer pointer);

    void SetObserver(Observer* observer) { observer_ = observer; }
    Observer* GetObserver() const { return observer_; }

    // Takes a new form, adds it to the loaded list and runs its Load handler. Used by
    // FormRegistry, which is how the tool reaches its forms.
    Form& Load(std::unique_ptr<Form> form);
    // Runs an event handler. Forms unloaded meanwhile are destroyed when the outermost
    // handler has returned.
    void Dispatch(const std::function<void()>& raise);

private:
    friend class Control;
    friend class Form;
    void Activate(Form& form);
    // Makes `form` the active child; the frame becomes the active window too when `withFrame`.
    void ActivateChild(Form& form, bool withFrame);
    void SetActiveWindow(Form* window);
    void WindowGone(Form& form);  // hidden or unloaded: activation and focus move on
    // Where activation goes when the active window `gone` goes, or nullptr.
    Form* NextActive(const Form& gone) const;
    void MoveFocus(Control* control);
    void Unloaded(Form& form);
    void DestroyUnloaded();

    platform::EventLoop& loop_;
    std::vector<std::unique_ptr<Form>> owned_;
    std::vector<Form*> loaded_;
    std::vector<std::unique_ptr<Form>> unloaded_;  // waiting for the handlers to return
    Form* activeWindow_ = nullptr;
    std::vector<Form*> activated_;  // windows (not children) in the order of their last activation
    Form* activeChild_ = nullptr;
    Control* focused_ = nullptr;
    MousePointer pointer_ = MousePointer::Default;
    Observer* observer_ = nullptr;
    int dispatchDepth_ = 0;
};

}  // namespace qv::ui
