// The signal parameters on the transit-time page's first tab, driven as a user does against the
// simulated converter: Set's writes in their order with their encodings and the prompt, Read
// and Save, the enabling rules, the entry check and the page store.

#include <gtest/gtest.h>

#include <algorithm>

#include "converter.h"
#include "link/comm_port.h"
#include "transit_page_fixture.h"

namespace qv::test {
namespace {

using ui::MsgResult;
// Signal parameters live in the converter's holding space; tests preset words there before a read.
constexpr sim::Space kHolding = sim::Space::Holding;

// The completed texts end in a space so a failure reason can be appended.
const std::string kSetStarted = "Setting of detailed setup was started";
const std::string kSetDone = "Setting of detailed setup was completed ";
const std::string kReadStarted = "Reading of detailed setup was started";
const std::string kReadDone = "Reading of detailed setup was completed ";
// The block read that ends a Set that ran through, and that each Read with a ticked field sends
// first.
const std::string kBlockRead = "00 03 01 06 00 0F";
// In these tests it follows the block read only when the send count is ticked.
const std::string kOpModeRead = "00 03 00 3E 00 01";
// Sent after a store to learn which measure method is kept.
const std::string kMethodRead = "00 03 01 14 00 01";

// Builds the expected one-word write for an address from 256 to 511: the address less 256 becomes
// two hex digits, so Write(280, "00 05") gives "00 10 01 18 00 01 02 00 05".
std::string Write(int address, const char* value)
{
    static const char* kHex = "0123456789ABCDEF";
    const int low = address - 256;
    return std::string("00 10 01 ") + kHex[low >> 4] + kHex[low & 15] + " 00 01 02 " + value;
}

class SignalParameterTest : public TransitPageTest {
protected:
    // Every field ticked through "Check ON/OFF", with Manual chosen for the three choices.
    Form11& OpenAllManual()
    {
        Form11& page = Open();
        EXPECT_TRUE(page.chkCheck.UserClick());
        for (ui::OptionButton* manual : {&page.TriggerLevelCtlManualOption, &page.WindowTimeCtlManualOption,
                                         &page.AgcCtlManualOption})
            EXPECT_TRUE(manual->UserClick());
        return page;
    }
    // Refuses every write to `address` with exception 02h while `refusing` holds.
    void RefuseWritesTo(std::uint16_t address)
    {
        sim.converter.OnWrite(address, 2, [this](sim::Converter&, std::uint16_t, std::span<const std::uint8_t>) {
            return refusing ? std::optional<std::uint8_t>(0x02) : std::nullopt;
        });
    }
    // Starts true, so a hook installed by RefuseWritesTo refuses from the first write.
    bool refusing = true;
};

TEST_F(SignalParameterTest, SetWritesTheTickedWordsInTheirOrderThenReadsBack)
{
    struct Case {
        std::int16_t opMode;
        const char* countCode;
        const char* countShown;
    };
    // Index 3 is 64 transmissions in normal mode and 32 at high speed.
    for (const Case c : {Case{0, "00 04", "64"}, Case{1, "00 03", "32"}}) {
        SCOPED_TRACE(c.opMode);
        // The app's mode and the converter's word at 62 are set alike, so the mode read after Set
        // agrees with the count code that was sent.
        cx.units.gOpMode = c.opMode;
        sim.converter.SetWord(kHolding, 62, static_cast<std::uint16_t>(c.opMode));
        Form11& page = OpenAllManual();
        // Choice indices go out as they are (pattern 5 as 00 05, method 1 as 00 01, peak 3 as 00
        // 03); only the count's code depends on the mode.
        ASSERT_TRUE(page.SendPatternCombo.UserChoose(5));
        ASSERT_TRUE(page.SendCountCombo.UserChoose(3));
        ASSERT_TRUE(page.MeasureMethodCombo.UserChoose(1));
        ASSERT_TRUE(page.ReceivePeakCombo.UserChoose(3));
        const std::pair<ui::TextBox*, const char*> typed[] = {
            {&page.SaturateLevelInput, "1.9"}, {&page.ReceiveBalanceInput, "45"}, {&page.TriggerLevelInput, "75"},
            {&page.OpenTimeFInput, "40000"},   {&page.OpenTimeRInput, "-1.7"},    {&page.AgcForwardInput, "99.99"},
            {&page.AgcReverseInput, "-0.5"},   {&page.txtTRWaitTim, "12"}};
        for (const auto& [text, value] : typed) ASSERT_TRUE(text->UserReplaceText(value));
        Sent();
        recorder.lines.clear();

        ASSERT_TRUE(page.SetParameter.UserClick());

        // Writes go in page order, not address order. Typed numbers are cut toward zero, so 1.9
        // sends 1 and -1.7 sends FFFF; 45 is 002D, 75 is 004B, 40000 is 9C40 and 12 is 000C; the
        // gains are scaled by 100, so 99.99 sends 9999 (270F) and -0.5 sends -50 (FFCE).
        EXPECT_EQ(Sent(), (Lines{Write(280, "00 05"), Write(262, c.countCode), Write(276, "00 01"),
                                 Write(274, "00 01"), Write(278, "00 2D"), Write(288, "00 03"), Write(264, "00 01"),
                                 Write(266, "00 4B"), Write(268, "00 01"), Write(270, "9C 40"), Write(272, "FF FF"),
                                 Write(282, "00 01"), Write(284, "27 0F"), Write(286, "FF CE"), Write(290, "00 0C"),
                                 kBlockRead, kOpModeRead}));
        // What the converter holds now.
        EXPECT_EQ(page.SendCountCombo.Text(), c.countShown);
        // The fields show the words read back, not what was typed: 1.9 comes back as 1.
        EXPECT_EQ(page.SaturateLevelInput.Text(), "1");
        // 9C40 read back as a signed word is 40000 - 65536 = -25536.
        EXPECT_EQ(page.OpenTimeFInput.Text(), "-25536");
        EXPECT_EQ(page.OpenTimeRInput.Text(), "-1");
        EXPECT_EQ(page.AgcForwardInput.Text(), "99.99");
        // Gains are shown with two decimals: -50 / 100 is -0.50.
        EXPECT_EQ(page.AgcReverseInput.Text(), "-0.50");
        EXPECT_EQ(page.TriggerLevelUpDown.Value(), 75);
        EXPECT_FALSE(page.CorrelationCalOption.Enabled());  // method 2 offers the filters
        EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
        // Closed so the next case opens a fresh page under the other mode.
        ASSERT_TRUE(page.UserClose());
    }
}

TEST_F(SignalParameterTest, AnAutoChoiceSendsOnlyItsControlWordAndEmptyEntriesAreSkipped)
{
    Form11& page = Open();
    ASSERT_TRUE(page.TriggerLevelCheck.UserClick());
    page.TriggerLevelInput.SetText("75");  // kept, but Auto is chosen
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    // With Auto chosen only the control word, 0, is written, and the typed level is not.
    EXPECT_EQ(Sent(), (Lines{Write(264, "00 00"), kBlockRead}));
    EXPECT_EQ(page.TriggerLevelInput.Text(), "50");  // both words are shown

    ASSERT_TRUE(page.TriggerLevelCheck.UserClick());  // cleared
    ASSERT_TRUE(page.WindowTimeCheck.UserClick());
    ASSERT_TRUE(page.WindowTimeCtlManualOption.UserClick());
    // A blank entry is skipped: only the control word and the reverse time, 130 = 0x82, go out.
    page.OpenTimeFInput.SetText(" ");
    ASSERT_TRUE(page.OpenTimeRInput.UserReplaceText("130"));
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{Write(268, "00 01"), Write(272, "00 82"), kBlockRead}));
}

TEST_F(SignalParameterTest, TypedNumbersAreCutNeverRoundedAndNeverWrapped)
{
    struct Case {
        ui::TextBox Form11::*text;
        const char* typed;
        const char* sent;  // nullptr: not sent, the write fails
    };
    const Case cases[] = {
        {&Form11::OpenTimeFInput, "75", "00 4B"},     {&Form11::OpenTimeFInput, "12.9", "00 0C"},
        {&Form11::OpenTimeFInput, "-1.7", "FF FF"},   {&Form11::OpenTimeFInput, "65535", "FF FF"},
        {&Form11::OpenTimeFInput, "70000", nullptr},
        {&Form11::AgcForwardInput, "12.34", "04 D2"}, {&Form11::AgcForwardInput, "5", "01 F4"},
        {&Form11::AgcForwardInput, "0.079", "00 07"}, {&Form11::AgcForwardInput, "-0.5", "FF CE"},
        {&Form11::AgcForwardInput, "700", nullptr},
    };
    Form11& page = Open();
    ASSERT_TRUE(page.WindowTimeCheck.UserClick());
    ASSERT_TRUE(page.WindowTimeCtlManualOption.UserClick());
    ASSERT_TRUE(page.AgcCheck.UserClick());
    ASSERT_TRUE(page.AgcCtlManualOption.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // All four value fields are emptied so that only the case's field is sent.
        for (ui::TextBox* text : {&page.OpenTimeFInput, &page.OpenTimeRInput, &page.AgcForwardInput, &page.AgcReverseInput})
            text->SetText("");
        ASSERT_TRUE((page.*c.text).UserReplaceText(c.typed));
        Sent();
        cx.script.Reset();
        // Cancel ends Set at the prompt that follows an out-of-range value.
        if (!c.sent) cx.script.AnswerMessage(MsgResult::Cancel);

        ASSERT_TRUE(page.SetParameter.UserClick());

        // Sends start with window control 268; for a gain the time entries are empty, so gain
        // control 282 comes next and the value sits at index 2, while an open time sits at index
        // 1.
        const bool agc = c.text == &Form11::AgcForwardInput;
        const Lines sent = Sent();
        const Lines before = {Write(268, "00 01"), Write(282, "00 01")};
        if (c.sent) {
            // 12.34 x 100 = 1234 = 04D2, 0.079 x 100 = 7.9 cut to 7, and 65535 fits as FFFF;
            // 70000, and 700 x 100 = 70000, do not fit in 16 bits and are refused.
            EXPECT_EQ(sent.at(agc ? 2 : 1), Write(agc ? 284 : 270, c.sent));
            continue;
        }
        EXPECT_EQ(sent, agc ? before : Lines{before[0]});
        EXPECT_EQ(cx.script.Messages(),
                  Lines{std::string(agc ? "U:AGC" : "U:OPEN TIME") + " A setup was not completed\r\nDoes it continue?"});
        // The reason is appended to the completed text although Set was cancelled.
        EXPECT_EQ(PageStatus(), kSetDone + "[DATA RANGE ERROR]");
    }
}

TEST_F(SignalParameterTest, BothAnswersToTheWriteFailurePrompt)
{
    struct Case {
        MsgResult answer;
        Lines afterRefusals;
        std::string status;
    };
    const std::string refused = Write(276, "00 02");
    const Case cases[] = {
        {MsgResult::Cancel, {}, kSetDone + "[ADDRESS ERROR(02H)]"},
        {MsgResult::Ok, {Write(288, "00 01"), kBlockRead}, kSetDone},
    };
    // The hook stays on the converter for both cases.
    RefuseWritesTo(276);
    for (const Case& c : cases) {
        Form11& page = Open();
        for (ui::CheckBox* box : {&page.SendPatternCheck, &page.MeasureMethodCheck, &page.ReceivePeakCheck})
            ASSERT_TRUE(box->UserClick());
        ASSERT_TRUE(page.SendPatternCombo.UserChoose(1));
        ASSERT_TRUE(page.MeasureMethodCombo.UserChoose(2));
        ASSERT_TRUE(page.ReceivePeakCombo.UserChoose(1));
        Sent();
        cx.script.Reset();
        cx.script.AnswerMessage(c.answer);

        ASSERT_TRUE(page.SetParameter.UserClick());

        // The refused write goes out four times before the prompt is shown.
        Lines expected = {Write(280, "00 01"), refused, refused, refused, refused};
        expected.insert(expected.end(), c.afterRefusals.begin(), c.afterRefusals.end());
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(cx.script.Messages(), Lines{"MEAS. METHOD A setup was not completed\r\nDoes it continue?"});
        // The prompt is a question with OK and Cancel.
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(PageStatus(), c.status);
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(page.UserClose());
    }
}

TEST_F(SignalParameterTest, ATextThatIsNoNumberEndsSetWithTheWordsBeforeItWritten)
{
    Form11& page = Open();
    ASSERT_TRUE(page.SendPatternCheck.UserClick());
    ASSERT_TRUE(page.SendPatternCombo.UserChoose(2));
    ASSERT_TRUE(page.SaturateLevelCheck.UserClick());
    page.SaturateLevelInput.SetText("1.2.3");  // from a settings file; the entry check passes it
    ASSERT_TRUE(page.chkTRWaitTim.UserClick());
    ASSERT_TRUE(page.txtTRWaitTim.UserReplaceText("5"));
    Sent();
    cx.script.AnswerMessage(MsgResult::Ok);

    ASSERT_TRUE(page.SetParameter.UserClick());

    // Only the pattern written before the bad text goes out; the wait time after it is never sent.
    EXPECT_EQ(Sent(), Lines{Write(280, "00 02")});
    EXPECT_EQ(cx.script.Messages(), Lines{"SATURATION\r\nAny data other than a number is not allowed"});
    // The box is critical, and the status holds the error text with no reason.
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(PageStatus(), "\r\nAn error has occurred. ");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SignalParameterTest, ReadFillsOnlyTheTickedFields)
{
    sim.converter.SetWord(kHolding, 264, 2);    // any value but 0 is Manual
    sim.converter.SetWord(kHolding, 266, 95);   // beyond the arrows' range
    sim.converter.SetWord(kHolding, 282, 1);
    // Gains divide by 100, so 7 shows as 0.07.
    sim.converter.SetWord(kHolding, 284, 7);
    // Method word 2 is the third entry, METHOD 3, which offers the filter choices.
    sim.converter.SetWord(kHolding, 276, 2);
    Form11& page = Open();
    // The arrows are set to 40 to show that a level of 95 leaves them unchanged.
    page.TriggerLevelUpDown.SetValue(40);
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.chkTRWaitTim.UserClick());  // cleared: keeps its text
    page.txtTRWaitTim.SetText("3");
    // A pending stop request is cleared by the read.
    cx.monitor.gStopRequest = 1;
    Sent();
    recorder.lines.clear();

    ASSERT_TRUE(page.ReadParameter.UserClick());

    EXPECT_EQ(Sent(), (Lines{kBlockRead, kOpModeRead}));
    EXPECT_EQ(page.SendCountCombo.Text(), "32");
    EXPECT_TRUE(page.TriggerLevelCtlManualOption.Value());
    EXPECT_TRUE(page.TriggerLevelInput.Enabled());
    EXPECT_EQ(page.TriggerLevelInput.Text(), "95");
    EXPECT_EQ(page.TriggerLevelUpDown.Value(), 40);
    EXPECT_TRUE(page.WindowTimeCtlAutoOption.Value());
    EXPECT_FALSE(page.OpenTimeFInput.Enabled());
    // The open time is filled although Auto leaves it disabled.
    EXPECT_EQ(page.OpenTimeFInput.Text(), "120");
    EXPECT_EQ(page.SaturateLevelInput.Text(), "256");
    EXPECT_EQ(page.SaturateLevelUpDown.Value(), 256);
    EXPECT_EQ(page.MeasureMethodCombo.Text(), "METHOD 3");
    EXPECT_TRUE(page.ForwardFilterOption.Enabled());
    EXPECT_EQ(page.ReceiveBalanceInput.Text(), "50");
    EXPECT_EQ(page.SendPatternCombo.ListIndex(), 0);
    EXPECT_TRUE(page.AgcCtlManualOption.Value());
    EXPECT_EQ(page.AgcForwardInput.Text(), "0.07");
    EXPECT_EQ(page.AgcReverseInput.Text(), "48.50");
    EXPECT_EQ(page.ReceivePeakCombo.Text(), "0.375V(3072)");
    EXPECT_EQ(page.txtTRWaitTim.Text(), "3");
    EXPECT_EQ(cx.monitor.gStopRequest, 0);
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));
    EXPECT_TRUE(cx.script.Shown().empty());
}

TEST_F(SignalParameterTest, ReadFailuresEndUnlockedWithTheirReason)
{
    Form11& page = Open();
    ASSERT_TRUE(page.SendCountCheck.UserClick());
    ASSERT_TRUE(page.SendPatternCheck.UserClick());
    ASSERT_TRUE(page.SendPatternCombo.UserChoose(4));

    // A silent converter: no box, the fields as they were.
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(page.SendPatternCombo.ListIndex(), 4);
    EXPECT_EQ(PageStatus(), kReadDone + "[NO RESPONSE ERROR]");

    // The operation mode cannot be read: normal mode is assumed, and said.
    cx.units.gOpMode = 1;
    // The operation-mode read is refused with exception 02 from here to the end of the test.
    sim.converter.OnRead(kHolding, 62, 2, [](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        return std::optional<std::uint8_t>(0x02);
    });
    // In normal mode the index is the code less one: 5 gives index 4, shown as 128 in the list
    // that starts at 8.
    sim.converter.SetWord(kHolding, 262, 5);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(cx.units.gOpMode, 0);
    EXPECT_EQ(page.SendCountCombo.List(0), "8");
    EXPECT_EQ(page.SendCountCombo.Text(), "128");
    // The refusal's reason is appended although the block read succeeded.
    EXPECT_EQ(PageStatus(), kReadDone + "[ADDRESS ERROR(02H)]");

    // A pattern beyond the list: no choice shown, the rest filled, the value reported.
    sim.converter.SetWord(kHolding, 280, 9);
    sim.converter.SetWord(kHolding, 262, 0);  // no count in normal mode: no choice, no fault
    // Index 2 is preset to show that the read clears it to -1 for code 0.
    page.SendCountCombo.SetListIndex(2);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"TRANS. PATTERN\r\nThe data is outside of the range (9)"});
    EXPECT_EQ(page.SendPatternCombo.ListIndex(), -1);
    EXPECT_EQ(page.SendCountCombo.ListIndex(), -1);
    // After the error text, the status keeps the address error from the mode read that is still
    // refused.
    EXPECT_EQ(PageStatus(), "\r\nAn error has occurred. [ADDRESS ERROR(02H)]");
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(page.ReadParameter.Enabled());

    // A port that does not open: a plain box, the text on the main window's bar.
    ClosePort(cx.link);
    // Port "0" does not open.
    cx.link.state.gPort = "0";
    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"The error occurred at the time of communication"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    // The text goes to the main window's status bar, not the page's.
    EXPECT_EQ(Status(), "The error occurred at the time of communication");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SignalParameterTest, TheOperationModeReadFailsOnlyWhenItsTransactionFails)
{
    // The send count's code 3 is 32 transmissions in either mode.
    struct Case {
        const char* name;
        std::uint16_t word;   // the operation mode the converter holds
        int unansweredTries;  // of the operation-mode read
        std::int16_t opMode;
        const char* firstCount;
        std::string status;
    };
    const Case cases[] = {
        {"the word FFFFh", 0xFFFF, 0, 0, "8", kReadDone},
        // A read answered at its retry keeps the text of the try that failed, as every exchange does.
        {"high speed at the retry", 1, 1, 1, "4", kReadDone + "[NO RESPONSE ERROR]"},
        {"the word FFFFh at the retry", 0xFFFF, 1, 0, "8", kReadDone + "[NO RESPONSE ERROR]"},
        {"never answered", 1, 4, 0, "8", kReadDone + "[NO RESPONSE ERROR]"},
    };
    // Code 3 shows 32 in either mode: it is index 2 of the normal list and index 3 of the
    // high-speed one.
    sim.converter.SetWord(kHolding, 262, 3);
    Form11& page = Open();
    ASSERT_TRUE(page.SendCountCheck.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.converter.SetWord(kHolding, 62, c.word);
        // The mode is preset to the opposite of the one expected, so each case shows the read
        // setting it.
        cx.units.gOpMode = c.opMode == 0 ? 1 : 0;
        Sent();
        sim.converter.FailNext(sim::Fault{});  // the block read
        sim.converter.FailNext(sim::Fault::Silence(), c.unansweredTries);

        ASSERT_TRUE(page.ReadParameter.UserClick());

        Lines expected = {kBlockRead};
        // The mode read goes out once per try, up to four: 1 silent try gives 2 sends, and 4 give
        // 4.
        expected.insert(expected.end(), static_cast<std::size_t>(std::min(c.unansweredTries + 1, 4)), kOpModeRead);
        EXPECT_EQ(Sent(), expected);
        // FFFFh reads as normal mode, and a mode read that is never answered falls back to normal
        // mode too.
        EXPECT_EQ(cx.units.gOpMode, c.opMode);
        // The list starts at 4 in high-speed mode and at 8 in normal mode.
        EXPECT_EQ(page.SendCountCombo.List(0), c.firstCount);
        EXPECT_EQ(page.SendCountCombo.Text(), "32");
        EXPECT_EQ(PageStatus(), c.status);
        EXPECT_TRUE(cx.script.Shown().empty());
    }
}

TEST_F(SignalParameterTest, SaveStoresThenOffersTheKindsOfTheMethodKept)
{
    sim.behaviours.store->storingMs = 100;
    sim.converter.SetWord(kHolding, 276, 1);
    Form11& page = Open();
    Sent();
    ASSERT_TRUE(page.SaveParameter.UserClick());  // no box needs a tick
    // The same store word is read, written and read again before the method word is read.
    EXPECT_EQ(Sent(), (Lines{"00 03 01 50 00 01", "00 06 01 50 00 01", "00 03 01 50 00 01", kMethodRead}));
    EXPECT_TRUE(page.ForwardFilterOption.Enabled());
    // Method 1 read back offers the filters and not the correlation option.
    EXPECT_FALSE(page.CorrelationCalOption.Enabled());
    EXPECT_EQ(recorder.lines, (Lines{"Preservation was started", "Preservation was completed "}));

    // busyUntil kNever keeps the store from finishing, so Save fails and the method is not read
    // again; the filter option stays as it was although the converter now holds 0.
    sim.behaviours.store->busyUntil = sim::StoreCommand::kNever;
    sim.converter.SetWord(kHolding, 276, 0);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"Preservation was not completed"});
    EXPECT_TRUE(page.ForwardFilterOption.Enabled());  // as it was
    EXPECT_EQ(PageStatus(), "Preservation was not completed ");  // a failed store ends with its own text
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SignalParameterTest, NothingTickedMeansSetAndReadDoNothing)
{
    Form11& page = Open();
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    // Nothing is sent and nothing is recorded.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(SignalParameterTest, BoxesAndChoicesEnableTheirValues)
{
    Form11& page = Open();
    // Auto: the pair only; Manual: the level and its arrows too.
    ASSERT_TRUE(page.TriggerLevelCheck.UserClick());
    EXPECT_TRUE(page.TriggerLevelCtlManualOption.Enabled());
    EXPECT_FALSE(page.TriggerLevelInput.Enabled());
    ASSERT_TRUE(page.TriggerLevelCtlManualOption.UserClick());
    EXPECT_TRUE(page.TriggerLevelInput.Enabled());
    EXPECT_TRUE(page.TriggerLevelUpDown.Enabled());
    ASSERT_TRUE(page.TriggerLevelCtlAutoOption.UserClick());
    EXPECT_FALSE(page.TriggerLevelUpDown.Enabled());

    // Cleared with Manual chosen: everything off; ticked again: the gains come back.
    ASSERT_TRUE(page.AgcCheck.UserClick());
    ASSERT_TRUE(page.AgcCtlManualOption.UserClick());
    ASSERT_TRUE(page.AgcCheck.UserClick());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.AgcCtlAutoOption, &page.AgcCtlManualOption,
                                                               &page.AgcForwardInput, &page.AgcReverseInput})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    ASSERT_TRUE(page.AgcCheck.UserClick());
    EXPECT_TRUE(page.AgcReverseInput.Enabled());

    // The saturation arrows work once the box is ticked: one step up from empty shows 1.
    ASSERT_TRUE(page.SaturateLevelCheck.UserClick());
    EXPECT_TRUE(page.SaturateLevelUpDown.Enabled());
    ASSERT_TRUE(page.SaturateLevelUpDown.UserUp());
    EXPECT_EQ(page.SaturateLevelInput.Text(), "1");

    // "Check ON/OFF": a restored Manual level under a ticked box is enabled by it, its
    // arrows stay as they were; cleared, every value control is off.
    cx.gTdeltaStore.TriggerLevelCtl = "1";
    page.SetteiHannei();
    EXPECT_FALSE(page.TriggerLevelInput.Enabled());
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_TRUE(page.TriggerLevelInput.Enabled());
    EXPECT_FALSE(page.TriggerLevelUpDown.Enabled());
    EXPECT_FALSE(page.OpenTimeFInput.Enabled());  // Auto
    EXPECT_TRUE(page.ReceiveBalanceUpDown.Enabled());
    ASSERT_TRUE(page.chkCheck.UserClick());
    // Value controls are those of any kind but check boxes, labels and picture boxes, inside
    // Frame2 or one level deeper.
    for (ui::Control* c : page.Controls()) {
        const bool value = c->Kind() != ui::ControlKind::CheckBox && c->Kind() != ui::ControlKind::Label &&
                           c->Kind() != ui::ControlKind::PictureBox;
        const ui::Control* in = c->Container();
        const bool inFrame = in == &page.Frame2 || (in != nullptr && in->Container() == &page.Frame2);
        if (value && inFrame) {
            EXPECT_FALSE(c->Enabled()) << c->DisplayName();
        }
    }
}

TEST_F(SignalParameterTest, AnEntryThatIsNoNumberTakesTheFocusBack)
{
    struct Case {
        const char* text;
        bool refused;
    };
    // Empty, a lone plus and a text with two points pass; letters, a leading space and a lone
    // minus are refused.
    const Case cases[] = {{"", false}, {"12a", true}, {" 12", true}, {"+", false}, {"-", true}, {"1.2.3", false}};
    Form11& page = Open();
    ASSERT_TRUE(page.WindowTimeCheck.UserClick());
    ASSERT_TRUE(page.WindowTimeCtlManualOption.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cx.script.Reset();
        page.OpenTimeFInput.SetText("");
        ASSERT_TRUE(page.OpenTimeFInput.UserFocus());
        page.OpenTimeFInput.SetText(c.text);
        if (c.refused) cx.script.AnswerMessage(MsgResult::Ok);
        // Leaving the field runs the check: a refusal shows one box and keeps the focus there, so
        // the move to OpenTimeRInput fails.
        EXPECT_EQ(page.OpenTimeRInput.UserFocus(), !c.refused);
        EXPECT_EQ(cx.script.Messages().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(page.OpenTimeFInput.HasFocus(), c.refused);
    }
}

TEST_F(SignalParameterTest, TheKeptSendCountIsAppliedAtOneActivation)
{
    // The kept index 2 shows as 32 in normal mode and is then cleared to "" so it is applied once.
    cx.gTdeltaStore.SendCount = "2";
    Form11& page = Open();
    EXPECT_EQ(page.SendCountCombo.Text(), "32");
    EXPECT_EQ(cx.gTdeltaStore.SendCount, "");

    // The index carries over a change of operation mode.
    cx.units.gOpMode = 1;
    // The main window is activated before the page each time.
    ASSERT_TRUE(main.UserActivate());
    ASSERT_TRUE(page.UserActivate());
    // Index 2, carried over from the previous choice, shows 16 in the high-speed list.
    EXPECT_EQ(page.SendCountCombo.Text(), "16");

    cx.gTdeltaStore.SendCount = "-1";
    ASSERT_TRUE(main.UserActivate());
    ASSERT_TRUE(page.UserActivate());
    EXPECT_EQ(page.SendCountCombo.ListIndex(), -1);

    cx.gTdeltaStore.SendCount = "not a number";
    // A text that is no number also leaves no choice, replacing the index 4 set just before.
    page.SendCountCombo.SetListIndex(4);
    ASSERT_TRUE(main.UserActivate());
    ASSERT_TRUE(page.UserActivate());
    EXPECT_EQ(page.SendCountCombo.ListIndex(), -1);
}

TEST_F(SignalParameterTest, TheStoreComesBackWithItsChoicesWaiting)
{
    Form11& page = Open();
    ASSERT_TRUE(page.TriggerLevelCheck.UserClick());
    TdeltaStore& s = cx.gTdeltaStore;
    // The store is emptied first, so only the fields set below are restored.
    s = {};
    s.TriggerLevelCtl = "1";
    s.TriggerLevel = "60";
    s.WindowCtl = "x";  // anything but "1" is Auto
    s.SignalPeek = "7";  // no entry of the list
    s.UAgc = "12.5";
    // Manual window control is set beforehand, so the restore from "x" has to override it.
    page.WindowTimeCtlManualOption.SetValue(true);
    // The restore runs through the main window for every page.
    main.SetteiHannei_AllForms();

    EXPECT_TRUE(page.TriggerLevelCtlManualOption.Value());
    EXPECT_EQ(page.TriggerLevelInput.Text(), "60");
    EXPECT_FALSE(page.TriggerLevelInput.Enabled());  // although ticked with Manual chosen
    EXPECT_TRUE(page.WindowTimeCtlAutoOption.Value());
    EXPECT_EQ(page.ReceivePeakCombo.ListIndex(), -1);
    EXPECT_EQ(page.AgcForwardInput.Text(), "12.5");
    // Toggling Auto and then Manual enables the level.
    ASSERT_TRUE(page.TriggerLevelCtlAutoOption.UserClick());
    ASSERT_TRUE(page.TriggerLevelCtlManualOption.UserClick());
    EXPECT_TRUE(page.TriggerLevelInput.Enabled());

    // Taihi_Form11 writes the page back into the store: choices as indices, -1 where none is
    // chosen, and controls as "0" or "1".
    page.Taihi_Form11();
    EXPECT_EQ(s.SignalPeek, "-1");
    EXPECT_EQ(s.WindowCtl, "0");
    EXPECT_EQ(s.TriggerLevelCtl, "1");
    EXPECT_EQ(s.SendCount, "-1");
}

}  // namespace
}  // namespace qv::test
