// The range page's Set and Read driven as a user does against the simulated converter: the
// frames on the wire in their order, the encodings of typed numbers, the unit reads a read
// adds for its labels, the texts on screen and in the status line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "link/blocks/range_block.h"
#include "range_page_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;
namespace B = RangeSettingBlock;

// The Set and Read completion texts end in a space, because an error tag such as "[DATA RANGE
// ERROR]" is appended to them in the status line.
const std::string kSetStarted = "Setting of range was started";
const std::string kSetDone = "Setting of range was completed ";
const std::string kReadStarted = "Reading of range was started";
const std::string kReadDone = "Reading of range was completed ";
// The block read asks for 0x20 words from address 0; field addresses step by two per word, so it
// spans every field up to 0x3E.
const std::string kBlockRead = "00 03 00 00 00 20";
const std::string kRangeKindRead = "00 03 00 02 00 01";
const std::string kRangeUnitRead = "00 03 00 04 00 01";

// Set writes the ticked fields in a fixed order of its own, not in address or page order. It then
// reads the block and the units back, so the page ends up showing what the converter holds.
TEST_F(RangePageTest, SetWritesTheTickedFieldsInItsOrderThenReadsBack)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.cmbKind.UserChoose(1));
    ASSERT_TRUE(page.UNIT_SYSTEMCombo.UserChoose(7));
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(2));
    ASSERT_TRUE(page.OUTPUT_BURNOUTCombo.UserChoose(3));
    ASSERT_TRUE(page.cmbOpeMode.UserChoose(1));
    // Each value is chosen to show one encoding: a double, a scaled word, a cut fraction or an
    // out-of-range bit pattern.
    const std::pair<ui::TextBox*, const char*> typed[] = {
        {&page.FULL_SCALE1Text, "100"},     {&page.FULL_SCALE2Text, "-2.5"},      {&page.HYSTERISISText, "-0.5"},
        {&page.BURNOUT_TIMERText, "7.9"},   {&page.OUTPUT_LIMIT_HighText, "110"}, {&page.OUTPUT_LIMIT_LowText, "-5"},
        {&page.RATE_LIMITText, "1"},        {&page.RATE_LIMIT_TIMERText, "3"},    {&page.DAMPINGText, "2.39"},
        {&page.LOW_FLOW_OUTPUT_CUTText, "0.25"}, {&page.ZEROText, "0"},         {&page.SPANText, "400.00"}};
    for (const auto& [text, value] : typed) ASSERT_TRUE(text->UserReplaceText(value));
    cx.monitor.gStopRequest = 1;
    // Drains the frames sent so far so that the next Sent() returns only those sent by Set.
    Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());

    // Full scales, rate limit, low-flow cut and zero go as four words (8 bytes) holding an IEEE
    // 754 big-endian double, so 100 is 40 59 00…; the other fields go as one word. The hysteresis
    // is times 100 (-0.5 → -50 → FF CE), the damping times 10 with a cut (2.39 → 23 → 0x17), and
    // the burnout timer is cut to 7.
    EXPECT_EQ(Sent(), (Lines{
                          "00 10 00 02 00 01 02 00 01",                    // range kind
                          "00 10 00 04 00 01 02 00 07",                    // flow-rate unit
                          "00 10 00 06 00 01 02 00 02",                    // range type
                          "00 10 00 08 00 04 08 40 59 00 00 00 00 00 00",  // full scale 1: 100
                          "00 10 00 10 00 04 08 C0 04 00 00 00 00 00 00",  // full scale 2: -2.5
                          "00 10 00 18 00 01 02 FF CE",                    // hysteresis -50
                          "00 10 00 1A 00 01 02 00 03",                    // burnout
                          "00 10 00 1C 00 01 02 00 07",                    // burnout timer, cut
                          "00 10 00 20 00 01 02 00 6E",                    // upper limit first
                          "00 10 00 1E 00 01 02 FF FB",                    // then the lower
                          "00 10 00 24 00 04 08 3F F0 00 00 00 00 00 00",  // rate limit
                          "00 10 00 22 00 01 02 00 03",                    // then its timer
                          "00 10 00 00 00 01 02 00 17",                    // damping 2.3 s
                          "00 10 00 2C 00 04 08 3F D0 00 00 00 00 00 00",  // low-flow cut
                          "00 10 00 34 00 04 08 00 00 00 00 00 00 00 00",  // zero
                          "00 10 00 3C 00 01 02 9C 40",                    // span 40000 as its bits
                          "00 10 00 3E 00 01 02 00 01",                    // operation mode
                          kBlockRead, kUnitSystemRead, kRangeUnitRead, kUnitSystemRead}));
    // The read-back shows what the converter holds.
    EXPECT_EQ(page.DAMPINGText.Text(), "2.3");
    EXPECT_EQ(page.BURNOUT_TIMERText.Text(), "7");
    // The span was written as 40000 = 0x9C40; read back as a signed word that is 40000 − 65536 =
    // −25536, and ÷100 gives −255.36.
    EXPECT_EQ(page.SPANText.Text(), "-255.36");
    EXPECT_EQ(page.FULL_SCALE2Text.Text(), "-2.5");
    EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), 7);
    EXPECT_EQ(page.Label2[7].Caption(), "[m3/min]");
    // The read-back unit choice also updates the shared unit state and the label caption.
    EXPECT_EQ(cx.units.gRangeUnit, 7);
    EXPECT_EQ(cx.units.gOpMode, 1);
    EXPECT_EQ(cx.monitor.gStopRequest, 0);
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
    // The pointer shows an hourglass while the transaction runs and is restored afterwards; gBusy
    // is also back at 0.
    EXPECT_EQ(recorder.pointers, (std::vector<ui::MousePointer>{ui::MousePointer::Hourglass, ui::MousePointer::Default}));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(RangePageTest, TypedNumbersAreCutNeverRoundedAndNeverSentWhenTheyDoNotFit)
{
    struct Case {
        ui::CheckBox Form2::*box;
        ui::TextBox Form2::*text;
        const char* typed;
        const char* sent;  // "" when the value does not fit and nothing is sent
    };
    const Case cases[] = {
        {&Form2::DAMPING, &Form2::DAMPINGText, "2.5", "00 10 00 00 00 01 02 00 19"},
        {&Form2::HYSTERISIS, &Form2::HYSTERISISText, "0.29", "00 10 00 18 00 01 02 00 1D"},
        {&Form2::HYSTERISIS, &Form2::HYSTERISISText, "1.239", "00 10 00 18 00 01 02 00 7B"},
        {&Form2::HYSTERISIS, &Form2::HYSTERISISText, "-1.239", "00 10 00 18 00 01 02 FF 85"},
        {&Form2::SPAN, &Form2::SPANText, "655.35", "00 10 00 3C 00 01 02 FF FF"},
        {&Form2::SPAN, &Form2::SPANText, "-327.68", "00 10 00 3C 00 01 02 80 00"},
        {&Form2::BURNOUT_TIMER, &Form2::BURNOUT_TIMERText, "-7.9", "00 10 00 1C 00 01 02 FF F9"},
        {&Form2::SPAN, &Form2::SPANText, "-400.00", ""},
        {&Form2::SPAN, &Form2::SPANText, "655.36", ""},
        {&Form2::DAMPING, &Form2::DAMPINGText, "99999", ""},
    };
    Form2& page = Open();
    ASSERT_TRUE(page.TypeCheck.UserClick());
    // The type is ticked only long enough to choose type 1, so the hysteresis opens without the
    // range type being sent in each case.
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(1));  // the hysteresis is open
    ASSERT_TRUE(page.TypeCheck.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::CheckBox& box = page.*c.box;
        ASSERT_TRUE(box.UserClick());
        ASSERT_TRUE((page.*c.text).UserReplaceText(c.typed));
        Sent();
        cx.script.Reset();
        // An empty expected frame marks a value that does not fit. The continue prompt is answered
        // with Cancel, so nothing is sent and no read follows.
        const bool fits = *c.sent != '\0';
        if (!fits) cx.script.AnswerMessage(MsgResult::Cancel);
        ASSERT_TRUE(page.SetParameter.UserClick());
        if (fits) {
            EXPECT_EQ(Sent(), (Lines{c.sent, kBlockRead}));
        } else {
            EXPECT_TRUE(Sent().empty());
            // The prompt names the field by its box caption, and the status adds "[DATA RANGE
            // ERROR]".
            EXPECT_EQ(cx.script.Messages(), Lines{box.Caption() + " :Data has not been set up\r\nDoes it continue?"});
            EXPECT_EQ(Status(), kSetDone + "[DATA RANGE ERROR]");
        }
        // Ticking and unticking all leaves every box unticked, so the next case sends only its own
        // field.
        ASSERT_TRUE(page.chkCheck.UserClick());  // tick all, untick all
        ASSERT_TRUE(page.chkCheck.UserClick());
    }
}

// Under SINGLE the second full scale and the hysteresis are closed, and the blank full scale is
// skipped. Only the range type (0) and the zero (1.5 as a double) are written, and the read-back
// then restores all three texts.
TEST_F(RangePageTest, ClosedAndEmptyFieldsAreSkippedButReadBack)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.TypeCheckCombo.UserChoose(0));  // SINGLE
    ASSERT_TRUE(page.ZEROText.UserReplaceText("1.5"));
    page.FULL_SCALE1Text.SetText("   ");
    page.FULL_SCALE2Text.SetText("50");
    page.HYSTERISISText.SetText("2");
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{"00 10 00 06 00 01 02 00 00", "00 10 00 34 00 04 08 3F F8 00 00 00 00 00 00", kBlockRead,
                             kUnitSystemRead, kRangeUnitRead, kUnitSystemRead}));
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(page.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(page.FULL_SCALE2Text.Text(), "200");
    EXPECT_EQ(page.HYSTERISISText.Text(), "1.00");
}

// The converter refuses the range-kind write for the first try and every retry, so the same frame
// appears four times. Cancel stops there with "[ADDRESS ERROR(02H)]". Ok goes on to write the span
// (1 → 100 = 0x64) and read back, and the status then carries no error tag.
TEST_F(RangePageTest, BothAnswersToTheContinuePrompt)
{
    struct Case {
        MsgResult answer;
        Lines sent;
        std::string status;
    };
    const std::string refused = "00 10 00 02 00 01 02 00 00";
    const std::string span = "00 10 00 3C 00 01 02 00 64";
    const Case cases[] = {
        {MsgResult::Cancel, {refused, refused, refused, refused}, kSetDone + "[ADDRESS ERROR(02H)]"},
        {MsgResult::Ok, {refused, refused, refused, refused, span, kBlockRead, kUnitSystemRead, kRangeUnitRead}, kSetDone},
    };
    for (const Case& c : cases) {
        Form2& page = Open();
        ASSERT_TRUE(page.chkKind.UserClick());
        ASSERT_TRUE(page.cmbKind.UserChoose(0));
        ASSERT_TRUE(page.SPAN.UserClick());
        ASSERT_TRUE(page.SPANText.UserReplaceText("1"));
        Sent();
        // One refusal for the first attempt plus one for each retry, so the write never succeeds.
        sim.converter.FailNext(sim::Fault::Refuse(0x02), 1 + cx.link.state.gRetryNo);
        cx.script.Reset();
        cx.script.AnswerMessage(c.answer);

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(cx.script.Messages(), Lines{"RANGE KIND :Data has not been set up\r\nDoes it continue?"});
        EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
        Close();
    }
}

// A read adds a unit-system or range-unit read only when a ticked field's label depends on it; a
// plain timer needs just the block read.
TEST_F(RangePageTest, AReadAddsOnlyTheUnitReadsItsLabelsNeed)
{
    struct Case {
        const char* name;
        std::vector<ui::CheckBox Form2::*> ticked;
        bool inch;
        int rangeKind;
        Lines sent;
        std::vector<std::pair<int, std::string>> labels;  // Label2(i) captions afterwards
    };
    const auto K = &Form2::chkKind;
    const auto U = &Form2::UNIT_SYSTEM;
    const auto F1 = &Form2::FULL_SCALE1;
    const Case cases[] = {
        {"kind and unit, flow rate", {K, U}, false, 1, {kBlockRead, kUnitSystemRead, kRangeUnitRead, kUnitSystemRead},
         {{7, "[m3/h]"}, {9, "[m3/h]"}, {12, "[m3/h]"}}},
        {"kind and unit, velocity", {K, U}, false, 0, {kBlockRead, kUnitSystemRead, kUnitSystemRead},
         {{7, "m/s"}, {9, "(before)"}, {12, "m/s"}}},
        {"kind, velocity, inch", {K}, true, 0, {kBlockRead, kUnitSystemRead}, {{7, "ft/s"}, {6, "ft/s"}, {9, "(before)"}}},
        {"kind and full scale, velocity, inch", {K, F1}, true, 0, {kBlockRead, kUnitSystemRead, kRangeUnitRead},
         {{7, "[ft/s]"}, {6, "ft/s"}}},
        {"only a full scale", {F1}, false, 1, {kBlockRead, kRangeKindRead, kUnitSystemRead, kRangeUnitRead},
         {{7, "[m3/h]"}, {6, "(before)"}}},
        {"only a timer", {&Form2::BURNOUT_TIMER}, false, 1, {kBlockRead}, {{7, "(before)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.converter.SetWord(sim::Space::Holding, 256, c.inch ? 1 : 0);
        // Sets the converter's range kind; 0 gives velocity labels such as "m/s", 1 gives
        // flow-rate labels such as "[m3/h]".
        SetField(B::RANGE_KIND, c.rangeKind);
        cx.gRangeStore = {};
        cx.gRangeStore.FullScale1Unit = "[L/s]";
        Form2& page = Open();
        // Marks the labels so that any label the read leaves alone still shows "(before)".
        for (int i : {6, 7, 9, 12}) page.Label2[i].SetCaption("(before)");
        for (auto box : c.ticked) ASSERT_TRUE((page.*box).UserClick());
        Sent();
        recorder.lines.clear();

        ASSERT_TRUE(page.ReadParameter.UserClick());

        EXPECT_EQ(Sent(), c.sent);
        for (const auto& [i, caption] : c.labels) EXPECT_EQ(page.Label2[i].Caption(), caption) << i;
        EXPECT_EQ(cx.gRangeStore.FullScale1Unit, c.sent.size() > 1 ? "" : "[L/s]");
        EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));
        Close();
    }
}

// Each field has its own display form. Doubles are cut, not rounded, to a width that depends on
// the field and the sign; NaN shows as empty. Word fields are scaled down: damping ÷10 (25 →
// "2.5"), span ÷100 (−5 → "−0.05"), hysteresis ÷100 with two decimals.
TEST_F(RangePageTest, ReadShowsEachFieldInItsForm)
{
    struct Case {
        const Field* field;
        double value;
        ui::TextBox Form2::*text;
        const char* shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {&B::FULL_SCALE1, 12.3456789, &Form2::FULL_SCALE1Text, "12.345678"},
        {&B::FULL_SCALE1, 0.123456789, &Form2::FULL_SCALE1Text, "0.1234567"},
        {&B::FULL_SCALE1, -12.3456789, &Form2::FULL_SCALE1Text, "-12.3456"},
        {&B::RATE_LIMIT, -12.3456789, &Form2::RATE_LIMITText, "-12.34567"},
        {&B::ZERO, -12.3456789, &Form2::ZEROText, "-12.3456"},
        {&B::LOW_FLOW_OUTPUT_CUT, 123456789.5, &Form2::LOW_FLOW_OUTPUT_CUTText, "123456780"},
        {&B::FULL_SCALE2, 100, &Form2::FULL_SCALE2Text, "100"},
        {&B::FULL_SCALE2, nan, &Form2::FULL_SCALE2Text, ""},
        {&B::DUMPING, 25, &Form2::DAMPINGText, "2.5"},
        {&B::SPAN, -5, &Form2::SPANText, "-0.05"},
        {&B::RANGE_HYSTERISIS, -50, &Form2::HYSTERISISText, "-0.50"},
        {&B::RANGE_BURNOUT_TIMER, -1, &Form2::BURNOUT_TIMERText, "-1"},
        {&B::OUTPUT_LIMIT_Low, -20, &Form2::OUTPUT_LIMIT_LowText, "-20"},
    };
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->name);
        SetField(*c.field, c.value);
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ((page.*c.text).Text(), c.shown);
    }
}

// Stored values outside each list show no choice, but the range kind, range unit and operation
// mode keep their earlier values and no message appears.
TEST_F(RangePageTest, ValuesBeyondTheListsShowNoChoiceAndLeaveTheUnitState)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    for (const auto& [field, value] : std::initializer_list<std::pair<const Field*, int>>{
             {&B::RANGE_KIND, 2}, {&B::RANGE_UNIT, 18}, {&B::RANGE_TYPE, 4}, {&B::OUTPUT_BURNOUT, 5},
             {&B::OPERATION_MODE, -1}})
        SetField(*field, value);
    // Set to a known value so the test can show that the out-of-range mode −1 does not overwrite
    // it.
    cx.units.gOpMode = 1;

    ASSERT_TRUE(page.ReadParameter.UserClick());

    for (ui::ComboBox* list : {&page.cmbKind, &page.UNIT_SYSTEMCombo, &page.TypeCheckCombo, &page.OUTPUT_BURNOUTCombo,
                               &page.cmbOpeMode})
        EXPECT_EQ(list->ListIndex(), -1) << list->Name();
    EXPECT_EQ(cx.units.gRangeKind, 1);
    EXPECT_EQ(cx.units.gRangeUnit, 8);
    EXPECT_EQ(cx.units.gOpMode, 1);
    EXPECT_EQ(page.Label2[7].Caption(), "[m3/h]");
    EXPECT_EQ(page.FULL_SCALE1Text.Text(), "100");  // the other fields are shown
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(Status(), kReadDone);
}

// A silent converter on every attempt gives four block reads and no change to the page or the unit
// state; the status names the error.
TEST_F(RangePageTest, AFailedReadChangesNothingAndSaysWhy)
{
    Form2& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    cx.units.gRangeKind = 0;
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines(4, kBlockRead)));
    EXPECT_EQ(page.FULL_SCALE1Text.Text(), "");
    EXPECT_EQ(page.cmbKind.ListIndex(), -1);
    EXPECT_EQ(cx.units.gRangeKind, 0);
    EXPECT_EQ(Status(), kReadDone + "[NO RESPONSE ERROR]");

    // A unit read that fails after the block is not hidden by the unit reads after it.
    sim.converter.FailNext(sim::Fault{});  // the block read goes through
    // The first frame passes and the next one, the first unit read, gets no answer. The later
    // reads succeed, but the status must still report the failure.
    sim.converter.FailNext(sim::Fault::Silence(), 1);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(Status(), kReadDone + "[NO RESPONSE ERROR]");
    EXPECT_EQ(cx.app.gBusy, 0);
}

}  // namespace
}  // namespace qv::test
