// A process-value run on a simulated RS-485 line in virtual time: the frames of the unit reads
// and of every round, the rounds' timing, the values and failures shown, the log file byte for
// byte, Stop, CANCEL and the page's unload, and the failures a run goes on through.

#include <filesystem>
#include <limits>

#include "block_values.h"
#include "desktop/page_checks.h"
#include "desktop/wait_dialog.h"
#include "link/blocks/instant_value_block.h"
#include "measure_page_fixture.h"
#include "run_support.h"
#include "pv_page_fixture.h"

namespace qv::test {
namespace {

namespace B = InstantValueBlock;
using Strings = std::vector<std::string>;

constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kShowing = "It is display acquisition data";
constexpr const char* kEnded = "The display of data was ended";
constexpr const char* kCommError = "Communication Error";
constexpr ui::Color kRed = ui::Rgb(255, 0, 0);
constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);

// The unit reads of a station, then a poll of its live values.
Strings UnitReads(const std::string& station)
{
    return {station + " 03 01 00 00 01", station + " 03 00 04 00 01", station + " 03 00 40 00 01"};
}
std::string Poll(const std::string& station) { return station + " 04 00 00 00 13"; }

std::vector<std::uint64_t> PollTimes(const std::vector<std::pair<int, std::uint64_t>>& polls, int station)
{
    std::vector<std::uint64_t> times;
    for (const auto& [s, t] : polls)
        if (s == station) times.push_back(t);
    return times;
}

TEST_F(PvPageTest, EachStationsUnitsAreReadThenTheStationsArePolledInTurnEveryRound)
{
    Form12& page = Open();
    StartRun({5, 1, 3}, kPvVelocity, kPvPlusTotal, "2");
    // The first station of the first round is read at once.
    Strings expected;
    for (const char* station : {"01", "03", "05"}) {
        const Strings reads = UnitReads(station);
        expected.insert(expected.end(), reads.begin(), reads.end());
    }
    expected.push_back(Poll("01"));
    EXPECT_EQ(Sent(), expected);
    EXPECT_TRUE(page.FixTimer.Enabled());
    EXPECT_TRUE(page.CycleTimer.Enabled());

    sim.loop.Advance(6000);
    EXPECT_EQ(Sent(), (Strings{Poll("03"), Poll("05"), Poll("01"), Poll("03"), Poll("05"), Poll("01"), Poll("03"),
                               Poll("05"), Poll("01"), Poll("03")}));
    const auto one = PollTimes(polls, 1);
    const auto five = PollTimes(polls, 5);
    ASSERT_EQ(one.size(), 4u);
    ASSERT_EQ(five.size(), 3u);
    // In a round: station 1's poll (374 ms with its 200 ms pause), the next station tick,
    // station 3's failed poll (184 ms), and station 5 at once after it.
    for (std::size_t r = 0; r < five.size(); ++r) EXPECT_EQ(five[r] - one[r], 374u + 100 + 184) << r;
    // A round is due after 1600 ms of 250 ms cycle ticks: the seventh tick. The cycle timer
    // starts once Start has read the first station; later, the tick that falls due while a
    // round's first station is read in the tick's own handler comes 124 ms late.
    EXPECT_EQ(one[1] - one[0], 374u + 7 * 250);
    EXPECT_EQ(one[2] - one[1], 124u + 7 * 250);
    EXPECT_EQ(one[3] - one[2], 124u + 7 * 250);
    EXPECT_EQ(Status(), kShowing);
}

TEST_F(PvPageTest, WithOneStationAtOneSecondARoundBeginsEveryThirdCycleTick)
{
    Open();
    StartRun({7}, kPvFlowRate, -1, "1");
    sim.loop.Advance(4000);
    const auto seven = PollTimes(polls, 7);
    ASSERT_EQ(seven.size(), 5u);
    EXPECT_EQ(seven[1] - seven[0], 374u + 3 * 250);
    for (std::size_t r = 2; r < seven.size(); ++r) EXPECT_EQ(seven[r] - seven[r - 1], 124u + 3 * 250) << r;
}

TEST_F(PvPageTest, EachRoundShowsTheChosenValuesAndTheFailures)
{
    Form12& page = Open();
    Set(5, B::RAS_STATUS, 0x0002);
    Set(7, B::RAS_STATUS, 0x8002);
    StartRun({1, 3, 5, 7}, kPvFlowPercent, kPvRasInfo, "3");
    // Shown only once the round's last station has been read.
    EXPECT_EQ(page.txtDisp1[0].Text(), "");
    sim.loop.Advance(1500);

    struct Shown {
        int station;
        const char* display1;
        const char* display2;
        ui::Color color;
    };
    for (const Shown s : {Shown{1, "1.5", "Normal", kBlack}, Shown{5, "5.5", "E4:RANGE OVER", kRed},
                          Shown{7, "7.5", "E1:DEVICE ERROR 1", kRed}}) {
        SCOPED_TRACE(s.station);
        const ui::TextBox& d1 = page.txtDisp1[s.station - 1];
        const ui::TextBox& d2 = page.txtDisp2[s.station - 1];
        EXPECT_EQ(d1.Text(), s.display1);
        EXPECT_EQ(d1.TextAlign(), ui::Alignment::Right);
        EXPECT_EQ(d1.GetFont(), (ui::Font{"Arial", 11, false, false}));
        EXPECT_EQ(d1.ForeColor(), s.color);
        EXPECT_EQ(d2.Text(), s.display2);
        EXPECT_EQ(d2.TextAlign(), ui::Alignment::Left);
        EXPECT_EQ(d2.GetFont(), (ui::Font{"Arial", 10, false, false}));
        EXPECT_EQ(d2.ForeColor(), s.color);
    }
    // Station 3 never answers.
    EXPECT_EQ(page.txtDisp1[2].Text(), kCommError);
    EXPECT_EQ(page.txtDisp1[2].ForeColor(), kRed);
    EXPECT_EQ(page.txtDisp1[2].TextAlign(), ui::Alignment::Left);
    EXPECT_EQ(page.txtDisp1[2].GetFont(), (ui::Font{"Arial", 10, false, false}));
    EXPECT_EQ(page.txtDisp2[2].Text(), "");
    // Stations not polled stay empty.
    EXPECT_EQ(page.txtDisp1[1].Text(), "");

    // A station that fails a poll is shown so; once it answers again, its values come back.
    Station(5).FailNext(sim::Fault::Silence());
    Set(1, B::FLOW_PERCENT, -12.3456);
    sim.loop.Advance(3000);
    EXPECT_EQ(page.txtDisp1[4].Text(), kCommError);
    EXPECT_EQ(page.txtDisp2[4].Text(), "");
    EXPECT_EQ(page.txtDisp1[0].Text(), "-12.345");
    sim.loop.Advance(3000);
    EXPECT_EQ(page.txtDisp1[4].Text(), "5.5");
    EXPECT_EQ(page.txtDisp1[4].TextAlign(), ui::Alignment::Right);
    EXPECT_EQ(page.txtDisp2[4].Text(), "E4:RANGE OVER");
}

TEST_F(PvPageTest, OnlyDisplayTwoChosenLeavesDisplayOneEmpty)
{
    Form12& page = Open();
    StartRun({1, 2}, -1, kPvPlusPulse, "2");
    sim.loop.Advance(1000);
    EXPECT_EQ(page.txtDisp1[0].Text(), "");
    EXPECT_EQ(page.txtDisp2[0].Text(), "100");
    EXPECT_EQ(page.txtDisp2[1].Text(), "200");
}

TEST_F(PvPageTest, TheLogHasItsFiveHeaderLinesAndOneLinePerRound)
{
    Form12& page = Open();
    sim.bus.At(5).converter.SetWord(sim::Space::Holding, 256, 1);  // inch
    sim.bus.At(5).converter.SetWord(sim::Space::Holding, 4, 6);    // ft3/s
    sim.bus.At(5).converter.SetWord(sim::Space::Holding, 64, 2);   // ft3
    sim.bus.At(1).converter.SetWord(sim::Space::Holding, 4, 8);    // m3/h
    Set(1, B::FLOW_RATE, 56.78);
    Set(5, B::RAS_STATUS, 0x0002);
    StartRun({1, 3, 5}, kPvFlowRate, kPvMinusTotal, "2");
    EXPECT_EQ(cx.monitor.pvLog.Path(), dir.File("pv_20261214053925.csv"));
    sim.loop.Advance(3500);
    EXPECT_TRUE(page.cmdStop.UserClick());
    sim.loop.Advance(1000);
    EXPECT_EQ(Log(), std::string(kBom) +
                         "<PV Read>\r\n"
                         ",Station No. 1,,,Station No. 3,,,Station No. 5,,,\r\n"
                         ",DISPLAY 1,'FLOW RATE,m3/h,DISPLAY 1,'FLOW RATE,Unit acquisition error,"
                         "DISPLAY 1,'FLOW RATE,ft3/s,\r\n"
                         ",DISPLAY 2,'-TOTAL(ACTUAL),m3,DISPLAY 2,'-TOTAL(ACTUAL),Unit acquisition error,"
                         "DISPLAY 2,'-TOTAL(ACTUAL),ft3,\r\n"
                         "TIME,DISPLAY 1,DISPLAY 2,ERROR,DISPLAY 1,DISPLAY 2,ERROR,DISPLAY 1,DISPLAY 2,ERROR,\r\n"
                         "2026/12/14 05:39:27,56.78,-1,'0000000000000000,Communication Error,,',50,-5,"
                         "'0000000000000010\r\n"
                         "2026/12/14 05:39:29,56.78,-1,'0000000000000000,Communication Error,,',50,-5,"
                         "'0000000000000010\r\n");
    EXPECT_EQ(Status(), kEnded);
}

TEST_F(PvPageTest, ALateAnswerIsNeverShownAsTheNextStationsValues)
{
    Form12& page = Open();
    // Station 2 answers its first poll (the read after its last unit read) after the page has
    // given up on it, while the page waits for station 5.
    Station(2).OnRead(sim::Space::Holding, 64, 2, [](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t) {
        c.FailNext(sim::Fault::Late(180));
        return std::optional<std::uint8_t>();
    });
    StartRun({1, 2, 5}, kPvVelocity, -1, "3");
    sim.loop.Advance(1500);
    EXPECT_EQ(page.txtDisp1[1].Text(), kCommError);
    EXPECT_EQ(page.txtDisp1[4].Text(), kCommError);  // not 2.25, station 2's velocity
    sim.loop.Advance(3000);
    EXPECT_EQ(page.txtDisp1[1].Text(), "2.25");
    EXPECT_EQ(page.txtDisp1[4].Text(), "5.25");
    const std::string log = Log();
    EXPECT_NE(log.find(",Communication Error,,',Communication Error,,'\r\n"), std::string::npos);
    EXPECT_NE(log.find(",2.25,,'0000000000000000,5.25,,'0000000000000000\r\n"), std::string::npos);
}

TEST_F(PvPageTest, AStationThatAnswersLateFailsAloneAndTheNextStationIsShown)
{
    Form12& page = Open();
    // Station 2's first poll is answered 150 ms late: the reply is still coming in when the page
    // has given up on it and turns to station 5, which waits for the line to fall quiet.
    Station(2).OnRead(sim::Space::Holding, 64, 2, [](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t) {
        c.FailNext(sim::Fault::Late(150));
        return std::optional<std::uint8_t>();
    });
    StartRun({1, 2, 5}, kPvVelocity, -1, "3");
    sim.loop.Advance(1500);
    EXPECT_EQ(page.txtDisp1[1].Text(), kCommError);
    EXPECT_EQ(page.txtDisp1[4].Text(), "5.25");
    EXPECT_EQ(page.txtDisp1[4].ForeColor(), kBlack);
    const std::string log = Log();
    EXPECT_NE(log.find(",Communication Error,,',5.25,,'0000000000000000\r\n"), std::string::npos) << log;
}

TEST_F(PvPageTest, WhileItRunsTheRunHoldsTheLockAndTheLine)
{
    Form12& page = Open();
    StartRun({1}, kPvVelocity, -1, "1");
    EXPECT_EQ(cx.app.gBusy, -1);
    EXPECT_EQ(cx.monitor.gMeasureRunning, -1);
    EXPECT_FALSE(IsCommFree(cx, page));
    EXPECT_FALSE(main.ComPort.Enabled());
    EXPECT_FALSE(page.CloseCommand());
    EXPECT_FALSE(page.cmdStart.Enabled());
    EXPECT_FALSE(page.cmdSaveCSV.Enabled());
    EXPECT_FALSE(page.chkCheck.Enabled());
    EXPECT_FALSE(page.cmbDisp1.Enabled());
    EXPECT_FALSE(page.txtCycle.Enabled());
    EXPECT_FALSE(page.chkStationNo[0].Enabled());
    EXPECT_TRUE(page.cmdStop.Enabled());
    // Activating the page again changes nothing of it.
    EXPECT_TRUE(main.UserActivate());
    EXPECT_TRUE(page.UserActivate());
    EXPECT_FALSE(page.cmdStart.Enabled());
    EXPECT_TRUE(page.cmdStop.Enabled());
}

TEST_F(PvPageTest, StopBetweenRoundsEndsTheRunAtTheNextCycleTick)
{
    Form12& page = Open();
    StartRun({1}, kPvVelocity, -1, "1");
    sim.loop.Advance(500);  // the first round has ended
    EXPECT_FALSE(page.FixTimer.Enabled());
    EXPECT_TRUE(page.cmdStop.UserClick());
    EXPECT_FALSE(page.cmdStop.Enabled());
    EXPECT_FALSE(page.cmdStart.Enabled());  // not before the run has ended
    sim.loop.Advance(250);
    EXPECT_FALSE(page.CycleTimer.Enabled());
    EXPECT_EQ(Status(), kEnded);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    EXPECT_TRUE(IsCommFree(cx, page));
    EXPECT_TRUE(main.ComPort.Enabled());
    EXPECT_TRUE(page.CloseCommand());
    EXPECT_TRUE(page.cmdStart.Enabled());
    EXPECT_TRUE(page.cmdSaveCSV.Enabled());
    EXPECT_TRUE(page.cmbDisp2.Enabled());
    EXPECT_TRUE(page.chkStationNo[30].Enabled());
    EXPECT_FALSE(page.cmdStop.Enabled());
    EXPECT_EQ(polls.size(), 1u);
    EXPECT_EQ(Lines(Log()), 5 + 1);
}

TEST_F(PvPageTest, StopDuringARoundLetsItsRemainingStationsBeReadShownAndLogged)
{
    Form12& page = Open();
    DuringPoll(Station(2), 1, [&page] { EXPECT_TRUE(page.cmdStop.UserClick()); });
    StartRun({1, 2, 5}, kPvVelocity, -1, "2");
    Sent();
    EXPECT_TRUE(page.cmdStop.Enabled());
    sim.loop.Advance(700);
    EXPECT_FALSE(page.cmdStop.Enabled());
    EXPECT_FALSE(page.cmdStart.Enabled());
    EXPECT_EQ(cx.app.gBusy, -1);
    sim.loop.Advance(1000);
    EXPECT_EQ(Sent(), (Strings{Poll("02"), Poll("05")}));
    EXPECT_EQ(page.txtDisp1[4].Text(), "5.25");
    EXPECT_EQ(Lines(Log()), 5 + 1);
    EXPECT_EQ(Status(), kEnded);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(page.cmdStart.Enabled());
    sim.loop.Advance(5000);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(PvPageTest, CancelDuringTheUnitReadsStopsAfterTheStationsThreeReads)
{
    Form12& page = Open();
    // CANCEL is pressed while the first station's unit system is read.
    Station(1).OnRead(sim::Space::Holding, 256, 2, [this](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        frmWait* wait = cx.forms.IfLoaded<frmWait>();
        EXPECT_NE(wait, nullptr);
        if (wait != nullptr) {
            EXPECT_EQ(wait->lblMssg.Caption(), "Wait ...... Get Unit");
            EXPECT_EQ(wait->pbWait.Max(), 3);
            EXPECT_TRUE(wait->cmdCan.UserClick());
        }
        return std::optional<std::uint8_t>();
    });
    StartRun({1, 2, 5}, kPvVelocity, -1, "2");
    EXPECT_EQ(Sent(), UnitReads("01"));
    EXPECT_EQ(cx.forms.IfLoaded<frmWait>(), nullptr);
    EXPECT_EQ(Status(), kEnded);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    EXPECT_TRUE(page.cmdStart.Enabled());
    EXPECT_FALSE(page.cmdStop.Enabled());
    EXPECT_FALSE(page.CycleTimer.Enabled());
    EXPECT_FALSE(std::filesystem::exists(cx.monitor.pvLog.Path()));  // no header written
    sim.loop.Advance(3000);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(PvPageTest, StartWithoutALogFileReadsTheUnitsFirst)
{
    Form12& page = Open();
    Tick({1, 2});
    EXPECT_TRUE(page.cmbDisp1.UserChoose(kPvVelocity));
    EXPECT_TRUE(page.txtCycle.UserReplaceText("2"));
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_TRUE(page.cmdStart.UserClick());
    EXPECT_EQ(cx.script.Messages(), Strings{"Please specify the file name to save"});
    Strings expected = UnitReads("01");
    const Strings two = UnitReads("02");
    expected.insert(expected.end(), two.begin(), two.end());
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(page.cmdStart.Enabled());
    EXPECT_FALSE(page.cmdStop.Enabled());
}

TEST_F(PvPageTest, EveryRunWritesAFileOfItsOwnAndAFullFileGoesOnInANewOne)
{
    Form12& page = Open();
    cx.monitor.pvLog.SetLineLimit(2);
    StartRun({1, 2}, kPvVelocity, kPvFlowRate, "2");
    const std::string first = cx.monitor.pvLog.Path();
    // Station 2 misses its poll in the second round: the next file's header still names its
    // units.
    DuringPoll(Station(1), 1, [this] { Station(2).FailNext(sim::Fault::Silence()); });
    sim.loop.Advance(3000);
    const std::string second = cx.monitor.pvLog.Path();
    EXPECT_NE(second, first);
    EXPECT_EQ(Lines(ReadFile(first)), 5 + 2);
    const std::string header = ReadFile(first).substr(0, ReadFile(first).find("\r\n2026"));
    EXPECT_EQ(Log(), header + "\r\n");
    EXPECT_NE(ReadFile(first).find(",Communication Error,,'\r\n"), std::string::npos);
    EXPECT_EQ(header.find("Unit acquisition error"), std::string::npos);

    sim.loop.Advance(2000);
    EXPECT_EQ(Lines(Log()), 5 + 1);
    EXPECT_TRUE(page.cmdStop.UserClick());
    sim.loop.Advance(2500);
    EXPECT_EQ(Lines(Log()), 5 + 1);

    // The next run of the same choice goes on in a newly stamped file with its own header.
    EXPECT_TRUE(page.cmdStart.UserClick());
    EXPECT_NE(cx.monitor.pvLog.Path(), second);
    EXPECT_EQ(Lines(Log()), 5);
    EXPECT_EQ(cx.monitor.pvLog.LineCount(), 0);
}

TEST_F(PvPageTest, ClosingThePageDuringARunEndsIt)
{
    Form12& page = Open();
    DuringPoll(Station(2), 1, [&page] { page.Unload(); });
    StartRun({1, 2, 5}, kPvVelocity, -1, "2");
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.forms.IfLoaded<Form12>(), nullptr);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    EXPECT_TRUE(main.ComPort.Enabled());
    EXPECT_EQ(main.StatusBar1.PanelText(1), "");
    EXPECT_FALSE(IsLit(main.Command14));
    sim.loop.Advance(5000);
    EXPECT_EQ(Sent().size(), 3u * 3 + 2);  // the unit reads, station 1 and the poll that was waiting
}

TEST_F(PvPageTest, ClosingThePageDuringTheUnitReadsEndsTheStart)
{
    Form12& page = Open();
    Station(1).OnRead(sim::Space::Holding, 64, 2, [&page](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        page.Unload();
        return std::optional<std::uint8_t>();
    });
    StartRun({1, 2, 5}, kPvVelocity, -1, "2");
    EXPECT_EQ(Sent(), UnitReads("01"));
    EXPECT_EQ(cx.forms.IfLoaded<Form12>(), nullptr);
    EXPECT_EQ(cx.forms.IfLoaded<frmWait>(), nullptr);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_EQ(cx.monitor.gMeasureRunning, 0);
    sim.loop.Advance(3000);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(PvPageTest, ValuesThatAreNoNumberAreShownAndTheRunGoesOn)
{
    Form12& page = Open();
    Set(1, B::VELOCITY, std::numeric_limits<double>::quiet_NaN());
    Set(1, B::PLUS_TOTAL, std::numeric_limits<double>::infinity());
    StartRun({1, 2}, kPvVelocity, kPvPlusTotal, "2");
    sim.loop.Advance(4500);
    EXPECT_EQ(page.txtDisp1[0].Text(), "NaN");
    EXPECT_EQ(page.txtDisp2[0].Text(), "Inf");
    EXPECT_EQ(page.txtDisp1[1].Text(), "2.25");
    EXPECT_EQ(PollTimes(polls, 2).size(), 3u);
    EXPECT_NE(Log().find(",NaN,Inf,'0000000000000000,2.25,2000.125,"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
