/*
 * Checks IsAnyItemChecked and IsCommFree on forms built in the test. SettingsPage holds check
 * boxes and option buttons placed in frames and on a tab, and marks two options as not a setting.
 * LiveWindow subclasses named Form9, Form11, Form12 and Form3 carry the CycleTimer whose state the
 * busy check may look at. Each test makes a fresh SimContext and reaches its forms through
 * ctx.forms.Get, then sets values, enabled states, the run flag or posted events before asking.
 */
#include "desktop/page_checks.h"

#include <gtest/gtest.h>

#include "sim_context.h"
#include "ui/control_array.h"
#include "ui/controls.h"

namespace qv {
namespace {

class SettingsPage : public ui::Form {
public:
    explicit SettingsPage(Context& cx) : Form(cx.windows, "Form1", ui::FormKind::MdiChild)
    {
        // As the transit-time page marks its choices of what to collect.
        ForwardReceiveOption.SetNotASetting(true);
        // Options marked this way must not count as a ticked item.
        ReverseFilterOption.SetNotASetting(true);
    }
    ui::CheckBox chkCheck{*this, "chkCheck"};
    // A control array with indices 0 and 1: OUTER_DIAMETER sits in frame 0, and CalibV and
    // ReverseFilterOption sit in frame 1.
    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0, 1}};
    ui::CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER", Frame8[0]};
    ui::OptionButton CalibV{*this, "CalibV", Frame8[1]};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    // Placed on tab 1 of SSTab1 so that an item on a tab that is not shown is also checked.
    ui::CheckBox WEDGE_SV{*this, "WEDGE_SV", ui::Place{SSTab1, 1}};
    ui::OptionButton ForwardReceiveOption{*this, "ForwardReceiveOption"};
    ui::OptionButton ReverseFilterOption{*this, "ReverseFilterOption", Frame8[1]};
};

// Taken together: a value of 1 counts and grey (2) does not; chkCheck never counts; a disabled
// control does not count, though a disabled parent frame does not stop it counting. A selected
// option counts unless it is disabled or not a setting.
TEST(IsAnyItemChecked, CountsEnabledTicksAndSelectedOptionsOnly)
{
    struct Case {
        const char* what;
        void (*arrange)(SettingsPage&);
        bool expected;
    };
    const Case cases[] = {
        {"nothing ticked", [](SettingsPage&) {}, false},
        {"field ticked in a frame", [](SettingsPage& p) { p.OUTER_DIAMETER.SetValue(1); }, true},
        {"field on a tab that is not shown", [](SettingsPage& p) { p.WEDGE_SV.SetValue(1); }, true},
        {"grey tick", [](SettingsPage& p) { p.OUTER_DIAMETER.SetValue(2); }, false},
        {"only Check ON/OFF", [](SettingsPage& p) { p.chkCheck.SetValue(1); }, false},
        {"only ticked box disabled",
         [](SettingsPage& p) {
             p.OUTER_DIAMETER.SetValue(1);
             p.OUTER_DIAMETER.SetEnabled(false);
         },
         false},
        {"ticked box in a disabled frame counts", [](SettingsPage& p) {
             p.OUTER_DIAMETER.SetValue(1);
             p.Frame8[0].SetEnabled(false);
         },
         true},
        {"option selected", [](SettingsPage& p) { p.CalibV.SetValue(true); }, true},
        {"option selected but disabled",
         [](SettingsPage& p) {
             p.CalibV.SetValue(true);
             p.CalibV.SetEnabled(false);
         },
         false},
        {"only a collect choice", [](SettingsPage& p) { p.ForwardReceiveOption.SetValue(true); }, false},
        {"only another collect choice", [](SettingsPage& p) { p.ReverseFilterOption.SetValue(true); }, false},
    };
    for (const Case& c : cases) {
        sim::SimContext o;
        auto& page = o.ctx.forms.Get<SettingsPage>();
        c.arrange(page);
        EXPECT_EQ(IsAnyItemChecked(page), c.expected) << c.what;
    }
}

// A live page with a cycle timer, named as the tool's measurement, transit-time or
// process-value window.
class LiveWindow : public ui::Form {
public:
    // Each window starts with a stopped one-second timer, so loading it alone does not make
    // communication busy.
    LiveWindow(Context& cx, const char* name) : Form(cx.windows, name)
    {
        CycleTimer.SetInterval(1000);
        CycleTimer.SetEnabled(false);
    }
    ui::Timer CycleTimer{*this, "CycleTimer"};
};
struct Form9 : LiveWindow {
    explicit Form9(Context& cx) : LiveWindow(cx, "Form9") {}
};
struct Form11 : LiveWindow {
    explicit Form11(Context& cx) : LiveWindow(cx, "Form11") {}
};
struct Form12 : LiveWindow {
    explicit Form12(Context& cx) : LiveWindow(cx, "Form12") {}
};
struct Form3 : LiveWindow {  // any other window with a running timer does not matter
    explicit Form3(Context& cx) : LiveWindow(cx, "Form3") {}
};

// Timers that make it busy: Form9's and Form12's, even when the page asked about is Form9 itself.
// Form3's timer is ignored, and so is Form11's, whose window is judged only by gMeasureRunning.
TEST(IsCommFree, BusyWhileACycleTimerRunsOrACollectionIsActive)
{
    sim::SimContext o;
    Context& ctx = o.ctx;
    auto& page = ctx.forms.Get<SettingsPage>();
    EXPECT_TRUE(IsCommFree(ctx, page));

    auto& other = ctx.forms.Get<Form3>();
    other.CycleTimer.SetEnabled(true);
    EXPECT_TRUE(IsCommFree(ctx, page));

    auto& measure = ctx.forms.Get<Form9>();
    measure.CycleTimer.SetEnabled(true);
    EXPECT_FALSE(IsCommFree(ctx, page));
    EXPECT_FALSE(IsCommFree(ctx, measure));
    measure.CycleTimer.SetEnabled(false);
    EXPECT_TRUE(IsCommFree(ctx, page));

    auto& pv = ctx.forms.Get<Form12>();
    pv.CycleTimer.SetEnabled(true);
    EXPECT_FALSE(IsCommFree(ctx, page));
    pv.CycleTimer.SetEnabled(false);

    // The transit-time window's own timer is not looked at, only the run flag.
    auto& transit = ctx.forms.Get<Form11>();
    transit.CycleTimer.SetEnabled(true);
    EXPECT_TRUE(IsCommFree(ctx, page));
    ctx.monitor.gMeasureRunning = -1;
    EXPECT_FALSE(IsCommFree(ctx, page));

    // Without the transit-time window the run flag still counts, 1 as well as -1.
    transit.Unload();
    // Any nonzero run flag means busy, even with Form11 unloaded; only 0 is free.
    ctx.monitor.gMeasureRunning = 1;
    EXPECT_FALSE(IsCommFree(ctx, page));
    ctx.monitor.gMeasureRunning = 0;
    EXPECT_TRUE(IsCommFree(ctx, page));
}

TEST(IsCommFree, AnUnloadedMeasurementPageIsNotLookedAt)
{
    sim::SimContext o;
    Context& ctx = o.ctx;
    auto& page = ctx.forms.Get<SettingsPage>();
    ctx.forms.Get<Form9>().CycleTimer.SetEnabled(true);
    // The timer stays enabled on the unloaded window, and the window is still not counted.
    ctx.forms.Get<Form9>().Unload();
    EXPECT_TRUE(IsCommFree(ctx, page));
}

TEST(IsCommFree, LetsEventsRunWhileItLooks)
{
    sim::SimContext o;
    Context& ctx = o.ctx;
    auto& page = ctx.forms.Get<SettingsPage>();
    ctx.forms.Get<Form3>();
    // A handler that runs meanwhile unloads a window; the walk goes on over what is left.
    bool ran = false;
    // A delay-0 handler that IsCommFree runs while it looks. It unloads Form3 during the walk, and
    // the answer must still be free with the handler having run.
    ctx.loop.Post(0, [&] {
        ran = true;
        ctx.forms.Get<Form3>().Unload();
    });
    EXPECT_TRUE(IsCommFree(ctx, page));
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace qv
