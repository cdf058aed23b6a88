// The status-output page's Set and Read driven as a user does against the simulated converter:
// each output kind's writes in their order, the side and the limit it chooses, both answers to
// the prompt and its texts, the read of every field whatever the kind, with the unit reads.

#include <gtest/gtest.h>

#include <functional>

#include "link/blocks/range_block.h"
#include "link/blocks/status_block.h"
#include "status_page_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;
namespace B = StatusSettingBlock;

const std::string kSetStarted = "Setting of status was started";
// The done texts end in a blank because a failure is appended to them as it stands, for example
// kSetDone + "[ADDRESS ERROR(02H)]", and a clean run leaves the bare prefix.
const std::string kSetDone = "Setting of status was completed ";
const std::string kReadStarted = "Reading of status was started";
const std::string kReadDone = "Reading of status was completed ";
// The status block read is sent alone when it fails on every try; the unit reads that normally
// follow it are then skipped.
const std::string kBlockRead = "00 03 00 5A 00 20";
// Every Set that finishes ends with these four reads as its read-back, and a Read sends exactly
// the same four: the block, then the three unit reads.
const Lines kReadBack = {kBlockRead, "00 03 00 02 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01"};

// Takes `first` by value so the caller's list stays untouched; Then({a}, {b, c}) gives {a, b, c}.
Lines Then(Lines first, const Lines& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Each case opens a fresh page, enters its values and clicks Set, then expects its own writes
// followed by the read-back, no message box and the plain done status.
TEST_F(StatusPageTest, EachKindIsWrittenWithItsOwnParameter)
{
    struct Case {
        const char* name;
        // Drives the page's controls as a user would; the writes it causes are compared in order.
        std::function<void(Form4&)> enter;
        Lines writes;
    };
    // An ASSERT inside these void lambdas only leaves the lambda, so a failed click is recorded
    // but the case still goes on to Set.
    const auto do1 = [](int kind) {
        return [kind](Form4& p) {
            ASSERT_TRUE(p.OUTPUT_DO_1.UserClick());
            ASSERT_TRUE(p.OUTPUT_DO_1Combo.UserChoose(kind));
        };
    };
    const Case cases[] = {
        {"a kind without parameter", do1(1), {"00 10 00 5A 00 01 02 00 01"}},
        {"alarm",
         [&](Form4& p) {
             do1(4)(p);
             ASSERT_TRUE(p.DO1_AlarmCombo.UserChoose(2));
         },
         {"00 10 00 5A 00 01 02 00 04", "00 10 00 5C 00 01 02 00 02"}},
        {"alarm without a choice", do1(4), {"00 10 00 5A 00 01 02 00 04"}},
        {"flow switch without a side", do1(5), {"00 10 00 5A 00 01 02 00 05", "00 10 00 5E 00 01 02 00 01"}},
        {"flow switch, high limit 10",
         [&](Form4& p) {
             do1(5)(p);
             ASSERT_TRUE(p.optDO1FlowSWHigh.UserClick());
             ASSERT_TRUE(p.DO1_RyuryoText[0].UserReplaceText("10"));
         },
         {"00 10 00 5A 00 01 02 00 05", "00 10 00 5E 00 01 02 00 00",
          "00 10 00 60 00 04 08 40 24 00 00 00 00 00 00"}},
        {"flow switch, high side without its limit, a low limit typed before",
         [&](Form4& p) {
             do1(5)(p);
             ASSERT_TRUE(p.optDO1FlowSWLow.UserClick());
             ASSERT_TRUE(p.DO1_RyuryoText[1].UserReplaceText("3"));
             // Only the limit of the side chosen at Set time is written: the low limit 3 is never
             // sent, and the high limit is empty, so no limit frame follows the side.
             ASSERT_TRUE(p.optDO1FlowSWHigh.UserClick());
         },
         {"00 10 00 5A 00 01 02 00 05", "00 10 00 5E 00 01 02 00 00"}},
        {"DO2 flow switch, low limit with blanks",
         [](Form4& p) {
             ASSERT_TRUE(p.OUTPUT_DO_2.UserClick());
             ASSERT_TRUE(p.OUTPUT_DO_2Combo.UserChoose(5));
             ASSERT_TRUE(p.optDO2FlowSWLow.UserClick());
             // The blanks around 2.5 are dropped before the limit is written; it goes to DO2's own
             // addresses, not DO1's.
             p.DO2_RyuryoText[1].SetText(" 2.5 ");
         },
         {"00 10 00 7A 00 01 02 00 05", "00 10 00 7E 00 01 02 00 01",
          "00 10 00 88 00 04 08 40 04 00 00 00 00 00 00"}},
        {"total switch 1.5",
         [&](Form4& p) {
             do1(6)(p);
             ASSERT_TRUE(p.DO1_SekisanText.UserReplaceText("1.5"));
         },
         {"00 10 00 5A 00 01 02 00 06", "00 10 00 70 00 04 08 3F F8 00 00 00 00 00 00"}},
        {"total switch of blanks",
         [&](Form4& p) {
             do1(6)(p);
             p.DO1_SekisanText.SetText("   ");  // as a settings file can bring it
         },
         {"00 10 00 5A 00 01 02 00 06"}},
        {"full scale 2 ignores the parameters entered",
         [&](Form4& p) {
             do1(4)(p);
             ASSERT_TRUE(p.DO1_AlarmCombo.UserChoose(1));
             ASSERT_TRUE(p.OUTPUT_DO_1Combo.UserChoose(6));
             ASSERT_TRUE(p.DO1_SekisanText.UserReplaceText("7"));
             // Only the last kind chosen counts: the alarm and total entered under kinds 4 and 6
             // are not written for kind 3.
             ASSERT_TRUE(p.OUTPUT_DO_1Combo.UserChoose(3));
         },
         {"00 10 00 5A 00 01 02 00 03"}},
        {"contact actions only",
         [](Form4& p) {
             ASSERT_TRUE(p.MODE_DO_2.UserClick());
             // Although DO2 is entered first, DO1's contact action is written before DO2's.
             ASSERT_TRUE(p.MODE_DO_2Combo.UserChoose(0));
             ASSERT_TRUE(p.MODE_DO_1.UserClick());
             ASSERT_TRUE(p.MODE_DO_1Combo.UserChoose(1));
         },
         {"00 10 00 78 00 01 02 00 01", "00 10 00 98 00 01 02 00 00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form4& page = Open();
        c.enter(page);
        // Drops the frames sent while opening and entering, so the comparison sees only Set's.
        Sent();
        ASSERT_TRUE(page.SetParameter.UserClick());
        EXPECT_EQ(Sent(), Then(c.writes, kReadBack));
        EXPECT_TRUE(cx.script.Shown().empty());
        EXPECT_EQ(Status(), kSetDone);
        Close();
        // Emptying the page store keeps the next case's page from loading this case's entries.
        cx.gStatusStore = {};
    }
}

TEST_F(StatusPageTest, SetWritesBothOutputsThenTheContactActionsThenReadsBack)
{
    // The station number becomes the leading byte of every frame below.
    cx.link.state.gStationNo = "01";
    Form4& page = Open();
    // Ticking every box makes Set write both outputs and both contact actions.
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
    ASSERT_TRUE(page.optDO1FlowSWHigh.UserClick());
    ASSERT_TRUE(page.DO1_RyuryoText[0].UserReplaceText("120"));
    ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(6));
    ASSERT_TRUE(page.DO2_SekisanText.UserReplaceText("-1.5"));
    ASSERT_TRUE(page.MODE_DO_1Combo.UserChoose(1));
    ASSERT_TRUE(page.MODE_DO_2Combo.UserChoose(1));
    // Set clears the stop request, as checked at the end.
    cx.monitor.gStopRequest = 1;
    Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());

    // Requests() holds the raw frames with their CRC, while Sent() shows them without it; 11
    // frames are seven writes and four reads.
    const auto& frames = sim.converter.Requests();
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(sim::HexBytes(frames[6]), "01 10 00 98 00 01 02 00 01 7B 88");  // with its CRC
    EXPECT_EQ(Sent(), (Lines{"01 10 00 5A 00 01 02 00 05", "01 10 00 5E 00 01 02 00 00",
                             "01 10 00 60 00 04 08 40 5E 00 00 00 00 00 00", "01 10 00 7A 00 01 02 00 06",
                             "01 10 00 90 00 04 08 BF F8 00 00 00 00 00 00", "01 10 00 78 00 01 02 00 01",
                             "01 10 00 98 00 01 02 00 01", "01 03 00 5A 00 20", "01 03 00 02 00 01",
                             "01 03 00 04 00 01", "01 03 00 40 00 01"}));
    // The total switch is written as the negative value typed, not as its magnitude.
    EXPECT_EQ(sim::FieldValue(sim.converter, B::DO2_TOTAL_SW), -1.5);
    // The read-back shows what the converter holds, the kinds' rules applied.
    EXPECT_EQ(page.DO1_RyuryoText[0].Text(), "120");
    // The side read back is high, so only the high limit is open; kind 6 opens DO2's total and
    // keeps its alarm list closed.
    EXPECT_TRUE(page.DO1_RyuryoText[0].Enabled());
    EXPECT_FALSE(page.DO1_RyuryoText[1].Enabled());
    EXPECT_TRUE(page.DO2_SekisanText.Enabled());
    EXPECT_FALSE(page.DO2_AlarmCombo.Enabled());
    EXPECT_EQ(cx.monitor.gStopRequest, 0);
    // One start line and one done line, the pointer as an hourglass during the Set and back to
    // default, and the busy flag back to 0.
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
    EXPECT_EQ(recorder.pointers, (std::vector<ui::MousePointer>{ui::MousePointer::Hourglass, ui::MousePointer::Default}));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(StatusPageTest, AFailedWriteAsksWithItsItemAndCancelEndsTheSet)
{
    struct Case {
        int passing;  // writes that go through before the refused one
        const char* prompt;
    };
    // The writes run DO1 kind, DO1 alarm, DO2 kind, DO2 total, DO2 contact action, so `passing`
    // picks which item gets refused.
    const Case cases[] = {
        {0, "DO1 OUT :Data has not been set up"},
        {1, "DO1 OUT ALARM :Data has not been set up"},
        {3, "DO2 OUT TOTAL SWITCH  :Data has not been set up"},  // the item's own blank too
        {4, "DO2 CONTACT ACTION :Data has not been set up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Form4& page = Open();
        ASSERT_TRUE(page.chkCheck.UserClick());
        ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(4));
        ASSERT_TRUE(page.DO1_AlarmCombo.UserChoose(0));
        ASSERT_TRUE(page.OUTPUT_DO_2Combo.UserChoose(6));
        ASSERT_TRUE(page.DO2_SekisanText.UserReplaceText("5"));
        ASSERT_TRUE(page.MODE_DO_2Combo.UserChoose(0));
        Sent();
        // One empty fault per passing write lets that transaction through, so the refusal lands on
        // write number `passing`.
        for (int i = 0; i < c.passing; ++i) sim.converter.FailNext(sim::Fault{});
        // The refusal is repeated for the first try and for every retry.
        sim.converter.FailNext(sim::Fault::Refuse(0x02), 1 + cx.link.state.gRetryNo);
        cx.script.Reset();
        // Cancel ends the Set at once: no later writes and no read-back.
        cx.script.AnswerMessage(MsgResult::Cancel);

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(cx.script.Messages(), Lines{std::string(c.prompt) + "\r\nDoes it continue?"});
        EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.passing + 1 + cx.link.state.gRetryNo));  // no read-back
        // The status carries the refusal text, not the prompt.
        EXPECT_EQ(Status(), kSetDone + "[ADDRESS ERROR(02H)]");
        EXPECT_EQ(cx.app.gBusy, 0);
        Close();
        cx.gStatusStore = {};
    }
}

TEST_F(StatusPageTest, AfterOkTheKindsParameterIsStillWritten)
{
    Form4& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
    ASSERT_TRUE(page.MODE_DO_1Combo.UserChoose(0));
    Sent();
    // The kind write gets no answer in any of its tries; Ok at the prompt lets the Set go on.
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    cx.script.AnswerMessage(MsgResult::Ok);

    ASSERT_TRUE(page.SetParameter.UserClick());

    const std::string kind = "00 10 00 5A 00 01 02 00 05";
    // The kind is sent 1 + gRetryNo times; then come the side (low, since none was picked), DO1's
    // contact action and the read-back.
    EXPECT_EQ(Sent(), Then(Lines(1 + cx.link.state.gRetryNo, kind),
                           Then({"00 10 00 5E 00 01 02 00 01", "00 10 00 78 00 01 02 00 00"}, kReadBack)));
    EXPECT_EQ(Status(), kSetDone);  // the read-back's transactions went through
}

TEST_F(StatusPageTest, AWriteWhoseEchoedCountIsWrongFailsAndNamesTheItem)
{
    Form4& page = Open();
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(2));
    // Makes the converter answer the DO1 output write with a count of 2 instead of the one word
    // written; the empty optional means no exception code.
    sim.converter.OnWrite(B::DO1_OUTPUT.address, 2, [](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        c.EchoInstead(2);
        return std::optional<std::uint8_t>();
    });
    Sent();
    cx.script.AnswerMessage(MsgResult::Cancel);

    ASSERT_TRUE(page.SetParameter.UserClick());

    // The write is sent once: a wrong echo is not retried.
    EXPECT_EQ(Sent(), Lines{"00 10 00 5A 00 01 02 00 02"});
    EXPECT_EQ(cx.script.Messages(), Lines{"DO1 OUT :Data has not been set up\r\nDoes it continue?"});
    // Without a transport error text, the status carries the prompt's item text instead.
    EXPECT_EQ(Status(), kSetDone + "DO1 OUT :Data has not been set up");
}

TEST_F(StatusPageTest, ALimitThatIsNoNumberEndsTheSetAsAFault)
{
    for (const char* typed : {"abc", "2,5"}) {  // "." is the only decimal separator
        SCOPED_TRACE(typed);
        Form4& page = Open();
        ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
        ASSERT_TRUE(page.OUTPUT_DO_1Combo.UserChoose(5));
        ASSERT_TRUE(page.optDO1FlowSWLow.UserClick());
        // SetText puts the text in without going through the entry's own checks.
        page.DO1_RyuryoText[1].SetText(typed);  // as a settings file can bring it
        Sent();
        recorder.lines.clear();
        cx.script.Reset();
        cx.script.AnswerMessage(MsgResult::Ok);

        ASSERT_TRUE(page.SetParameter.UserClick());

        // The kind and the side are written; the limit check fails before its write, so nothing
        // more is sent, not even the read-back.
        EXPECT_EQ(Sent(), (Lines{"00 10 00 5A 00 01 02 00 05", "00 10 00 5E 00 01 02 00 01"}));
        EXPECT_EQ(cx.script.Messages(),
                  Lines{"DO1 OUT FLOW SWITCH\r\nAny data other than a number is not allowed"});
        // A critical box with no continue question, so the user cannot go on.
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
        // The recorder gets the error line in place of the done line.
        EXPECT_EQ(recorder.lines, (Lines{kSetStarted, "\r\nAn error has occurred. "}));
        EXPECT_EQ(cx.app.gBusy, 0);
        Close();
        cx.gStatusStore = {};
    }
}

TEST_F(StatusPageTest, ReadShowsEveryFieldOfATickedOutputWhateverItsKind)
{
    SetField(B::DO1_OUTPUT, 0);
    SetField(B::DO1_ALARM, 2);
    SetField(B::DO1_FLOW_SW, 1);
    SetField(B::DO1_FLOW_SW_HIGH, 123.456789);
    SetField(B::DO1_FLOW_SW_LOW, -12.3456789);
    SetField(B::DO1_TOTAL_SW, 1234567890.5);  // ten digits: cut to whole hundreds
    // Both stored total units start as "[L]", so it can be seen which ones the read replaces.
    cx.gStatusStore.Do1TotalSwUnit = "[L]";
    cx.gStatusStore.Do2TotalSwUnit = "[L]";
    Form4& page = Open();
    ASSERT_TRUE(page.OUTPUT_DO_1.UserClick());
    Sent();

    ASSERT_TRUE(page.ReadParameter.UserClick());

    EXPECT_EQ(Sent(), kReadBack);
    EXPECT_EQ(page.OUTPUT_DO_1Combo.Text(), "NOT USED");
    EXPECT_EQ(page.DO1_AlarmCombo.ListIndex(), 2);
    EXPECT_TRUE(page.optDO1FlowSWLow.Value());
    // Limits are cut to five decimals, not rounded: 123.456789 shows as 123.45678 and -12.3456789
    // as -12.34567.
    EXPECT_EQ(page.DO1_RyuryoText[0].Text(), "123.45678");
    EXPECT_EQ(page.DO1_RyuryoText[1].Text(), "-12.34567");
    EXPECT_EQ(page.DO1_SekisanText.Text(), "1234567800");
    EXPECT_EQ(page.LabelRyuryoUnit[1].Caption(), "[m3/h]");
    EXPECT_EQ(page.LabelSekisanUnit[0].Caption(), "[m3]");
    for (ui::Control* c : {static_cast<ui::Control*>(&page.DO1_AlarmCombo), static_cast<ui::Control*>(&page.optDO1FlowSWLow),
                           static_cast<ui::Control*>(&page.DO1_SekisanText)})
        EXPECT_FALSE(c->Enabled()) << c->Name();  // NOT USED opens nothing
    // Only DO1 was ticked, so only DO1's stored total unit is replaced, here with an empty text.
    EXPECT_EQ(cx.gStatusStore.Do1TotalSwUnit, "");
    EXPECT_EQ(cx.gStatusStore.Do2TotalSwUnit, "[L]");  // DO2 was not shown
    // The unticked DO2 list stays without a choice even though its fields were read.
    EXPECT_EQ(page.OUTPUT_DO_2Combo.ListIndex(), -1);
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));

    // Any side but 0 is the low side; the flow switch opens the limit of the side read.
    for (const auto& [side, high] : {std::pair{2, false}, std::pair{-1, false}, std::pair{0, true}}) {
        SCOPED_TRACE(side);
        // The page stays open; each pass reads again with kind 5 and a new side.
        SetField(B::DO1_OUTPUT, 5);
        SetField(B::DO1_FLOW_SW, side);
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ(page.optDO1FlowSWHigh.Value(), high);
        EXPECT_EQ(page.DO1_RyuryoText[0].Enabled(), high);
        EXPECT_EQ(page.DO1_RyuryoText[1].Enabled(), !high);
    }
}

TEST_F(StatusPageTest, ReadKeepsTheUnitStateAndLabelsWithTheRangeUnit)
{
    struct Case {
        bool inch;
        int rangeKind;
        const char* flowLabel;
    };
    const Case cases[] = {{false, 1, "[m3/h]"}, {false, 0, "[m/s]"}, {true, 0, "[ft/s]"}, {true, 1, "[ft3/min]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flowLabel);
        // The tool's unit state is set to the opposite of what the converter holds, so the read
        // must change it.
        cx.app.gUnitFlag = c.inch ? 1 : 0;
        cx.units.gRangeKind = 1 - c.rangeKind;
        cx.units.gRangeUnit = 0;
        SetField(RangeSettingBlock::RANGE_KIND, c.rangeKind);
        SetField(RangeSettingBlock::RANGE_UNIT, c.inch ? 7 : 8);
        Form4& page = Open();
        ASSERT_TRUE(page.OUTPUT_DO_2.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ(cx.units.gRangeKind, c.rangeKind);
        EXPECT_EQ(cx.units.gTotalUnit, 2);
        // Both DO2 limit labels take the flow unit that follows from the unit flag and the range
        // kind.
        EXPECT_EQ(page.LabelRyuryoUnit[2].Caption(), c.flowLabel);
        EXPECT_EQ(page.LabelRyuryoUnit[3].Caption(), c.flowLabel);
        Close();
        cx.gStatusStore = {};
    }
}

TEST_F(StatusPageTest, OnlyTheTickedContactActionChanges)
{
    Form4& page = Open();
    ASSERT_TRUE(page.MODE_DO_2.UserClick());
    const StatusStore before = cx.gStatusStore;
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    // Even with one box ticked, Read sends the full block read and the unit reads.
    EXPECT_EQ(Sent(), kReadBack);
    EXPECT_EQ(page.MODE_DO_2Combo.ListIndex(), 1);
    EXPECT_EQ(page.MODE_DO_1Combo.ListIndex(), -1);
    EXPECT_EQ(page.OUTPUT_DO_2Combo.ListIndex(), -1);
    EXPECT_EQ(page.DO2_RyuryoText[0].Text(), "");
    // Stored units of unticked fields keep the values they had before the read.
    EXPECT_EQ(cx.gStatusStore.Do2FlowSwHighUnit, before.Do2FlowSwHighUnit);
}

TEST_F(StatusPageTest, ValuesBeyondTheListsShowNoChoiceAndAFailedReadChangesNothing)
{
    Form4& page = Open();
    // A first read with everything ticked fills the lists, so the values beyond them can be seen
    // to clear them.
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    SetField(B::DO1_OUTPUT, 10);
    SetField(B::DO2_OUTPUT, -1);
    SetField(B::DO2_ALARM, 3);
    SetField(B::DO1_CONTACT_ACTION, 2);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    for (ui::ComboBox* list : {&page.OUTPUT_DO_1Combo, &page.OUTPUT_DO_2Combo, &page.DO2_AlarmCombo, &page.MODE_DO_1Combo})
        EXPECT_EQ(list->ListIndex(), -1) << list->Name();
    // DO2's contact action was not changed, so it keeps its choice.
    EXPECT_EQ(page.MODE_DO_2Combo.ListIndex(), 1);
    EXPECT_EQ(Status(), kReadDone);

    SetField(B::DO2_CONTACT_ACTION, 0);
    // gRangeKind is set so that the failed read can be shown to leave it alone.
    cx.units.gRangeKind = 0;
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), Lines(1 + cx.link.state.gRetryNo, kBlockRead));  // no unit reads
    // The failed read keeps the choice from before, although the converter now holds 0.
    EXPECT_EQ(page.MODE_DO_2Combo.ListIndex(), 1);
    EXPECT_EQ(cx.units.gRangeKind, 0);
    EXPECT_EQ(Status(), kReadDone + "[NO RESPONSE ERROR]");
    EXPECT_EQ(cx.app.gBusy, 0);
}

}  // namespace
}  // namespace qv::test
