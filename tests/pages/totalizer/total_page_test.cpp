// The totalizer page's controls: its preparation in both unit systems, the mode rule, "Check
// ON/OFF" and the entry checks, the total-unit list refilled after the unit system changed with
// the metric unit-8 rule, and the page store.

#include <gtest/gtest.h>

#include "total_page_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Opens the page fresh in each unit system and checks its captions, fonts, lists, entry limits and
// the gTotalUnit value it ends with.
TEST_F(TotalPageTest, PreparationInBothUnitSystems)
{
    struct Case {
        bool inch;
        std::int16_t totalUnit;  // gTotalUnit before, and after the preparation
        std::int16_t prepared;
        const char* label;
        int units;
        const char* lastUnit;
    };
    const Case cases[] = {
        {false, 2, 2, "[m3]", 8, "kBBL"},
        {false, 8, 0, "[mL]", 8, "kBBL"},  // metric has no unit 8: the first unit
        {true, 2, 2, "[ft3]", 9, "ACRf"},
        {true, 8, 8, "[ACRf]", 9, "ACRf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.inch) UseInch();
        // Matching gForm3UnitFlag to gUnitFlag means the page sees no changed unit system, so only
        // the preparation decides the unit.
        cx.units.gForm3UnitFlag = cx.app.gUnitFlag;
        cx.units.gTotalUnit = c.totalUnit;
        Form3& page = Open();
        EXPECT_EQ(page.Caption(), "TOTAL");
        EXPECT_EQ(page.Frame8[0].Caption(), "TOTAL");
        EXPECT_EQ(page.UNIT_SYSTEM.Caption(), "TOTAL UNIT");
        EXPECT_EQ(page.ConstantCheck.Caption(), "TOTAL RATE");
        EXPECT_EQ(page.OUTPUT_BURNOUT.Caption(), "BURNOUT (TOTAL)");
        EXPECT_EQ(page.ReadParameter.GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.Mode.GetFont(), (ui::Font{"Arial", 12, false, false}));
        EXPECT_EQ(page.Label2[3].GetFont(), (ui::Font{"Arial", 8, false, false}));
        // Both unit captions show the prepared unit; for example, unit 2 gives [m3] under metric
        // and [ft3] under inch.
        EXPECT_EQ(page.Label2[10].Caption(), c.label);
        EXPECT_EQ(page.Label2[1].Caption(), c.label);
        EXPECT_EQ(page.Label2[3].Caption(), "[msec]");
        EXPECT_EQ(page.Label3[0].Caption(), "[sec]");
        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListCount(), c.units);
        EXPECT_EQ(page.UNIT_SYSTEMCombo.List(c.units - 1), c.lastUnit);
        EXPECT_EQ(page.PULSE_WIDTH_1Combo.List(0), "5.0");
        EXPECT_EQ(page.PULSE_WIDTH_1Combo.List(6), "1000.0");
        EXPECT_EQ(page.ModeCombo.List(2), "TOTAL RESET");
        EXPECT_EQ(page.OUTPUT_BURNOUTCombo.List(1), "NOT USED");
        EXPECT_EQ(page.ConstantCheckText.MaxLength(), 20);
        EXPECT_EQ(page.F_TOTAL_PRESETText.MaxLength(), 20);
        EXPECT_EQ(page.BURNOUT_TIMERText.MaxLength(), 3);
        // Under metric, unit 8 is rewritten to 0. Every other case keeps its value.
        EXPECT_EQ(cx.units.gTotalUnit, c.prepared);
        Close();
        // Empties the store so the next case opens without kept values.
        cx.gTotalStore = {};
    }
}

TEST_F(TotalPageTest, OnlyStopOpensTheUnitRatePresetAndPulseWidth)
{
    Form3& page = Open();
    // These controls are enabled only in STOP mode, list index 1.
    const std::vector<ui::Control*> stopOnly = {&page.UNIT_SYSTEM, &page.ConstantCheck, &page.F_TOTAL_PRESET,
                                                &page.PULSE_WIDTH_1, &page.Label2[10], &page.Label2[1], &page.Label2[3]};
    // No mode chosen: closed, and "Check ON/OFF" does not open them.
    for (ui::Control* c : stopOnly) EXPECT_FALSE(c->Enabled()) << c->Name();
    // Check ON/OFF ticks the boxes, but with no mode chosen it opens only the mode, burnout and
    // timer entries.
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.UNIT_SYSTEMCombo, &page.ConstantCheckText,
                                                              &page.F_TOTAL_PRESETText, &page.PULSE_WIDTH_1Combo})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.ModeCombo, &page.OUTPUT_BURNOUTCombo,
                                                              &page.BURNOUT_TIMERText})
        EXPECT_TRUE(c->Enabled()) << c->Name();

    // STOP opens the boxes and the entries of the ticked ones.
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.Mode.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));
    for (ui::Control* c : stopOnly) EXPECT_TRUE(c->Enabled()) << c->Name();
    // An entry opens only when STOP is chosen and its own box is ticked.
    EXPECT_FALSE(page.ConstantCheckText.Enabled());
    ASSERT_TRUE(page.ConstantCheck.UserClick());
    ASSERT_TRUE(page.UNIT_SYSTEM.UserClick());
    EXPECT_TRUE(page.ConstantCheckText.Enabled());
    EXPECT_TRUE(page.UNIT_SYSTEMCombo.Enabled());

    // TOTAL RESET closes them again, ticks kept.
    ASSERT_TRUE(page.ModeCombo.UserChoose(2));
    for (ui::Control* c : stopOnly) EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_FALSE(page.ConstantCheckText.Enabled());
    // The ticks survive the mode change: the rate box still reads 1 while its entry is closed.
    EXPECT_EQ(page.ConstantCheck.Value(), 1);
}

TEST_F(TotalPageTest, TickingChecksThePresetAndTheTimerButNotTheRate)
{
    const Lines notANumber{"Any data other than a number is not allowed"};
    Form3& page = Open();
    ASSERT_TRUE(page.Mode.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));
    // All three entries get non-numbers. Ticking a box runs its entry's check, except for the
    // rate.
    page.ConstantCheckText.SetText("a");
    page.F_TOTAL_PRESETText.SetText("b");
    page.BURNOUT_TIMERText.SetText("c");
    ASSERT_TRUE(page.ConstantCheck.UserClick());
    EXPECT_TRUE(cx.script.Shown().empty());
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.F_TOTAL_PRESET.UserClick());
    EXPECT_EQ(cx.script.Messages(), notANumber);
    EXPECT_EQ(cx.windows.Focused(), &page.F_TOTAL_PRESETText);
    // The failing entry gets the focus with its one character selected.
    EXPECT_EQ(page.F_TOTAL_PRESETText.SelLength(), 1);

    // Ticked by "Check ON/OFF" while START closes the preset: the message, the focus stays.
    page.F_TOTAL_PRESETText.SetText("1");
    // START, index 0, closes the preset entry, yet Check ON/OFF below still checks it.
    ASSERT_TRUE(page.ModeCombo.UserChoose(0));
    page.F_TOTAL_PRESETText.SetText("b");
    // Unticking both boxes makes the next Check ON/OFF tick them, which checks the preset and then
    // the timer.
    page.ConstantCheck.SetValue(0);
    page.F_TOTAL_PRESET.SetValue(0);
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(cx.script.Messages(), (Lines{notANumber[0], notANumber[0]}));  // the preset, the timer
    // The focus ends on the timer, the last entry that failed.
    EXPECT_EQ(cx.windows.Focused(), &page.BURNOUT_TIMERText);
}

TEST_F(TotalPageTest, TheUnitListFollowsAChangedUnitSystemOnTheNextShowing)
{
    struct Case {
        bool toInch;
        const char* kept;  // TotalUnitData
        int shown;         // the choice on the page before
        int expected;
        std::int16_t totalUnit;  // gTotalUnit afterwards (5 before)
        const char* keptAfter;
    };
    // A kept unit that fits the new list wins over the shown choice. A kept or shown unit 8 has no
    // metric place and falls to 0, which also sets gTotalUnit to 0. With nothing kept and nothing
    // shown, the list stays unchosen and gTotalUnit keeps 5.
    const Case cases[] = {
        {false, "", 8, 0, 0, ""},     // ACRf has no metric place: the first unit
        {false, "8", 3, 0, 0, "0"},
        {false, "", -1, -1, 5, ""},
        {false, "4", 8, 4, 5, "4"},
        {true, "", 7, 7, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " " + std::to_string(c.shown));
        // Holding word 256 and both flags are set for the first showing's unit system.
        sim.converter.SetWord(sim::Space::Holding, 256, c.toInch ? 0 : 1);
        cx.app.gUnitFlag = cx.units.gForm3UnitFlag = c.toInch ? 0 : 1;
        Form3& page = Open();
        ASSERT_TRUE(page.Mode.UserClick());
        ASSERT_TRUE(page.ModeCombo.UserChoose(1));
        ASSERT_TRUE(page.UNIT_SYSTEM.UserClick());
        if (c.shown >= 0) {
            ASSERT_TRUE(page.UNIT_SYSTEMCombo.UserChoose(c.shown));
        }
        cx.gTotalStore.TotalUnitData = c.kept;
        ASSERT_TRUE(main.Command3.UserClick());  // hidden, not closed

        // The unit system changes while the page is hidden. gForm3UnitFlag still holds the old
        // value, and the next showing compares against it.
        cx.app.gUnitFlag = c.toInch ? 1 : 0;
        cx.units.gTotalUnit = 5;
        Open();
        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListCount(), c.toInch ? 9 : 8);
        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), c.expected);
        EXPECT_TRUE(page.UNIT_SYSTEMCombo.Enabled());
        EXPECT_EQ(cx.units.gTotalUnit, c.totalUnit);
        EXPECT_EQ(cx.gTotalStore.TotalUnitData, c.keptAfter);
        // After the showing, gForm3UnitFlag has caught up with gUnitFlag.
        EXPECT_EQ(cx.units.gForm3UnitFlag, cx.app.gUnitFlag);
        Close();
        cx.gTotalStore = {};
    }
}

TEST_F(TotalPageTest, TheStoreKeepsThePageAcrossCloseAndReopen)
{
    Form3& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));  // opens the four ticked fields
    // Read fills the page from the converter, so STOP is chosen again afterwards.
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));
    // The spaces around the typed preset are trimmed before it is stored.
    ASSERT_TRUE(page.F_TOTAL_PRESETText.UserReplaceText(" 12.5 "));
    Close();

    const TotalStore& s = cx.gTotalStore;
    const Lines stored = {s.TotalModeData,        s.TotalUnitData,    s.TotalRateData,
                          s.TotalRateUnit,        s.FTotalPresetData, s.FTotalPresetUnit,
                          s.TotalPulseWidth1Data, s.TotalBurnoutData, s.TotalBurnoutTimerData};
    // Each field is kept as text: list indexes as digits, unit captions as shown, and entry texts
    // as typed or read.
    EXPECT_EQ(stored, (Lines{"1", "2", "1", "[m3]", "12.5", "[m3]", "2", "0", "10"}));

    Form3& again = Open();
    EXPECT_EQ(again.ModeCombo.ListIndex(), 1);
    EXPECT_TRUE(again.UNIT_SYSTEM.Enabled());  // STOP restored, its rule ran
    EXPECT_EQ(again.UNIT_SYSTEMCombo.ListIndex(), 2);
    EXPECT_EQ(again.F_TOTAL_PRESETText.Text(), "12.5");
    // The kept pulse-width index 2 shows as 50.0.
    EXPECT_EQ(again.PULSE_WIDTH_1Combo.Text(), "50.0");
    // The Mode box's own tick is not kept and reads 0 after reopening.
    EXPECT_EQ(again.Mode.Value(), 0);
    Close();

    // Under metric units a kept unit 8 is shown as the first unit; a cleared caption is blank
    // after SetteiHannei, and the activation leaves it so.
    cx.gTotalStore.TotalUnitData = "8";
    cx.gTotalStore.TotalRateUnit = "";
    cx.gTotalStore.FTotalPresetUnit = "[L]";
    cx.units.gTotalUnit = 2;
    // Getting the form loads it without showing it, and that runs SetteiHannei on the edited
    // store.
    Form3& loaded = cx.forms.Get<Form3>();
    EXPECT_EQ(loaded.UNIT_SYSTEMCombo.ListIndex(), 0);
    // The metric rule rewrites the kept "8" to "0" in the store itself, while gTotalUnit stays 2.
    EXPECT_EQ(cx.gTotalStore.TotalUnitData, "0");
    EXPECT_EQ(cx.units.gTotalUnit, 2);
    EXPECT_EQ(loaded.Label2[10].Caption(), "");
    Open();
    EXPECT_EQ(loaded.Label2[10].Caption(), "[m3]");  // from the preparation
    // The preset unit keeps the stored [L] instead of the prepared unit.
    EXPECT_EQ(loaded.Label2[1].Caption(), "[L]");
}

}  // namespace
}  // namespace qv::test
