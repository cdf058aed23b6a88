#pragma once
// What a view of the model (the Qt renderer) is told. The model works without any observer;
// with one, every change of a form or control is reported after it has been made.

#include "ui/types.h"

namespace qv::ui {

class Control;
class Form;

enum class FormChange {
    Loaded,     // the form exists and its controls are set up; its Load event has run
    Shown,
    Hidden,
    Activated,  // became the active window (or the active child of the frame)
    Property,   // caption, font, geometry, colour, state, enabled, close command...
    Unloaded,   // about to go; the form object must not be used after this call
};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void FormChanged(Form& form, FormChange change) = 0;
    // Any property of the control, including its items, cells, panels or points.
    virtual void ControlChanged(Control& control) = 0;
    // The control that has the focus now; nullptr when none.
    virtual void FocusChanged(Control* focused) = 0;
    virtual void MousePointerChanged(MousePointer pointer) = 0;
};

}  // namespace qv::ui
