#include "desktop/ui_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_context.h"
#include "support/temp_dir.h"
#include "support/test_windows.h"

namespace qv {
namespace {

using test::Dialog;
using test::FrmCSet;
using test::LivePage;
using test::SettingsPage;
using test::TestWindow;

// "Form6.Save_As" for each command button and "Check ON/OFF" box of the loaded windows that is
// enabled (main window apart).
std::vector<std::string> EnabledSwitches(Context& ctx)
{
    std::vector<std::string> names;
    for (ui::Form* form : ctx.windows.LoadedForms()) {
        if (form->Name() == "MDIForm1") continue;
        for (ui::Control* c : form->Controls()) {
            const bool switchable = c->Kind() == ui::ControlKind::CommandButton || c->Name() == "chkCheck";
            if (switchable && c->Enabled()) names.push_back(form->Name() + "." + c->DisplayName());
        }
    }
    return names;
}

// The fields are never touched by the lock.
void ExpectFieldsEnabled(const TestWindow& w)
{
    EXPECT_TRUE(w.OUTER_DIAMETER.Enabled()) << w.Name();
    EXPECT_TRUE(w.OUTER_DIAMETERText.Enabled()) << w.Name();
    EXPECT_TRUE(w.PIPE_MATERIALCombo.Enabled()) << w.Name();
    EXPECT_TRUE(w.CalibV.Enabled()) << w.Name();
    EXPECT_TRUE(w.chkTitle.Enabled()) << w.Name();
}

struct Desk {
    sim::SimContext o;
    Context& ctx = o.ctx;
    MDIForm1& main = test::MainWindowWithTestWindows(ctx);
    SettingsPage<1>& process = ctx.forms.Get<SettingsPage<1>>();
    SettingsPage<6>& system = ctx.forms.Get<SettingsPage<6>>();
    LivePage<9>& measure = ctx.forms.Get<LivePage<9>>();
    LivePage<11>& transit = ctx.forms.Get<LivePage<11>>();
    LivePage<12>& pv = ctx.forms.Get<LivePage<12>>();
    FrmCSet& portDialog = ctx.forms.Get<FrmCSet>();

    Desk()
    {
        main.Show();
        process.Show();  // the others stay hidden: the lock reaches them all the same
    }
};

TEST(UiLock, LockSwitchesButtonsOfEveryWindowExceptTheStopAndFileButtons)
{
    Desk d;
    d.process.ZeroButton[1].SetEnabled(false);  // disabled by its page's own rule before the lock
    const std::size_t enabledBefore = EnabledSwitches(d.ctx).size();
    Form_Enable(d.ctx, d.process, 0);

    EXPECT_EQ(d.ctx.app.gBusy, -1);
    EXPECT_EQ(EnabledSwitches(d.ctx),
              (std::vector<std::string>{"Form6.Save_As", "Form9.Stop", "Form11.ProfileStopButton", "Form12.cmdStop"}));
    for (const TestWindow* w : std::vector<const TestWindow*>{&d.process, &d.system, &d.measure, &d.transit, &d.pv,
                                                              &d.portDialog})
        ExpectFieldsEnabled(*w);

    // The main window: menus, Exit and Close off; the page buttons stay.
    for (const ui::Menu* m : {&d.main.ComPort, &d.main.Parameter, &d.main.calcSensorSpacing, &d.main.versionInfo})
        EXPECT_FALSE(m->Enabled()) << m->Name();
    EXPECT_FALSE(d.main.Command13.Enabled());
    EXPECT_FALSE(d.main.CloseCommand());
    for (const ui::CommandButton* b : {&d.main.Command1, &d.main.Command2, &d.main.Command7, &d.main.Command14})
        EXPECT_TRUE(b->Enabled()) << b->Name();
    // A page keeps its own Close command; an open dialog is left alone too.
    EXPECT_TRUE(d.process.CloseCommand());
    EXPECT_TRUE(d.portDialog.CloseCommand());

    Form_Enable(d.ctx, d.process, -1);
    EXPECT_EQ(d.ctx.app.gBusy, 0);
    EXPECT_TRUE(d.process.ZeroButton[1].Enabled());  // the unlock enables everything it switches
    EXPECT_EQ(EnabledSwitches(d.ctx).size(), enabledBefore + 1);
    for (const ui::Menu* m : {&d.main.ComPort, &d.main.Parameter, &d.main.calcSensorSpacing, &d.main.versionInfo})
        EXPECT_TRUE(m->Enabled()) << m->Name();
    EXPECT_TRUE(d.main.Command13.Enabled());
    EXPECT_TRUE(d.main.CloseCommand());
}

TEST(UiLock, ADialogLosesItsOwnCloseCommandToo)
{
    Desk d;
    d.portDialog.Show();
    Form_Enable(d.ctx, d.portDialog, 0);
    EXPECT_FALSE(d.portDialog.CloseCommand());
    EXPECT_FALSE(d.portDialog.Command1.Enabled());
    EXPECT_FALSE(d.process.SetParameter.Enabled());
    EXPECT_FALSE(d.portDialog.UserClose());
    EXPECT_FALSE(d.main.UserClose());
    EXPECT_TRUE(d.portDialog.Loaded());
    EXPECT_TRUE(d.main.Loaded());

    Form_Enable(d.ctx, d.portDialog, 1);
    EXPECT_TRUE(d.portDialog.CloseCommand());
    EXPECT_TRUE(d.main.CloseCommand());
}

TEST(UiLock, LocksAreNotCounted)
{
    Desk d;
    Form_Enable(d.ctx, d.process, 0);
    Form_Enable(d.ctx, d.portDialog, 0);
    Form_Enable(d.ctx, d.process, 1);
    EXPECT_EQ(d.ctx.app.gBusy, 0);
    EXPECT_TRUE(d.main.ComPort.Enabled());
    EXPECT_TRUE(d.process.SetParameter.Enabled());
    EXPECT_TRUE(d.portDialog.Command1.Enabled());
    EXPECT_TRUE(d.main.CloseCommand());
    // The dialog's own Close comes back only with its own unlock.
    EXPECT_FALSE(d.portDialog.CloseCommand());
}

TEST(UiLock, AWindowLoadedDuringTheLockIsEnabledByTheUnlock)
{
    Desk d;
    Form_Enable(d.ctx, d.process, 0);
    auto& wait = d.ctx.forms.Get<test::frmAbout>();
    EXPECT_TRUE(wait.SetParameter.Enabled());
    wait.SetParameter.SetEnabled(false);
    Form_Enable(d.ctx, d.process, 1);
    EXPECT_TRUE(wait.SetParameter.Enabled());
}

TEST(UiLock, WhileLockedTheUserCanSwitchPagesButNotUseMenusOrExit)
{
    Desk d;
    Form_Enable(d.ctx, d.process, 0);
    EXPECT_FALSE(d.main.ComPort.UserClick());
    EXPECT_FALSE(d.main.setParam.UserClick());
    EXPECT_FALSE(d.main.Command13.UserClick());
    EXPECT_FALSE(d.process.SetParameter.UserClick());
    EXPECT_TRUE(d.main.Command2.UserClick());
    auto& range = d.ctx.forms.Get<SettingsPage<2>>();
    EXPECT_TRUE(range.Visible());
    EXPECT_FALSE(d.process.Visible());  // hidden, not unloaded: its transaction runs on
    EXPECT_TRUE(d.process.Loaded());
    // A page shown during the lock keeps its buttons as they were when it was loaded.
    EXPECT_TRUE(range.SetParameter.Enabled());
}

TEST(UiLock, AfterShutdownTheLockDoesNotMakeANewMainWindow)
{
    test::TempDir dir;
    sim::SimContext o;
    o.ctx.app.gIniPath = dir.File("QVN.ini");
    auto& measure = o.ctx.forms.Get<LivePage<9>>();
    o.ctx.forms.Get<MDIForm1>();
    o.ctx.script.AnswerMessage(ui::MsgResult::No);  // no user settings file
    // A handler of the live page that runs on after the shutdown has unloaded every window.
    o.ctx.windows.Dispatch([&] {
        o.ctx.forms.Get<MDIForm1>().Unload();
        Form_Enable(o.ctx, measure, 0);
        EXPECT_FALSE(measure.SetParameter.Enabled());
        Form_Enable(o.ctx, measure, -1);
        EXPECT_TRUE(measure.SetParameter.Enabled());
        EXPECT_EQ(o.ctx.forms.IfLoaded<MDIForm1>(), nullptr);
        EXPECT_EQ(o.ctx.app.gAppAlive, 0);
    });
}

}  // namespace
}  // namespace qv
