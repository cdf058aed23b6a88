// The process page's Set, Read, Save and zero adjustment, driven as a user does against the
// simulated converter: the frames on the wire in their order, the texts on screen and in the
// status line.

#include <gtest/gtest.h>

#include "converter.h"
#include "link/comm_port.h"
#include "process_page_fixture.h"
#include "store_command.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MousePointer;
using ui::MsgResult;

// The page's converter fields in these tests live in the holding space; the spacing lives in the
// input space.
constexpr sim::Space kHolding = sim::Space::Holding;

// Status-line texts. Each "completed" text ends with a space, to which Set or Read appends the
// error in brackets, as in kSetDone + "[ADDRESS ERROR(02H)]"; kFault, which starts with a line
// break, is what a sequence ended by a fault leaves.
const std::string kSetStarted = "Setting of process setting was started";
const std::string kSetDone = "Setting of process setting was completed ";
const std::string kReadStarted = "Reading of process setting was started";
const std::string kReadDone = "Reading of process setting was completed ";
const std::string kFault = "\r\nAn error has occurred. ";
// The unit-system read that a read makes before the first value with a unit.
const std::string kUnitRead = "00 03 01 00 00 01";
// The one read that fetches the page's holding fields; a read-back sends it first, ahead of the
// unit-system and spacing reads.
const std::string kBlockRead = "00 03 00 D0 00 12";
const std::string kSpacingRead = "00 04 00 80 00 03";

// Puts a 32-bit value into two holding words, the high half at the given address and the low half
// two addresses further on.
void SetLong(sim::Converter& c, std::uint16_t address, std::uint32_t value)
{
    c.SetWord(kHolding, address, static_cast<std::uint16_t>(value >> 16));
    c.SetWord(kHolding, address + 2, static_cast<std::uint16_t>(value));
}

// With every box ticked, Set writes each ticked field in a fixed order with the sensor type last,
// then reads everything back; the store's "[inch]" outer-diameter caption in metric mode has to
// give way to the unit the read-back finds.
TEST_F(ProcessPageTest, SetWritesTheTickedFieldsInOrderTypeLastThenReadsBack)
{
    Form1& page = Open();
    cx.gProcessStore.OuterDiameterUnit = "[inch]";
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(12));
    ASSERT_TRUE(page.KIND_OF_FLUIDCombo.UserChoose(17));
    ASSERT_TRUE(page.LINING_MATERIALCombo.UserChoose(7));
    ASSERT_TRUE(page.SENSOR_MOUNTCombo.UserChoose(1));
    ASSERT_TRUE(page.SENSOR_TYPECombo.UserChoose(3));
    const std::pair<ui::TextBox*, const char*> typed[] = {
        {&page.OUTER_DIAMETERText, "12.345"}, {&page.TRANS_FREQUENCYText, "1500.9"},
        {&page.WALL_THICKNESSText, "6.5"},    {&page.LINING_S_VText, "2500"},
        {&page.LINING_THICKNESSText, "-0.5"}, {&page.FLUID_S_VText, "1480"},
        {&page.VISCOSITYText, "1"}};
    for (const auto& [text, value] : typed) ASSERT_TRUE(text->UserReplaceText(value));
    // Sent() here drops the frames already on the wire, so the check below sees only those of Set.
    Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());

    // Typed values are cut, not rounded, to the field's decimals: "12.345" goes out as 1234 and
    // "1500.9" as 1500, while the viscosity goes out as a double.
    EXPECT_EQ(Sent(), (Lines{
                          "00 10 00 D2 00 02 04 00 00 04 D2",           // outer diameter 1234
                          "00 10 00 D6 00 01 02 00 0C",                 // pipe material
                          "00 10 00 D8 00 01 02 05 DC",                 // pipe S.V. 1500
                          "00 10 00 DA 00 02 04 00 00 02 8A",           // wall thickness 650
                          "00 10 00 DE 00 01 02 00 07",                 // lining material
                          "00 10 00 E0 00 01 02 09 C4",                 // lining S.V.
                          "00 10 00 E2 00 02 04 FF FF FF CE",           // lining thickness -50
                          "00 10 00 E6 00 01 02 00 11",                 // kind of fluid
                          "00 10 00 E8 00 01 02 05 C8",                 // fluid S.V.
                          "00 10 00 EA 00 04 08 3F F0 00 00 00 00 00 00",  // viscosity 1
                          "00 10 00 F2 00 01 02 00 01",                 // sensor mount
                          "00 10 00 D0 00 01 02 00 03",                 // sensor type, last
                          kBlockRead, kUnitRead, kSpacingRead}));
    // The read-back shows what the converter holds, not what was typed.
    EXPECT_EQ(page.OUTER_DIAMETERText.Text(), "12.34");
    // The pipe S.V. typed as 1500.9 comes back as 1500, and the thicknesses come back with two
    // decimals.
    EXPECT_EQ(page.TRANS_FREQUENCYText.Text(), "1500");
    EXPECT_EQ(page.WALL_THICKNESSText.Text(), "6.50");
    EXPECT_EQ(page.LINING_THICKNESSText.Text(), "-0.50");
    EXPECT_EQ(page.VISCOSITYText.Text(), "1");
    EXPECT_EQ(page.SENSOR_SPACINGText.Text(), "45.67");
    EXPECT_EQ(page.SENSOR_SPACING2Text.Text(), "2");
    EXPECT_EQ(page.SENSOR_TYPECombo.ListIndex(), 3);
    EXPECT_EQ(cx.gProcessStore.OuterDiameterUnit, "");  // the label now shows the unit read
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
    // The hourglass shows for the whole sequence and is set back to the default once, at its end.
    EXPECT_EQ(recorder.pointers, (std::vector<MousePointer>{MousePointer::Hourglass, MousePointer::Default}));
    // Set releases the lock and re-enables its button when it is done.
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(page.SetParameter.Enabled());
}

// One typed value, one count and one spacing are shown under each unit system: lengths carry two
// decimals in metric and four in inch, so the count 123456 reads "1234.56" or "12.3456", and
// "12.345" or "1.23456" comes back as "12.34" or "1.2345"; the spacing carries two or three
// decimals.
TEST_F(ProcessPageTest, LengthsAndUnitsInMetricAndInch)
{
    struct Case {
        bool inch;
        const char* typed;
        const char* sent;
        const char* readBack;
        std::uint32_t count;
        const char* shown;
        const char* spacing;
        const char* length;
        const char* velocity;
        const char* viscosity;
    };
    const Case cases[] = {
        {false, "12.345", "00 00 04 D2", "12.34", 123456, "1234.56", "123.45", "[mm]", "[m/s]", "[E-6m2/s]"},
        {true, "1.23456", "00 00 30 39", "1.2345", 123456, "12.3456", "12.345", "[inch]", "[ft/s]", "[E-6ft2/s]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inch ? "inch" : "metric");
        if (c.inch) UseInch();
        // The store is emptied for each case so that no caption kept by the previous case reaches
        // the new page.
        cx.gProcessStore = {};
        Form1& page = Open();
        EXPECT_EQ(page.Label8[0].Caption(), c.length);  // from the preparation
        for (ui::CheckBox* box : {&page.OUTER_DIAMETER, &page.FLUID_S_V, &page.VISCOSITY, &page.SENSOR_SPACINGCheck})
            if (box->Value() == 0) box->SetValue(1);
        ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText(c.typed));
        Sent();
        ASSERT_TRUE(page.SetParameter.UserClick());
        // The fluid S.V. is ticked but its box is disabled (no S.V. fluid chosen): not written,
        // yet read back.
        EXPECT_EQ(Sent(), (Lines{std::string("00 10 00 D2 00 02 04 ") + c.sent, kBlockRead, kUnitRead, kSpacingRead}));
        EXPECT_EQ(page.OUTER_DIAMETERText.Text(), c.readBack);
        EXPECT_EQ(page.FLUID_S_VText.Text(), "1500");

        // The count goes into the outer-diameter field and the spacing bytes into the input space,
        // both for the Read to show.
        SetLong(sim.converter, 210, c.count);
        sim.converter.SetBytes(sim::Space::Input, 128, std::vector<std::uint8_t>{0x00, 0x00, 0x30, 0x39});
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ(page.OUTER_DIAMETERText.Text(), c.shown);
        EXPECT_EQ(page.SENSOR_SPACINGText.Text(), c.spacing);
        EXPECT_EQ(page.VISCOSITYText.Text(), "1.0038");
        EXPECT_EQ(page.Label8[0].Caption(), c.length);
        EXPECT_EQ(page.Label5[0].Caption(), c.length);
        EXPECT_EQ(page.Label1[1].Caption(), c.velocity);
        EXPECT_EQ(page.Label3[0].Caption(), c.viscosity);
        Close();
    }
}

// The outer diameter is refused on the first try and on every retry, so its frame goes out four
// times before the page asks whether to go on.
TEST_F(ProcessPageTest, BothAnswersToTheContinuePrompt)
{
    struct Case {
        MsgResult answer;
        Lines sent;
        std::string status;
    };
    const std::string refused = "00 10 00 D2 00 02 04 00 00 27 10";
    const Case cases[] = {
        {MsgResult::Cancel, {refused, refused, refused, refused}, kSetDone + "[ADDRESS ERROR(02H)]"},
        {MsgResult::Ok, {refused, refused, refused, refused, "00 10 00 D6 00 01 02 00 03", kBlockRead, kUnitRead, kSpacingRead},
         kSetDone},
    };
    // Cancel ends Set at once, with the refusal in the status line and no read-back; Ok goes on to
    // the pipe material and the read-back, and the status then shows no error.
    for (const Case& c : cases) {
        Form1& page = Open();
        ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());
        ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText("100"));
        ASSERT_TRUE(page.PIPE_MATERIAL.UserClick());
        ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(3));
        Sent();
        // The fault count 1 + gRetryNo covers the first try and every retry.
        sim.converter.FailNext(sim::Fault::Refuse(0x02), 1 + cx.link.state.gRetryNo);
        cx.script.Reset();
        cx.script.AnswerMessage(c.answer);

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(cx.script.Messages(), Lines{"OUTER DIAMETER :Data has not been set up\r\nDoes it continue?"});
        EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Status(), c.status);
        // Either answer leaves the lock released and the pointer at its default.
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.windows.Pointer(), MousePointer::Default);
        Close();
    }
}

// The inch entry accepts "70000" as five characters, but the value does not fit the converter
// field, so only the pipe material goes out and the prompt names the pipe S.V.
TEST_F(ProcessPageTest, AValueThatDoesNotFitItsFieldIsNeverSent)
{
    UseInch();  // five characters fit the pipe S.V. entry
    Form1& page = Open();
    ASSERT_TRUE(page.PIPE_MATERIAL.UserClick());
    ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(12));
    ASSERT_TRUE(page.TRANS_FREQUENCY.UserClick());
    ASSERT_TRUE(page.TRANS_FREQUENCYText.UserReplaceText("70000"));
    Sent();
    cx.script.AnswerMessage(MsgResult::Cancel);

    ASSERT_TRUE(page.SetParameter.UserClick());

    EXPECT_EQ(Sent(), Lines{"00 10 00 D6 00 01 02 00 0C"});
    EXPECT_EQ(cx.script.Messages(), Lines{"PIPE S.V. :Data has not been set up\r\nDoes it continue?"});
    // With Cancel the status reports the range error and no read-back follows.
    EXPECT_EQ(Status(), kSetDone + "[DATA RANGE ERROR]");
    // The converter still holds 3230, the pipe S.V. that the simulator starts with.
    EXPECT_EQ(sim.converter.Word(kHolding, 216), 3230);
}

TEST_F(ProcessPageTest, AFaultInSetOrItsReadBackEndsTheSequenceUnlocked)
{
    Form1& page = Open();
    // A text that passes the entry check but is no number ends Set before anything is sent.
    ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());
    ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText("1.2.3"));
    ASSERT_TRUE(page.SENSOR_MOUNT.UserClick());
    ASSERT_TRUE(page.SENSOR_MOUNTCombo.UserChoose(1));
    Sent();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    // This check names the field and uses the critical icon, unlike the entry check's plain
    // message; nothing is sent and the status shows only the fault text.
    EXPECT_EQ(cx.script.Messages(), Lines{"OUTER DIAMETER\r\nAny data other than a number is not allowed"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Status(), kFault);
    EXPECT_EQ(cx.app.gBusy, 0);

    // A value the sensor-type list cannot take, met during the read-back.
    ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());  // clears it
    ASSERT_TRUE(page.SENSOR_TYPE.UserClick());
    // Sensor type 12 lies past the twelve entries of its list, which run from 0 to 11.
    sim.converter.SetWord(kHolding, 208, 12);
    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    recorder.lines.clear();
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"SENSOR TYPE\r\nThe data is outside of the range (12)"});
    // Set writes the still-ticked sensor mount, then the read-back stops at the failing sensor
    // type, before any unit or spacing read.
    EXPECT_EQ(Sent(), (Lines{"00 10 00 F2 00 01 02 00 01", kBlockRead}));
    // A Set ended by a fault writes no completed line.
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kFault}));
    EXPECT_EQ(cx.app.gBusy, 0);

    // The next Read is a standalone one again: it locks and shows its own texts.
    sim.converter.SetWord(kHolding, 208, 4);
    recorder.lines.clear();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    // Index 4 fits the list, so the Read completes and shows it; its own started and completed
    // lines show that the failed Set left the page ready for a standalone Read.
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));
    EXPECT_EQ(page.SENSOR_TYPECombo.ListIndex(), 4);
}

TEST_F(ProcessPageTest, AStandaloneReadOfAValueNoListTakesReportsItAndUnlocks)
{
    Form1& page = Open();
    ASSERT_TRUE(page.PIPE_MATERIAL.UserClick());
    ASSERT_TRUE(page.SENSOR_MOUNT.UserClick());
    // Pipe material 13 is outside its list, so the Read reports it, clears the choice, writes no
    // completed line and re-enables its button.
    sim.converter.SetWord(kHolding, 214, 13);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"PIPE MATERIAL\r\nThe data is outside of the range (13)"});
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kFault}));
    EXPECT_EQ(page.PIPE_MATERIALCombo.ListIndex(), -1);
    EXPECT_TRUE(page.ReadParameter.Enabled());
}

// No number, and the largest double, whose cut to seven digits lies beyond the range.
TEST_F(ProcessPageTest, AViscosityReadThatCannotBeShownIsReportedAndLeavesTheEntry)
{
    const std::vector<std::uint8_t> values[] = {
        {0x7F, 0xF8, 0, 0, 0, 0, 0, 0},
        {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    Form1& page = Open();
    ASSERT_TRUE(page.VISCOSITY.UserClick());
    for (const auto& bytes : values) {
        // The entry is retyped each round so that the check that the Read leaves it untouched
        // means something.
        ASSERT_TRUE(page.VISCOSITYText.UserReplaceText("1.5"));
        sim.converter.SetBytes(kHolding, 234, bytes);
        cx.script.AnswerMessage(MsgResult::Ok);
        recorder.lines.clear();
        ASSERT_TRUE(page.ReadParameter.UserClick());
        // The script is not reset between rounds, so only the last message is checked.
        EXPECT_EQ(cx.script.Messages().back(), "VISCOSITY\r\nThe data is outside of the range");
        EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kFault}));
        EXPECT_EQ(page.VISCOSITYText.Text(), "1.5");
        EXPECT_EQ(cx.app.gBusy, 0);
    }
}

TEST_F(ProcessPageTest, NothingTickedMeansNothingHappens)
{
    Form1& page = Open();
    // A ticked box that a choice has disabled does not count either.
    page.TRANS_FREQUENCY.SetValue(1);
    ASSERT_FALSE(page.TRANS_FREQUENCY.Enabled());
    Sent();
    recorder.pointers.clear();
    // Neither Set nor Read sends a frame, writes a status line or changes the pointer when no
    // enabled box is ticked.
    ASSERT_TRUE(page.SetParameter.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_TRUE(recorder.pointers.empty());
}

TEST_F(ProcessPageTest, AFailedBlockReadIsNotHiddenByTheSpacingRead)
{
    Form1& page = Open();
    ASSERT_TRUE(page.OUTER_DIAMETER.UserClick());
    ASSERT_TRUE(page.OUTER_DIAMETERText.UserReplaceText("55"));
    ASSERT_TRUE(page.SENSOR_SPACINGCheck.UserClick());
    Sent();
    // Every try of the block read gets no answer.
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);

    ASSERT_TRUE(page.ReadParameter.UserClick());

    EXPECT_TRUE(cx.script.Shown().empty());
    // The block read goes out four times with no message box, yet the spacing read and the unit
    // read still follow and the spacing is shown.
    EXPECT_EQ(Sent(), (Lines{kBlockRead, kBlockRead, kBlockRead, kBlockRead, kSpacingRead, kUnitRead}));
    EXPECT_EQ(page.OUTER_DIAMETERText.Text(), "55");
    EXPECT_EQ(page.SENSOR_SPACINGText.Text(), "45.67");
    // The status keeps the block read's error even though the later reads succeeded.
    EXPECT_EQ(Status(), kReadDone + "[NO RESPONSE ERROR]");
}

TEST_F(ProcessPageTest, AReadOfListsOnlyAsksForNoUnitSystemAndFFFFhClearsAChoice)
{
    Form1& page = Open();
    ASSERT_TRUE(page.KIND_OF_FLUID.UserClick());
    ASSERT_TRUE(page.SENSOR_TYPE.UserClick());
    ASSERT_TRUE(page.PIPE_MATERIAL.UserClick());
    ASSERT_TRUE(page.PIPE_MATERIALCombo.UserChoose(5));
    sim.converter.SetWord(kHolding, 214, 0xFFFF);  // no choice
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    // With only list fields ticked, the unit-system read is left out.
    EXPECT_EQ(Sent(), (Lines{kBlockRead, kSpacingRead}));
    EXPECT_EQ(page.KIND_OF_FLUIDCombo.ListIndex(), 0);
    EXPECT_EQ(page.SENSOR_TYPECombo.Text(), "WMRA/WMRG");
    // The pipe material chosen before is cleared by 0xFFFF, while the other two lists show the
    // simulator's values.
    EXPECT_EQ(page.PIPE_MATERIALCombo.ListIndex(), -1);
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));
}

TEST_F(ProcessPageTest, TheLockHoldsWhileTheConverterIsAsked)
{
    Form1& page = Open();
    ASSERT_TRUE(page.SENSOR_MOUNT.UserClick());
    struct Seen {
        bool set, chk, clear, box, list, busy, hourglass;
    };
    std::vector<Seen> seen;
    // The hook runs when the converter answers the block read and records which controls are
    // enabled, whether gBusy is set and whether the hourglass shows at that moment.
    sim.converter.OnRead(kHolding, 208, 36, [&](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        seen.push_back({page.SetParameter.Enabled(), page.chkCheck.Enabled(), page.CmdBtnClear.Enabled(),
                        page.SENSOR_MOUNT.Enabled(), page.SENSOR_MOUNTCombo.Enabled(), cx.app.gBusy != 0,
                        cx.windows.Pointer() == MousePointer::Hourglass});
        return std::optional<std::uint8_t>();
    });
    ASSERT_TRUE(page.ReadParameter.UserClick());
    // The block read is answered once, so exactly one snapshot is taken.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].set);
    EXPECT_FALSE(seen[0].chk);
    EXPECT_FALSE(seen[0].clear);
    EXPECT_TRUE(seen[0].box);  // the fields stay usable
    EXPECT_TRUE(seen[0].list);
    EXPECT_TRUE(seen[0].busy);
    EXPECT_TRUE(seen[0].hourglass);
    // After the Read the transaction buttons are enabled again and the lock is released.
    EXPECT_TRUE(page.SetParameter.Enabled());
    EXPECT_TRUE(page.chkCheck.Enabled());
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(ProcessPageTest, APortThatCannotBeOpenedIsReportedAndUnlocks)
{
    Form1& page = Open();
    ASSERT_TRUE(page.SENSOR_MOUNT.UserClick());
    ClosePort(cx.link);
    // Port "0" cannot be opened, so each transaction fails before any frame is sent.
    cx.link.state.gPort = "0";
    for (ui::CommandButton* button : {&page.SetParameter, &page.ReadParameter, &page.CmdBtnAdjust}) {
        SCOPED_TRACE(button->Name());
        cx.script.Reset();
        // The zero adjustment first asks for confirmation, so it needs one more Ok than Set or
        // Read.
        if (button == &page.CmdBtnAdjust) cx.script.AnswerMessage(MsgResult::Ok);
        cx.script.AnswerMessage(MsgResult::Ok);
        ASSERT_TRUE(button->UserClick());
        EXPECT_EQ(cx.script.Messages().back(), "The error occurred at the time of communication");
        EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
        // The status line shows the same communication error as the message.
        EXPECT_EQ(Status(), "The error occurred at the time of communication");
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.windows.Pointer(), MousePointer::Default);
    }
    // Nothing reached the wire in any of the three attempts.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ProcessPageTest, SaveMeetsAPortThatCannotBeOpenedWithText3950ThenItsOwnFailure)
{
    Form1& page = Open();
    ClosePort(cx.link);
    // The failed open gives the communication message first, then Save's own failure message, both
    // with a single Ok button checked on the first.
    sim.port.FailOpen(platform::kSerialOpenFailed);
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(),
              (Lines{"The error occurred at the time of communication", "Preservation was not completed"}));
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(cx.script.Shown()[0].style.title, "Quorvane2");
    EXPECT_EQ(recorder.lines, (Lines{"Preservation was started", "The error occurred at the time of communication",
                                     "Preservation was not completed "}));
    EXPECT_EQ(cx.windows.Pointer(), MousePointer::Default);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(Sent().empty());
}

// Save needs no ticked box: with storing finished by the first poll it sends exactly three frames
// and shows no message.
TEST_F(ProcessPageTest, SaveStoresWithoutAnyTickedBox)
{
    Form1& page = Open();
    sim.behaviours.store->storingMs = 100;  // done by the first poll
    Sent();
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{"00 03 01 50 00 01", "00 06 01 50 00 01", "00 03 01 50 00 01"}));
    EXPECT_EQ(recorder.lines, (Lines{"Preservation was started", "Preservation was completed "}));
    EXPECT_TRUE(cx.script.Shown().empty());

    // A store that never finishes makes Save give up with a critical message and the not-completed
    // status, with the lock released.
    sim.behaviours.store->busyUntil = sim::StoreCommand::kNever;
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"Preservation was not completed"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(Status(), "Preservation was not completed ");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(ProcessPageTest, ZeroAdjustmentAsksFirstAndTrustsOnlyTheEcho)
{
    struct Case {
        bool adjust;
        MsgResult answer;
        bool echoesOther;
        Lines sent;
        Lines messages;
        Lines status;
    };
    const std::string confirmClear = "ZERO AJUSTMENT :  Is clearing executed?";
    const std::string confirmAdjust = "ZERO AJUSTMENT :  Is set zero executed?";
    const std::string done = "ZERO ADJUSTMENT  A setup was completed";
    const std::string failed = "ZERO ADJUSTMENT  A setup was not completed";
    const Case cases[] = {
        {false, MsgResult::Cancel, false, {}, {confirmClear}, {}},
        {true, MsgResult::Cancel, false, {}, {confirmAdjust}, {}},
        {false, MsgResult::Ok, false, {"00 06 01 40 00 00"}, {confirmClear, done}, {kSetStarted, kSetDone}},
        {true, MsgResult::Ok, false, {"00 06 01 40 00 01"}, {confirmAdjust, done}, {kSetStarted, kSetDone}},
        {true, MsgResult::Ok, true, {"00 06 01 40 00 01"}, {confirmAdjust, failed}, {kSetStarted, kSetDone}},
    };
    Form1& page = Open();
    // echoOther is shared with the write hook on address 320; when set, the converter echoes 7
    // instead of the value written, which the page has to treat as a failed adjustment.
    bool echoOther = false;
    sim.converter.OnWrite(320, 2, [&](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        if (echoOther) c.EchoInstead(7);
        return std::optional<std::uint8_t>();
    });
    // Cancel sends nothing and writes no status; Ok sends one frame and shows a second message,
    // Information when the echo matches and Critical when it differs, while the status reads
    // started and completed in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.back());
        echoOther = c.echoesOther;
        cx.script.Reset();
        recorder.lines.clear();
        Sent();
        cx.script.AnswerMessage(c.answer);
        // The second answer is for the result message that follows an Ok.
        if (c.answer == MsgResult::Ok) cx.script.AnswerMessage(MsgResult::Ok);
        ASSERT_TRUE((c.adjust ? page.CmdBtnAdjust : page.CmdBtnClear).UserClick());
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(cx.script.Messages(), c.messages);
        EXPECT_EQ(recorder.lines, c.status);
        if (c.answer == MsgResult::Ok) {
            EXPECT_EQ(cx.script.Shown()[1].style.icon, c.echoesOther ? ui::MsgIcon::Critical : ui::MsgIcon::Information);
        }
    }
    // No case leaves the lock held.
    EXPECT_EQ(cx.app.gBusy, 0);
}

}  // namespace
}  // namespace qv::test
