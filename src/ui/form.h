#pragma once
// A window of the tool. A form is a class deriving from Form whose controls are members;
// each control registers itself with the form when it is constructed, so the form's control
// order is the members' declaration order. The constructor sets what the window's layout
// fixes (captions, geometry, fonts, containers) and assigns the handlers; the Load handler
// runs once the form is loaded (see FormRegistry).

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"
#include "ui/types.h"

namespace qv::ui {

class Application;

class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    const std::string& Name() const { return name_; }
    FormKind Kind() const { return kind_; }
    Application& App() const { return app_; }
    // Every control, inside frames, tabs and arrays included, in the form's control order.
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control of that name (and index, for an array element), or nullptr.
    Control* FindControl(const std::string& name, int index = -1) const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }    // twips, outer size
    int Height() const { return height_; }
    void Move(int left, int top, int width, int height);
    WindowState GetWindowState() const { return windowState_; }
    void SetWindowState(WindowState state);
    const FormStyle& Style() const { return style_; }
    void SetStyle(const FormStyle& style);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Form* Owner() const { return owner_; }

    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    // Shows the form without blocking and activates it; `owner` keeps it above that window.
    void Show(Form* owner = nullptr);
    void Hide();
    // Activates the shown form (a hidden one is left alone).
    void SetFocus();
    // Runs the Unload handler; unless it cancels, the form hides, leaves the list of loaded
    // forms and is destroyed once no event handler runs any more (so a handler that unloads
    // its own form runs on to its end). Returns false when the handler cancelled.
    bool Unload();

    // The Close command of the window menu (and the title bar's close button). Removing it
    // leaves the user no way to close the window; restoring brings the default menu back.
    bool CloseCommand() const { return style_.controlBox && closeCommand_; }
    void RemoveCloseCommand();
    void RestoreCloseCommand();

    // Whether the user can reach the window: loaded, shown, enabled, and for a child window
    // its frame as well.
    bool Reachable() const;

    // The user closes the window with its Close command; refused without one.
    bool UserClose();
    // The user clicks into the window (its title bar or an empty spot).
    bool UserActivate();
    // Enter or Esc: presses the window's default or cancel button.
    bool UserPressEnter();
    bool UserPressEscape();

    Event<> onLoad;
    Event<> onActivate;
    Event<> onDeactivate;
    Event<bool&> onUnload;  // set the flag to keep the form loaded

protected:
    Form(Application& app, std::string name, FormKind kind = FormKind::TopLevel);

private:
    friend class Control;
    friend class Application;
    void Register(Control& control) { controls_.push_back(&control); }
    void Changed();
    void SetLoaded(bool loaded);

    Application& app_;
    std::string name_;
    FormKind kind_;
    std::vector<Control*> controls_;
    std::string caption_;
    Font font_;
    Color backColor_ = kButtonFace;
    int left_ = 0;
    int top_ = 0;
    int width_ = 4800;
    int height_ = 3600;
    WindowState windowState_ = WindowState::Normal;
    FormStyle style_;
    bool enabled_ = true;
    bool closeCommand_ = true;
    bool loaded_ = false;
    bool visible_ = false;
    Form* owner_ = nullptr;
};

}  // namespace qv::ui
