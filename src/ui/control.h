#pragma once
// The base of every control: identity (name, index in a control array), its place (form,
// container, tab), geometry in twips, font, colours, Enabled and Visible, focus, and the
// check the user's actions go through.

#include <functional>
#include <string>

#include "ui/event.h"
#include "ui/types.h"

namespace qv::ui {

class Application;
class Control;
class Form;
class TabStrip;

enum class ControlKind {
    CommandButton, CheckBox, OptionButton, TextBox, ComboBox, Label, Frame, PictureBox, Line,
    Timer, StatusBar, Menu, UpDown, ProgressBar, Grid, TabStrip, Chart,
};

// Where a control sits: directly on the form, inside a container (frame, picture box, tab
// strip, or for a menu command its parent menu), or on one tab of a tab strip.
struct Place {
    Place() = default;
    Place(Control& c) : container(&c) {}  // NOLINT: a container converts to a place
    Place(TabStrip& tabs, int tabIndex);
    Control* container = nullptr;
    int tab = -1;
};

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 unless the control is an element of an array
    // The name as the form's code writes it: "Frame8(0)" for an array element.
    std::string DisplayName() const;
    Form& Parent() const { return form_; }
    Control* Container() const { return container_; }
    int PlacedTab() const { return tab_; }  // the tab the control is placed on, -1 when none
    void SetContainer(Place place);

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // A control that steers its window rather than choosing a value to read or write (the
    // transit-time page's choices of what a collection gathers): IsAnyItemChecked does not
    // count it. Not shown, so no observer hears of it.
    bool NotASetting() const { return notASetting_; }
    void SetNotASetting(bool notASetting) { notASetting_ = notASetting; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Move(int left, int top, int width, int height);

    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);

    // Whether the user can reach the control now: it and every container up to the form are
    // enabled and visible, its tab is the current one, and the form is loaded, shown and
    // enabled (for a child window, its frame too).
    bool Reachable() const;
    bool CanTakeFocus() const;
    bool HasFocus() const;
    // Gives the control the focus; the control that had it gets LostFocus first. A control
    // the user cannot reach does not take the focus and nothing happens.
    void SetFocus();

    // The user moves the focus here (a click or the Tab key): as the start of every user
    // action, the previous control's LostFocus runs first. False when the control cannot
    // take the focus or lost it again to that handler.
    bool UserFocus();

    // Runs when the focus leaves the control for another control of the tool.
    Event<> onLostFocus;

protected:
    Control(Form& form, ControlKind kind, std::string name, Place place);

    Application& App() const;
    // Tells the observer that a property changed.
    void Changed();
    // Runs an event handler as one dispatch of the application (see Application).
    void Dispatch(const std::function<void()>& raise);
    // The start of every user action: refuses when the control cannot be reached; otherwise
    // activates the control's window and moves the focus to it (LostFocus of the previous
    // control runs first). The action goes ahead only when the control still has the focus
    // and can still be reached after that, as a click is lost when a LostFocus handler puts
    // the focus back or shows a message.
    bool BeginUserAction();

private:
    template <class T>
    friend class ControlArray;
    friend class Form;
    // Starts or stops whatever the control runs while its form is loaded (timers).
    virtual void FormLoadedChanged() {}

    Form& form_;
    ControlKind kind_;
    std::string name_;
    int index_ = -1;
    Control* container_ = nullptr;
    int tab_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
    bool notASetting_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    Font font_;
    Color foreColor_ = kWindowText;
    Color backColor_ = kButtonFace;
};

}  // namespace qv::ui
