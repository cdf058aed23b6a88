// The process-value page's window: its load, the station boxes, the cycle input and the Starts
// that do not begin a run.

#include "desktop/wait_dialog.h"
#include "link/comm_port.h"
#include "platform/serial_port.h"
#include "ui/utf8.h"
#include "measure_page_fixture.h"
#include "pv_page_fixture.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PvPageTest, OpensBesideTheMainWindowWithItsStationsAndLists)
{
    Form12& page = Open();
    EXPECT_TRUE(IsLit(main.Command14));
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(page.Kind(), ui::FormKind::TopLevel);
    // Opening makes the page the active window.
    EXPECT_EQ(cx.windows.ActiveWindow(), &page);
    EXPECT_EQ(page.Caption(), "PV");
    EXPECT_EQ(page.frmSetting.Caption(), "Setting");
    EXPECT_EQ(page.cmdStart.Caption(), "START");
    EXPECT_EQ(page.cmdStop.Caption(), "Stop");
    EXPECT_EQ(page.cmdSaveCSV.Caption(), "Save As CSV");
    EXPECT_EQ(page.lblDisp1.Caption(), "DISPLAY 1");
    EXPECT_EQ(page.lblDisp2.Caption(), "DISPLAY 2");
    EXPECT_EQ(page.lblCycle.Caption(), "Cycle");
    EXPECT_EQ(page.lblSec.Caption(), "[sec]");
    EXPECT_EQ(page.chkStationNo[0].Caption(), "ST1");
    EXPECT_EQ(page.chkStationNo[30].Caption(), "ST31");
    EXPECT_EQ(page.cmdStart.GetFont(), (ui::Font{"Arial", 12, true, false}));
    EXPECT_EQ(page.cmbDisp1.GetFont(), (ui::Font{"Arial", 12, false, false}));
    EXPECT_EQ(page.chkStationNo[4].GetFont(), (ui::Font{"Arial", 10, true, false}));
    EXPECT_EQ(page.txtDisp2[4].GetFont(), (ui::Font{"Arial", 10, false, false}));
    EXPECT_EQ(page.lblSec.GetFont(), (ui::Font{"Arial", 10, false, false}));
    // Both display lists hold the same eight kinds and start with nothing chosen.
    for (ui::ComboBox* list : {&page.cmbDisp1, &page.cmbDisp2}) {
        ASSERT_EQ(list->ListCount(), 8);
        EXPECT_EQ(list->List(0), "VELOCITY");
        EXPECT_EQ(list->List(2), "FLOW RATE%");
        EXPECT_EQ(list->List(6), "-TOTAL PULSE");
        EXPECT_EQ(list->List(7), "RAS INFO.");
        EXPECT_EQ(list->ListIndex(), -1);
    }
    // All 31 station boxes start clear, and their value boxes are read-only.
    for (int i = 0; i < Form12::kStations; ++i) {
        EXPECT_EQ(page.chkStationNo[i].Value(), 0);
        EXPECT_TRUE(page.txtDisp1[i].Locked());
        EXPECT_TRUE(page.txtDisp2[i].Locked());
    }
    EXPECT_EQ(page.txtCycle.Text(), "1");
    // The cycle box takes at most two characters.
    EXPECT_EQ(page.txtCycle.MaxLength(), 2);
    EXPECT_TRUE(page.cmdStart.Enabled());
    EXPECT_TRUE(page.cmdSaveCSV.Enabled());
    EXPECT_FALSE(page.cmdStop.Enabled());
    EXPECT_FALSE(page.CycleTimer.Enabled());
    EXPECT_FALSE(page.FixTimer.Enabled());
    EXPECT_EQ(page.StatusBar2.PanelText(2), "ENGLISH");
    EXPECT_EQ(page.StatusBar2.PanelText(3), "METRIC");
    EXPECT_EQ(cx.monitor.pvLog.Path(), "");

    // "Check ON/OFF" ticks and clears all 31.
    EXPECT_TRUE(page.chkCheck.UserClick());
    for (int i = 0; i < Form12::kStations; ++i) EXPECT_EQ(page.chkStationNo[i].Value(), 1);
    EXPECT_TRUE(page.chkCheck.UserClick());
    for (int i = 0; i < Form12::kStations; ++i) EXPECT_EQ(page.chkStationNo[i].Value(), 0);

    // Back in the main window the page stays open and only its button goes out.
    EXPECT_TRUE(main.UserActivate());
    EXPECT_FALSE(IsLit(main.Command14));
    EXPECT_TRUE(page.Visible());
}

TEST_F(PvPageTest, TheCycleIsCheckedWhenItLosesTheFocus)
{
    Form12& page = Open();
    struct Case {
        const char* text;
        const char* message;  // "" when the text is taken
        bool critical;
        bool selected;
    };
    // An empty or non-numeric text is refused with no icon. A number outside 1 to 60 is refused
    // with the critical icon. "1." is accepted.
    const Case cases[] = {
        {"", "Any data other than a number is not allowed", false, false},
        {"a", "Any data other than a number is not allowed", false, true},
        {"0", "The data is outside of the range", true, true},
        {"61", "The data is outside of the range", true, true},
        {"1", "", false, false},
        {"60", "", false, false},
        {"1.", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(page.txtCycle.UserReplaceText(c.text));
        // The refusal's message is answered before the focus leaves.
        if (*c.message) cx.script.AnswerMessage(ui::MsgResult::Ok);
        page.cmdSaveCSV.UserFocus();  // leaving the box
        if (!*c.message) {
            EXPECT_TRUE(cx.script.Messages().empty());
            EXPECT_FALSE(page.txtCycle.HasFocus());
        } else {
            EXPECT_EQ(cx.script.Messages(), Strings{c.message});
            EXPECT_EQ(cx.script.Shown().back().style.icon, c.critical ? ui::MsgIcon::Critical : ui::MsgIcon::None);
            EXPECT_TRUE(page.txtCycle.HasFocus());
            EXPECT_EQ(page.txtCycle.SelLength(), c.selected ? ui::CharCount(c.text) : 0);
            // A refused box keeps the focus, so "7" is typed to let it leave before the next case.
            ASSERT_TRUE(page.txtCycle.UserReplaceText("7"));
            page.cmdSaveCSV.UserFocus();
        }
        cx.script.Reset();
    }
}

TEST_F(PvPageTest, StartsThatDoNotBeginARunSendNothingAndUnlock)
{
    struct Case {
        std::vector<int> stations;
        int kind1;
        int kind2;
        const char* cycle;
        const char* message;
    };
    // The first two cases lack a kind or a station. The last two break the cycle rule: two
    // stations at one second, and four at two seconds.
    const Case cases[] = {
        {{1}, -1, -1, "1", "Select the Display1 or Display2"},
        {{}, 0, -1, "1", "Select the station number which executes PV read"},
        {{1, 2}, 0, -1, "1", "It is over the number maximum of measurement in the specified cycle"},
        {{1, 2, 5, 7}, -1, 3, "2", "It is over the number maximum of measurement in the specified cycle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Form12& page = Open();
        // Controls are set directly, not through user actions, so the cycle box's focus check
        // never runs.
        for (const int station : c.stations) page.chkStationNo[station - 1].SetValue(1);
        if (c.kind1 >= 0) page.cmbDisp1.SetListIndex(c.kind1);
        if (c.kind2 >= 0) page.cmbDisp2.SetListIndex(c.kind2);
        page.txtCycle.SetText(c.cycle);
        cx.script.AnswerMessage(ui::MsgResult::Ok);
        Sent();
        // Each refusal shows a critical message and leaves the page as it was: no frame sent, the
        // lock free, no measurement flagged and the controls enabled.
        EXPECT_TRUE(page.cmdStart.UserClick());
        EXPECT_EQ(cx.script.Messages().back(), c.message);
        EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(Sent(), Strings{});
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
        EXPECT_TRUE(main.ComPort.Enabled());
        EXPECT_TRUE(page.cmdStart.Enabled());
        EXPECT_TRUE(page.cmbDisp1.Enabled());
        EXPECT_TRUE(page.chkStationNo[0].Enabled());
        EXPECT_FALSE(page.cmdStop.Enabled());
        // Each case closes the page so that the next one opens fresh.
        EXPECT_TRUE(page.UserClose());
    }
}

// Starts the cycle rule lets through read the stations' units and then want a log file.
TEST_F(PvPageTest, TheCycleRuleAllowsMoreThanHalfASecondAStationBelowSixteenSeconds)
{
    struct Case {
        int stations;
        const char* cycle;
        bool allowed;
    };
    // A cycle passes when it gives more than half a second per station. 3 stations at 2 s give
    // 0.67 s each and pass, while 4 give 0.5 s and fail, as do 30 at 15 s. At 16 s, 31 stations
    // pass, and a zero cycle is refused.
    for (const Case c : {Case{1, "1", true}, Case{3, "2", true}, Case{4, "2", false}, Case{19, "10", true},
                         Case{29, "15", true}, Case{30, "15", false}, Case{31, "16", true}, Case{1, "0", false},
                         Case{1, "1.", true}}) {
        SCOPED_TRACE(std::to_string(c.stations) + " stations at " + c.cycle);
        Form12& page = Open();
        for (int i = 0; i < c.stations; ++i) page.chkStationNo[i].SetValue(1);
        page.cmbDisp1.SetListIndex(0);
        page.txtCycle.SetText(c.cycle);
        cx.script.AnswerMessage(ui::MsgResult::Ok);
        Sent();
        EXPECT_TRUE(page.cmdStart.UserClick());
        // An allowed Start goes on to read each ticked station's units, three frames per station,
        // before asking for the missing log file.
        EXPECT_EQ(cx.script.Messages().back(), c.allowed ? "Please specify the file name to save"
                                                         : "It is over the number maximum of measurement in the specified cycle");
        EXPECT_EQ(Sent().size(), c.allowed ? 3u * c.stations : 0u);
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
        // No wait dialog is left loaded.
        EXPECT_EQ(cx.forms.IfLoaded<frmWait>(), nullptr);
        EXPECT_TRUE(page.UserClose());
    }
}

TEST_F(PvPageTest, APortThatDoesNotOpenIsToldOnBothStatusLines)
{
    Form12& page = Open();
    Tick({1});
    EXPECT_TRUE(page.cmbDisp1.UserChoose(0));
    ChooseLog();
    ClosePort(cx.link);
    // Opening the port fails as busy.
    sim.port.FailOpen(platform::kSerialPortBusy);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.cmdStart.UserClick());
    // The error is reported both in a message box and on the main window's status bar, and nothing
    // is sent.
    EXPECT_EQ(cx.script.Messages().back(), "The error occurred at the time of communication");
    EXPECT_EQ(WithoutTime(main.StatusBar1.PanelText(1)), "The error occurred at the time of communication");
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    EXPECT_TRUE(page.cmdStart.Enabled());
}

TEST_F(PvPageTest, ClosingThePageWhenIdleLeavesAnotherPagesLockAlone)
{
    Form12& page = Open();
    cx.app.gBusy = -1;  // another page's transaction holds the lock
    // Closing the idle page leaves another page's lock as it was, but it still puts out its own
    // button.
    EXPECT_TRUE(page.UserClose());
    EXPECT_EQ(cx.app.gBusy, -1);
    EXPECT_FALSE(IsLit(main.Command14));
}

}  // namespace
}  // namespace qv::test
