/*
 * Builds the small forms the UI tests use. Each constructor gives its form a name and a kind, sets
 * up its controls, and installs handlers that append "<name>.<event>" lines to cx.log for the
 * tests to compare. Page serves both PageA and PageB: it prefixes entries with the form's name,
 * counts loads, and lets keepLoaded cancel its own unload.
 */
#include "test_forms.h"

namespace qv::ui::test {

// Registered as "MDIForm1" with FormKind::MdiFrame, which is the name and the kind the tests look
// up.
MainFrame::MainFrame(TestCx& cx) : Form(cx.windows, "MDIForm1", FormKind::MdiFrame)
{
    Picture1.SetDock(Dock::Top);
    Command1.SetGraphical(true);
    StatusBar1.AddPanel(PanelStyle::Text, 11100);
    StatusBar1.AddPanel(PanelStyle::Time, 1000);
    onActivate = [&cx] { cx.log.push_back("MDIForm1.Activate"); };
    onDeactivate = [&cx] { cx.log.push_back("MDIForm1.Deactivate"); };
    Command1.onClick = [&cx] { cx.log.push_back("Command1.Click"); };
    setParam.onClick = [&cx] { cx.log.push_back("setParam.Click"); };
}

Page::Page(TestCx& cx, const std::string& name) : Form(cx.windows, name, FormKind::MdiChild), cx_(cx)
{
    // The prefix is computed once and captured by value, so PageA's and PageB's handlers log under
    // their own names.
    const std::string n = name + ".";
    onLoad = [this, &cx, n] {
        // loads starts at 0 in each new object, so a freshly loaded page reads 1.
        ++loads;
        cx.log.push_back(n + "Load");
    };
    onActivate = [&cx, n] { cx.log.push_back(n + "Activate"); };
    onDeactivate = [&cx, n] { cx.log.push_back(n + "Deactivate"); };
    onUnload = [this, &cx, n](bool& cancel) {
        cx.log.push_back(n + "Unload");
        // Read at unload time, so a test can set keepLoaded at any point before it closes the
        // page.
        cancel = keepLoaded;
    };
    SetParameter.onClick = [&cx, n] { cx.log.push_back(n + "SetParameter.Click"); };
    chkCheck.onClick = [this, &cx, n] { cx.log.push_back(n + "chkCheck.Click " + std::to_string(chkCheck.Value())); };
    PIPE_MATERIALCombo.onClick = [this, &cx, n] {
        cx.log.push_back(n + "PIPE_MATERIALCombo.Click " + std::to_string(PIPE_MATERIALCombo.ListIndex()));
    };
    OptA.onClick = [&cx, n] { cx.log.push_back(n + "OptA.Click"); };
    OptB.onClick = [&cx, n] { cx.log.push_back(n + "OptB.Click"); };
    OptC.onClick = [&cx, n] { cx.log.push_back(n + "OptC.Click"); };
    OUTER_DIAMETERText.onLostFocus = [&cx, n] { cx.log.push_back(n + "OUTER_DIAMETERText.LostFocus"); };
    CycleTimer.onTimer = [&cx, n] { cx.log.push_back(n + "CycleTimer.Timer"); };
    ReadInfButton.onClick = [&cx, n] { cx.log.push_back(n + "ReadInfButton.Click"); };
    // The handler goes on after unloading its own form, as the tool's handlers do.
    cmdClose.onClick = [this, &cx, n] {
        Unload();
        // Logs the destroyed count after Unload, which shows whether the form was destroyed while
        // its handler was still running.
        cx.log.push_back(n + "cmdClose.Click ends, destroyed " + std::to_string(cx.destroyed));
    };
    // The items take ListIndex 0, 1 and 2 in this order, and the combo's Click log reports that
    // index.
    PIPE_MATERIALCombo.AddItem("CARBON STEEL");
    PIPE_MATERIALCombo.AddItem("STAINLESS STEEL");
    PIPE_MATERIALCombo.AddItem("PVC");
    SSTab1.SetTabs(3);
}

LiveWindow::LiveWindow(TestCx& cx) : Form(cx.windows, "Form9")
{
    onActivate = [&cx] { cx.log.push_back("Form9.Activate"); };
    onDeactivate = [&cx] { cx.log.push_back("Form9.Deactivate"); };
    Stop.onClick = [&cx] { cx.log.push_back("Stop.Click"); };
    cmdOK.SetDefault(true);
    cmdCan.SetCancel(true);
    cmdOK.onClick = [&cx] { cx.log.push_back("cmdOK.Click"); };
    cmdCan.onClick = [&cx] { cx.log.push_back("cmdCan.Click"); };
    // The two up-downs get different ranges, 0 to 31 and 10 to 90, and only LevelUpDown has a
    // buddy box.
    StationUpDown.SetRange(0, 31);
    StationUpDown.onUpClick = [&cx] { cx.log.push_back("StationUpDown.UpClick"); };
    StationUpDown.onDownClick = [&cx] { cx.log.push_back("StationUpDown.DownClick"); };
    LevelUpDown.SetRange(10, 90);
    LevelUpDown.SetBuddy(&StationText);
    // One handler is bound to every chkTitle element and receives the index of the box that was
    // clicked.
    chkTitle.Bind(&CheckBox::onClick, [this, &cx](int index) {
        cx.log.push_back("chkTitle(" + std::to_string(index) + ").Click " + std::to_string(chkTitle[index].Value()));
    });
}

WaitBox::WaitBox(TestCx& cx) : Form(cx.windows, "frmWait")
{
    // Logs only activation changes; it has no load or unload entries.
    onActivate = [&cx] { cx.log.push_back("frmWait.Activate"); };
    onDeactivate = [&cx] { cx.log.push_back("frmWait.Deactivate"); };
}

}  // namespace qv::ui::test
