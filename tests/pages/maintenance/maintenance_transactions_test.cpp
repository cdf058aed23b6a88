// The maintenance page's Setting, READ, TEST Cancel and Save, driven as a user does against the
// simulated converter: the frames on the wire in their order, what the outputs then do, the
// texts on screen, in message boxes and in the status line.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>

#include "converter.h"
#include "link/blocks/maintenance_block.h"
#include "link/comm_proc.h"
#include "maintenance_page_fixture.h"
#include "store_command.h"

namespace qv::test {
namespace {

using ui::MsgResult;

constexpr sim::Space kHolding = sim::Space::Holding;
const std::string kNotSet = " :Data has not been set up\r\nDoes it continue?";

// Calibration of a point with a count typed over the one shown.
void Calibrate(Form7& page, int point, const std::string& count)
{
    if (page.AO_Check.Value() == 0) {
        ASSERT_TRUE(page.AO_Check.UserClick());
    }
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(point));
    ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText(count));
}

TEST_F(MaintenancePageTest, CalibrationWritesTheChosenPointsCountUnsignedThenReadsTheCountsBack)
{
    struct Case {
        int point;
        const char* count;
        const char* write;
        double ma;
    };
    // 40000 comes back as 9C 40, which only an unsigned compare takes for 40000.
    for (const Case c : {Case{0, "3000", "00 06 01 42 0B B8", 3000 / 780.0},
                         Case{1, "15000", "00 06 01 44 3A 98", 15000 / 780.0},
                         Case{1, "40000", "00 06 01 44 9C 40", 40000 / 780.0}}) {
        SCOPED_TRACE(c.count);
        Form7& page = Open();
        Calibrate(page, c.point, c.count);
        Sent();
        recorder.lines.clear();

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(Sent(), (Lines{c.write, kCountsRead, kTestBlockRead}));
        EXPECT_TRUE(cx.script.Shown().empty());  // the echo confirmed the count
        EXPECT_DOUBLE_EQ(*sim.behaviours.outputs->currentMa, c.ma);
        EXPECT_EQ(page.ADJUSTMENText.Text(), c.count);  // as read back
        EXPECT_EQ(c.point == 0 ? cx.maintenance.Count4mAText : cx.maintenance.Count20mAText, c.count);
        EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(main.Command11.UserClick());  // hidden again
    }
}

// Every group at once: the writes in their order, signed, with fractions cut toward zero; the
// read-back reads only the test block when the AO group is on its check.
TEST_F(MaintenancePageTest, EveryGroupWritesInOrderAndTheReadBackShowsWhatTheConverterHolds)
{
    Form7& page = Open();
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.AO_DEFINITIONCheck.UserClick());
    ASSERT_TRUE(page.AO_DEFINITIONText.UserReplaceText("-20"));
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.OUTPUT_DOCombo.UserChoose(0));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText("12.9"));
    ASSERT_TRUE(page.TRACKING_TIMEText.UserReplaceText("-0.5"));
    Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());

    EXPECT_EQ(Sent(), (Lines{"00 06 01 54 FF EC",  // AO check -20, its echo compared signed
                             "00 06 01 58 00 00",  // contact ON
                             "00 06 01 5C 00 01",  // test mode on
                             "00 06 01 5E 00 0C",  // input data 12
                             "00 06 01 60 00 00",  // tracking time 0
                             kTestBlockRead}));
    EXPECT_TRUE(cx.script.Shown().empty());
    const sim::OutputTests& out = *sim.behaviours.outputs;
    EXPECT_DOUBLE_EQ(*out.currentMa, (3120 - (15600 - 3120) / 5.0) / 780);  // -20 % of 4 to 20 mA
    EXPECT_EQ(out.contactOn, true);
    EXPECT_TRUE(out.testMode);
    EXPECT_EQ(page.AO_DEFINITIONText.Text(), "-20");
    EXPECT_EQ(page.INPUT_DATAText.Text(), "12");
    EXPECT_EQ(page.TRACKING_TIMEText.Text(), "0");
    EXPECT_EQ(Status(), kSetDone);

    // The total-pulse check instead of the contact; the test mode unticked with its texts
    // filled takes the test mode off.
    ASSERT_TRUE(page.SEKISAN_PULSEOption.UserClick());
    ASSERT_TRUE(page.SEKISAN_PULSEText.UserReplaceText("100"));
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{"00 06 01 56 00 64", "00 06 01 5C 00 00", kTestBlockRead}));
    EXPECT_EQ(out.pulsesPerSecond, 100);
    EXPECT_FALSE(out.testMode);
    EXPECT_EQ(page.SEKISAN_PULSEText.Text(), "100");
}

// Setting runs while a box is ticked, or with no box ticked when both test-mode texts are
// filled; a write runs only when its whole condition holds.
TEST_F(MaintenancePageTest, WhatSettingSendsByTheBoxesAndTexts)
{
    struct Case {
        const char* name;
        std::function<void(Form7&)> prepare;
        Lines sent;
        Lines status;
    };
    const Case cases[] = {
        {"nothing ticked, both test texts",
         [](Form7& p) {
             p.INPUT_DATAText.SetText("50");
             p.TRACKING_TIMEText.SetText("10");
         },
         {"00 06 01 5C 00 00"},  // no read-back: nothing is ticked
         {kSetStarted, kSetDone}},
        {"nothing ticked, one test text", [](Form7& p) { p.INPUT_DATAText.SetText("50"); }, {}, {}},
        {"calibration without a point",
         [](Form7& p) { ASSERT_TRUE(p.AO_Check.UserClick()); },
         {kCountsRead, kTestBlockRead},
         {kSetStarted, kSetDone}},
        {"DO check without a state",
         [](Form7& p) { ASSERT_TRUE(p.chkDO.UserClick()); },
         {kTestBlockRead},
         {kSetStarted, kSetDone}},
        {"pulse check without a rate",
         [](Form7& p) {
             ASSERT_TRUE(p.chkDO.UserClick());
             ASSERT_TRUE(p.SEKISAN_PULSEOption.UserClick());
         },
         {kTestBlockRead},
         {kSetStarted, kSetDone}},
        {"test mode alone",
         [](Form7& p) { ASSERT_TRUE(p.TEST_MODECheck.UserClick()); },
         {"00 06 01 5C 00 01", kTestBlockRead},
         {kSetStarted, kSetDone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cx.forms.Get<Form7>().Unload();
        Form7& page = Open();
        c.prepare(page);
        Sent();
        recorder.lines.clear();
        ASSERT_TRUE(page.SetParameter.UserClick());
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(recorder.lines, c.status);
        EXPECT_TRUE(page.ReleaseParameter.Enabled());
        ASSERT_TRUE(main.Command11.UserClick());
    }
}

// A failed write asks whether to go on: Cancel ends the sequence without a read-back, OK goes
// on to the next write; the prompt names the write, the end status the last failure.
TEST_F(MaintenancePageTest, AFailedWriteAsksWhetherToGoOn)
{
    Form7& page = Open();
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.AO_DEFINITIONCheck.UserClick());
    ASSERT_TRUE(page.AO_DEFINITIONText.UserReplaceText("121"));  // the converter refuses it
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.SEKISAN_PULSEOption.UserClick());
    ASSERT_TRUE(page.SEKISAN_PULSEText.UserReplaceText("50"));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText("30"));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());  // unticked with a text: the test mode goes off
    // The pulse rate's echo differs from the value written.
    sim.converter.OnWrite(342, 2, [](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        c.EchoInstead(0);
        return std::optional<std::uint8_t>();
    });
    const Lines refused(1 + cx.link.state.gRetryNo, "00 06 01 54 00 79");
    Sent();

    cx.script.AnswerMessage(MsgResult::Cancel);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), refused);
    EXPECT_EQ(cx.script.Messages(), Lines{"CHECK" + kNotSet});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
    EXPECT_EQ(cx.script.Shown()[0].style.buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(Status(), kSetDone + std::string(kRegisterCountError));
    EXPECT_EQ(cx.app.gBusy, 0);

    cx.script.Reset();
    cx.script.AnswerMessage(MsgResult::Ok);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    Lines expected = refused;
    expected.insert(expected.end(), {"00 06 01 56 00 32", "00 06 01 5C 00 00", kTestBlockRead});
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(cx.script.Messages(), (Lines{"CHECK" + kNotSet, "TOTAL PULSE CHECK" + kNotSet}));

    // Cancel after an echo that differs: the reply came without a reason from the link, so the
    // end status names the write that was not set.
    cx.script.Reset();
    ASSERT_TRUE(page.AO_Check.UserClick());
    cx.script.AnswerMessage(MsgResult::Cancel);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), Lines{"00 06 01 56 00 32"});
    EXPECT_EQ(Status(), kSetDone + "TOTAL PULSE CHECK :Data has not been set up");

    // Taking the test mode off names both texts without a blank between them.
    cx.script.Reset();
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.TRACKING_TIMEText.UserReplaceText("5"));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"TEST MODETEST Cancel" + kNotSet});
    EXPECT_EQ(Status(), kSetDone + std::string(kNoResponseError));
}

// An entry that its register cannot hold, or that is no number, refuses the whole Setting
// before anything is sent, wherever it stands in the sequence.
TEST_F(MaintenancePageTest, AnEntryThatCannotBeSentRefusesTheWholeSetting)
{
    struct Case {
        const char* count;
        const char* input;
        std::string message;
        std::string status;
    };
    const std::string outside = "ADJUSTMENT\r\nThe data is outside of the range";
    const std::string fault = "\r\nAn error has occurred. ";
    const Case cases[] = {
        {"70000", "50", outside, fault + "[DATA RANGE ERROR]"},
        {"-1", "50", outside, fault + "[DATA RANGE ERROR]"},
        {"3000", "1.5.", "INPUT DATA\r\nAny data other than a number is not allowed", fault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        cx.forms.Get<Form7>().Unload();
        Form7& page = Open();
        Calibrate(page, 0, c.count);
        ASSERT_TRUE(page.TEST_MODECheck.UserClick());
        ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText(c.input));
        Sent();
        cx.script.Reset();
        cx.script.AnswerMessage(MsgResult::Ok);
        ASSERT_TRUE(page.SetParameter.UserClick());
        EXPECT_EQ(Sent(), Lines{});
        EXPECT_EQ(cx.script.Messages(), Lines{c.message});
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(cx.app.gBusy, 0);
        ASSERT_TRUE(main.Command11.UserClick());
    }
}

// READ shows what each ticked group asks for; the AO check whenever it is the choice.
TEST_F(MaintenancePageTest, ReadShowsTheTickedGroupsAndTheAoCheckWheneverItIsChosen)
{
    namespace T = MaintenanceTestBlock;
    SetField(AoAdjustCounts::ADJUSTMENT_4MA, 3210);
    SetField(AoAdjustCounts::ADJUSTMENT_20MA, 40000);
    SetField(T::AO_DEFINITION, -15);
    SetField(T::SEKISAN_PULSE, 250);
    SetField(T::OUTPUT_DO, 0);
    SetField(T::INPUT_DATA, -5);
    SetField(T::TRACKING_TIME, 30);
    Form7& page = Open();

    // Only the DO group ticked, the AO group on its check: 340 is shown as well.
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.AO_DEFINITIONCheck.UserClick());
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.chkDO.UserClick());
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), Lines{kTestBlockRead});
    EXPECT_EQ(page.AO_DEFINITIONText.Text(), "-15");
    EXPECT_EQ(page.OUTPUT_DOCombo.Text(), "ON");
    EXPECT_EQ(page.INPUT_DATAText.Text(), "");  // the test mode is not ticked
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));

    // Calibration: the counts are read unsigned and the chosen point's is shown.
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.ADJUSTMENT.UserClick());
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(1));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{kCountsRead, kTestBlockRead}));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "40000");
    EXPECT_EQ(cx.maintenance.Count4mAText, "3210");
    EXPECT_EQ(page.INPUT_DATAText.Text(), "-5");
    EXPECT_EQ(page.TRACKING_TIMEText.Text(), "30");
    // Choosing the other point shows the count read, not one typed.
    ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText("12345"));
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "3210");
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(1));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "40000");

    // A contact state the list does not have shows no choice; the rest is shown.
    SetField(T::OUTPUT_DO, 7);
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.OUTPUT_DOCombo.UserChoose(1));
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.OUTPUT_DOCombo.ListIndex(), -1);
    EXPECT_EQ(Status(), kReadDone);

    // A failed read leaves the texts and says why.
    SetField(T::TRACKING_TIME, 99);
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.TRACKING_TIMEText.Text(), "30");
    EXPECT_EQ(Status(), kReadDone + std::string(kNoResponseError));
}

TEST_F(MaintenancePageTest, TestCancelReleasesAndChecksThatTheConverterLeftTheTestMode)
{
    const std::string started = "Test mode cancellation was started";
    const std::string done = "Test mode cancellation was completed ";
    const Lines release = {"00 06 01 66 00 00", "00 03 01 66 00 01"};
    Form7& page = Open();
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.SetParameter.UserClick());
    ASSERT_TRUE(sim.behaviours.outputs->testMode);
    cx.monitor.gStopRequest = 1;
    Sent();
    recorder.lines.clear();

    // No box needs ticking.
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.ReleaseParameter.UserClick());
    EXPECT_EQ(Sent(), release);
    EXPECT_FALSE(sim.behaviours.outputs->testMode);
    EXPECT_EQ(cx.monitor.gStopRequest, 0);
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(recorder.lines, (Lines{started, done}));

    // A converter still in test mode afterwards.
    sim.behaviours.outputs->releaseRefused = true;
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReleaseParameter.UserClick());
    EXPECT_EQ(Sent(), release);
    EXPECT_EQ(cx.script.Messages(), Lines{"TEST MODEIt has not canceled"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(Status(), done);

    // A read afterwards that fails asks nothing; its failure ends the status.
    cx.script.Reset();
    sim.converter.OnRead(kHolding, 358, 2, [](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        return std::optional<std::uint8_t>(0x02);
    });
    ASSERT_TRUE(page.ReleaseParameter.UserClick());
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(Status(), done + std::string(kAddressError));

    // A release that fails is not taken for one.
    sim.converter.FailNext(sim::Fault::Silence(), 1 + cx.link.state.gRetryNo);
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.ReleaseParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"TEST MODEIt has not canceled"});
    EXPECT_EQ(Status(), done + std::string(kNoResponseError));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(MaintenancePageTest, SaveStoresWithoutAnyTickedBox)
{
    Form7& page = Open();
    sim.behaviours.store->storingMs = 100;
    Sent();
    ASSERT_TRUE(page.SaveParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{"00 03 01 50 00 01", "00 06 01 50 00 01", "00 03 01 50 00 01"}));
    EXPECT_EQ(sim.behaviours.store->commands, 1);
    EXPECT_EQ(recorder.lines, (Lines{"Preservation was started", "Preservation was completed "}));
}

}  // namespace
}  // namespace qv::test
