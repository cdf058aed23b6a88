// The status-output page's controls: its preparation in both unit systems, the output-kind
// rule and the side rule, "Check ON/OFF", the entry check, and the page store across close
// and reopen and through a user settings file.

#include <gtest/gtest.h>

#include "desktop/converter_units.h"
#include "status_page_fixture.h"
#include "support/temp_dir.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// DO1's twelve parameter controls, in the order the rules close them.
std::vector<ui::Control*> Do1Parameters(Form4& p)
{
    return {&p.LabelAlarm[0],       &p.DO1_AlarmCombo,       &p.LabelRyuryoSW[0],  &p.optDO1FlowSWHigh,
            &p.DO1_RyuryoText[0],   &p.LabelRyuryoUnit[0],   &p.optDO1FlowSWLow,   &p.DO1_RyuryoText[1],
            &p.LabelRyuryoUnit[1],  &p.LabelSekisanSW[0],    &p.DO1_SekisanText,   &p.LabelSekisanUnit[0]};
}

// Which of them are enabled, as a string of 0 and 1.
std::string Opened(const std::vector<ui::Control*>& controls)
{
    std::string open;
    for (const ui::Control* c : controls) open += c->Enabled() ? '1' : '0';
    return open;
}

TEST_F(StatusPageTest, PreparationInBothUnitSystems)
{
    struct Case {
        bool inch;
        std::int16_t rangeKind;
        std::int16_t totalUnit;
        const char* flowLabel;
        const char* totalLabel;
        std::int16_t totalUnitAfter;
    };
    const Case cases[] = {
        {false, 1, 2, "[m3/h]", "[m3]", 2},
        {false, 0, 8, "[m/s]", "[mL]", 0},  // metric has no unit 8
        {true, 0, 8, "[ft/s]", "[ACRf]", 8},
        {true, 1, 1, "[ft3/h]", "[kgal]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flowLabel);
        cx.app.gUnitFlag = c.inch ? 1 : 0;
        cx.units.gRangeKind = c.rangeKind;
        cx.units.gTotalUnit = c.totalUnit;
        Form4& page = Open();
        EXPECT_EQ(page.Caption(), "STATUS");
        EXPECT_EQ(page.GetWindowState(), ui::WindowState::Maximized);
        EXPECT_EQ(page.Frame8[0].Caption(), "OUTPUT STATUS");
        EXPECT_EQ(page.ReadParameter.Caption(), "READ");
        EXPECT_EQ(page.OUTPUT_DO_2.Caption(), "DO2 OUT");
        EXPECT_EQ(page.MODE_DO_1.Caption(), "DO1 CONTACT ACTION");
        EXPECT_EQ(page.LabelSekisanSW[1].Caption(), "TOTAL SWITCH ");
        EXPECT_EQ(page.optDO2FlowSWLow.Caption(), "FLOW SW LOW");
        EXPECT_EQ(page.Frame8[0].GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.OUTPUT_DO_1.GetFont(), (ui::Font{"Arial", 12, false, false}));
        EXPECT_EQ(page.LabelAlarm[0].GetFont().name, "");  // the toolkit's own face
        EXPECT_EQ(page.LabelRyuryoUnit[3].GetFont().name, "Arial");
        EXPECT_EQ(page.DO2_SekisanText.GetFont(), (ui::Font{"Arial", 12, false, false}));
        for (int i : {0, 1, 2, 3}) EXPECT_EQ(page.LabelRyuryoUnit[i].Caption(), c.flowLabel);
        for (int i : {0, 1}) EXPECT_EQ(page.LabelSekisanUnit[i].Caption(), c.totalLabel);
        EXPECT_EQ(cx.units.gTotalUnit, c.totalUnitAfter);

        EXPECT_EQ(page.OUTPUT_DO_1Combo.ListCount(), 10);
        EXPECT_EQ(page.OUTPUT_DO_1Combo.List(6), "TOTAL SWITCH ");
        EXPECT_EQ(page.OUTPUT_DO_2Combo.List(9), "-:FLOW DIRECTION");
        EXPECT_EQ(page.DO2_AlarmCombo.List(2), "PROCESS ERROR");
        EXPECT_EQ(page.MODE_DO_1Combo.List(1), "ACTIVE OFF");
        for (ui::Control* control : Do1Parameters(page)) EXPECT_FALSE(control->Enabled()) << control->Name();
        for (ui::ComboBox* list : {&page.OUTPUT_DO_1Combo, &page.OUTPUT_DO_2Combo, &page.MODE_DO_1Combo,
                                   &page.MODE_DO_2Combo, &page.DO2_AlarmCombo}) {
            EXPECT_FALSE(list->Enabled()) << list->Name();
            EXPECT_EQ(list->ListIndex(), -1) << list->Name();
        }
        for (ui::CheckBox* box : {&page.OUTPUT_DO_1, &page.OUTPUT_DO_2, &page.MODE_DO_1, &page.MODE_DO_2}) {
            EXPECT_EQ(box->Value(), 0);
            EXPECT_TRUE(box->Enabled());
        }
        EXPECT_EQ(page.DO1_RyuryoText[1].MaxLength(), 20);
        EXPECT_EQ(page.DO2_SekisanText.MaxLength(), 20);
        Close();
        cx.gStatusStore = {};
    }
}

TEST_F(StatusPageTest, TheKindOpensOnlyItsParameter)
{
    struct Case {
        int kind;
        const char* open;  // Do1Parameters enabled afterwards
    };
    const Case cases[] = {
        {0, "000000000000"}, {1, "000000000000"}, {2, "000000000000"}, {3, "000000000000"},
        {4, "110000000000"}, {5, "001101101000"},  // the flow switch without a side: no limit box
        {6, "000000000111"}, {7, "000000000000"}, {8, "000000000000"}, {9, "000000000000"},
    };
    Form4& page = Open();
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    EXPECT_TRUE(page.OUTPUT_DO_1Combo.Enabled());
    for (const Case& c : cases) {
        ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(c.kind));
        EXPECT_EQ(Opened(Do1Parameters(page)), c.open) << c.kind;
    }

    // The flow switch: the side set opens its own limit only.
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
    ASSERT_TRUE(page.optDO1FlowSWHigh.UserClick());
    EXPECT_EQ(Opened(Do1Parameters(page)), "001111101000");
    ASSERT_TRUE(page.optDO1FlowSWLow.UserClick());
    EXPECT_EQ(Opened(Do1Parameters(page)), "001101111000");
    // From the flow switch to the alarm: only the alarm stays open.
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(4));
    EXPECT_EQ(Opened(Do1Parameters(page)), "110000000000");
    EXPECT_TRUE(page.optDO1FlowSWLow.Value());  // the side is kept

    // Unticked: the kind list and every parameter close; a kind set from code opens nothing.
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    EXPECT_FALSE(page.OUTPUT_DO_1Combo.Enabled());
    EXPECT_EQ(Opened(Do1Parameters(page)), "000000000000");
    page.OUTPUT_DO_1Combo.SetListIndex(6);
    EXPECT_EQ(Opened(Do1Parameters(page)), "000000000000");
    // Ticked again: the kind chosen meanwhile opens its controls at once.
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    EXPECT_EQ(Opened(Do1Parameters(page)), "000000000111");

    // DO2's side set while its kind is no flow switch leaves its limit boxes as they were.
    ASSERT_TRUE(page.OUTPUT_DO_2.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(5));
    ASSERT_TRUE(page.optDO2FlowSwHigh.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(3));
    page.optDO2FlowSWLow.SetValue(true);
    EXPECT_FALSE(page.DO2_RyuryoText[0].Enabled());
    EXPECT_FALSE(page.DO2_RyuryoText[1].Enabled());
    EXPECT_TRUE(page.optDO1FlowSWLow.Value());  // DO1's side is a group of its own
}

TEST_F(StatusPageTest, CheckOnOffTicksTheFourBoxesAndTheirRulesFollow)
{
    Form4& page = Open();
    ASSERT_TRUE(page.OUTPUT_DO_2.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(4));  // alarm
    ASSERT_TRUE(page.OUTPUT_DO_2.UserClick());
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::CheckBox* box : {&page.OUTPUT_DO_1, &page.OUTPUT_DO_2, &page.MODE_DO_1, &page.MODE_DO_2})
        EXPECT_EQ(box->Value(), 1) << box->Name();
    for (ui::ComboBox* list : {&page.OUTPUT_DO_1Combo, &page.OUTPUT_DO_2Combo, &page.MODE_DO_1Combo,
                               &page.MODE_DO_2Combo, &page.DO2_AlarmCombo})
        EXPECT_TRUE(list->Enabled()) << list->Name();
    EXPECT_TRUE(page.LabelAlarm[1].Enabled());
    EXPECT_FALSE(page.DO1_AlarmCombo.Enabled());

    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::ComboBox* list : {&page.OUTPUT_DO_1Combo, &page.OUTPUT_DO_2Combo, &page.MODE_DO_1Combo,
                               &page.MODE_DO_2Combo, &page.DO2_AlarmCombo})
        EXPECT_FALSE(list->Enabled()) << list->Name();
    EXPECT_FALSE(page.LabelAlarm[1].Enabled());

    // With nothing ticked the side buttons are closed and do not count: Set and Read do nothing.
    page.optDO1FlowSWHigh.SetValue(true);
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(StatusPageTest, ALimitThatIsNoNumberIsShownWhenLeft)
{
    Form4& page = Open();
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
    ASSERT_TRUE(page.optDO1FlowSWHigh.UserClick());
    ASSERT_TRUE(page.DO1_RyuryoText[0].UserReplaceText("1a"));
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    page.optDO1FlowSWLow.UserClick();  // the check takes the focus back: the click is lost
    EXPECT_EQ(cx.script.Messages(), Lines{"Any data other than a number is not allowed"});
    EXPECT_EQ(page.DO1_RyuryoText[0].SelLength(), 2);
    EXPECT_EQ(cx.windows.Focused(), &page.DO1_RyuryoText[0]);
    EXPECT_TRUE(page.optDO1FlowSWHigh.Value());

    // An empty box passes.
    cx.script.Reset();
    ASSERT_TRUE(page.DO1_RyuryoText[0].UserReplaceText(""));
    ASSERT_TRUE(page.optDO1FlowSWLow.UserClick());
    EXPECT_TRUE(cx.script.Shown().empty());
}

TEST_F(StatusPageTest, TheStoreKeepsThePageAcrossCloseAndReopen)
{
    Form4& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
    ASSERT_TRUE(page.DO1_RyuryoText[0].UserReplaceText("  95.5 "));
    Close();

    const StatusStore& s = cx.gStatusStore;
    const Lines stored = {s.Do1OutputData,     s.Do1AlarmData,      s.Do1FlowSwData,     s.Do1FlowSwHighData,
                          s.Do1FlowSwHighUnit, s.Do1FlowSwLowData,  s.Do1FlowSwLowUnit,  s.Do1TotalSwData,
                          s.Do1TotalSwUnit,    s.Do2OutputData,     s.Do2AlarmData,      s.Do2FlowSwData,
                          s.Do2FlowSwHighData, s.Do2FlowSwHighUnit, s.Do2FlowSwLowData,  s.Do2FlowSwLowUnit,
                          s.Do2TotalSwData,    s.Do2TotalSwUnit,    s.Do1ContactActionData, s.Do2ContactActionData};
    EXPECT_EQ(stored, (Lines{"5", "0", "0", "95.5", "[m3/h]", "10", "[m3/h]", "1000", "[m3]", "4", "1", "1", "80",
                             "[m3/h]", "5", "[m3/h]", "500", "[m3]", "0", "1"}));

    // Reopened: values, choices, sides and captions come back, ticks and open controls do not.
    Form4& again = Open();
    EXPECT_EQ(again.OUTPUT_DO_1Combo.ListIndex(), 5);
    EXPECT_EQ(again.DO1_RyuryoText[0].Text(), "95.5");
    EXPECT_TRUE(again.optDO1FlowSWHigh.Value());
    EXPECT_TRUE(again.optDO2FlowSWLow.Value());
    EXPECT_EQ(again.MODE_DO_2Combo.ListIndex(), 1);
    EXPECT_EQ(again.LabelSekisanUnit[1].Caption(), "[m3]");
    EXPECT_EQ(again.OUTPUT_DO_1.Value(), 0);
    EXPECT_FALSE(again.OUTPUT_DO_1Combo.Enabled());
    EXPECT_FALSE(again.DO1_RyuryoText[0].Enabled());
    Close();

    // Nothing chosen is kept as "-1"; a side "-1" or any other text leaves the buttons.
    cx.gStatusStore = {};
    cx.gStatusStore.Do2FlowSwData = "2";
    Form4& never = cx.forms.Get<Form4>();  // loaded as saving to a file loads it
    EXPECT_FALSE(never.optDO2FlowSwHigh.Value() || never.optDO2FlowSWLow.Value());
    never.Taihi_FormN();
    EXPECT_EQ(s.Do1OutputData, "-1");
    EXPECT_EQ(s.Do2AlarmData, "-1");
    EXPECT_EQ(s.Do1FlowSwData, "-1");
    EXPECT_EQ(s.Do2FlowSwData, "-1");
    EXPECT_EQ(s.Do2ContactActionData, "-1");
    EXPECT_EQ(s.Do1TotalSwData, "");
}

TEST_F(StatusPageTest, StoredUnitCaptions)
{
    struct Case {
        const char* kept;     // every unit field
        const char* applied;  // every label after SetteiHannei
        const char* flow;     // the flow-limit labels after the activation
        const char* total;    // the total-switch labels
    };
    // The preparation labels the velocity's m/s and m3, then the activation lays the kept
    // captions over them.
    const Case cases[] = {
        {"0", "[m3/h]", "[m3/h]", "[m3]"},  // the flow-rate unit, though the range is a velocity
        {"[L/min]", "[L/min]", "[L/min]", "[L/min]"},
        {"", "", "[m/s]", "[m3]"},          // activation leaves what the preparation labelled
    };
    SetFlowUnitTable(cx, 0);
    SetTotalUnitTable(cx, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        cx.units.gRangeKind = 0;
        StatusStore& s = cx.gStatusStore;
        s = {};
        for (std::string* unit : {&s.Do1FlowSwHighUnit, &s.Do1FlowSwLowUnit, &s.Do1TotalSwUnit, &s.Do2FlowSwHighUnit,
                                  &s.Do2FlowSwLowUnit, &s.Do2TotalSwUnit})
            *unit = c.kept;
        Form4& page = cx.forms.Get<Form4>();  // loaded as saving to a file loads it
        EXPECT_EQ(page.LabelRyuryoUnit[2].Caption(), c.applied);
        Open();
        for (int i : {0, 1, 2, 3}) EXPECT_EQ(page.LabelRyuryoUnit[i].Caption(), c.flow) << i;
        for (int i : {0, 1}) EXPECT_EQ(page.LabelSekisanUnit[i].Caption(), c.total) << i;
        Close();
    }
}

TEST_F(StatusPageTest, AUserSettingsFileCarriesThePageBothWays)
{
    TempDir dir;
    const std::string file = dir.File("plant.ini");
    Form4& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(6));
    ASSERT_TRUE(page.DO2_SekisanText.UserReplaceText("1234.5"));

    cx.script.AnswerFile(file);
    ASSERT_TRUE(main.setParam.UserClick());
    const auto key = [&file](const char* name) { return IniValue(file, "STATUS", name); };
    EXPECT_EQ(key("DO2_OUTPUT_Data"), "6");
    EXPECT_EQ(key("DO2_TOTAL_SW_Data"), "1234.5");
    EXPECT_EQ(key("DO2_TOTAL_SW_Unit"), "[m3]");
    EXPECT_EQ(key("DO1_FLOW_SW_Data"), "0");
    EXPECT_EQ(key("DO2_CONTACT_ACTION_Data"), "1");

    // Changed on the page, then the file opened again: the page shows the file's values.
    Form4& reopened = Open();
    ASSERT_TRUE(reopened.OUTPUT_DO_2.UserClick());
    ASSERT_TRUE(reopened.OUTPUT_DO_2Combo.UserChoose(0));
    cx.script.AnswerFile(file);
    ASSERT_TRUE(main.readparam.UserClick());
    Form4& shown = Open();
    EXPECT_EQ(shown.OUTPUT_DO_2Combo.ListIndex(), 6);
    EXPECT_EQ(shown.DO2_SekisanText.Text(), "1234.5");
    EXPECT_TRUE(shown.optDO2FlowSWLow.Value());
}

}  // namespace
}  // namespace qv::test
