/*
 * Tests the sensor spacing calculator form by driving it as a user would, through the main
 * window's menu command, list choices, typed entries, focus moves and the execute button. Each
 * test builds a fresh simulated context through Calc, which writes the unit, language and edition
 * settings into cx.app before the form loads. Message boxes are modal, so a test queues its answer
 * with script.AnswerMessage before the action that raises one, then reads the shown texts back
 * from script. The tests check load state, the entry range checks, which velocity boxes the list
 * choices lock, and the formatted results.
 */
#include "pages/process/frm_calc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "resources/text_ids.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "ui/utf8.h"

namespace qv {
namespace {

// A tool with no converter (the calculator needs none), set up before the calculator opens.
struct Calc {
    // The settings default to metric, Japanese and edition R713. form is bound to the form that
    // Open returns, and that form lives inside sim.
    explicit Calc(std::int16_t unitFlag = 0, bool english = false, const char* edition = "R713")
        : form(Open(sim.ctx, unitFlag, english, edition)) {}

    // The settings must be written before OpenFromMenu, because the form reads them only when it
    // loads. A later change has no effect on a form that is already open, as the close-and-reopen
    // test shows.
    static frmCalc& Open(Context& cx, std::int16_t unitFlag, bool english, const char* edition) {
        cx.app.gUnitFlag = unitFlag;
        cx.app.gLangFlag = english ? -1 : 0;
        cx.app.gLangOffset = english ? 5000 : 0;
        cx.app.gEdition = edition;
        // The font name comes from the context's text table and is stored with the other settings
        // before the form is created.
        cx.app.gFontName = cx.Text(kFontNameText);
        return OpenFromMenu(cx);
    }

    // The main window's menu command, as the engineer opens the calculator.
    static frmCalc& OpenFromMenu(Context& cx) {
        // The calculator opens only through the visible main window's menu item. The click must
        // succeed, or IfLoaded finds no calculator to return.
        MDIForm1& main = cx.forms.Get<MDIForm1>();
        main.Show();
        EXPECT_TRUE(main.calcSensorSpacing.UserClick());
        // IfLoaded gives the calculator only if it is loaded. Because the test calls this again on
        // an already open form and gets the same instance back, the menu brings an open form
        // forward instead of creating a second one.
        return *cx.forms.IfLoaded<frmCalc>();
    }

    // Declaration order matters: sim must come before cx and form, because form is initialised
    // through Open(sim.ctx, ...) and members are constructed in declaration order.
    sim::SimContext sim;
    Context& cx = sim.ctx;
    frmCalc& form;
};

// Collects the captions of the labels in the order given, so a whole row of range or unit labels
// can be compared in one assertion.
std::vector<std::string> Captions(const std::vector<const ui::Label*>& labels) {
    std::vector<std::string> out;
    for (const ui::Label* l : labels) out.push_back(l->Caption());
    return out;
}

TEST(FrmCalc, OpensInItsLoadState) {
    Calc c;
    frmCalc& f = c.form;
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(c.cx.windows.ActiveWindow(), &f);
    EXPECT_EQ(f.Kind(), ui::FormKind::TopLevel);
    EXPECT_EQ(f.Style().border, ui::BorderStyle::FixedSingle);
    EXPECT_FALSE(f.Style().maxButton);
    EXPECT_EQ(f.Caption(), "ｾﾝｻ取付寸法計算");
    EXPECT_EQ(f.MOUNT_SIZE2.Caption(), "ｾﾝｻ取付寸法2");
    EXPECT_EQ(f.lblInputRequired.Caption(), "* : 入力");

    // Every input and result box starts empty on load.
    for (const ui::TextBox* box : {&f.OUTER_DIAMETERText, &f.TRANS_FREQUENCYText, &f.WALL_THICKNESSText,
                                   &f.LINING_S_VText, &f.LINING_THICKNESSText, &f.FLUID_S_VText,
                                   &f.txtResult1Text, &f.txtResult2Text}) {
        EXPECT_EQ(box->Text(), "") << box->Name();
    }
    // The pairs give each list's expected entry count, and every list starts on its first entry.
    // In each list the last index (12, 7 and 17) is the typed-velocity entry that the other tests
    // choose.
    const std::vector<std::pair<const ui::ComboBox*, int>> lists = {
        {&f.PIPE_MATERIALCombo, 13}, {&f.KIND_OF_FLUIDCombo, 18}, {&f.LINING_MATERIALCombo, 8},
        {&f.SENSOR_MOUNTCombo, 2}, {&f.SENSOR_TYPECombo, 12}};
    for (auto [list, count] : lists) {
        EXPECT_EQ(list->ListCount(), count) << list->Name();
        EXPECT_EQ(list->ListIndex(), 0) << list->Name();
    }
    EXPECT_EQ(f.PIPE_MATERIALCombo.List(12), "配管音速");
    EXPECT_EQ(f.LINING_MATERIALCombo.List(0), "ﾗｲﾆﾝｸﾞなし");
    EXPECT_EQ(f.KIND_OF_FLUIDCombo.List(16), "冷媒R410");
    EXPECT_EQ(f.SENSOR_MOUNTCombo.List(1), "Z法");

    for (const ui::TextBox* box : {&f.TRANS_FREQUENCYText, &f.LINING_S_VText, &f.LINING_THICKNESSText, &f.FLUID_S_VText}) {
        EXPECT_TRUE(box->Locked()) << box->Name();
        EXPECT_EQ(box->BackColor(), ui::kButtonFace) << box->Name();
    }
    EXPECT_FALSE(f.OUTER_DIAMETERText.Locked());
    EXPECT_FALSE(f.WALL_THICKNESSText.Locked());
    EXPECT_TRUE(f.txtResult1Text.Locked());
    // Marks 2, 7, 8 and 10 are greyed. These match the pipe velocity, lining velocity, lining
    // thickness and fluid velocity boxes, which are locked at load. The other marks stay enabled.
    for (int i = 0; i <= 10; ++i) {
        const bool greyed = i == 2 || i == 7 || i == 8 || i == 10;
        EXPECT_EQ(f.lblRequired[i].Enabled(), !greyed) << i;
        EXPECT_EQ(f.lblRequired[i].Caption(), "*");
    }
    EXPECT_EQ(f.txtResult1Text.ForeColor(), ui::Rgb(255, 0, 0));
    EXPECT_TRUE(f.txtResult1Text.GetFont().bold);
}

// What differs by language, unit system and edition.
TEST(FrmCalc, CaptionsUnitsAndRangesFollowTheSettingsAtLoad) {
    // The two rows differ in unit flag, language and edition at once, so this test cannot tell
    // which setting drives a given caption. The ranges, unit labels, max lengths and sensor
    // entries are checked as one set per row.
    const struct {
        std::int16_t unit;
        bool english;
        const char* edition;
        std::vector<std::string> ranges, units;
        std::vector<int> maxLengths;
        double markSize;
        const char* sensor2;
        const char* mount2Sensor;
        const char* execute;
    } cases[] = {
        {0, false, "R713",
         {"6.00-6200.00mm", "1000-3700m/s", "0.10-100.00mm", "1000-3700m/s", "0.01-100.00mm", "300-2500m/s"},
         {"[mm]", "[m/s]", "[mm]", "[m/s]", "[mm]", "[m/s]", "[mm]"},
         {7, 4, 6, 4, 6, 4}, 12, "WMRA/WMRG", "(WMRA/WMRG,WKT_12/WKT_22)", "実行"},
        {1, true, "R502",
         {"0.2362-244.100inch", "3280-12140ft/s", "0.0039-3.9380inch", "3280-12140ft/s",
          "0.0003-3.9380inch", "984-8203ft/s"},
         {"[inch]", "[ft/s]", "[inch]", "[ft/s]", "[inch]", "[ft/s]", "[inch]"},
         {7, 5, 6, 5, 6, 4}, 14, "TQ6K", "(TQ6K,TQ6L)", "EXECUTE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.edition);
        Calc c(k.unit, k.english, k.edition);
        frmCalc& f = c.form;
        EXPECT_EQ(Captions({&f.OUTER_DIAMETER_RANGE, &f.TRANS_FREQUENCY_RANGE, &f.WALL_THICKNESS_RANGE,
                            &f.LINING_S_V_RANGE, &f.LINING_THICKNESS_RANGE, &f.FLUID_S_V_RANGE}),
                  k.ranges);
        // The seven unit labels are in the same order as the range row, followed by the result's
        // unit label. All seven switch together from mm and m/s to inch and ft/s.
        EXPECT_EQ(Captions({&f.Label8[0], &f.Label12[0], &f.Label8[1], &f.Label1[0], &f.Label2[0],
                            &f.Label1[1], &f.Label4}),
                  k.units);
        std::vector<int> maxLengths;
        for (const ui::TextBox* box : {&f.OUTER_DIAMETERText, &f.TRANS_FREQUENCYText, &f.WALL_THICKNESSText,
                                       &f.LINING_S_VText, &f.LINING_THICKNESSText, &f.FLUID_S_VText}) {
            maxLengths.push_back(box->MaxLength());
        }
        EXPECT_EQ(maxLengths, k.maxLengths);
        EXPECT_EQ(f.lblRequired[0].GetFont().size, k.markSize);
        EXPECT_EQ(f.lblInputRequired.GetFont().size, k.markSize);
        EXPECT_EQ(f.SENSOR_TYPECombo.List(2), k.sensor2);
        EXPECT_EQ(f.lblMount2Sensor.Caption(), k.mount2Sensor);
        EXPECT_EQ(f.ExecuteCalc.Caption(), k.execute);
    }
    // Some captions depend on language alone. This row keeps the metric unit flag and the default
    // edition but turns English on.
    Calc english(0, true);
    EXPECT_EQ(english.form.Caption(), "Sensor Spacing Calculation");
    EXPECT_EQ(english.form.MOUNT_SIZE1.Caption(), "SENSOR SPACING1");
    EXPECT_EQ(english.form.fraResult.Caption(), "Calculation Result");
    EXPECT_EQ(english.form.lblInputRequired.Caption(), "* : INPUT");
}

using BoxOf = std::function<ui::TextBox&(frmCalc&)>;
// Each case builds a new form, so the table holds a selector for the box to type into, not a
// reference to one.
const BoxOf kOuter = [](frmCalc& f) -> ui::TextBox& { return f.OUTER_DIAMETERText; };
const BoxOf kPipeSv = [](frmCalc& f) -> ui::TextBox& { return f.TRANS_FREQUENCYText; };
const BoxOf kWall = [](frmCalc& f) -> ui::TextBox& { return f.WALL_THICKNESSText; };
const BoxOf kLiningSv = [](frmCalc& f) -> ui::TextBox& { return f.LINING_S_VText; };
const BoxOf kLiningT = [](frmCalc& f) -> ui::TextBox& { return f.LINING_THICKNESSText; };
const BoxOf kFluidSv = [](frmCalc& f) -> ui::TextBox& { return f.FLUID_S_VText; };

// The engineer types into an entry and moves on to the next list.
TEST(FrmCalc, EntryChecksAtTheirLimits) {
    const struct {
        std::int16_t unit;
        BoxOf box;
        const char* typed;
        // The out-of-range cases expect 3921 and the malformed cases expect 3920. The message is
        // looked up through cx.Text, so it is not tied to one language.
        int message;  // 0 none
    } cases[] = {
        {0, kOuter, "6.00", 0},      {0, kOuter, "6200.00", 0},  {0, kOuter, "5.99", 3921},
        {0, kOuter, "6200.01", 3921}, {0, kOuter, "-100", 3921}, {0, kOuter, "1,000", 0},
        {0, kOuter, "", 0},          {0, kOuter, "1e3", 3920},   {0, kOuter, "+", 3920},
        {0, kOuter, "1.2.3", 3920},  {0, kOuter, "１００", 3920},
        {0, kPipeSv, "1000", 0},     {0, kPipeSv, "3700", 0},    {0, kPipeSv, "999", 3921},
        {0, kPipeSv, "3701", 3921},
        {0, kWall, "0.10", 0},       {0, kWall, "100.00", 0},    {0, kWall, "0.09", 3921},
        {0, kWall, "100.01", 3921},
        {0, kLiningSv, "1000", 0},   {0, kLiningSv, "3701", 3921},
        {0, kLiningT, "0.01", 0},    {0, kLiningT, "100.00", 0}, {0, kLiningT, "0.009", 3921},
        {0, kFluidSv, "300", 0},     {0, kFluidSv, "2500", 0},   {0, kFluidSv, "299", 3921},
        {0, kFluidSv, "2501", 3921},
        {1, kOuter, "0.2362", 0},    {1, kOuter, "244.100", 0},  {1, kOuter, "0.2361", 3921},
        {1, kOuter, "244.101", 3921},
        {1, kPipeSv, "3280", 0},     {1, kPipeSv, "12140", 0},   {1, kPipeSv, "3279", 3921},
        {1, kPipeSv, "121410", 3921},  // cut to five characters: 12141
        {1, kWall, "0.0039", 0},     {1, kWall, "3.9380", 0},    {1, kWall, "0.0038", 3921},
        {1, kLiningSv, "12141", 3921},
        {1, kLiningT, "0.0003", 0},  {1, kLiningT, "3.9380", 0}, {1, kLiningT, "0.0002", 3921},
        {1, kLiningT, "3.9381", 3921},
        {1, kFluidSv, "984", 0},     {1, kFluidSv, "8203", 0},   {1, kFluidSv, "983", 3921},
        {1, kFluidSv, "8204", 3921},
    };
    // Each case is checked at its exact range edges and one step past them. Empty text and "1,000"
    // pass. Exponent notation, a lone sign, two decimal points and full-width digits are refused.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + (k.unit ? " inch" : " metric"));
        Calc c(k.unit);
        frmCalc& f = c.form;
        // The typed-velocity entries of each list free every box.
        ASSERT_TRUE(f.PIPE_MATERIALCombo.UserChoose(12));
        ASSERT_TRUE(f.LINING_MATERIALCombo.UserChoose(7));
        ASSERT_TRUE(f.KIND_OF_FLUIDCombo.UserChoose(17));
        ui::TextBox& box = k.box(f);
        // The box is first cut to its max length. For example, "121410" in the inch pipe velocity
        // box (max length 5) becomes "12141", which is one above 12140 and so out of range. The
        // shown text is what is checked later.
        ASSERT_TRUE(box.UserReplaceText(k.typed));
        const std::string shown = box.Text();
        // The check runs when focus leaves the box and shows a modal message, so the answer must
        // be queued before the focus move.
        if (k.message != 0) c.cx.script.AnswerMessage(ui::MsgResult::Ok);

        // UserFocus on the next list returns false when the entry check keeps focus in the box.
        const bool moved = f.SENSOR_TYPECombo.UserFocus();

        if (k.message == 0) {
            EXPECT_TRUE(moved);
            EXPECT_TRUE(c.cx.script.Messages().empty());
            continue;
        }
        EXPECT_FALSE(moved);
        EXPECT_EQ(c.cx.script.Messages(), std::vector<std::string>{c.cx.Text(k.message)});
        EXPECT_EQ(c.cx.script.Shown()[0].style.buttons, ui::MsgButtons::Ok);
        // After a refusal, focus returns to the box and its text is left as typed. All of the text
        // is selected, measured in characters, not bytes, so the next keystroke replaces it.
        EXPECT_TRUE(box.HasFocus());
        EXPECT_EQ(box.Text(), shown);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), ui::CharCount(shown));
    }
}

TEST(FrmCalc, EntryCheckMessagesInEnglish) {
    Calc c(0, true);
    // "5" is below the 6.00 mm lower limit and "abc" is not a number. Each refusal needs its own
    // queued answer before the focus move that triggers it.
    ASSERT_TRUE(c.form.OUTER_DIAMETERText.UserReplaceText("5"));
    c.cx.script.AnswerMessage(ui::MsgResult::Ok);
    c.form.WALL_THICKNESSText.UserFocus();
    ASSERT_TRUE(c.form.OUTER_DIAMETERText.UserReplaceText("abc"));
    c.cx.script.AnswerMessage(ui::MsgResult::Ok);
    c.form.WALL_THICKNESSText.UserFocus();
    EXPECT_EQ(c.cx.script.Messages(), (std::vector<std::string>{"The value is outside of range",
                                                                "Any data other than a number is not allowed"}));
}

TEST(FrmCalc, ListChoicesLockAndFreeTheVelocityEntries) {
    Calc c;
    frmCalc& f = c.form;
    // Locked and colour are checked together, because a box could be unlocked yet still painted as
    // disabled.
    auto editable = [](const ui::TextBox& box) {
        return !box.Locked() && box.BackColor() == ui::kWindowBackground;
    };
    auto locked = [](const ui::TextBox& box) { return box.Locked() && box.BackColor() == ui::kButtonFace; };

    f.PIPE_MATERIALCombo.UserChoose(12);  // "PIPE S.V."
    EXPECT_TRUE(editable(f.TRANS_FREQUENCYText));
    EXPECT_TRUE(f.lblRequired[2].Enabled());
    ASSERT_TRUE(f.TRANS_FREQUENCYText.UserReplaceText("2500"));
    f.PIPE_MATERIALCombo.UserChoose(3);
    EXPECT_TRUE(locked(f.TRANS_FREQUENCYText));
    EXPECT_FALSE(f.lblRequired[2].Enabled());
    // Choosing a material locks the box but keeps what was typed there. Because the box is locked,
    // the next typing attempt is refused.
    EXPECT_EQ(f.TRANS_FREQUENCYText.Text(), "2500");  // locking never clears
    EXPECT_FALSE(f.TRANS_FREQUENCYText.UserReplaceText("1000"));

    // A lining material supplies its own velocity, so only its thickness stays open. The lining
    // velocity entry opens both boxes, and no lining locks both.
    f.LINING_MATERIALCombo.UserChoose(3);  // a lining material: only its thickness is typed
    EXPECT_TRUE(locked(f.LINING_S_VText));
    EXPECT_FALSE(f.lblRequired[7].Enabled());
    EXPECT_TRUE(editable(f.LINING_THICKNESSText));
    EXPECT_TRUE(f.lblRequired[8].Enabled());
    f.LINING_MATERIALCombo.UserChoose(7);  // "LINING S.V."
    EXPECT_TRUE(editable(f.LINING_S_VText));
    EXPECT_TRUE(editable(f.LINING_THICKNESSText));
    EXPECT_TRUE(f.lblRequired[7].Enabled());
    EXPECT_TRUE(f.lblRequired[8].Enabled());
    f.LINING_MATERIALCombo.UserChoose(0);  // "NO LINING"
    EXPECT_TRUE(locked(f.LINING_S_VText));
    EXPECT_TRUE(locked(f.LINING_THICKNESSText));
    EXPECT_FALSE(f.lblRequired[7].Enabled());
    EXPECT_FALSE(f.lblRequired[8].Enabled());

    f.KIND_OF_FLUIDCombo.UserChoose(17);  // "FLUID S.V."
    EXPECT_TRUE(editable(f.FLUID_S_VText));
    EXPECT_TRUE(f.lblRequired[10].Enabled());
    f.KIND_OF_FLUIDCombo.UserChoose(16);
    EXPECT_TRUE(locked(f.FLUID_S_VText));
    EXPECT_FALSE(f.lblRequired[10].Enabled());
}

TEST(FrmCalc, ExecuteShowsTheSpacing) {
    Calc c;
    frmCalc& f = c.form;
    // With no entries, the click still succeeds and the spacing is shown as 0.00. The second
    // result stays empty for this sensor type.
    ASSERT_TRUE(f.ExecuteCalc.UserClick());  // nothing entered: the spacing clamps to zero
    EXPECT_EQ(f.txtResult1Text.Text(), "0.00");
    EXPECT_EQ(f.txtResult2Text.Text(), "");

    ASSERT_TRUE(f.OUTER_DIAMETERText.UserReplaceText("100"));
    ASSERT_TRUE(f.WALL_THICKNESSText.UserReplaceText("5"));
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "87.57");

    // The second mounting method gives a different spacing from the same entries, 49.98 instead of
    // 87.57.
    f.SENSOR_MOUNTCombo.UserChoose(1);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "49.98");

    f.SENSOR_MOUNTCombo.UserChoose(0);
    // Sensor type 2 shows whole-number results and also fills the second result, which stays empty
    // for type 0.
    f.SENSOR_TYPECombo.UserChoose(2);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "87");
    EXPECT_EQ(f.txtResult2Text.Text(), "29");

    // A typed pipe velocity counts only while its box is free.
    f.SENSOR_TYPECombo.UserChoose(0);
    f.PIPE_MATERIALCombo.UserChoose(12);
    ASSERT_TRUE(f.TRANS_FREQUENCYText.UserReplaceText("2000"));
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "80.44");
    EXPECT_EQ(f.txtResult2Text.Text(), "");
    // Going back to the first pipe material locks the box. The typed 2000 is then ignored, and the
    // result goes back to the 87.57 computed before.
    f.PIPE_MATERIALCombo.UserChoose(0);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "87.57");
    EXPECT_TRUE(c.cx.script.Messages().empty());
}

TEST(FrmCalc, ExecuteInInches) {
    Calc c(1);
    frmCalc& f = c.form;
    ASSERT_TRUE(f.OUTER_DIAMETERText.UserReplaceText("4"));
    ASSERT_TRUE(f.WALL_THICKNESSText.UserReplaceText("0.2"));
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "3.503");
    f.SENSOR_TYPECombo.UserChoose(3);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(f.txtResult1Text.Text(), "3.425");
    EXPECT_EQ(f.txtResult2Text.Text(), "29");
}

TEST(FrmCalc, ABadEntryHoldsBackTheExecuteClick) {
    Calc c;
    frmCalc& f = c.form;
    ASSERT_TRUE(f.OUTER_DIAMETERText.UserReplaceText("100"));
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    // The wall thickness box was left empty, so this differs from the 87.57 that the 5 mm wall
    // gives.
    ASSERT_EQ(f.txtResult1Text.Text(), "82.45");  // no wall given

    // The 7000 is checked when the click takes focus from the box. The check refuses it, the click
    // does not run, and the earlier result remains.
    ASSERT_TRUE(f.OUTER_DIAMETERText.UserReplaceText("7000"));
    c.cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_FALSE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(c.cx.script.Messages(), std::vector<std::string>{c.cx.Text(kValueOutOfRangeText)});
    EXPECT_EQ(f.txtResult1Text.Text(), "82.45");
}

TEST(FrmCalc, AFailedComputationKeepsThePreviousResult) {
    Calc c(0, true);
    frmCalc& f = c.form;
    ASSERT_TRUE(f.OUTER_DIAMETERText.UserReplaceText("100"));
    f.SENSOR_TYPECombo.UserChoose(2);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    ASSERT_EQ(f.txtResult2Text.Text(), "27");

    // A velocity the entry check would refuse, put there without leaving the box.
    f.PIPE_MATERIALCombo.UserChoose(12);
    // SetText puts the value in without a focus change, so the entry check never runs and the
    // click goes ahead to the computation.
    f.TRANS_FREQUENCYText.SetText("9999");
    // The queued answer is for the computation's own message. The click is reported as done, while
    // both results keep their values from the earlier run.
    c.cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f.ExecuteCalc.UserClick());
    EXPECT_EQ(c.cx.script.Messages(),
              std::vector<std::string>{"The sound velocity is too high for this sensor."});
    EXPECT_EQ(f.txtResult1Text.Text(), "81");
    EXPECT_EQ(f.txtResult2Text.Text(), "27");
}

TEST(FrmCalc, TheMenuBringsTheOpenWindowForwardAndClosingDiscardsIt) {
    Calc c;
    ASSERT_TRUE(c.form.OUTER_DIAMETERText.UserReplaceText("100"));
    c.cx.forms.Get<MDIForm1>().UserActivate();
    EXPECT_EQ(&Calc::OpenFromMenu(c.cx), &c.form);
    EXPECT_EQ(c.cx.windows.ActiveWindow(), &c.form);
    EXPECT_EQ(c.form.OUTER_DIAMETERText.Text(), "100");

    // The unit flag is changed while the form is open. The open form does not pick it up, but the
    // next load does.
    c.cx.app.gUnitFlag = 1;
    ASSERT_TRUE(c.form.UserClose());
    // Closing unloads the form, so the next menu command builds a new one with empty boxes and the
    // current units.
    EXPECT_EQ(c.cx.forms.IfLoaded<frmCalc>(), nullptr);
    frmCalc& again = Calc::OpenFromMenu(c.cx);
    EXPECT_EQ(again.OUTER_DIAMETERText.Text(), "");
    EXPECT_EQ(again.Label8[0].Caption(), "[inch]");  // units of the moment it opens
}

}  // namespace
}  // namespace qv
