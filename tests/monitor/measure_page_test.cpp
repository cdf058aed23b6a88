// The measurement page's window: its preparation and load, the scale inputs and their store,
// the choice of the log file, and the Starts that do not begin a run.

#include <filesystem>

#include "link/comm_port.h"
#include "measure_page_fixture.h"
#include "ui/utf8.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(MeasurePageTest, OpensBesideTheMainWindowPreparedAndEmpty)
{
    // The stored point count is set before Open so the page's load reads it, and it becomes both
    // the Point box's text and the number of points the trend allocates.
    cx.gMeasureStore.XScalePoint = "40000";
    Form9& page = Open();
    // Opening lights the main window's button for this page; it goes out again when the main
    // window is activated at the end.
    EXPECT_TRUE(IsLit(main.Command7));
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(page.Kind(), ui::FormKind::TopLevel);
    EXPECT_EQ(page.GetWindowState(), ui::WindowState::Normal);
    EXPECT_EQ(page.Caption(), "MEASURE");
    EXPECT_EQ(page.Start.Caption(), "START");
    EXPECT_EQ(page.Stop.Caption(), "Stop");
    EXPECT_EQ(page.SaveCSV.Caption(), "Save As CSV");
    EXPECT_EQ(page.Frame6.Caption(), "Moment Value");
    EXPECT_EQ(page.InstantValueOption[2].Caption(), "FLOW RATE%");
    EXPECT_EQ(page.lblPlusSekisanPulse.Caption(), "+TOTAL PULSE");
    EXPECT_EQ(page.Label5.Caption(), "Point");
    EXPECT_EQ(page.Label16.Caption(), "[sec]");
    EXPECT_EQ(page.Start.GetFont(), (ui::Font{"Arial", 12, true, false}));
    EXPECT_EQ(page.lblRAS.GetFont(), (ui::Font{"Arial", 10, false, false}));
    EXPECT_EQ(page.Label11.GetFont(), (ui::Font{"Arial", 8, false, false}));
    EXPECT_EQ(page.txtRyuryo.GetFont(), (ui::Font{"Arial", 12, false, false}));
    EXPECT_EQ(page.txtRAS.GetFont(), (ui::Font{"Arial", 10, false, false}));

    EXPECT_EQ(page.lblRyuryoUnit.Caption(), "[m3/h]");
    EXPECT_EQ(page.lblRyusokuUnit.Caption(), "[m/s]");
    EXPECT_EQ(page.lblPerUnit.Caption(), "[%]");
    EXPECT_EQ(page.lblSekisanUnit[1].Caption(), "[m3]");
    EXPECT_EQ(page.lblPulseUnit[0].Caption(), "[PULSE]");
    EXPECT_EQ(page.StatusBar2.PanelText(2), "ENGLISH");
    EXPECT_EQ(page.StatusBar2.PanelText(3), "METRIC");

    // With only the point count stored, the page starts with option 0 chosen, a vertical range of
    // -1000 to 1000 and a one-second cycle, and only Start and Save As CSV can be used.
    EXPECT_TRUE(page.InstantValueOption[0].Value());
    EXPECT_EQ(page.Max.Text(), "1000");
    EXPECT_EQ(page.Min.Text(), "-1000");
    EXPECT_EQ(page.Cycle.Text(), "1");
    EXPECT_EQ(page.PointText.Text(), "40000");
    EXPECT_TRUE(page.Start.Enabled());
    EXPECT_TRUE(page.SaveCSV.Enabled());
    EXPECT_FALSE(page.Stop.Enabled());
    EXPECT_FALSE(page.CycleTimer.Enabled());

    // The trend: every point a hole, nothing shown.
    const ui::Chart& chart = page.Chart2D1;
    // Every one of the 40000 points holds the hole value, so even the last index, 40000, reads
    // 1e308, and LastShown stays 0.
    EXPECT_EQ(chart.PointCount(1), 40000);
    EXPECT_EQ(chart.HoleValue(), 1e308);
    EXPECT_EQ(chart.Y(1, 40000), 1e308);
    EXPECT_EQ(chart.LastShown(1), 0);
    EXPECT_EQ(chart.AxisY().min, -1000);
    EXPECT_EQ(chart.AxisY().max, 1000);
    // The axis title stays a blank unit until a run reads the units.
    EXPECT_EQ(chart.AxisY().title, "[   ]");

    // Back in the main window the page stays open and only its button goes out.
    EXPECT_TRUE(main.UserActivate());
    EXPECT_FALSE(IsLit(main.Command7));
    EXPECT_TRUE(page.Visible());
}

TEST_F(MeasurePageTest, ScaleInputsAreCheckedWhenTheyLoseTheFocus)
{
    Form9& page = Open();
    // Each case types a text, moves the focus away, and checks whether the box refused the text.
    struct Case {
        ui::TextBox* box;
        const char* text;
        const char* message;  // "" when accepted
        // This says whether a refused text is left selected when the focus comes back. The empty
        // Cycle text and the too-large Max are refused with nothing selected.
        bool selected;
    };
    const char* notNumber = "Any data other than a number is not allowed";
    const char* outOfRange = "The data is outside of the range";
    // Max accepts -2147483648 but refuses 2147483648, so its range is that of a 32-bit signed
    // integer. Cycle refuses 0 and 3601 but accepts 2.5.
    const Case cases[] = {
        {&page.Cycle, "0", outOfRange, true},
        {&page.Cycle, "3601", outOfRange, true},
        {&page.Cycle, "2.5", "", false},
        {&page.Cycle, "abc", notNumber, true},
        {&page.Cycle, "", notNumber, false},
        {&page.Max, "2147483648", outOfRange, false},
        {&page.Max, "-2147483648", "", false},
        {&page.Min, "1.2.3", notNumber, true},
        {&page.PointText, "0", outOfRange, true},
        {&page.PointText, "999999999", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box->Name()) + " " + c.text);
        ASSERT_TRUE(c.box->UserReplaceText(c.text));
        // A refusal shows one message box, so its answer is queued before the focus moves.
        if (*c.message != '\0') cx.script.AnswerMessage(ui::MsgResult::Ok);
        page.SaveCSV.UserFocus();  // leaving the box
        if (*c.message == '\0') {
            EXPECT_TRUE(cx.script.Messages().empty());
            EXPECT_FALSE(c.box->HasFocus());
        } else {
            EXPECT_EQ(cx.script.Messages(), Strings{c.message});
            EXPECT_TRUE(c.box->HasFocus());
            EXPECT_EQ(c.box->SelLength(), c.selected ? ui::CharCount(c.text) : 0);
            // A refused box keeps the focus, so an accepted text is typed to let the focus leave
            // before the next case.
            ASSERT_TRUE(c.box->UserReplaceText("7"));
            page.SaveCSV.UserFocus();
        }
        // Reset clears the recorded messages so that each case sees only its own.
        cx.script.Reset();
    }
}

TEST_F(MeasurePageTest, TheScalesAreKeptWhenThePageClosesAndStoredTextsAreChecked)
{
    Form9& page = Open();
    page.Max.UserReplaceText("50");
    page.Min.UserReplaceText("-5");
    page.Cycle.UserReplaceText("2.5");
    page.PointText.UserReplaceText("100");
    // Closing the page writes the four box texts to the store as typed, fractional cycle included.
    EXPECT_TRUE(page.UserClose());
    EXPECT_EQ(cx.gMeasureStore.YScaleMax, "50");
    EXPECT_EQ(cx.gMeasureStore.YScaleMin, "-5");
    EXPECT_EQ(cx.gMeasureStore.XScaleCycle, "2.5");
    EXPECT_EQ(cx.gMeasureStore.XScalePoint, "100");
    EXPECT_FALSE(IsLit(main.Command7));

    // A hand-edited file: what the box would refuse leaves the box's default.
    cx.gMeasureStore = {.YScaleMax = "lots", .YScaleMin = "-3000000000", .XScaleCycle = "0",
                        .XScalePoint = "2147483647"};
    // On reopening, each stored text is checked like typed input. A non-number, a value past 32
    // bits and a zero cycle each give the box's default, while 2147483647 is kept and sizes the
    // trend to that many points.
    Form9& again = Open();
    EXPECT_EQ(again.Max.Text(), "1000");
    EXPECT_EQ(again.Min.Text(), "-1000");
    EXPECT_EQ(again.Cycle.Text(), "1");
    EXPECT_EQ(again.PointText.Text(), "2147483647");
    EXPECT_EQ(again.Chart2D1.PointCount(1), 2147483647);
}

TEST_F(MeasurePageTest, ChoosingTheLogFile)
{
    Form9& page = Open();
    // Choosing the program's own settings file as the log is refused with a message, and no log
    // path is set.
    cx.app.gIniPath = dir.File("QVN.ini");
    cx.script.AnswerFile(cx.app.gIniPath);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.SaveCSV.UserClick());
    EXPECT_EQ(cx.script.Messages(), Strings{"The loader early stage file can not be updated"});
    EXPECT_EQ(cx.monitor.measureLog.Path(), "");
    const ui::FileDialogRequest& asked = cx.script.Shown()[0].file;
    EXPECT_EQ(asked.title, "Specify a saving file name");
    EXPECT_EQ(asked.filter, "The measurement data(*.csv)|*.csv|All(*.*)|*.*");
    // With no earlier choice, the dialog opens with no initial folder.
    EXPECT_EQ(asked.initDir, "");

    // The stamp of the choice: a file of that name is replaced only when the user agrees.
    const std::string stamped = dir.File("run_20261214053925.csv");
    // Choosing run.csv gives this stamped name. A file of that name already exists here, so the
    // overwrite question is asked.
    WriteFile(stamped, "kept");
    cx.script.Reset();
    cx.script.AnswerFile(dir.File("run.csv"));
    cx.script.AnswerMessage(ui::MsgResult::Cancel);
    EXPECT_TRUE(page.SaveCSV.UserClick());
    EXPECT_EQ(cx.script.Messages(), Strings{"File already exists. Do you want to overwrite it?\r\n"});
    // On Cancel the stamped path is still taken as the log path, but the existing file keeps its
    // content.
    EXPECT_EQ(cx.monitor.measureLog.Path(), stamped);
    EXPECT_EQ(ReadFile(stamped), "kept");

    cx.script.Reset();
    cx.script.AnswerFile(dir.File("run.csv"));
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.SaveCSV.UserClick());
    // Agreeing to overwrite deletes the existing file at once.
    EXPECT_FALSE(std::filesystem::exists(stamped));
    // This time the dialog starts in the folder of the earlier choice.
    EXPECT_EQ(cx.script.Shown()[0].file.initDir, dir.Path().string());
    // After the choice the mouse pointer is back to its default.
    EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
}

TEST_F(MeasurePageTest, StartWithoutALogFileOrAPortSendsNothing)
{
    Form9& page = Open();
    // This call empties the frames recorded while opening, so the later check sees only what Start
    // sent.
    Sent();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.Start.UserClick());
    EXPECT_EQ(cx.script.Messages(), Strings{"Please specify the file name to save"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(page.Start.Enabled());
    EXPECT_FALSE(page.Stop.Enabled());

    ChooseLog();
    // The port is closed and given a name that never opens, so Start has to open it and fail.
    ClosePort(cx.link);
    cx.link.state.gPort = "0";  // a port that never opens
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.Start.UserClick());
    EXPECT_EQ(cx.script.Messages(), Strings{"The error occurred at the time of communication"});
    EXPECT_EQ(WithoutTime(main.StatusBar1.PanelText(1)), "The error occurred at the time of communication");
    EXPECT_TRUE(page.Start.Enabled());
    // A failed Start releases the comm lock back to 0 and leaves the cycle timer off.
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_FALSE(page.CycleTimer.Enabled());
    // Nothing was measured, so the log file was not begun.
    EXPECT_FALSE(std::filesystem::exists(cx.monitor.measureLog.Path()));
}

}  // namespace
}  // namespace qv::test
