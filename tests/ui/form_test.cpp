/*
 * Checks the form model through a TestCx. The registry's Get creates a form on first reference,
 * the windows object lists loaded forms in load order, and Unload destroys the object. Each form's
 * handlers append entries to cx.log, so a test can compare the exact order of Load, Activate,
 * Deactivate and Click events. The Activation fixture shows the frame and clears the log before
 * each test runs. The last test attaches an Observer and compares the notifications it receives.
 */
#include <gtest/gtest.h>

#include "test_forms.h"
#include "ui/observer.h"

namespace qv::ui::test {
namespace {

// Collects each form's Name in list order so a load-order list can be compared as strings;
// MainFrame shows up under its form name "MDIForm1".
std::vector<std::string> Names(const std::vector<Form*>& forms)
{
    std::vector<std::string> names;
    for (Form* f : forms) names.push_back(f->Name());
    return names;
}

TEST(Forms, ReferringToAFormLoadsItOnceAndTheListKeepsLoadOrder)
{
    TestCx cx;
    // IfLoaded only looks and never creates, so before any Get it gives nullptr.
    EXPECT_EQ(cx.forms.IfLoaded<PageA>(), nullptr);
    PageB& b = cx.forms.Get<PageB>();
    cx.forms.Get<MainFrame>();
    PageA& a = cx.forms.Get<PageA>();
    // A second Get hands back the same object and does not run the Load handler again, which is
    // why loads stays at 1.
    EXPECT_EQ(&cx.forms.Get<PageB>(), &b);
    EXPECT_EQ(b.loads, 1);
    EXPECT_FALSE(b.Visible());  // loading does not show
    // The list follows the order of first reference (B, then the frame, then A), not the order in
    // which the classes are declared.
    EXPECT_EQ(Names(cx.windows.LoadedForms()), (std::vector<std::string>{"PageB", "MDIForm1", "PageA"}));
    EXPECT_EQ(cx.windows.FindLoaded("PageA"), &a);
    // MdiFrame finds the frame because MainFrame is built with FormKind::MdiFrame.
    EXPECT_EQ(cx.windows.MdiFrame()->Name(), "MDIForm1");
}

TEST(Forms, UnloadRemovesTheFormAndTheNextReferenceMakesAFreshOne)
{
    TestCx cx;
    PageA& first = cx.forms.Get<PageA>();
    cx.forms.Get<PageB>();
    // This text must not survive the unload; the new PageA reads back an empty box.
    first.OUTER_DIAMETERText.SetText("123");
    EXPECT_TRUE(first.Unload());
    // destroyed is raised by ~Page, so 1 means the object behind `first` is gone and `first` must
    // not be used after this.
    EXPECT_EQ(cx.destroyed, 1);
    EXPECT_EQ(Names(cx.windows.LoadedForms()), std::vector<std::string>{"PageB"});
    PageA& again = cx.forms.Get<PageA>();
    EXPECT_EQ(again.OUTER_DIAMETERText.Text(), "");
    // loads belongs to the new object, so 1 shows a fresh instance, not a reload of the old one.
    EXPECT_EQ(again.loads, 1);
    // A form loaded again goes to the end of the list, after PageB.
    EXPECT_EQ(Names(cx.windows.LoadedForms()), (std::vector<std::string>{"PageB", "PageA"}));
}

TEST(Forms, UnloadCancelledByItsHandlerKeepsTheFormLoaded)
{
    TestCx cx;
    cx.forms.Get<MainFrame>().Show();
    PageA& page = cx.forms.Get<PageA>();
    page.Show();
    page.keepLoaded = true;
    // The user's close and a plain Unload both run Page's onUnload, which sets cancel from
    // keepLoaded, so both return false and leave the page loaded and shown.
    EXPECT_FALSE(page.UserClose());
    EXPECT_FALSE(page.Unload());
    EXPECT_TRUE(page.Loaded());
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(cx.destroyed, 0);
}

TEST(Forms, AHandlerThatUnloadsItsOwnFormRunsOnToItsEnd)
{
    TestCx cx;
    cx.forms.Get<MainFrame>().Show();
    PageA& page = cx.forms.Get<PageA>();
    page.Show();
    // cmdClose's handler unloads its own form and then logs cx.destroyed; "destroyed 0" shows the
    // object lives until the handler returns, and the count is 1 afterwards.
    EXPECT_TRUE(page.cmdClose.UserClick());
    EXPECT_EQ(cx.log.back(), "PageA.cmdClose.Click ends, destroyed 0");
    EXPECT_EQ(cx.destroyed, 1);
    EXPECT_EQ(cx.forms.IfLoaded<PageA>(), nullptr);
}

TEST(Forms, TheCloseCommandCanBeRemovedAndRestored)
{
    TestCx cx;
    LiveWindow& w = cx.forms.Get<LiveWindow>();
    w.Show();
    w.RemoveCloseCommand();
    EXPECT_FALSE(w.CloseCommand());
    // While the close command is removed, UserClose returns false and the window stays loaded.
    EXPECT_FALSE(w.UserClose());
    EXPECT_TRUE(w.Loaded());
    w.RestoreCloseCommand();
    EXPECT_TRUE(w.UserClose());
    EXPECT_EQ(cx.forms.IfLoaded<LiveWindow>(), nullptr);
}

TEST(Forms, AWindowWithoutWindowMenuCannotBeClosedByTheUser)
{
    TestCx cx;
    LiveWindow& w = cx.forms.Get<LiveWindow>();
    FormStyle style;
    style.controlBox = false;
    w.SetStyle(style);
    w.Show();
    // Even with the close command restored, a style with controlBox false makes UserClose return
    // false.
    w.RestoreCloseCommand();
    EXPECT_FALSE(w.UserClose());
}

class Activation : public ::testing::Test {
protected:
    // Shows the frame and clears the log, so no test has to expect the frame's own first Activate.
    Activation()
    {
        main.Show();
        cx.log.clear();
    }
    TestCx cx;
    // Initialised after cx because it is declared after it; the initialiser calls cx.forms.Get.
    MainFrame& main = cx.forms.Get<MainFrame>();
};

TEST_F(Activation, AChildPageLosesActivationOnlyToAnotherChildPage)
{
    PageA& a = cx.forms.Get<PageA>();
    PageB& b = cx.forms.Get<PageB>();
    a.Show();
    b.Show();
    // Load is logged at Get, not at Show. The first child activates when shown, and showing the
    // second child deactivates it. The frame logs nothing because it is already the active window.
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.Load", "PageB.Load", "PageA.Activate", "PageA.Deactivate",
                                                "PageB.Activate"}));
    cx.log.clear();
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    // A top-level window takes activation from the frame only; PageB logs no Deactivate and stays
    // the active child.
    EXPECT_EQ(cx.log, (std::vector<std::string>{"MDIForm1.Deactivate", "Form9.Activate"}));
    cx.log.clear();
    EXPECT_TRUE(main.UserActivate());  // clicking back into the main window
    EXPECT_EQ(cx.log, (std::vector<std::string>{"Form9.Deactivate", "MDIForm1.Activate"}));
    // Returning to the frame brings back the child that was active inside it.
    EXPECT_EQ(cx.windows.ActiveChild(), &b);
    cx.log.clear();
    EXPECT_TRUE(live.Stop.UserClick());  // a click activates the window first
    // A click into an inactive window first moves activation there and then runs the Click.
    EXPECT_EQ(cx.log, (std::vector<std::string>{"MDIForm1.Deactivate", "Form9.Activate", "Stop.Click"}));
    cx.log.clear();
    EXPECT_TRUE(a.SetParameter.UserClick());
    // A click on A's button reactivates the frame, then switches the active child from B to A, and
    // only then runs the Click.
    EXPECT_EQ(cx.log, (std::vector<std::string>{"Form9.Deactivate", "MDIForm1.Activate", "PageB.Deactivate",
                                                "PageA.Activate", "PageA.SetParameter.Click"}));
}

TEST_F(Activation, APageThatHidesItselfOnDeactivateLeavesOnlyTheNewOneShown)
{
    PageA& a = cx.forms.Get<PageA>();
    PageB& b = cx.forms.Get<PageB>();
    a.onDeactivate = [&a] { a.Hide(); };
    a.SetWindowState(WindowState::Maximized);
    a.Show();
    b.Show();
    // A's own onDeactivate hides it when B is shown, so only B is left visible and B is the active
    // child.
    EXPECT_FALSE(a.Visible());
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(cx.windows.ActiveChild(), &b);
}

TEST_F(Activation, HidingOrUnloadingTheActiveWindowPassesActivationOnWithoutDeactivate)
{
    PageA& a = cx.forms.Get<PageA>();
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    a.Show();
    live.Show();
    cx.log.clear();
    live.Hide();
    // Hiding the active top-level window activates the frame and logs no Form9.Deactivate.
    EXPECT_EQ(cx.log, std::vector<std::string>{"MDIForm1.Activate"});
    cx.log.clear();
    a.Hide();
    // Hiding the only shown child logs nothing and leaves no active child; showing it again logs
    // just its Activate.
    EXPECT_TRUE(cx.log.empty());
    EXPECT_EQ(cx.windows.ActiveChild(), nullptr);
    a.Show();
    EXPECT_EQ(cx.log, std::vector<std::string>{"PageA.Activate"});
}

TEST_F(Activation, AnOwnedWindowThatGoesHandsActivationBackToItsOwner)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    WaitBox& wait = cx.forms.Get<WaitBox>();
    live.Show();
    // Show(&live) makes live the owner of the wait box.
    wait.Show(&live);
    EXPECT_TRUE(main.UserActivate());  // the user works in the main window meanwhile
    EXPECT_TRUE(wait.UserActivate());
    cx.log.clear();
    // The main window was active just before the wait box, yet unloading the wait box activates
    // its owner.
    wait.Unload();
    EXPECT_EQ(cx.log, std::vector<std::string>{"Form9.Activate"});
    EXPECT_EQ(cx.windows.ActiveWindow(), &live);
}

TEST_F(Activation, AWindowWithoutOwnerHandsActivationToTheWindowActiveBeforeIt)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    cx.forms.Get<WaitBox>().Show();
    cx.log.clear();
    cx.forms.Get<WaitBox>().Hide();
    // Without an owner, activation goes back to live, the window that was active when the box was
    // shown.
    EXPECT_EQ(cx.log, std::vector<std::string>{"Form9.Activate"});

    // An owner that has gone leaves the window without one.
    WaitBox& wait = cx.forms.Get<WaitBox>();
    wait.Show(&live);
    // Unloading the owner clears Owner(), so on hiding, the box activates the frame instead.
    live.Unload();
    cx.log.clear();
    wait.Hide();
    EXPECT_EQ(wait.Owner(), nullptr);
    EXPECT_EQ(cx.log, std::vector<std::string>{"MDIForm1.Activate"});
}

TEST_F(Activation, AChildThatGoesPassesOnTheActiveChildWithoutTakingTheFrameForward)
{
    PageA& a = cx.forms.Get<PageA>();
    PageB& b = cx.forms.Get<PageB>();
    a.Show();
    b.Show();
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    cx.log.clear();
    // B leaves while live is the active window; A becomes the active child and logs Activate, but
    // the frame is not activated and live stays the active window.
    b.Hide();
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.Activate"}));
    EXPECT_EQ(cx.windows.ActiveChild(), &a);
    EXPECT_EQ(cx.windows.ActiveWindow(), &live);
}

TEST(Observer, SeesPropertyChangesAndTheLifeOfForms)
{
    struct Recorder : Observer {
        std::vector<std::string> seen;
        void FormChanged(Form& f, FormChange c) override
        {
            // The table is indexed by the FormChange value, so it must list the enumerators in
            // their order.
            static const char* names[] = {"Loaded", "Shown", "Hidden", "Activated", "Property", "Unloaded"};
            seen.push_back(f.Name() + " " + names[static_cast<int>(c)]);
        }
        void ControlChanged(Control& c) override { seen.push_back(c.DisplayName()); }
        void FocusChanged(Control* c) override { seen.push_back("focus " + (c ? c->DisplayName() : "none")); }
        void MousePointerChanged(MousePointer p) override
        {
            seen.push_back(p == MousePointer::Hourglass ? "hourglass" : "default");
        }
    } recorder;
    TestCx cx;
    cx.windows.SetObserver(&recorder);
    LiveWindow& w = cx.forms.Get<LiveWindow>();
    w.Show();
    w.SetCaption("MEASURE");
    w.Line1.SetPoints(0, 0, 100, 0);
    w.Chart2D1.BeginBatch();
    w.Chart2D1.SetSeriesCount(1);
    w.Chart2D1.SetPointCount(1, 1024);
    w.Chart2D1.EndBatch();
    w.Stop.UserClick();
    cx.windows.SetMousePointer(MousePointer::Hourglass);
    w.Unload();
    // Loaded appears because the observer is attached before Get. The caption change is a form
    // Property. The three chart calls inside the batch report Chart2D1 once. The click moves focus
    // to Stop. Unload reports Hidden, then focus none, then Unloaded.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Form9 Loaded", "Form9 Shown", "Form9 Activated",
                                                       "Form9 Property", "Line1", "Chart2D1", "focus Stop",
                                                       "hourglass", "Form9 Hidden", "focus none", "Form9 Unloaded"}));
    cx.windows.SetObserver(nullptr);
}

}  // namespace
}  // namespace qv::ui::test
