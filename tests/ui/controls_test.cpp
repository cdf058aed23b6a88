/*
 * Tests the simulated form controls that the page tests drive: how a form enumerates and finds its
 * controls, which setters raise events and when user actions do, and how disabled or hidden
 * containers, tabs, menus and focus block user input. Further cases cover how text boxes,
 * up-downs, grids, progress bars, status bars, charts and timers keep their ranges. The fixture
 * shows MainFrame and PageA and then clears cx.log, which records each handler run as a string, so
 * every test compares only the events it causes, in order.
 */
#include <gtest/gtest.h>

#include "test_forms.h"

namespace qv::ui::test {
namespace {

class Controls : public ::testing::Test {
protected:
    // Both forms are shown before the log is cleared, so the events of showing never appear in a
    // test's log.
    Controls()
    {
        main.Show();
        page.Show();
        cx.log.clear();
    }
    TestCx cx;
    // Members initialise in declaration order, so cx is built before these references into
    // cx.forms are taken.
    MainFrame& main = cx.forms.Get<MainFrame>();
    PageA& page = cx.forms.Get<PageA>();
};

TEST_F(Controls, FormWalksItsControlsInDeclarationOrderWithArraysAndContainers)
{
    std::vector<std::string> names;
    for (Control* c : page.Controls()) names.push_back(c->DisplayName());
    // Declaration order, with array elements written as Name(index) and the controls inside Frame8
    // and SSTab1 listed in place; only indices 0 and 3 of Frame8 exist.
    const std::vector<std::string> expected{"SetParameter", "chkCheck", "Frame8(0)", "Frame8(3)",
                                            "OUTER_DIAMETER", "OUTER_DIAMETERText", "PIPE_MATERIALCombo",
                                            "OptA", "OptB", "OptC", "SSTab1", "ReadInfButton", "Label8(0)",
                                            "Label8(2)", "cmdFileMake(0)", "cmdFileMake(1)", "CycleTimer",
                                            "cmdClose"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(page.OUTER_DIAMETERText.Container(), &page.Frame8[0]);
    EXPECT_EQ(page.ReadInfButton.Container(), &page.SSTab1);
    EXPECT_EQ(page.ReadInfButton.PlacedTab(), 2);
    // An array member is found only with its index; the name alone gives null.
    EXPECT_EQ(page.FindControl("Frame8", 3), &page.Frame8[3]);
    EXPECT_EQ(page.FindControl("Frame8"), nullptr);
    EXPECT_FALSE(page.Frame8.Contains(1));
    // Index 1 is a gap in the array, so operator[] throws out_of_range.
    EXPECT_THROW(page.Frame8[1], std::out_of_range);
}

TEST_F(Controls, EachElementOfAnArrayCanSitOnATabOfItsOwn)
{
    page.Show();
    // Elements of one array sit on different tabs: element 0 on tab 0, element 1 on tab 1.
    EXPECT_EQ(page.cmdFileMake[0].PlacedTab(), 0);
    EXPECT_EQ(page.cmdFileMake[1].PlacedTab(), 1);
    EXPECT_EQ(page.cmdFileMake[1].Container(), &page.SSTab1);
    page.SSTab1.SetTab(0);
    EXPECT_TRUE(page.cmdFileMake[0].Reachable());
    // A click on a control of another tab returns false.
    EXPECT_FALSE(page.cmdFileMake[1].UserClick());
    page.SSTab1.SetTab(1);
    EXPECT_FALSE(page.cmdFileMake[0].UserClick());
    EXPECT_TRUE(page.cmdFileMake[1].Reachable());
}

TEST_F(Controls, ArrayElementsShareOneHandlerThatLearnsTheIndex)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    cx.log.clear();
    // The user's click on element 2 and SetValue(1) on element 0 reach the same handler, which
    // logs the index and the new value.
    live.chkTitle[2].UserClick();
    live.chkTitle[0].SetValue(1);
    EXPECT_EQ(cx.log, (std::vector<std::string>{"chkTitle(2).Click 1", "chkTitle(0).Click 1"}));
}

TEST_F(Controls, CheckBoxValueFromCodeClicksOnlyWhenItChanges)
{
    // Setting 1 twice logs one Click; 2, grey, is accepted too, while 3 throws invalid_argument.
    page.chkCheck.SetValue(1);
    page.chkCheck.SetValue(1);
    page.chkCheck.SetValue(2);
    page.chkCheck.SetValue(0);
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.chkCheck.Click 1", "PageA.chkCheck.Click 2",
                                                "PageA.chkCheck.Click 0"}));
    EXPECT_THROW(page.chkCheck.SetValue(3), std::invalid_argument);
}

TEST_F(Controls, UserTickTogglesAndClicks)
{
    page.chkCheck.SetValue(2);
    cx.log.clear();
    EXPECT_TRUE(page.chkCheck.UserClick());  // grey: ticked
    // From grey the first user click gives 1 and the second gives 0.
    EXPECT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.chkCheck.Click 1", "PageA.chkCheck.Click 0"}));
    // A user click also takes the focus.
    EXPECT_TRUE(page.chkCheck.HasFocus());
}

TEST_F(Controls, ListIndexFromCodeClicksOnlyWhenItChangesButTheUserAlwaysClicks)
{
    page.PIPE_MATERIALCombo.SetListIndex(-1);  // none already: no Click
    page.PIPE_MATERIALCombo.SetListIndex(2);
    page.PIPE_MATERIALCombo.SetListIndex(2);
    EXPECT_EQ(page.PIPE_MATERIALCombo.Text(), "PVC");
    // Choosing 3 fails because the list holds only indices 0 to 2.
    EXPECT_TRUE(page.PIPE_MATERIALCombo.UserChoose(2));  // the same entry again
    EXPECT_FALSE(page.PIPE_MATERIALCombo.UserChoose(3));
    page.PIPE_MATERIALCombo.SetListIndex(-1);
    EXPECT_EQ(page.PIPE_MATERIALCombo.Text(), "");
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.PIPE_MATERIALCombo.Click 2", "PageA.PIPE_MATERIALCombo.Click 2",
                                                "PageA.PIPE_MATERIALCombo.Click -1"}));
    // Valid indices run from -1, no entry, to ListCount - 1; 3 and -2 throw.
    EXPECT_THROW(page.PIPE_MATERIALCombo.SetListIndex(3), std::out_of_range);
    EXPECT_THROW(page.PIPE_MATERIALCombo.SetListIndex(-2), std::out_of_range);
    page.PIPE_MATERIALCombo.SetListIndex(1);
    cx.log.clear();
    // Clear empties the list and resets the index to -1 without a Click.
    page.PIPE_MATERIALCombo.Clear();
    EXPECT_EQ(page.PIPE_MATERIALCombo.ListIndex(), -1);
    EXPECT_EQ(page.PIPE_MATERIALCombo.ListCount(), 0);
    EXPECT_TRUE(cx.log.empty());
}

TEST_F(Controls, OptionButtonsClearTheirSiblingsInTheSameContainerOnly)
{
    // Selecting from code also clicks: OptC and OptA each log one Click.
    page.OptC.SetValue(true);
    page.OptA.SetValue(true);
    EXPECT_TRUE(page.OptB.UserClick());
    EXPECT_FALSE(page.OptA.Value());
    EXPECT_TRUE(page.OptB.Value());
    EXPECT_TRUE(page.OptC.Value());  // another frame, another group
    EXPECT_TRUE(page.OptB.UserClick());  // already selected: nothing changes
    // Only three entries: the second click on OptB raised no Click.
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.OptC.Click", "PageA.OptA.Click", "PageA.OptB.Click"}));
}

TEST_F(Controls, TypingIsCutToMaxLengthButCodeIsNot)
{
    struct Case {
        std::string before;
        int selStart, selLength, maxLength;
        std::string typed, after;
    };
    // Typing replaces the SelLength characters at SelStart, then inserts only what fits MaxLength:
    // "1234" with "23" selected leaves "14", room for 3 at limit 5, so "1abc4".
    const Case cases[] = {
        {"", 0, 0, 7, "123456789", "1234567"},
        {"1234", 4, 0, 7, "56789", "1234567"},
        {"1234", 0, 4, 3, "98765", "987"},       // the selection is replaced
        {"1234", 1, 2, 5, "abcdef", "1abc4"},
        {"1234567", 7, 0, 7, "8", "1234567"},   // full: nothing goes in
        {"ab", 2, 0, 0, "cdefghij", "abcdefghij"},  // 0: no limit
        {"", 0, 0, 3, "ａｂｃｄ", "ａｂｃ"},     // characters, not bytes
    };
    for (const Case& c : cases) {
        TextBox& box = page.OUTER_DIAMETERText;
        box.SetMaxLength(c.maxLength);
        box.SetText(c.before);
        box.SetSelStart(c.selStart);
        box.SetSelLength(c.selLength);
        // UserType returns true even when nothing fits, as in the full case.
        EXPECT_TRUE(box.UserType(c.typed));
        EXPECT_EQ(box.Text(), c.after) << c.before << " + " << c.typed;
    }
    page.OUTER_DIAMETERText.SetMaxLength(3);
    // SetText ignores MaxLength: six characters stay under a limit of 3.
    page.OUTER_DIAMETERText.SetText("123456");
    EXPECT_EQ(page.OUTER_DIAMETERText.Text(), "123456");
    // UserReplaceText types over the whole text, so only the first 3 characters go in.
    EXPECT_TRUE(page.OUTER_DIAMETERText.UserReplaceText("98765"));
    EXPECT_EQ(page.OUTER_DIAMETERText.Text(), "987");
    // A locked box rejects user edits: false is returned and the text is kept.
    page.OUTER_DIAMETERText.SetLocked(true);
    EXPECT_FALSE(page.OUTER_DIAMETERText.UserReplaceText("1"));
    EXPECT_EQ(page.OUTER_DIAMETERText.Text(), "987");
}

// The whole text an entry reports after one edit in place: only what went in is cut.
TEST_F(Controls, AnEditInPlaceIsTypingOverWhatChanged)
{
    struct Case {
        std::string before;
        int maxLength;
        std::string edited, after;
        int caret;
    };
    // The changed span lies between the common prefix and the common suffix, and only its inserted
    // characters are cut to the room left: "1234" to "12abc34" at limit 5 has prefix "12", suffix
    // "34" and room for 1, giving "12a34" with the caret at 3.
    const Case cases[] = {
        {"123", 5, "12x3", "12x3", 3},
        {"1234", 5, "1234567", "12345", 5},        // pasted at the end, cut
        {"1234", 5, "12abc34", "12a34", 3},        // pasted inside, cut
        {"12345", 5, "123x45", "12345", 3},        // full: the key is refused
        {"12345678901234567890", 6, "1234567890123456789", "1234567890123456789", 19},  // set from code, shortened
        {"12345678901234567890", 6, "123456789012345678901", "12345678901234567890", 20},
        {"1111", 0, "111", "111", 3},              // repeated characters: after what both start with
        {"aéb", 3, "ab", "ab", 1},                 // whole characters
        {"aéb", 3, "aèb", "aèb", 2},               // characters sharing a lead byte
    };
    TextBox& box = page.OUTER_DIAMETERText;
    for (const Case& c : cases) {
        box.SetMaxLength(c.maxLength);
        box.SetText(c.before);
        EXPECT_TRUE(box.UserEdit(c.edited));
        EXPECT_EQ(box.Text(), c.after) << c.before << " -> " << c.edited;
        EXPECT_EQ(box.SelStart(), c.caret) << c.before << " -> " << c.edited;
    }
}

TEST_F(Controls, TheUserCannotReachWhatIsDisabledOrHiddenOnAnyLevel)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
    };
    // Each case blocks the user at one level: the controls, their frame, the form, or the main
    // frame window, which also blocks the page.
    const Case cases[] = {
        {"controls disabled",
         [&] {
             page.OUTER_DIAMETER.SetEnabled(false);
             page.OUTER_DIAMETERText.SetEnabled(false);
         },
         [&] {
             page.OUTER_DIAMETER.SetEnabled(true);
             page.OUTER_DIAMETERText.SetEnabled(true);
         }},
        {"controls hidden",
         [&] {
             page.OUTER_DIAMETER.SetVisible(false);
             page.OUTER_DIAMETERText.SetVisible(false);
         },
         [&] {
             page.OUTER_DIAMETER.SetVisible(true);
             page.OUTER_DIAMETERText.SetVisible(true);
         }},
        {"frame disabled", [&] { page.Frame8[0].SetEnabled(false); }, [&] { page.Frame8[0].SetEnabled(true); }},
        {"frame hidden", [&] { page.Frame8[0].SetVisible(false); }, [&] { page.Frame8[0].SetVisible(true); }},
        {"form disabled", [&] { page.SetEnabled(false); }, [&] { page.SetEnabled(true); }},
        {"form hidden", [&] { page.Hide(); }, [&] { page.Show(); }},
        {"frame window disabled", [&] { main.SetEnabled(false); }, [&] { main.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.set();
        cx.log.clear();
        // While blocked the click returns false, the value stays 0 and typing is refused.
        EXPECT_FALSE(page.OUTER_DIAMETER.UserClick()) << c.what;
        EXPECT_FALSE(page.OUTER_DIAMETERText.UserType("1")) << c.what;
        EXPECT_EQ(page.OUTER_DIAMETER.Value(), 0) << c.what;
        // After undo the same click succeeds, and SetValue(0) resets the box for the next case.
        c.undo();
        EXPECT_TRUE(page.OUTER_DIAMETER.UserClick()) << c.what;
        page.OUTER_DIAMETER.SetValue(0);
    }
    // A disabled control still takes values from code, with its Click.
    page.OUTER_DIAMETER.SetEnabled(false);
    cx.log.clear();
    page.chkCheck.SetValue(1);
    EXPECT_EQ(cx.log.size(), 1u);
}

TEST_F(Controls, OnlyTheCurrentTabCanBeReached)
{
    // Before tab 2 is selected, the click on ReadInfButton fails.
    EXPECT_FALSE(page.ReadInfButton.UserClick());
    EXPECT_TRUE(page.SSTab1.UserSelectTab(2));
    EXPECT_TRUE(page.ReadInfButton.UserClick());
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.ReadInfButton.Click"}));
    // Tabs 0 to 2 are valid; 3 throws out_of_range.
    EXPECT_THROW(page.SSTab1.SetTab(3), std::out_of_range);
}

TEST_F(Controls, MenuCommandsFollowTheirParentMenu)
{
    EXPECT_TRUE(main.setParam.UserClick());
    // Disabling the parent menu blocks its command without clearing the command's own Enabled
    // flag.
    main.Parameter.SetEnabled(false);
    EXPECT_FALSE(main.setParam.UserClick());
    EXPECT_TRUE(main.setParam.Enabled());
    EXPECT_EQ(main.Parameter.Commands(), std::vector<Menu*>{&main.setParam});
    EXPECT_EQ(cx.log, (std::vector<std::string>{"setParam.Click"}));
}

TEST_F(Controls, AClickMovesTheFocusFirstSoLostFocusRunsBeforeClick)
{
    // Typing gives OUTER_DIAMETERText the focus, so the later click first takes the focus from it.
    page.OUTER_DIAMETERText.UserType("12");
    page.SetParameter.UserClick();
    EXPECT_EQ(cx.log, (std::vector<std::string>{"PageA.OUTER_DIAMETERText.LostFocus", "PageA.SetParameter.Click"}));
}

TEST_F(Controls, AClickIsLostWhenLostFocusPutsTheFocusBack)
{
    // A LostFocus handler that rejects the entry and takes the focus back.
    page.OUTER_DIAMETERText.onLostFocus = [this] {
        cx.log.push_back("check fails");
        page.OUTER_DIAMETERText.SetFocus();
    };
    page.OUTER_DIAMETERText.UserType("1x");
    // Because the focus went back, the click is dropped: UserClick is false and no Click is
    // logged.
    EXPECT_FALSE(page.SetParameter.UserClick());
    EXPECT_TRUE(page.OUTER_DIAMETERText.HasFocus());
    EXPECT_EQ(cx.log, (std::vector<std::string>{"check fails"}));
}

TEST_F(Controls, SetFocusOnAControlTheUserCannotReachDoesNothing)
{
    page.OUTER_DIAMETERText.UserType("1");
    page.SetParameter.SetEnabled(false);
    // SetFocus on a disabled control is ignored: no LostFocus on the text box and the focus does
    // not move.
    page.SetParameter.SetFocus();
    EXPECT_TRUE(page.OUTER_DIAMETERText.HasFocus());
    EXPECT_TRUE(cx.log.empty());
}

TEST_F(Controls, TimerTicksInVirtualTimeWhileEnabledAndLoaded)
{
    page.CycleTimer.SetInterval(1000);  // enabled as designed; runs once it has an interval
    cx.loop.Advance(2500);
    page.CycleTimer.SetEnabled(false);
    cx.loop.Advance(3000);
    page.CycleTimer.SetEnabled(true);
    cx.loop.Advance(1500);
    page.CycleTimer.SetInterval(0);
    cx.loop.Advance(3000);
    page.CycleTimer.SetInterval(100);
    ASSERT_TRUE(page.Unload());
    cx.loop.Advance(3000);
    const std::string tick = "PageA.CycleTimer.Timer";
    // 2500 ms while enabled gives two ticks and 1500 ms after re-enabling one more; nothing runs
    // while disabled, at interval 0 or after unload, so three ticks precede the Unload entry.
    EXPECT_EQ(cx.log, (std::vector<std::string>{tick, tick, tick, "PageA.Unload"}));
}

TEST_F(Controls, UpDownStepsItsBuddyWithinItsRangeOrOnlyRaisesItsEvents)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    cx.log.clear();
    live.StationUpDown.SetValue(31);
    EXPECT_TRUE(live.StationUpDown.UserUp());
    EXPECT_TRUE(live.StationUpDown.UserDown());
    EXPECT_EQ(live.StationUpDown.Value(), 30);
    EXPECT_EQ(cx.log, (std::vector<std::string>{"StationUpDown.UpClick", "StationUpDown.DownClick"}));

    struct Case {
        std::string before;
        bool up;
        std::string after;
    };
    live.LevelUpDown.SetValue(50);
    // The buddy's number is stepped and then held to 10..90: 95 down gives 94, held to 90; text
    // that is no number steps from Value 50, giving 51.
    for (const Case& c : {Case{"20", true, "21"}, Case{"90", true, "90"}, Case{"10", false, "10"},
                          Case{"95", false, "90"}, Case{"abc", true, "51"}}) {
        live.LevelUpDown.SetValue(50);
        live.StationText.SetText(c.before);
        c.up ? live.LevelUpDown.UserUp() : live.LevelUpDown.UserDown();
        EXPECT_EQ(live.StationText.Text(), c.after) << c.before;
    }

    // A larger increment; a number far outside the range lands on the nearer limit.
    live.LevelUpDown.SetIncrement(5);
    for (const Case& c : {Case{"20", true, "25"}, Case{"88", true, "90"}, Case{"12", false, "10"},
                          Case{"2147483647", true, "90"}, Case{"-2147483648", false, "10"}}) {
        live.StationText.SetText(c.before);
        c.up ? live.LevelUpDown.UserUp() : live.LevelUpDown.UserDown();
        EXPECT_EQ(live.StationText.Text(), c.after) << c.before;
    }
    EXPECT_THROW(live.LevelUpDown.SetIncrement(0), std::invalid_argument);
    live.StationText.SetText("x");
    // Buddy text that is no number leaves Position equal to Value.
    EXPECT_EQ(live.LevelUpDown.Position(), live.LevelUpDown.Value());
}

TEST_F(Controls, GridKeepsTheTextsThatStillFit)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    Grid& g = live.InfData1Grid;
    g.SetSize(27, 3);
    g.SetTextMatrix(26, 2, "12.3456");
    g.SetTextMatrix(1, 1, "[m/s]");
    g.SetColWidth(0, 4200);
    // Shrinking to 2x2 keeps the cells and widths that still fit; growing back gives empty cells,
    // not the dropped text.
    g.SetSize(2, 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "[m/s]");
    EXPECT_EQ(g.ColWidth(0), 4200);
    EXPECT_THROW(g.TextMatrix(26, 2), std::out_of_range);
    g.SetSize(27, 3);
    EXPECT_EQ(g.TextMatrix(26, 2), "");
}

TEST_F(Controls, ProgressBarStaysWithinItsRange)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.pbWait.SetMax(31);
    // Values are held to 0..Max: 40 gives 31 and -1 gives 0.
    live.pbWait.SetValue(40);
    EXPECT_EQ(live.pbWait.Value(), 31);
    live.pbWait.SetValue(-1);
    EXPECT_EQ(live.pbWait.Value(), 0);
}

TEST_F(Controls, StatusBarPanelsCountFromOne)
{
    // Panels count from 1; this bar has a time panel at 2, and 0 and 3 throw.
    main.StatusBar1.SetPanelText(1, "2026/01/02 10:00:00 READ");
    EXPECT_EQ(main.StatusBar1.PanelText(1), "2026/01/02 10:00:00 READ");
    EXPECT_EQ(main.StatusBar1.GetPanelStyle(2), PanelStyle::Time);
    EXPECT_THROW(main.StatusBar1.SetPanelText(3, "x"), std::out_of_range);
    EXPECT_THROW(main.StatusBar1.PanelText(0), std::out_of_range);
}

TEST_F(Controls, ChartScrollsByMovingPointsAndAppending)
{
    Chart& c = cx.forms.Get<LiveWindow>().Chart2D1;
    c.SetSeriesCount(1);
    c.SetPointCount(1, 5);
    EXPECT_EQ(c.Y(1, 5), c.HoleValue());
    for (int p = 1; p <= 5; ++p) {
        c.SetX(1, p, p - 1);
        c.SetY(1, p, 10.0 * p);
        // Each Append(1, 1) shows one more point; after five LastShown is 5, and a sixth Append
        // stays at 5, the point count.
        c.Append(1, 1);
    }
    c.Append(1, 1);
    EXPECT_EQ(c.LastShown(1), 5);
    // The 4 points from point 2 are copied onto those from point 1: X at 1 becomes 1, the old X of
    // point 2, and Y at 4 becomes 50, the old Y of point 5.
    c.MovePoints(1, 2, 4, 1);
    EXPECT_EQ(c.X(1, 1), 1);
    EXPECT_EQ(c.Y(1, 4), 50);
    const double ys[] = {1, 2};
    // SetYValues writes from point 1 for as many values as given, so point 2 becomes 2.
    c.SetYValues(1, ys);
    EXPECT_EQ(c.Y(1, 2), 2);
    // Moving 4 points from point 3 would read point 6, past the count of 5.
    EXPECT_THROW(c.MovePoints(1, 3, 4, 1), std::out_of_range);
    EXPECT_THROW(c.Y(2, 1), std::out_of_range);
    // AddMarker returns the new marker's index, 0 for the first.
    EXPECT_EQ(c.AddMarker("ﾄﾘｶﾞﾚﾍﾞﾙ"), 0);
    c.SetMarkerValue(0, 12.5);
    EXPECT_EQ(c.Markers()[0].value, 12.5);
}

TEST_F(Controls, TrendKeepsAboutNinetyEightPercentWhenItScrolls)
{
    // The expectations fit 0.98 times the count rounded half to even and kept below the count: 75
    // gives 73.5, so 74; 125 gives 122.5, so 122; 1 gives 0.98, which would round to 1, so 0.
    const std::pair<int, int> kept[] = {{1, 0},     {49, 48},   {50, 49},       {75, 74},
                                        {100, 98},  {125, 122}, {1000, 980},    {40000, 39200},
                                        {999999999, 979999999}, {2147483647, 2104533974}};
    for (const auto& [points, keep] : kept) EXPECT_EQ(Chart::TrendKeepPoints(points), keep) << points;
}

TEST_F(Controls, TrendScrollDropsTheOldestPointsInOneChange)
{
    Chart& c = cx.forms.Get<LiveWindow>().Chart2D1;
    c.SetSeriesCount(1);
    c.SetPointCount(1, 50);
    c.SetAxisX(0, 50);
    for (int p = 1; p <= 50; ++p) {
        c.SetX(1, p, p - 1);
        c.SetY(1, p, p - 1);
        c.Append(1, 1);
    }
    // Keeping 49 of 50 points: X and Y at 1..49 take the old values of 2..50, and the axis moves
    // from 0..50 to 1..51.
    c.ScrollTrend(1, 49);
    EXPECT_EQ(c.AxisX().min, 1);
    EXPECT_EQ(c.AxisX().max, 51);
    EXPECT_EQ(c.LastShown(1), 49);
    EXPECT_EQ(c.X(1, 1), 1);
    EXPECT_EQ(c.Y(1, 49), 49);

    // A single point is only replaced: nothing to move, the axis moves on by one.
    c.SetPointCount(1, 1);
    c.SetAxisX(0, 1);
    c.ScrollTrend(1, 0);
    EXPECT_EQ(c.LastShown(1), 0);
    EXPECT_EQ(c.AxisX().min, 1);
    EXPECT_EQ(c.AxisX().max, 2);
}

TEST_F(Controls, ChartHolesCostNothingHoweverManyPointsASeriesHas)
{
    // Two thousand million points: stored densely this would not fit in memory.
    Chart& c = cx.forms.Get<LiveWindow>().Chart2D1;
    c.SetSeriesCount(1);
    // Points are stored sparsely, so 2147483647 points cost only what is written; an unwritten X
    // reads 0 and an unwritten Y the hole value.
    c.SetPointCount(1, 2147483647);
    c.SetAllHoles(1);
    EXPECT_EQ(c.Y(1, 2147483647), c.HoleValue());
    c.SetX(1, 3, 7);
    c.SetY(1, 3, 1.5);
    c.Append(1, 3);
    // LastShown becomes 3 while points 1 and 2 remain holes.
    EXPECT_EQ(c.LastShown(1), 3);
    EXPECT_EQ(c.Y(1, 2), c.HoleValue());
    EXPECT_EQ(c.X(1, 2000000000), 0);

    // A block move of the newest points of a full series: only the written ones carry values.
    const int keep = Chart::TrendKeepPoints(2147483647);
    // The move copies the newest points, from 42949674 onwards, down to point 1; all of them are
    // holes, so point 3 loses its value.
    c.MovePoints(1, 2147483647 - keep + 1, keep, 1);
    EXPECT_EQ(c.Y(1, 3), c.HoleValue());
    c.MovePoints(1, 1, 2, 2);  // overlapping, as a memmove
    c.SetY(1, 1, 4);
    // The value 4 at point 1 moves to 2 and the old point 2, a hole, moves to 3, so each source is
    // read before it is overwritten.
    c.MovePoints(1, 1, 2, 2);
    EXPECT_EQ(c.Y(1, 2), 4);
    EXPECT_EQ(c.Y(1, 3), c.HoleValue());
    // SetAllHoles also clears values that were written.
    c.SetAllHoles(1);
    EXPECT_EQ(c.Y(1, 2), c.HoleValue());
}

TEST_F(Controls, EnterAndEscapePressTheDefaultAndCancelButtons)
{
    LiveWindow& live = cx.forms.Get<LiveWindow>();
    live.Show();
    cx.log.clear();
    // Enter clicks LiveWindow's default button and Escape its cancel button; on PageA, Enter
    // returns false and logs nothing.
    EXPECT_TRUE(live.UserPressEnter());
    EXPECT_TRUE(live.UserPressEscape());
    EXPECT_FALSE(page.UserPressEnter());
    EXPECT_EQ(cx.log, (std::vector<std::string>{"cmdOK.Click", "cmdCan.Click"}));
}

}  // namespace
}  // namespace qv::ui::test
