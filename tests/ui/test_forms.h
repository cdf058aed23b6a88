#pragma once
// Small forms for the control-model tests: a frame window with a menu, two child pages and
// a top-level window, reached through a registry like the tool's.

#include <string>
#include <vector>

#include "platform/virtual_event_loop.h"
#include "ui/chart.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/scripted_dialogs.h"

namespace qv::ui::test {

struct TestCx {
    platform::VirtualEventLoop loop;
    ScriptedDialogs script;
    Application windows{loop};
    FormRegistry<TestCx> forms{*this, windows};
    std::vector<std::string> log;  // events in the order they ran
    int destroyed = 0;             // forms destroyed so far
};

class MainFrame : public Form {
public:
    explicit MainFrame(TestCx& cx);
    PictureBox Picture1{*this, "Picture1"};
    CommandButton Command1{*this, "Command1", Picture1};
    Menu Parameter{*this, "Parameter"};
    Menu setParam{*this, "setParam", Parameter};
    StatusBar StatusBar1{*this, "StatusBar1"};
};

// A settings page: field boxes, entries, a list, options in frames, a tab strip, a timer.
class Page : public Form {
public:
    Page(TestCx& cx, const std::string& name);
    ~Page() override { ++cx_.destroyed; }

    CommandButton SetParameter{*this, "SetParameter"};
    CheckBox chkCheck{*this, "chkCheck"};
    ControlArray<Frame> Frame8{*this, "Frame8", {0, 3}};
    CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER", Frame8[0]};
    TextBox OUTER_DIAMETERText{*this, "OUTER_DIAMETERText", Frame8[0]};
    ComboBox PIPE_MATERIALCombo{*this, "PIPE_MATERIALCombo", Frame8[0]};
    OptionButton OptA{*this, "OptA", Frame8[0]};
    OptionButton OptB{*this, "OptB", Frame8[0]};
    OptionButton OptC{*this, "OptC", Frame8[3]};
    TabStrip SSTab1{*this, "SSTab1"};
    CommandButton ReadInfButton{*this, "ReadInfButton", Place{SSTab1, 2}};
    ControlArray<Label> Label8{*this, "Label8", {0, 2}, Place{SSTab1, 0}};
    ControlArray<CommandButton> cmdFileMake{*this, "cmdFileMake", {{0, Place{SSTab1, 0}}, {1, Place{SSTab1, 1}}}};
    Timer CycleTimer{*this, "CycleTimer"};
    CommandButton cmdClose{*this, "cmdClose"};

    bool keepLoaded = false;  // the Unload handler cancels
    int loads = 0;

private:
    TestCx& cx_;
};

class PageA : public Page {
public:
    explicit PageA(TestCx& cx) : Page(cx, "PageA") {}
};

class PageB : public Page {
public:
    explicit PageB(TestCx& cx) : Page(cx, "PageB") {}
};

class LiveWindow : public Form {
public:
    explicit LiveWindow(TestCx& cx);
    CommandButton Stop{*this, "Stop"};
    CommandButton cmdOK{*this, "cmdOK"};
    CommandButton cmdCan{*this, "cmdCan"};
    UpDown StationUpDown{*this, "StationUpDown"};
    TextBox StationText{*this, "StationText"};
    UpDown LevelUpDown{*this, "LevelUpDown"};
    Grid InfData1Grid{*this, "InfData1Grid"};
    ProgressBar pbWait{*this, "pbWait"};
    Chart Chart2D1{*this, "Chart2D1"};
    Line Line1{*this, "Line1"};
    ControlArray<CheckBox> chkTitle{*this, "chkTitle", {0, 1, 2, 3}};
};

// A dialog that a window shows while it works.
class WaitBox : public Form {
public:
    explicit WaitBox(TestCx& cx);
    CommandButton cmdCan{*this, "cmdCan"};
};

}  // namespace qv::ui::test
