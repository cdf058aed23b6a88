// The system page's Setting, the question before a memory-initialising spec code,
// MEMORY INITIAL and Save, driven as a user does against the simulated converter: the frames on
// the wire in their order, the prompts, the pauses and the status line.

#include <gtest/gtest.h>

#include <algorithm>

#include "link/blocks/system_block.h"
#include "block_values.h"
#include "system_page_fixture.h"

namespace qv::test {
namespace {

using ui::MsgResult;

// The reads every Set ends with, in the order the converter sees them: the system block, the three
// unit words, the spec code, the version and the type.
const std::string kSystemRead = "00 03 01 00 00 03";
const std::string kUnitReads[] = {"00 03 00 02 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01"};
const std::string kVersionRead = "00 04 00 86 00 07";
const std::string kTypeRead = "00 04 00 94 00 04";
const std::string kSpecRead = "00 03 01 48 00 01";
const std::string kSetStarted = "Setting of system was started";
// The trailing space lets an error text be joined straight on, so kSetDone + "[NO RESPONSE ERROR]"
// is the end status of a Set that failed on the way.
const std::string kSetDone = "Setting of system was completed ";
const std::string kMemoryInit = "00 06 01 52 00 64";
// Joined after a field's name, as "LANGUAGE" + kNotSet, this is the question shown when a write of
// that field fails. OK goes on to the next field and Cancel ends the Set.
const std::string kNotSet = " :Data has not been set up\r\nDoes it continue?";
// Shown before anything is sent when the chosen spec code initialises the converter's memory.
const std::string kSpecQuestion = "Memory is initialized when you change the specification.\r\n\r\nDo you want to do this?\r\n";

// Fixture for the Set, MEMORY INITIAL and Save buttons. Each test reads the wire through Sent()
// and the prompts through cx.script, whose answers are queued before the click.
class SystemSetTest : public SystemPageTest {
protected:
    // The page in service mode with every field ticked and chosen: German, inch units, ID 12 and
    // spec code `code`.
    Form6& Ticked(const std::string& code)
    {
        UseServiceMode();
        Form6& page = Open();
        EXPECT_TRUE(page.chkCheck.UserClick());
        EXPECT_TRUE(page.LANGUAGECombo.UserChoose(2));
        EXPECT_TRUE(page.UNIT_SYSTEMCombo.UserChoose(1));
        EXPECT_TRUE(page.IDNUM_CONFIGText.UserReplaceText("12"));
        // Picks the list entry whose text equals code. A code missing from the list leaves the
        // spec choice as it was, and nothing fails here.
        for (int i = 0; i < page.SPEC_Combo.ListCount(); ++i) {
            if (page.SPEC_Combo.List(i) == code) {
                EXPECT_TRUE(page.SPEC_Combo.UserChoose(i));
            }
        }
        // Drains the frames from the opening and the choices, so the caller's next Sent() holds
        // only what its own click sends.
        Sent();
        return page;
    }
};

TEST_F(SystemSetTest, WritesInItsFixedOrderThenReadsBack)
{
    // 7002 does not initialise memory, so the Set runs without the spec question.
    Form6& page = Ticked("7002");
    ASSERT_TRUE(page.SetParameter.UserClick());
    // The spec code goes out last as a single-register write, where the other fields use 10h
    // writes; 1B 5A is 7002 as a 16-bit word.
    EXPECT_EQ(Sent(), (Lines{"00 10 01 02 00 01 02 00 02",  // language
                             "00 10 01 00 00 01 02 00 01",  // unit system
                             "00 10 01 04 00 01 02 00 0C",  // ID
                             "00 06 01 48 1B 5A",           // the code last, with 06h
                             kSystemRead, kUnitReads[0], kUnitReads[1], kUnitReads[2], kSpecRead, kVersionRead,
                             kTypeRead}));
    EXPECT_TRUE(cx.script.Shown().empty());  // 7002 initialises nothing: no question
    // The read-back rewrites the page, so the typed 12 comes back zero-padded to four digits.
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "0012");
    EXPECT_EQ(page.SPEC_Combo.Text(), "7002");
    EXPECT_EQ(cx.app.gUnitFlag, 1);
    EXPECT_EQ(cx.app.gConvLang, 2);
    EXPECT_EQ(main.StatusBar1.PanelText(3), "ENGLISH");
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, IdTextsAreCutToWholeNumbersAndABlankOneIsNotWritten)
{
    // Only the ID box is ticked, so each Set writes at most the ID and reads back only the system
    // block.
    Form6& page = Open();
    ASSERT_TRUE(page.IDNUM_CONFIGCheck.UserClick());
    // Typed texts, and a blank one as a settings file can bring.
    for (const auto& [typed, sent] : {std::pair{"7.9", "00 10 01 04 00 01 02 00 07"},
                                      std::pair{"-3", "00 10 01 04 00 01 02 FF FD"}, std::pair{"  ", ""}}) {
        // SetText fills the box without user events. 7.9 is sent as 7, -3 as FF FD in two's
        // complement, and the blank text is not written.
        page.IDNUM_CONFIGText.SetText(typed);
        Sent();
        ASSERT_TRUE(page.SetParameter.UserClick());
        Lines expected = {kSystemRead};
        // A non-blank case puts its ID write ahead of the system read.
        if (*sent != '\0') expected.insert(expected.begin(), sent);
        EXPECT_EQ(Sent(), expected) << typed;
    }
    // The blank last pass wrote nothing, so the box shows the -3 written before it, padded.
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "-0003");  // the read-back shows the converter's ID
}

TEST_F(SystemSetTest, OnlyTheVersionBoxWritesNothingAndReadsBack)
{
    Form6& page = Open();
    // With only the version box ticked, the Set writes nothing and reads the system block, then
    // the version and the type.
    ASSERT_TRUE(page.chkVersionInfo.UserClick());
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{kSystemRead, kVersionRead, kTypeRead}));
    EXPECT_EQ(Status(), kSetDone);
}

TEST_F(SystemSetTest, AFailedWriteAsksWhetherToGoOn)
{
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Ok}) {
        SCOPED_TRACE(answer == MsgResult::Ok ? "OK" : "Cancel");
        Form6& page = Ticked("7002");
        // Clears the prompts Ticked may have left, so Messages() holds only this Set's prompts.
        cx.script.Reset();
        cx.script.AnswerMessage(answer);
        // The language write is refused with 03h on each of its four tries, and the end status
        // names it REGISTER COUNT ERROR(03H).
        FailNextTransaction(sim::Fault::Refuse(0x03));
        ASSERT_TRUE(page.SetParameter.UserClick());
        ASSERT_EQ(cx.script.Messages(), Lines{"LANGUAGE" + kNotSet});
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        Lines sent = Sent();
        ASSERT_GE(sent.size(), 4u);
        sent.erase(sent.begin(), sent.begin() + 3);  // the retries of the language
        // Cancel stops after the language: no further writes and no read-back.
        if (answer == MsgResult::Cancel) {
            EXPECT_EQ(sent, Lines{"00 10 01 02 00 01 02 00 02"});
            EXPECT_EQ(Status(), kSetDone + "[REGISTER COUNT ERROR(03H)]");
        } else {
            // OK goes on. The unit, ID and code writes follow, then the seven reads, so index 3 is
            // the code and index 4 is the system read.
            ASSERT_EQ(sent.size(), 11u);
            EXPECT_EQ(sent[3], "00 06 01 48 1B 5A");
            EXPECT_EQ(sent[4], kSystemRead);
        }
        // The page is closed so that the next pass opens it afresh through Ticked.
        ASSERT_TRUE(page.UserClose());
    }
}

TEST_F(SystemSetTest, AMemoryInitialisingCodeIsAskedAboutFirst)
{
    // 6801 initialises memory, so the question comes before any frame is sent.
    Form6& page = Ticked("6801");
    cx.script.AnswerMessage(MsgResult::No);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{kSpecQuestion});
    const auto& style = cx.script.Shown()[0].style;
    EXPECT_EQ(style.buttons, ui::MsgButtons::YesNo);
    // The second button, No, is preselected.
    EXPECT_EQ(style.defaultButton, 2);
    EXPECT_EQ(style.icon, ui::MsgIcon::Critical);
    // Answering No sends nothing, records no status line or pointer change, and leaves gBusy at 0.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_TRUE(recorder.pointers.empty());
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, AMemoryInitialisingCodeWithoutAReplyPausesAndEndsWithoutReadBack)
{
    // Yes answers the spec question, then OK dismisses the "Specification has been changed"
    // notice.
    Form6& page = Ticked("6801");
    cx.script.AnswerMessage(MsgResult::Yes);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    const Lines sent = Sent();
    // The converter restarts: the code and its retries go unanswered, nothing is read back.
    ASSERT_EQ(sent.size(), 7u);
    // Index 3 holds the code's first try and index 6 its last. 1A 91 is 6801 as a 16-bit word.
    EXPECT_EQ(sent[3], "00 06 01 48 1A 91");
    EXPECT_EQ(sent[6], "00 06 01 48 1A 91");
    // The simulated converter did initialise once, even though it never replied.
    EXPECT_EQ(sim.behaviours.memory->initialisations, 1);
    EXPECT_EQ(cx.script.Messages(), (Lines{kSpecQuestion, "Specification has been changed.\r\n"}));
    EXPECT_EQ(cx.script.Shown()[1].style.icon, ui::MsgIcon::Information);
    // The missing reply still puts NO RESPONSE ERROR in the status, while the notice reports the
    // change.
    EXPECT_EQ(Status(), kSetDone + "[NO RESPONSE ERROR]");
    // The pause does not answer the user: the hourglass goes only after it.
    EXPECT_EQ(recorder.pointers, (std::vector<ui::MousePointer>{ui::MousePointer::Hourglass, ui::MousePointer::Default}));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, TheRestartPausesRunNoEvents)
{
    // A timer of the tool's ticks while events run: the pause shows as a gap of 3 s between
    // its ticks.
    std::vector<platform::Tick> ticks;
    // This is the largest spacing between consecutive recorded ticks. With fewer than two ticks it
    // is 0, and the check below then fails.
    const auto longestGap = [&ticks] {
        platform::Tick gap = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i) gap = std::max(gap, platform::Elapsed(ticks[i - 1], ticks[i]));
        return gap;
    };
    // Records the tick count every 50 ticks, but only while the tool's events run.
    const auto timer = cx.loop.StartTimer(50, [&] { ticks.push_back(cx.loop.TickCount()); });
    // 7051 also initialises memory. Yes starts the change and OK dismisses the notice.
    Form6& page = Ticked("7051");
    cx.script.AnswerMessage(MsgResult::Yes);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    // Advancing 100 more lets the timer fire once after the click returns, which closes the gap
    // that spans the pause.
    sim.loop.Advance(100);
    EXPECT_GE(longestGap(), 3000u);

    ticks.clear();
    // The two OKs answer the MEMORY INITIAL question and its completion notice.
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    sim.loop.Advance(100);
    EXPECT_GE(longestGap(), 3000u);
    // Stopping the timer keeps it from firing during later tests.
    cx.loop.StopTimer(timer);
}

TEST_F(SystemSetTest, ARefusedCodeIsAFailedWriteNotARestart)
{
    // 6851 is asked about too, but here the converter refuses it instead of restarting.
    Form6& page = Ticked("6851");
    cx.script.AnswerMessage(MsgResult::Yes);
    cx.script.AnswerMessage(MsgResult::Cancel);
    sim.converter.FailNext(sim::Fault{}, 3);  // the three writes before it go through
    FailNextTransaction(sim::Fault::Refuse(0x02));
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), (Lines{kSpecQuestion, "SPECIFICATION" + kNotSet}));
    // The count is three field writes plus the code's four refused tries.
    EXPECT_EQ(Sent().size(), 7u);  // no read-back after Cancel
    // A refusal starts no initialisation.
    EXPECT_EQ(sim.behaviours.memory->initialisations, 0);
    EXPECT_EQ(Status(), kSetDone + "[ADDRESS ERROR(02H)]");
}

TEST_F(SystemSetTest, ACodeAnsweredWithAnotherEchoAtTheRetryIsAskedAboutNotARestart)
{
    // The converter keeps its code 7002 and says so; the try before went wrong on the way.
    constexpr std::uint16_t kKeptCode = 7002;
    // This reply names 7002 instead of 6801, and its CRC is spoiled so it reads as a transmission
    // error.
    sim::Fault garbled = sim::Fault::OtherEcho(kKeptCode);
    garbled.corruptCrc = true;
    struct Case {
        sim::Fault firstTry;
        std::string text;
    };
    // The code's first try gets either no reply or the garbled one, and the retry then gets a
    // clean reply naming 7002.
    for (const Case& c : {Case{sim::Fault::Silence(), "[NO RESPONSE ERROR]"}, Case{garbled, "[CRC ERROR]"}}) {
        SCOPED_TRACE(c.text);
        Form6& page = Ticked("6801");
        cx.script.Reset();
        cx.script.AnswerMessage(MsgResult::Yes);
        cx.script.AnswerMessage(MsgResult::Cancel);
        sim.converter.FailNext(sim::Fault{}, 3);  // language, unit system and ID
        sim.converter.FailNext(c.firstTry);
        sim.converter.FailNext(sim::Fault::OtherEcho(kKeptCode));
        const platform::Tick before = cx.loop.TickCount();
        ASSERT_TRUE(page.SetParameter.UserClick());
        // Under 3000 ticks means no restart pause ran, because the clean echo shows the converter
        // kept its code.
        EXPECT_LT(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
        EXPECT_EQ(cx.script.Messages(), (Lines{kSpecQuestion, "SPECIFICATION" + kNotSet}));
        const Lines sent = Sent();
        // The count is three field writes, then the code twice: the failed try and the retry that
        // got the other echo.
        ASSERT_EQ(sent.size(), 5u);  // no read-back after Cancel
        EXPECT_EQ(sent[3], "00 06 01 48 1A 91");
        EXPECT_EQ(sent[4], "00 06 01 48 1A 91");
        EXPECT_EQ(sim.behaviours.memory->initialisations, 0);
        // The failed try's text stays the end status's error text.
        EXPECT_EQ(Status(), kSetDone + c.text);
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(page.UserClose());
    }
}

TEST_F(SystemSetTest, MemoryInitialAnsweredWithAnotherEchoAfterARefusalPausesAndReportsItsEnd)
{
    // MEMORY INITIAL needs no ticked box. The first OK answers the question and the second the
    // completion notice.
    Form6& page = Open();
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    // The first try is refused with 02h, and the retry is answered with an echo of 0.
    sim.converter.FailNext(sim::Fault::Refuse(0x02));
    sim.converter.FailNext(sim::Fault::OtherEcho(0));
    Sent();
    const platform::Tick before = cx.loop.TickCount();
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    // Both tries carry the same frame. The other echo ends the retries and is taken as the
    // restart.
    EXPECT_EQ(Sent(), Lines(2, kMemoryInit));
    // At least 3000 ticks pass for the pause, and completion is reported with no error text.
    EXPECT_GE(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
    EXPECT_EQ(cx.script.Messages(), (Lines{"Execute memory initialization?", "Initialization of memory was completed"}));
    EXPECT_EQ(Status(), "Initialization of memory was completed");
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, MemoryInitialPausesAndReportsItsEndWhateverTheConverterSays)
{
    struct Case {
        const char* name;
        bool silent;
        std::size_t sent;
    };
    Form6& page = Open();
    // In the first case the converter takes the request and then stays quiet while restarting; in
    // the second it is silent throughout. The tool behaves the same way in both.
    for (const Case c : {Case{"answered", false, 4}, Case{"no converter", true, 4}}) {
        SCOPED_TRACE(c.name);
        // The silence lasts until ClearFaults at the end of the pass.
        if (c.silent) sim.converter.FailAlways(sim::Fault::Silence());
        Sent();
        cx.script.Reset();
        recorder.lines.clear();
        cx.script.AnswerMessage(MsgResult::Ok);
        cx.script.AnswerMessage(MsgResult::Ok);
        const platform::Tick before = cx.loop.TickCount();
        ASSERT_TRUE(page.CommandMemoryInit.UserClick());
        const Lines sent = Sent();
        EXPECT_EQ(sent.size(), c.sent);  // the restarting converter answers none of the tries
        EXPECT_EQ(sent.front(), kMemoryInit);
        EXPECT_GE(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
        EXPECT_EQ(cx.script.Messages(), (Lines{"Execute memory initialization?", "Initialization of memory was completed"}));
        EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(cx.script.Shown()[1].style.icon, ui::MsgIcon::Information);
        EXPECT_EQ(recorder.lines,
                  (Lines{"Initialization of memory was started", "Initialization of memory was completed"}));
        EXPECT_EQ(cx.app.gBusy, 0);
        sim.converter.ClearFaults();
    }
    // Only the first pass reached a converter that acted, so there is one initialisation in all.
    EXPECT_EQ(sim.behaviours.memory->initialisations, 1);
}

TEST_F(SystemSetTest, MemoryInitialRestoresThePowerUpValues)
{
    // The converter's ID is 4321 before MEMORY INITIAL.
    SetField(SystemSettingBlock::ID_NUMBER, 4321);
    Form6& page = Open();
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    // The initialisation puts the ID back to 1, the simulated power-up value.
    EXPECT_EQ(sim::FieldValue(sim.converter, SystemSettingBlock::ID_NUMBER), 1);
}

TEST_F(SystemSetTest, MemoryInitialCancelledOrRefused)
{
    Form6& page = Open();
    // Cancel at the question sends nothing and records no status.
    cx.script.AnswerMessage(MsgResult::Cancel);
    Sent();
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(recorder.lines.empty());

    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    // The request is refused with 02h on all four tries. A refusal is not a restart, so no pause
    // follows.
    FailNextTransaction(sim::Fault::Refuse(0x02));
    const platform::Tick before = cx.loop.TickCount();
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    EXPECT_EQ(Sent(), Lines(4, kMemoryInit));
    EXPECT_LT(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
    EXPECT_EQ(cx.script.Messages().back(), "The error occurred at the time of communication");
    EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
    // The status joins the communication-error text and the refusal's error text with a space.
    EXPECT_EQ(Status(), "The error occurred at the time of communication [ADDRESS ERROR(02H)]");
    EXPECT_EQ(sim.behaviours.memory->initialisations, 0);
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, ARequestNeverSentIsAFailureWithItsTextNotARestart)
{
    Form6& page = Ticked("6801");
    cx.link.state.gStationNo = "A1";  // a hand-edited tool settings file: no request can be built
    const std::string kNoStation = "[STATION NO ERROR]";

    // The code: a failed write like any other, asked about, then the read-back.
    cx.script.AnswerMessage(MsgResult::Yes);
    // OK answers each of the four failed-write questions, so every field is tried before the
    // read-back.
    for (int write = 0; write < 4; ++write) cx.script.AnswerMessage(MsgResult::Ok);
    platform::Tick before = cx.loop.TickCount();
    ASSERT_TRUE(page.SetParameter.UserClick());
    // No frame leaves, so no restart is assumed and no pause runs, even though 6801 was chosen.
    EXPECT_LT(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
    EXPECT_EQ(cx.script.Messages(), (Lines{kSpecQuestion, "LANGUAGE" + kNotSet, "UNIT" + kNotSet,
                                           "ID No. Setting" + kNotSet, "SPECIFICATION" + kNotSet}));
    EXPECT_EQ(Status(), kSetDone + kNoStation);

    // MEMORY INITIAL: the communication error with its text, at once.
    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    before = cx.loop.TickCount();
    // MEMORY INITIAL fails at once with the same text instead of pausing.
    ASSERT_TRUE(page.CommandMemoryInit.UserClick());
    EXPECT_LT(platform::Elapsed(before, cx.loop.TickCount()), 3000u);
    EXPECT_EQ(cx.script.Messages(), (Lines{"Execute memory initialization?", "The error occurred at the time of communication"}));
    EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(Status(), "The error occurred at the time of communication " + kNoStation);

    // Neither button put a frame on the wire.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(sim.behaviours.memory->initialisations, 0);
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemSetTest, SaveStoresWithoutATickedBox)
{
    Form6& page = Open();
    Sent();
    // Save sends exactly one store command even with no box ticked.
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(sim.behaviours.store->commands, 1);
    EXPECT_EQ(recorder.lines, (Lines{"Preservation was started", "Preservation was completed "}));
}

}  // namespace
}  // namespace qv::test
