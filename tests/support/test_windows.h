#pragma once
// Small stand-ins for the tool's pages and dialogs, named as the main window and the
// user-interface lock know them, with the behaviour the main window relies on: a settings page
// hides itself and unlights its page button when another page is activated; a live page only
// unlights its button. Every window carries the buttons the lock treats specially, so a test
// sees that each is kept only in its own window.

#include <string>

#include "context.h"
#include "shell/main_window.h"
#include "ui/control_array.h"
#include "ui/controls.h"

namespace qv::test {

// The page button of each page.
inline std::string ButtonOf(const std::string& page)
{
    if (page == "Form4") return "Command5";
    if (page == "Form5") return "Command4";
    if (page == "Form7") return "Command11";
    if (page == "Form8") return "Command10";
    if (page == "Form9") return "Command7";
    if (page == "Form11") return "Command9";
    if (page == "Form12") return "Command14";
    return "Command" + page.substr(4);
}

inline ui::CommandButton& PageButtonOf(Context& cx, const std::string& page)
{
    return static_cast<ui::CommandButton&>(*cx.forms.Get<MDIForm1>().FindControl(ButtonOf(page)));
}

class TestWindow : public ui::Form {
public:
    TestWindow(Context& cx, const std::string& name, ui::FormKind kind) : Form(cx.windows, name, kind) {}

    int prepared = 0;  // runs of the page's preparation

    ui::CommandButton SetParameter{*this, "SetParameter"};
    ui::CheckBox chkCheck{*this, "chkCheck"};
    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0}};
    ui::CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER", Frame8[0]};
    ui::TextBox OUTER_DIAMETERText{*this, "OUTER_DIAMETERText", Frame8[0]};
    ui::ComboBox PIPE_MATERIALCombo{*this, "PIPE_MATERIALCombo", Frame8[0]};
    ui::OptionButton CalibV{*this, "CalibV", Frame8[0]};
    ui::ControlArray<ui::CommandButton> ZeroButton{*this, "ZeroButton", {0, 1}, Frame8[0]};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::CommandButton ReadInfButton{*this, "ReadInfButton", ui::Place{SSTab1, 1}};
    ui::CheckBox chkTitle{*this, "chkTitle", ui::Place{SSTab1, 1}};
    // The names of the buttons the lock leaves alone, each in its own window only.
    ui::CommandButton Save_As{*this, "Save_As"};
    ui::CommandButton Stop{*this, "Stop"};
    ui::CommandButton cmdStop{*this, "cmdStop"};
    ui::CommandButton ProfileStopButton{*this, "ProfileStopButton"};
    ui::Timer CycleTimer{*this, "CycleTimer"};
};

// A settings page: a child window of the main window.
template <int N>
class SettingsPage : public TestWindow {
public:
    explicit SettingsPage(Context& cx) : TestWindow(cx, "Form" + std::to_string(N), ui::FormKind::MdiChild)
    {
        onDeactivate = [this, &cx] {
            Hide();
            PageButtonOf(cx, Name()).SetBackColor(ui::kButtonFace);
        };
        onUnload = [this, &cx](bool& cancel) {
            cancel = cx.app.gBusy != 0;
            if (!cancel) PageButtonOf(cx, Name()).SetBackColor(ui::kButtonFace);
        };
    }
};

// A live page: a window of its own that stays open when it loses activation.
template <int N>
class LivePage : public TestWindow {
public:
    explicit LivePage(Context& cx) : TestWindow(cx, "Form" + std::to_string(N), ui::FormKind::TopLevel)
    {
        onDeactivate = [this, &cx] { PageButtonOf(cx, Name()).SetBackColor(ui::kButtonFace); };
    }
};

// A dialog with its own Close command.
class Dialog : public TestWindow {
public:
    Dialog(Context& cx, const char* name) : TestWindow(cx, name, ui::FormKind::TopLevel) {}
};

class FrmCSet : public Dialog {
public:
    explicit FrmCSet(Context& cx) : Dialog(cx, "FrmCSet") {}
    ui::Label Label1{*this, "Label1"};
    ui::Label Label10{*this, "Label10"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label12{*this, "Label12"};
    ui::Label Label13{*this, "Label13"};
    ui::Label Label14{*this, "Label14"};
    ui::Label Label8{*this, "Label8"};
    ui::CommandButton Command1{*this, "Command1"};
    ui::CommandButton Command2{*this, "Command2"};
};

struct frmAbout : Dialog {
    explicit frmAbout(Context& cx) : Dialog(cx, "frmAbout") {}
};

struct frmCalc : Dialog {
    explicit frmCalc(Context& cx) : Dialog(cx, "frmCalc") {}
};

template <class T>
WindowLinks::Opener Opens()
{
    return [](Context& cx) -> ui::Form& {
        T& window = cx.forms.Get<T>();
        ++window.prepared;
        return window;
    };
}

// The main window with every page and dialog linked to its stand-in.
inline MDIForm1& MainWindowWithTestWindows(Context& cx)
{
    MDIForm1& main = cx.forms.Get<MDIForm1>();
    main.links.pages = {
        {"Command1", Opens<SettingsPage<1>>()},  {"Command2", Opens<SettingsPage<2>>()},
        {"Command3", Opens<SettingsPage<3>>()},  {"Command4", Opens<SettingsPage<5>>()},
        {"Command5", Opens<SettingsPage<4>>()},  {"Command6", Opens<SettingsPage<6>>()},
        {"Command10", Opens<SettingsPage<8>>()}, {"Command11", Opens<SettingsPage<7>>()},
        {"Command7", Opens<LivePage<9>>()},      {"Command9", Opens<LivePage<11>>()},
        {"Command14", Opens<LivePage<12>>()},
    };
    main.links.portSettings = Opens<FrmCSet>();
    main.links.about = Opens<frmAbout>();
    main.links.calculator = Opens<frmCalc>();
    return main;
}

}  // namespace qv::test
