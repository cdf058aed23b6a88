// The range page's controls: its preparation in both unit systems, the range-type rule, "Check
// ON/OFF" and the entry check, the unit list refilled after the unit system changed, and the
// page store across close and reopen and through a user settings file.

#include <gtest/gtest.h>

#include "range_page_fixture.h"
#include "support/temp_dir.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

std::vector<ui::Label*> RangeUnitLabels(Form2& page)
{
    return {&page.Label2[6], &page.Label2[7], &page.Label2[8], &page.Label2[9], &page.Label2[12]};
}

std::vector<ui::TextBox*> Entries(Form2& page)
{
    return {&page.FULL_SCALE1Text,   &page.FULL_SCALE2Text,         &page.HYSTERISISText,       &page.BURNOUT_TIMERText,
            &page.OUTPUT_LIMIT_HighText, &page.OUTPUT_LIMIT_LowText, &page.RATE_LIMITText,       &page.RATE_LIMIT_TIMERText,
            &page.DAMPINGText,       &page.LOW_FLOW_OUTPUT_CUTText, &page.ZEROText,             &page.SPANText};
}

TEST_F(RangePageTest, PreparationInBothUnitSystems)
{
    struct Case {
        bool inch;
        std::int16_t rangeKind;
        const char* rangeUnit;
        const char* firstFlowUnit;
    };
    const Case cases[] = {
        {false, 1, "[m3/h]", "L/s"},
        {false, 0, "[m/s]", "L/s"},
        {true, 1, "[ft3/h]", "gal/s"},
        {true, 0, "[ft/s]", "gal/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rangeUnit);
        if (c.inch) UseInch();
        cx.units.gRangeKind = c.rangeKind;
        cx.units.gRangeUnit = 8;
        Form2& page = Open();
        EXPECT_EQ(page.Caption(), "RANGE");
        EXPECT_EQ(page.GetWindowState(), ui::WindowState::Maximized);
        EXPECT_EQ(page.SetParameter.Caption(), "Setting");
        EXPECT_EQ(page.Frame8[4].Caption(), "CALIBRATION");
        EXPECT_EQ(page.fraOpeMode.Caption(), "OPERATION MODE");
        EXPECT_EQ(page.HYSTERISIS.Caption(), "RANGE  HYS.");
        EXPECT_EQ(page.chkKind.Caption(), "RANGE KIND");
        EXPECT_EQ(page.Frame8[0].GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.OUTPUT_BURNOUT.GetFont(), (ui::Font{"Arial", 12, false, false}));
        EXPECT_EQ(page.ZEROText.GetFont(), (ui::Font{"Arial", 12, false, false}));
        EXPECT_EQ(page.Label2[7].GetFont(), (ui::Font{"Arial", 8, false, false}));
        for (ui::Label* label : RangeUnitLabels(page)) EXPECT_EQ(label->Caption(), c.rangeUnit) << label->Name();
        for (int i : {0, 1, 2, 3}) EXPECT_EQ(page.Label2[i].Caption(), "[%]");
        for (int i : {0, 1, 2}) EXPECT_EQ(page.Label3[i].Caption(), "[sec]");

        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListCount(), 18);
        EXPECT_EQ(page.UNIT_SYSTEMCombo.List(0), c.firstFlowUnit);
        EXPECT_EQ(page.UNIT_SYSTEMCombo.List(17), "MBBL/d");
        EXPECT_EQ(page.TypeCheckCombo.List(3), "BI-DIR AUTO 2");
        EXPECT_EQ(page.OUTPUT_BURNOUTCombo.List(4), "ZERO");
        EXPECT_EQ(page.cmbKind.List(1), "FLOW RATE");
        EXPECT_EQ(page.cmbOpeMode.List(1), "HIGH SPEED");
        for (ui::ComboBox* list : {&page.cmbKind, &page.UNIT_SYSTEMCombo, &page.TypeCheckCombo,
                                   &page.OUTPUT_BURNOUTCombo, &page.cmbOpeMode}) {
            EXPECT_EQ(list->ListIndex(), -1) << list->Name();
            EXPECT_FALSE(list->Enabled()) << list->Name();
        }
        for (ui::TextBox* text : Entries(page)) EXPECT_FALSE(text->Enabled()) << text->Name();

        // 21 characters do not fit a full scale, 4 not an output limit.
        ASSERT_TRUE(page.FULL_SCALE1.UserClick());
        ASSERT_TRUE(page.FULL_SCALE1Text.UserReplaceText("123456789012345678901"));
        EXPECT_EQ(page.FULL_SCALE1Text.Text(), "12345678901234567890");
        ASSERT_TRUE(page.OUTPUT_LIMIT_High.UserClick());
        ASSERT_TRUE(page.OUTPUT_LIMIT_HighText.UserReplaceText("1234"));
        EXPECT_EQ(page.OUTPUT_LIMIT_HighText.Text(), "123");
        EXPECT_EQ(page.HYSTERISISText.MaxLength(), 5);
        EXPECT_EQ(page.SPANText.MaxLength(), 7);
        EXPECT_EQ(page.DAMPINGText.MaxLength(), 5);
        Close();
        cx.gRangeStore = {};
    }
}

TEST_F(RangePageTest, TheRangeTypeClosesTheSecondFullScaleAndTheHysteresis)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::TextBox* text : Entries(page)) EXPECT_TRUE(text->Enabled()) << text->Name();
    ASSERT_TRUE(page.FULL_SCALE2Text.UserReplaceText("50"));

    // SINGLE keeps the ticks and the texts, but closes both fields.
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(0));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.FULL_SCALE2, &page.FULL_SCALE2Text,
                                                              &page.HYSTERISIS, &page.HYSTERISISText})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_EQ(page.FULL_SCALE2.Value(), 1);
    EXPECT_EQ(page.FULL_SCALE2Text.Text(), "50");

    // "Check ON/OFF" again ticks the closed boxes but leaves their entries closed.
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_FALSE(page.ZEROText.Enabled());
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(page.FULL_SCALE2.Value(), 1);
    EXPECT_FALSE(page.FULL_SCALE2Text.Enabled());
    EXPECT_TRUE(page.ZEROText.Enabled());

    // BI-DIR opens the ticked fields again.
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(2));
    EXPECT_TRUE(page.FULL_SCALE2.Enabled());
    EXPECT_TRUE(page.FULL_SCALE2Text.Enabled());
    EXPECT_TRUE(page.HYSTERISISText.Enabled());

    // A closed box that is ticked does not count: with nothing else ticked, Set and Read do
    // nothing at all.
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.TypeCheck.UserClick());
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(0));
    ASSERT_TRUE(page.TypeCheck.UserClick());
    page.FULL_SCALE2.SetValue(1);
    Sent();
    recorder.lines.clear();
    ASSERT_TRUE(page.SetParameter.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(RangePageTest, EntriesThatAreNoNumberAreShownWhenTickedOrLeft)
{
    const Lines notANumber{"Any data other than a number is not allowed"};
    Form2& page = Open();
    // Under SINGLE the hysteresis is closed: "Check ON/OFF" ticks it and shows the message
    // with the text selected, but the focus cannot go into the closed entry.
    ASSERT_TRUE(page.TypeCheck.UserClick());
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(0));
    page.HYSTERISISText.SetText("1-2");
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(cx.script.Messages(), notANumber);
    EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    EXPECT_EQ(page.HYSTERISISText.SelLength(), 3);
    EXPECT_EQ(cx.windows.Focused(), &page.chkCheck);

    // Opened by BI-DIR, unticked and ticked again: the message once, the focus in the entry.
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(2));
    ASSERT_TRUE(page.chkCheck.UserClick());
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(cx.script.Messages(), notANumber);
    EXPECT_EQ(cx.windows.Focused(), &page.HYSTERISISText);
    EXPECT_EQ(page.HYSTERISISText.Text(), "1-2");

    // Leaving "+" alone passes; leaving "-" alone does not, and the click elsewhere is lost.
    cx.script.Reset();
    ASSERT_TRUE(page.HYSTERISISText.UserReplaceText("1"));
    ASSERT_TRUE(page.ZEROText.UserReplaceText("+"));
    ASSERT_TRUE(page.SPANText.UserReplaceText("-"));
    EXPECT_TRUE(cx.script.Shown().empty());
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    page.ZERO.UserClick();
    EXPECT_EQ(cx.script.Messages(), notANumber);
    EXPECT_EQ(page.ZERO.Value(), 1);
    EXPECT_EQ(cx.windows.Focused(), &page.SPANText);
}

TEST_F(RangePageTest, TheUnitListFollowsAChangedUnitSystemOnTheNextShowing)
{
    struct Case {
        const char* keptChoice;  // RangeUnitData
        int shown;               // the choice on the page before
        int expected;
    };
    const Case cases[] = {{"", 5, 5}, {"3", 5, 3}, {"", -1, -1}, {"x", 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptChoice);
        cx.units.gForm2UnitFlag = cx.app.gUnitFlag = 0;
        Form2& page = Open();
        ASSERT_TRUE(page.UNIT_SYSTEM.UserClick());
        if (c.shown >= 0) {
            ASSERT_TRUE(page.UNIT_SYSTEMCombo.UserChoose(c.shown));
        }
        cx.gRangeStore.RangeUnitData = c.keptChoice;
        ASSERT_TRUE(main.Command2.UserClick());  // hidden, not closed

        UseInch();
        Open();
        EXPECT_EQ(page.UNIT_SYSTEMCombo.List(0), "gal/s");
        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), c.expected);
        EXPECT_TRUE(page.UNIT_SYSTEMCombo.Enabled());  // its box is ticked
        EXPECT_EQ(cx.units.gForm2UnitFlag, 1);
        Close();
        sim.converter.SetWord(sim::Space::Holding, 256, 0);
        cx.gRangeStore = {};
    }
}

TEST_F(RangePageTest, TheStoreKeepsThePageAcrossCloseAndReopen)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.ZEROText.UserReplaceText("  1.5 "));
    Close();

    const RangeStore& s = cx.gRangeStore;
    const Lines stored = {s.RangeKindData,        s.RangeUnitData,      s.RangeTypeData,       s.FullScale1Data,
                          s.FullScale1Unit,       s.FullScale2Data,     s.FullScale2Unit,      s.RangeHysterisisData,
                          s.OutputBurnoutData,    s.RangeBurnoutTimerData, s.OutputLimitHighData, s.OutputLimitLowData,
                          s.RateLimitData,        s.RateLimitUnit,      s.RateLimitTimerData,  s.DumpingData,
                          s.LowFlowOutputCutData, s.LowFlowOutputCutUnit, s.ZeroData,          s.ZeroUnit,
                          s.SpanData,             s.OperationModeData};
    EXPECT_EQ(stored, (Lines{"1", "8", "0", "100", "[m3/h]", "200", "[m3/h]", "1.00", "1", "10", "120", "-20", "0",
                             "[m3/h]", "0", "5.0", "0.5", "[m3/h]", "1.5", "[m3/h]", "100.00", "0"}));

    // Reopened: values, choices and captions come back, ticks do not; SINGLE closes its fields.
    Form2& again = Open();
    EXPECT_EQ(again.ZEROText.Text(), "1.5");
    EXPECT_EQ(again.UNIT_SYSTEMCombo.ListIndex(), 8);
    EXPECT_EQ(again.TypeCheckCombo.ListIndex(), 0);
    EXPECT_EQ(again.Label2[9].Caption(), "[m3/h]");
    EXPECT_EQ(again.ZERO.Value(), 0);
    EXPECT_FALSE(again.FULL_SCALE2.Enabled());
    EXPECT_FALSE(again.HYSTERISIS.Enabled());
    EXPECT_TRUE(again.ZERO.Enabled());
    Close();

    // A store with nothing in it comes back as nothing chosen and nothing typed.
    cx.gRangeStore = {};
    cx.forms.Get<Form2>().Taihi_FormN();
    EXPECT_EQ(s.RangeKindData, "-1");
    EXPECT_EQ(s.OperationModeData, "-1");
    EXPECT_EQ(s.SpanData, "");
    EXPECT_EQ(s.ZeroUnit, "");
}

TEST_F(RangePageTest, StoredUnitCaptionsFollowTheStoredRangeKind)
{
    struct Case {
        bool inch;
        const char* kind;     // RangeKindData
        const char* caption;  // the kept caption of every range-unit label
        const char* applied;  // what SetteiHannei shows
        const char* shown;    // what the page shows after its activation
    };
    // The preparation labels the flow rate's m3/h (ft3/h) before the activation.
    const Case cases[] = {
        {true, "0", "[L/min]", "ft/s", "[L/min]"},  // velocity: the bare unit, then the kept caption
        {false, "0", "", "m/s", "[m3/h]"},
        {false, "1", "0", "[m3/h]", "[m3/h]"},      // "0": the current flow unit
        {false, "", "0", "[m3/h]", "[m3/h]"},
        {false, "1", "[L/min]", "[L/min]", "[L/min]"},
        {false, "1", "", "", "[m3/h]"},             // cleared: blank, and activation leaves it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.caption);
        sim.converter.SetWord(sim::Space::Holding, 256, c.inch ? 1 : 0);
        cx.app.gUnitFlag = c.inch ? 1 : 0;
        cx.units.gRangeKind = 1;
        cx.units.gRangeUnit = 8;
        RangeStore& s = cx.gRangeStore;
        s = {};
        s.RangeKindData = c.kind;
        for (std::string* unit : {&s.FullScale1Unit, &s.FullScale2Unit, &s.RateLimitUnit, &s.LowFlowOutputCutUnit,
                                  &s.ZeroUnit})
            *unit = c.caption;
        Form2& page = cx.forms.Get<Form2>();  // loaded as saving to a file loads it
        for (ui::Label* label : RangeUnitLabels(page)) EXPECT_EQ(label->Caption(), c.applied) << label->Name();
        Open();
        for (ui::Label* label : RangeUnitLabels(page)) EXPECT_EQ(label->Caption(), c.shown) << label->Name();
        Close();
    }
}

TEST_F(RangePageTest, StoredChoicesThatAreNoListIndexShowNoChoice)
{
    RangeStore& s = cx.gRangeStore;
    s.RangeKindData = "1.4";  // rounded
    s.RangeUnitData = "18";
    s.RangeTypeData = "x";
    s.OutputBurnoutData = "-1";
    s.OperationModeData = "70000";
    Form2& page = Open();
    EXPECT_EQ(page.cmbKind.ListIndex(), 1);
    EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), -1);
    EXPECT_EQ(page.TypeCheckCombo.ListIndex(), -1);
    EXPECT_EQ(page.OUTPUT_BURNOUTCombo.ListIndex(), -1);
    EXPECT_EQ(page.cmbOpeMode.ListIndex(), -1);
    EXPECT_TRUE(page.FULL_SCALE2.Enabled());  // no type chosen: nothing closed
}

TEST_F(RangePageTest, AUserSettingsFileCarriesThePageBothWays)
{
    TempDir dir;
    const std::string file = dir.File("plant.ini");
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.SPANText.UserReplaceText("99.5"));

    cx.script.AnswerFile(file);
    ASSERT_TRUE(main.setParam.UserClick());
    const auto key = [&file](const char* name) { return IniValue(file, "RANGE", name); };
    EXPECT_EQ(key("SPAN_Data"), "99.5");
    EXPECT_EQ(key("FULL_SCALE1_Unit"), "[m3/h]");
    EXPECT_EQ(key("RANGE_TYPE_Data"), "0");

    // Another span typed, then the file opened again: the page shows the file's values.
    Form2& reopened = Open();
    ASSERT_TRUE(reopened.SPAN.UserClick());
    ASSERT_TRUE(reopened.SPANText.UserReplaceText("50"));
    cx.script.AnswerFile(file);
    ASSERT_TRUE(main.readparam.UserClick());
    Form2& shown = Open();
    EXPECT_EQ(shown.SPANText.Text(), "99.5");
    EXPECT_EQ(shown.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(shown.TypeCheckCombo.ListIndex(), 0);
    EXPECT_FALSE(shown.FULL_SCALE2.Enabled());
}

}  // namespace
}  // namespace qv::test
