// The process page's controls: its preparation, the enabling rules, the entry check, "Check
// ON/OFF", the page store across close and reopen, and its life as a child of the main window.

#include <gtest/gtest.h>

#include "process_page_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Another settings page of the main window.
class OtherPage : public ui::Form {
public:
    // A bare MDI child named "Form2"; showing it stands for the user moving to another settings
    // page of the main window, which the last test relies on.
    explicit OtherPage(Context& cx) : Form(cx.windows, "Form2", ui::FormKind::MdiChild) {}
};

// Each case opens a fresh page and checks what preparation derives from the unit system and the
// edition: captions, fonts, unit labels, entry lengths and list contents. The metric case runs
// first because UseInch is not undone before the inch case.
TEST_F(ProcessPageTest, PreparationByUnitSystemAndEdition)
{
    struct Case {
        bool inch;
        const char* edition;
        const char* length;
        const char* velocity;
        int diameter, pipeSv, liningSv;
        const char* sensorType2;
    };
    const Case cases[] = {
        {false, "R713", "[mm]", "[m/s]", 7, 4, 4, "WMRA/WMRG"},
        {true, "R502", "[inch]", "[ft/s]", 8, 5, 5, "TQ6K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        if (c.inch) UseInch();
        // The edition is set before Open because preparation fills the sensor-type list from it;
        // the list's third entry is what tells the two editions apart here.
        cx.app.gEdition = c.edition;
        Form1& page = Open();
        EXPECT_EQ(page.Caption(), "PROCESS SETTING");
        EXPECT_EQ(page.SetParameter.Caption(), "Setting");
        EXPECT_EQ(page.ReadParameter.Caption(), "READ");
        EXPECT_EQ(page.SaveParameter.Caption(), "Save");
        EXPECT_EQ(page.CmdBtnAdjust.Caption(), "SET ZERO");
        EXPECT_EQ(page.CmdBtnClear.Caption(), "CLEAR");
        EXPECT_EQ(page.Frame8[0].Caption(), "PIPE");
        EXPECT_EQ(page.Frame8[3].Caption(), "ZERO ADJUSTMENT");
        EXPECT_EQ(page.TRANS_FREQUENCY.Caption(), "PIPE S.V.");
        EXPECT_EQ(page.SetParameter.GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.Label8[0].GetFont(), (ui::Font{"Arial", 8, false, false}));
        EXPECT_EQ(page.chkCheck.GetFont(), (ui::Font{"Arial", 9, true, true}));
        // Every length label follows the unit system, "[mm]" in metric and "[inch]" in inch, and
        // the velocity labels below likewise give "[m/s]" or "[ft/s]".
        for (ui::Label* label : {&page.Label5[0], &page.Label8[0], &page.Label8[1], &page.Label2[0]})
            EXPECT_EQ(label->Caption(), c.length);
        for (ui::Label* label : {&page.Label12[0], &page.Label1[0], &page.Label1[1]}) EXPECT_EQ(label->Caption(), c.velocity);
        // Inch entries take one more character for the diameter and both S.V. fields (8, 5, 5
        // against 7, 4, 4), while the fluid S.V. and viscosity lengths are the same in both cases.
        EXPECT_EQ(page.OUTER_DIAMETERText.MaxLength(), c.diameter);
        EXPECT_EQ(page.TRANS_FREQUENCYText.MaxLength(), c.pipeSv);
        EXPECT_EQ(page.LINING_S_VText.MaxLength(), c.liningSv);
        EXPECT_EQ(page.FLUID_S_VText.MaxLength(), 4);
        EXPECT_EQ(page.VISCOSITYText.MaxLength(), 20);
        EXPECT_EQ(page.SENSOR_TYPECombo.ListCount(), 12);
        EXPECT_EQ(page.SENSOR_TYPECombo.List(2), c.sensorType2);
        EXPECT_EQ(page.PIPE_MATERIALCombo.List(12), "PIPE S.V.");
        EXPECT_EQ(page.LINING_MATERIALCombo.List(6), "PVC");
        EXPECT_EQ(page.KIND_OF_FLUIDCombo.List(16), "REFRIGERANT R410");
        EXPECT_FALSE(page.TRANS_VOLTAGE.Visible());
        EXPECT_EQ(page.GetWindowState(), ui::WindowState::Maximized);
        // Closing before the next case makes the next Open prepare the page again under the new
        // settings.
        Close();
    }
}

// Ticking everything first leaves the list choices as the only thing that decides the four S.V.
// and thickness pairs. Pipe material 12 is the "PIPE S.V." entry and enables the pipe S.V.; fluid
// 17 enables the fluid S.V.; lining 0 disables the thickness and lining 7 enables the lining S.V.
TEST_F(ProcessPageTest, ListChoicesEnableTheValuesTypedByHand)
{
    Form1& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    struct Case {
        ui::ComboBox* list;
        int choice;
        bool pipeSv, fluidSv, liningSv, liningThickness;
    };
    // Each row's choice adds to those before it.
    const Case cases[] = {
        {&page.PIPE_MATERIALCombo, 12, true, false, false, true},
        {&page.PIPE_MATERIALCombo, 3, false, false, false, true},
        {&page.KIND_OF_FLUIDCombo, 17, false, true, false, true},
        {&page.LINING_MATERIALCombo, 0, false, true, false, false},
        {&page.LINING_MATERIALCombo, 7, false, true, true, true},
        {&page.LINING_MATERIALCombo, 2, false, true, false, true},
        {&page.LINING_MATERIALCombo, -1, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->Name() + " " + std::to_string(c.choice));
        // A user cannot choose "no entry", so the last row clears the lining list directly; its
        // result matches a fresh page, where the thickness is enabled.
        if (c.choice >= 0) ASSERT_TRUE(c.list->UserChoose(c.choice));
        else c.list->SetListIndex(-1);
        // Each check box and its entry are enabled or disabled together by the same rule.
        const std::pair<ui::CheckBox*, ui::TextBox*> dependent[] = {{&page.TRANS_FREQUENCY, &page.TRANS_FREQUENCYText},
                                                                     {&page.FLUID_S_V, &page.FLUID_S_VText},
                                                                     {&page.LINING_S_V, &page.LINING_S_VText},
                                                                     {&page.LINING_THICKNESS, &page.LINING_THICKNESSText}};
        const bool expected[] = {c.pipeSv, c.fluidSv, c.liningSv, c.liningThickness};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dependent[i].first->Enabled(), expected[i]) << dependent[i].first->Name();
            EXPECT_EQ(dependent[i].second->Enabled(), expected[i]) << dependent[i].second->Name();
            EXPECT_EQ(dependent[i].first->Value(), 1);  // a disabled box keeps its tick
        }
    }
}

TEST_F(ProcessPageTest, CheckOnOffTicksEveryFieldEvenDisabledOnes)
{
    Form1& page = Open();
    // A fresh page: nothing chosen, so the three S.V. boxes are disabled and the thickness not.
    EXPECT_FALSE(page.TRANS_FREQUENCY.Enabled());
    EXPECT_FALSE(page.LINING_S_V.Enabled());
    EXPECT_TRUE(page.LINING_THICKNESS.Enabled());
    // Entries and lists stay disabled until their boxes are ticked.
    EXPECT_FALSE(page.OUTER_DIAMETERText.Enabled());
    EXPECT_FALSE(page.PIPE_MATERIALCombo.Enabled());

    // Check ON/OFF ticks all thirteen visible boxes, the disabled S.V. boxes included, but leaves
    // the hidden TRANS_VOLTAGE unticked.
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::CheckBox* box : {&page.SENSOR_SPACINGCheck, &page.OUTER_DIAMETER, &page.PIPE_MATERIAL, &page.TRANS_FREQUENCY,
                              &page.WALL_THICKNESS, &page.KIND_OF_FLUID, &page.FLUID_S_V, &page.LINING_MATERIAL,
                              &page.LINING_S_V, &page.LINING_THICKNESS, &page.VISCOSITY, &page.SENSOR_MOUNT,
                              &page.SENSOR_TYPE})
        EXPECT_EQ(box->Value(), 1) << box->Name();
    EXPECT_EQ(page.TRANS_VOLTAGE.Value(), 0);
    EXPECT_TRUE(page.OUTER_DIAMETERText.Enabled());
    EXPECT_TRUE(page.LINING_THICKNESSText.Enabled());
    EXPECT_TRUE(page.SENSOR_TYPECombo.Enabled());
    // An entry needs both its tick and an enabled box: the pipe S.V. entry stays off until pipe
    // material 12 enables its box.
    EXPECT_FALSE(page.TRANS_FREQUENCYText.Enabled());
    ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(12));
    EXPECT_TRUE(page.TRANS_FREQUENCYText.Enabled());

    // A second click unticks the boxes and disables the entries and lists again.
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(page.TRANS_FREQUENCY.Value(), 0);
    EXPECT_FALSE(page.TRANS_FREQUENCYText.Enabled());
    EXPECT_FALSE(page.VISCOSITYText.Enabled());
    EXPECT_FALSE(page.PIPE_MATERIALCombo.Enabled());
}

// A ticked or left entry is checked for a number; a refusal shows a message with no icon, selects
// the whole text (three characters for "12a") and puts the focus back into the entry.
TEST_F(ProcessPageTest, NumericEntriesRefuseTextsThatAreNoNumber)
{
    Form1& page = Open();
    page.OUTER_DIAMETERText.SetText("12a");
    // One Ok is queued for each message the check is expected to show.
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());  // ticking checks a text that is there
    EXPECT_EQ(cx.script.Messages(), Lines{"Any data other than a number is not allowed"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    EXPECT_EQ(page.OUTER_DIAMETERText.SelLength(), 3);
    EXPECT_EQ(cx.windows.Focused(), &page.OUTER_DIAMETERText);

    // Leaving the entry checks it again; the click that would leave it is lost.
    cx.script.Reset();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_FALSE(page.WALL_THICKNESS.UserClick());
    EXPECT_EQ(cx.script.Messages().size(), 1u);
    EXPECT_EQ(page.WALL_THICKNESS.Value(), 0);
    EXPECT_EQ(cx.windows.Focused(), &page.OUTER_DIAMETERText);

    struct Case {
        const char* text;
        bool refused;
    };
    // Only a lone "-", a lone "." and a trailing sign are refused here; an empty text, a lone "+",
    // "-.5" and "1,5" all pass the check.
    const Case cases[] = {{"", false}, {"-", true}, {".", true}, {"+", false}, {"-.5", false}, {"5-", true}, {"1,5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cx.script.Reset();
        if (c.refused) cx.script.AnswerMessage(ui::MsgResult::Ok);
        ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText(c.text));
        // Clicking another box leaves the entry, so the check runs, and the click succeeds only
        // when the text passes.
        EXPECT_EQ(page.VISCOSITY.UserClick(), !c.refused);
        EXPECT_EQ(cx.script.Messages().size(), c.refused ? 1u : 0u);
        if (!c.refused) {
            // After a passing case the focus has moved to VISCOSITY, so it goes back into the
            // entry for the next case's leave to trigger the check; after a refusal it is still
            // there.
            ASSERT_TRUE(page.OUTER_DIAMETERText.UserFocus());
        }
    }
}

TEST_F(ProcessPageTest, TheStoreKeepsThePageAcrossCloseAndReopen)
{
    Form1& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(12));
    ASSERT_TRUE(page.LINING_MATERIALCombo.UserChoose(0));
    ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText("114.3"));
    ASSERT_TRUE(page.TRANS_FREQUENCYText.UserReplaceText("3200"));
    ASSERT_TRUE(page.ReadParameter.UserClick());  // spacing, viscosity, the other lists
    Close();

    // After Close the store holds the page's last texts as shown, with the diameter as "114.30"
    // and the pipe S.V. as 3230 rather than the 3200 typed.
    const ProcessStore& s = cx.gProcessStore;
    EXPECT_EQ(s.OuterDiameterData, "114.30");
    EXPECT_EQ(s.OuterDiameterUnit, "[mm]");
    // List choices are stored as index numbers in text form.
    EXPECT_EQ(s.PipeMaterialData, "0");
    EXPECT_EQ(s.PipeSVData, "3230");
    EXPECT_EQ(s.LiningMaterialData, "0");
    EXPECT_EQ(s.ViscosityData, "1.0038");
    EXPECT_EQ(s.ViscosityUnit, "[E-6m2/s]");
    EXPECT_EQ(s.SensorSpacingData, "45.67");
    EXPECT_EQ(s.SensorSpacing2Data, "2");
    EXPECT_EQ(s.SensorTypeData, "2");
    // Closing the page also puts its button out.
    EXPECT_FALSE(IsLit(main.Command1));

    // Reopened: values, choices and captions come back, ticks do not; the choices' rules hold.
    Form1& again = Open();
    EXPECT_EQ(again.OUTER_DIAMETERText.Text(), "114.30");
    EXPECT_EQ(again.PIPE_MATERIALCombo.ListIndex(), 0);
    EXPECT_EQ(again.SENSOR_SPACINGText.Text(), "45.67");
    EXPECT_EQ(again.Label3[0].Caption(), "[E-6m2/s]");
    EXPECT_EQ(again.OUTER_DIAMETER.Value(), 0);
    // With pipe material 0 and lining 0 restored, the choice rules disable the pipe S.V. box and
    // the lining thickness box straight away.
    EXPECT_FALSE(again.TRANS_FREQUENCY.Enabled());
    EXPECT_FALSE(again.LINING_THICKNESS.Enabled());
}

// Store texts can come from a settings file, so activation has to cope with a unit of "0", empty
// texts and values that are no valid list index.
TEST_F(ProcessPageTest, StoreTextsFromAFileApplyAsWellAsTheyCan)
{
    UseInch();
    ProcessStore& s = cx.gProcessStore;
    s.OuterDiameterUnit = "0";       // a missing key: the current unit
    s.WallThicknessUnit = "[mm]";    // as saved, whatever the unit system
    s.LiningThicknessUnit = "";      // cleared
    s.PipeMaterialData = "3";
    s.LiningMaterialData = "";
    s.KindOfFluidData = "x";         // no whole number: no choice
    s.SensorTypeData = "12";         // not in the list: no choice
    s.SensorMountData = "-1";
    // Only the pipe material's "3" yields a choice; each of the other four list texts leaves its
    // list at -1.
    Form1& page = Open();
    EXPECT_EQ(page.PIPE_MATERIALCombo.ListIndex(), 3);
    EXPECT_EQ(page.LINING_MATERIALCombo.ListIndex(), -1);
    EXPECT_EQ(page.KIND_OF_FLUIDCombo.ListIndex(), -1);
    EXPECT_EQ(page.SENSOR_TYPECombo.ListIndex(), -1);
    EXPECT_EQ(page.SENSOR_MOUNTCombo.ListIndex(), -1);
    // The preparation labelled everything; activation applied the kept captions except "".
    EXPECT_EQ(page.Label8[0].Caption(), "[inch]");
    EXPECT_EQ(page.Label8[1].Caption(), "[mm]");
    EXPECT_EQ(page.Label2[0].Caption(), "[inch]");

    // Applying the store again (a user settings file was opened) empties a cleared caption.
    page.SetteiHannei();
    EXPECT_EQ(page.Label2[0].Caption(), "");
    EXPECT_EQ(page.Label8[0].Caption(), "[inch]");
}

TEST_F(ProcessPageTest, LifeAsAChildOfTheMainWindow)
{
    Form1& page = Open();
    EXPECT_TRUE(IsLit(main.Command1));
    EXPECT_TRUE(page.Visible());

    // The lit button hides the page, which keeps its entries.
    ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());
    // Clicking the lit button hides the page rather than unloading it: Open returns the same
    // object with the OUTER_DIAMETER tick still set.
    ASSERT_TRUE(main.Command1.UserClick());
    EXPECT_FALSE(page.Visible());
    EXPECT_FALSE(IsLit(main.Command1));
    EXPECT_EQ(&Open(), &page);
    EXPECT_EQ(page.OUTER_DIAMETER.Value(), 1);

    // Another page shown: this one hides itself and puts its button out.
    OtherPage& other = cx.forms.Get<OtherPage>();
    other.Show();
    EXPECT_FALSE(page.Visible());
    EXPECT_FALSE(IsLit(main.Command1));
    other.Hide();

    // Opened while a measurement runs: the transaction buttons stay off.
    cx.monitor.gMeasureRunning = -1;
    Open();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.SetParameter, &page.ReadParameter, &page.SaveParameter,
                                                              &page.CmdBtnClear, &page.CmdBtnAdjust, &page.chkCheck})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    cx.monitor.gMeasureRunning = 0;

    // While a transaction holds the lock the page cannot be closed.
    cx.app.gBusy = -1;
    // Unload returns false while gBusy is set, leaving the page loaded and its button lit; once
    // gBusy is 0 the same call succeeds and puts the button out.
    EXPECT_FALSE(page.Unload());
    EXPECT_TRUE(page.Loaded());
    EXPECT_TRUE(IsLit(main.Command1));
    cx.app.gBusy = 0;
    EXPECT_TRUE(page.Unload());
    EXPECT_FALSE(IsLit(main.Command1));
}

}  // namespace
}  // namespace qv::test
