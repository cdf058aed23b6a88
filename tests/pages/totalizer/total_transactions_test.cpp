// The totalizer page's Set and Read driven as a user does against the simulated converter: the
// frames on the wire in their order, the mode rule on what is written, the unit reads a read
// adds for its labels, the metric unit-8 rule, the texts on screen and in the status line.

#include <gtest/gtest.h>

#include <limits>

#include "link/blocks/total_block.h"
#include "total_page_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;
namespace B = TotalSettingBlock;

// Status-line texts end with a blank; any error detail is appended after it, as in kSetDone +
// "[ADDRESS ERROR(02H)]" below.
const std::string kSetDone = "Setting of total was completed ";
const std::string kReadDone = "Reading of total was completed ";
// Read frame that every Read here sends first and that a Set sends after its writes.
const std::string kBlockRead = "00 03 00 40 00 0D";
// The extra read a Read adds when a label needs the total unit and the unit field is not ticked.
const std::string kTotalUnitRead = "00 03 00 40 00 01";

// Every field ticked with a value, the mode list on `mode`.
void FillEveryField(Form3& page, int mode)
{
    // The list goes to 1 (STOP) first so the unit, rate, preset and pulse-width fields are open to
    // fill; the requested mode is chosen only at the end, so with mode 0 those fields stay filled
    // but closed.
    ASSERT_TRUE(page.Mode.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));
    ASSERT_TRUE(page.chkCheck.UserClick());  // ticks the rest
    ASSERT_TRUE(page.UNIT_SYSTEMCombo.UserChoose(3));
    ASSERT_TRUE(page.ConstantCheckText.UserReplaceText("1.0"));
    ASSERT_TRUE(page.F_TOTAL_PRESETText.UserReplaceText("-2.5"));
    ASSERT_TRUE(page.PULSE_WIDTH_1Combo.UserChoose(6));
    ASSERT_TRUE(page.OUTPUT_BURNOUTCombo.UserChoose(1));
    // After Set this text is still on screen as typed, as the Set test checks.
    ASSERT_TRUE(page.BURNOUT_TIMERText.UserReplaceText("-7"));
    ASSERT_TRUE(page.ModeCombo.UserChoose(mode));
}

// For each mode, the exact frames Set sends are compared in order: with mode 1 every ticked field
// is written, then the block and unit-system reads follow; with mode 0 only the mode, burnout and
// timer are written.
TEST_F(TotalPageTest, SetWritesTheTickedFieldsInItsOrderThenReadsBack)
{
    struct Case {
        int mode;
        Lines sent;
    };
    const std::string stop = "00 10 00 42 00 01 02 00 01";
    const std::string burnout = "00 10 00 56 00 01 02 00 01";
    const std::string timer = "00 10 00 58 00 01 02 FF F9";
    const Case cases[] = {
        {1, {stop, "00 10 00 40 00 01 02 00 03", "00 10 00 44 00 04 08 3F F0 00 00 00 00 00 00",
             "00 10 00 4C 00 04 08 C0 04 00 00 00 00 00 00", "00 10 00 54 00 01 02 00 06", burnout, timer, kBlockRead,
             kUnitSystemRead}},
        // START closes the unit, rate, preset and pulse width: ticked, but not written.
        {0, {"00 10 00 42 00 01 02 00 00", burnout, timer, kBlockRead, kUnitSystemRead}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Form3& page = Open();
        FillEveryField(page, c.mode);
        // Set to 1 before Set, so the check afterwards shows that Set does not clear it.
        cx.monitor.gStopRequest = 1;
        // Draining the frames Open sent leaves only the frames of Set for the comparison.
        Sent();
        // Cleared so that only the status lines of this Set are compared.
        recorder.lines.clear();

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(recorder.lines, (Lines{"Setting of total was started", kSetDone}));
        EXPECT_EQ(cx.monitor.gStopRequest, 1);  // the totalizer's Set leaves it
        EXPECT_EQ(page.BURNOUT_TIMERText.Text(), "-7");
        EXPECT_EQ(page.ModeCombo.ListIndex(), c.mode);
        EXPECT_EQ(cx.app.gBusy, 0);
        Close();
    }
    // Checked after both cases: the unit choice 3, the rate typed as 1.0 held as "1", and the
    // preset held as typed.
    EXPECT_EQ(cx.units.gTotalUnit, 3);
    EXPECT_EQ(cx.gTotalStore.TotalRateData, "1");
    EXPECT_EQ(cx.gTotalStore.FTotalPresetData, "-2.5");
}

// The mode write is refused on its first try and on every retry, and Set then asks whether to go
// on. Cancel ends Set with the refusal's text in the status line. Ok goes on to the timer write
// and the block read, and the status line stays plain.
TEST_F(TotalPageTest, BothAnswersToTheContinuePrompt)
{
    struct Case {
        MsgResult answer;
        Lines sent;
        std::string status;
    };
    const std::string refused = "00 10 00 42 00 01 02 00 00";
    const std::string timer = "00 10 00 58 00 01 02 00 05";
    const Case cases[] = {
        {MsgResult::Cancel, {refused, refused, refused, refused}, kSetDone + "[ADDRESS ERROR(02H)]"},
        {MsgResult::Ok, {refused, refused, refused, refused, timer, kBlockRead}, kSetDone},
    };
    for (const Case& c : cases) {
        Form3& page = Open();
        ASSERT_TRUE(page.Mode.UserClick());
        ASSERT_TRUE(page.ModeCombo.UserChoose(0));
        ASSERT_TRUE(page.BURNOUT_TIMER.UserClick());
        ASSERT_TRUE(page.BURNOUT_TIMERText.UserReplaceText("5.9"));
        Sent();
        // The 1 + gRetryNo refusals use up the first try and all retries; the four copies of
        // `refused` in each case mean gRetryNo is 3 here. Fault code 0x02 shows in the status line
        // as ADDRESS ERROR(02H).
        sim.converter.FailNext(sim::Fault::Refuse(0x02), 1 + cx.link.state.gRetryNo);
        // Reset so that Messages lists only this Set's prompt; the answer is queued before the
        // click that shows the prompt.
        cx.script.Reset();
        cx.script.AnswerMessage(c.answer);

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(cx.script.Messages(), Lines{"TOTAL MODE :Data has not been set up\r\nDoes it continue?"});
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(cx.app.gBusy, 0);
        Close();
    }
}

// The rate 1.2.3 is accepted while typing but fails as a number inside Set. By then the mode frame
// has already gone out. A critical message names the field, and Set ends with the busy flag
// cleared and its button enabled again.
TEST_F(TotalPageTest, ARateThatIsNoNumberEndsSetUnlocked)
{
    Form3& page = Open();
    ASSERT_TRUE(page.Mode.UserClick());
    ASSERT_TRUE(page.ModeCombo.UserChoose(1));
    ASSERT_TRUE(page.ConstantCheck.UserClick());
    ASSERT_TRUE(page.ConstantCheckText.UserReplaceText("1.2.3"));  // passes the entry check
    Sent();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), Lines{"00 10 00 42 00 01 02 00 01"});
    EXPECT_EQ(cx.script.Messages(), Lines{"TOTAL RATE\r\nAny data other than a number is not allowed"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(Status(), "\r\nAn error has occurred. ");
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(page.SetParameter.Enabled());
}

// A ticked rate, alone or with the preset, adds the unit-system read and the total-unit read once
// each. With the unit field also ticked, only the unit-system read is added. The timer alone adds
// neither.
TEST_F(TotalPageTest, AReadAddsOnlyTheUnitReadsItsLabelsNeed)
{
    struct Case {
        const char* name;
        std::vector<ui::CheckBox Form3::*> ticked;
        Lines sent;
    };
    const Case cases[] = {
        {"rate", {&Form3::ConstantCheck}, {kBlockRead, kUnitSystemRead, kTotalUnitRead}},
        {"rate and preset", {&Form3::ConstantCheck, &Form3::F_TOTAL_PRESET}, {kBlockRead, kUnitSystemRead, kTotalUnitRead}},
        {"unit and rate", {&Form3::UNIT_SYSTEM, &Form3::ConstantCheck}, {kBlockRead, kUnitSystemRead}},
        {"timer", {&Form3::BURNOUT_TIMER}, {kBlockRead}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form3& page = Open();
        ASSERT_TRUE(page.Mode.UserClick());
        ASSERT_TRUE(page.ModeCombo.UserChoose(1));
        ASSERT_TRUE(page.Mode.UserClick());  // the mode unticked: the read leaves the list on STOP
        for (auto box : c.ticked) ASSERT_TRUE((page.*box).UserClick());
        // Values set in advance: a labelled read replaces them and an unlabelled one leaves them,
        // which tells the cases apart.
        cx.gTotalStore.TotalRateUnit = "[L]";
        page.Label2[10].SetCaption("(before)");
        Sent();

        ASSERT_TRUE(page.ReadParameter.UserClick());

        EXPECT_EQ(Sent(), c.sent);
        // Any frame beyond the block read marks a case whose labels were filled.
        const bool labelled = c.sent.size() > 1;
        EXPECT_EQ(page.Label2[10].Caption(), labelled ? "[m3]" : "(before)");
        EXPECT_EQ(cx.gTotalStore.TotalRateUnit, labelled ? "" : "[L]");
        EXPECT_EQ(Status(), kReadDone);
        Close();
    }
}

// Word 256 of the holding space is 1 for inch and 0 for metric; the inch list has nine units and
// the metric list eight. A metric unit 8 shows as entry 0 with [mL], an inch unit 8 as entry 8,
// and unit 4 as entry 4. Unit 9 shows no entry and leaves gTotalUnit at its earlier 2.
TEST_F(TotalPageTest, ReadShowsTheTotalUnitByTheConvertersUnitSystem)
{
    struct Case {
        bool inch;
        int unit;  // as the converter holds it
        int shown;
        const char* label;
    };
    const Case cases[] = {{false, 8, 0, "[mL]"}, {true, 8, 8, "[ACRf]"}, {false, 4, 4, "[Mm3]"}, {false, 9, -1, "[m3]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inch) + " " + std::to_string(c.unit));
        sim.converter.SetWord(sim::Space::Holding, 256, c.inch ? 1 : 0);
        SetField(B::TOTAL_UNIT, c.unit);
        // Set to 2 before each read, so the unmatched case can show that it is left alone.
        cx.units.gTotalUnit = 2;
        cx.app.gUnitFlag = 0;
        Form3& page = Open();
        ASSERT_TRUE(page.Mode.UserClick());
        ASSERT_TRUE(page.ModeCombo.UserChoose(1));
        ASSERT_TRUE(page.Mode.UserClick());  // STOP stays: the unit list is open
        ASSERT_TRUE(page.UNIT_SYSTEM.UserClick());

        ASSERT_TRUE(page.ReadParameter.UserClick());

        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListCount(), c.inch ? 9 : 8);
        EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), c.shown);
        EXPECT_TRUE(page.UNIT_SYSTEMCombo.Enabled());
        EXPECT_EQ(cx.units.gTotalUnit, c.shown >= 0 ? c.shown : 2);
        EXPECT_EQ(page.Label2[10].Caption(), c.label);
        EXPECT_EQ(page.Label2[1].Caption(), c.label);
        EXPECT_EQ(Status(), kReadDone);
        Close();
    }
}

// Values read are cut, not rounded: the rate 123.456789 shows as 123.45678 and 0.123456789 as
// 0.1234567. The preset 123456789.5 shows as 123456780, and an infinite preset as empty text.
TEST_F(TotalPageTest, ReadShowsEachFieldInItsForm)
{
    struct Case {
        const Field* field;
        double value;
        ui::TextBox Form3::*text;
        const char* shown;
    };
    const Case cases[] = {
        {&B::TOTAL_RATE, 123.456789, &Form3::ConstantCheckText, "123.45678"},
        {&B::TOTAL_RATE, 0.123456789, &Form3::ConstantCheckText, "0.1234567"},
        {&B::F_TOTAL_PRESET, -12.5, &Form3::F_TOTAL_PRESETText, "-12.5"},
        {&B::F_TOTAL_PRESET, 123456789.5, &Form3::F_TOTAL_PRESETText, "123456780"},
        {&B::F_TOTAL_PRESET, std::numeric_limits<double>::infinity(), &Form3::F_TOTAL_PRESETText, ""},
        {&B::TOTAL_BURNOUT_TIMER, -1, &Form3::BURNOUT_TIMERText, "-1"},
    };
    Form3& page = Open();
    // All fields are ticked once; each case then reads on the same open page.
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->name);
        // Puts the value into the simulated converter's block before the read.
        SetField(*c.field, c.value);
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ((page.*c.text).Text(), c.shown);
    }

    // Values beyond the lists show no choice; the read still ends normally.
    SetField(B::TOTAL_MODE, 3);
    SetField(B::TOTAL_PULSE_WIDTH1, 7);
    SetField(B::TOTAL_BURNOUT, -1);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    for (ui::ComboBox* list : {&page.ModeCombo, &page.PULSE_WIDTH_1Combo, &page.OUTPUT_BURNOUTCombo})
        EXPECT_EQ(list->ListIndex(), -1) << list->Name();
    EXPECT_FALSE(page.UNIT_SYSTEM.Enabled());  // no mode: closed
    // Out-of-range values raise no message box.
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(Status(), kReadDone);
}

}  // namespace
}  // namespace qv::test
