// A measurement run against the simulated converter in virtual time: the requests and their
// timing, the trend, the log file byte for byte, Stop and the page's unload during a step, and
// the failures a run goes on through.

#include <cmath>
#include <filesystem>
#include <limits>

#include "desktop/page_checks.h"
#include "link/blocks/instant_value_block.h"
#include "measure_page_fixture.h"
#include "run_support.h"

namespace qv::test {
namespace {

namespace B = InstantValueBlock;
using Strings = std::vector<std::string>;

// The byte-order mark begins each log file. kHeader follows it as two CRLF lines, which is why the
// line counts below add 2 to the number of data lines.
constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kHeader =
    "<The measurement data>\r\n"
    "TIME,'VELOCITY[m/s],'FLOW RATE[m3/h],'FLOW RATE%[%],'+TOTAL(ACTUAL)[m3],'-TOTAL(ACTUAL)[m3],"
    "'+TOTAL PULSE[PULSE],'-TOTAL PULSE[PULSE],'ERROR,\r\n";
// These are the status panel texts while a run shows data and after it ends. A failed poll adds
// its error in brackets after kShowing.
constexpr const char* kShowing = "It is display acquisition data";
constexpr const char* kEnded = "The display of data was ended ";

TEST_F(MeasurePageTest, ARunReadsTheUnitsThenPollsAtOnceAndEveryCycle)
{
    Form9& page = Open();
    struct Case {
        const char* cycle;
        std::uint64_t stepMs;
    };
    // Cycles are taken to whole seconds, with halves going to the even second: 2.5 steps every
    // 2000 ms and 3.5 every 4000 ms.
    for (const Case c : {Case{"3", 3000}, Case{"2.5", 2000}, Case{"3.5", 4000}}) {
        SCOPED_TRACE(c.cycle);
        page.Cycle.UserReplaceText(c.cycle);
        polls.clear();
        StartRun();
        // Start sends three one-word reads and then the first poll at once. The last frame is the
        // one repeated on every later poll.
        EXPECT_EQ(Sent(), (Strings{"00 03 01 00 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01", "00 04 00 00 00 13"}));
        // Three steps plus 500 ms of margin cover the start poll and three ticks, so four polls in
        // all.
        sim.loop.Advance(3 * c.stepMs + 500);
        ASSERT_EQ(polls.size(), 4u);
        // Only the gaps between timer ticks are compared. The first gap, from the poll Start makes
        // at once, is left out.
        for (std::size_t i = 2; i < polls.size(); ++i) EXPECT_EQ(polls[i] - polls[i - 1], c.stepMs);
        EXPECT_EQ(Sent(), Strings(3, "00 04 00 00 00 13"));
        EXPECT_TRUE(page.Stop.UserClick());
        // This extra second lets the timer's last tick switch it off before the next case starts.
        sim.loop.Advance(1000);
    }
}

TEST_F(MeasurePageTest, WhileItRunsTheRunHoldsTheLockAndStopGivesItBack)
{
    Form9& page = Open();
    StartRun();
    // While a run is going it holds the comm lock as -1. That disables the main window's port
    // choice and makes the page refuse to close.
    EXPECT_EQ(cx.app.gBusy, -1);
    EXPECT_FALSE(main.ComPort.Enabled());
    EXPECT_FALSE(page.CloseCommand());
    EXPECT_FALSE(page.Start.Enabled());
    EXPECT_FALSE(page.SaveCSV.Enabled());
    EXPECT_TRUE(page.Stop.Enabled());
    EXPECT_FALSE(page.Frame4.Enabled());
    EXPECT_FALSE(page.Frame6.Enabled());
    EXPECT_TRUE(page.Frame5.Enabled());  // the live values stay readable
    EXPECT_FALSE(page.PointText.Enabled());
    EXPECT_FALSE(IsCommFree(cx, page));
    EXPECT_EQ(Status(), kShowing);

    sim.loop.Advance(2500);
    EXPECT_TRUE(page.Stop.UserClick());
    EXPECT_EQ(Status(), kEnded);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(main.ComPort.Enabled());
    EXPECT_TRUE(page.CloseCommand());
    EXPECT_TRUE(page.Start.Enabled());
    EXPECT_FALSE(page.Stop.Enabled());
    EXPECT_TRUE(page.PointText.Enabled());
    EXPECT_TRUE(page.Frame6.Enabled());
    // The timer goes off with its next tick, which says so again; till then the line is busy.
    EXPECT_FALSE(IsCommFree(cx, page));
    // Panel 1 is cleared so the check below can show that the timer's last tick writes kEnded
    // again.
    page.StatusBar2.SetPanelText(1, "");
    sim.loop.Advance(1000);
    EXPECT_FALSE(page.CycleTimer.Enabled());
    EXPECT_EQ(Status(), kEnded);
    EXPECT_TRUE(IsCommFree(cx, page));
    // The polls came at 0, 1000 and 2000 ms. Neither the Stop at 2500 ms nor the closing tick adds
    // one.
    EXPECT_EQ(polls.size(), 3u);
}

TEST_F(MeasurePageTest, TheTrendPlotsEverySampleAndScrollsByItsKeepRule)
{
    Form9& page = Open();
    page.PointText.UserReplaceText("5");  // keeps 4
    page.Max.UserReplaceText("100");
    page.Min.UserReplaceText("-10");
    auto flow = std::make_shared<double>(0);
    // Each read of the instant-value block first stores the current flow and then raises it by 10,
    // so sample n, counting from 0, reads 10n.
    sim.converter.OnRead(sim::Space::Input, 0, 2u * B::kBlock.words,
                         [this, flow](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                             Set(B::FLOW_RATE, *flow);
                             *flow += 10;
                             return std::nullopt;
                         });
    StartRun();
    const ui::Chart& chart = page.Chart2D1;
    // The X axis spans the Point count, 0 to 5, and the Y axis takes the Max and Min boxes. The
    // title is the flow unit read at Start.
    EXPECT_EQ(chart.AxisX().min, 0);
    EXPECT_EQ(chart.AxisX().max, 5);
    EXPECT_EQ(chart.AxisY().min, -10);
    EXPECT_EQ(chart.AxisY().max, 100);
    EXPECT_EQ(chart.AxisY().title, "[m3/h]");
    // The poll that Start makes at once is point 1, at X 0 with flow 0.
    EXPECT_EQ(chart.LastShown(1), 1);
    EXPECT_EQ(chart.X(1, 1), 0);
    EXPECT_EQ(chart.Y(1, 1), 0);

    sim.loop.Advance(4000);  // samples 1 to 4: full
    EXPECT_EQ(chart.LastShown(1), 5);
    // Samples 0 to 4 fill points 1 to 5, and the last one reads 40.
    EXPECT_EQ(chart.Y(1, 5), 40);
    EXPECT_EQ(chart.AxisX().max, 5);

    sim.loop.Advance(2000);  // two steps that each drop the oldest sample
    // Samples 5 and 6 each shift the points by one. Points 1 to 5 now hold samples 2 to 6, at X 2
    // to 6 with Y 20 to 60, and the axis moves to 2..7.
    EXPECT_EQ(chart.LastShown(1), 5);
    EXPECT_EQ(chart.AxisX().min, 2);
    EXPECT_EQ(chart.AxisX().max, 7);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(chart.X(1, p), p + 1) << p;
        EXPECT_EQ(chart.Y(1, p), 10 * (p + 1)) << p;
    }
    EXPECT_EQ(chart.LineColor(1), ui::Rgb(0, 0, 255));
}

TEST_F(MeasurePageTest, TheLogHasItsHeaderAndOneLinePerPollGoodOrFailed)
{
    Form9& page = Open();
    Set(B::VELOCITY, -1.23456);
    Set(B::FLOW_RATE, 56.78);
    Set(B::FLOW_PERCENT, 12.3);
    Set(B::PLUS_TOTAL, 345.6789);
    Set(B::PLUS_PULSE, 123);
    Set(B::RAS_STATUS, 0x0002);
    StartRun();
    EXPECT_EQ(cx.monitor.measureLog.Path(), dir.File("run_20261214053925.csv"));
    // Shown values are cut to three decimals, not rounded: -1.23456 shows as -1.234 and 345.6789
    // as 345.678.
    EXPECT_EQ(page.txtRyusoku.Text(), "-1.234");
    EXPECT_EQ(page.txtRyuryo.Text(), "56.78");
    EXPECT_EQ(page.txtPlusSekisan.Text(), "345.678");
    EXPECT_EQ(page.txtPlusSekisanPulse.Text(), "123");
    EXPECT_EQ(page.txtRAS.Text(), "E4:RANGE OVER");

    sim.loop.Advance(1000);
    sim.converter.FailNext(sim::Fault::Silence(), 4);  // the try and its three retries
    sim.loop.Advance(1000);
    // The failed poll adds its error to the status text, and the next good poll clears it.
    EXPECT_EQ(Status(), std::string(kShowing) + " [NO RESPONSE ERROR]");
    EXPECT_EQ(page.txtRyusoku.Text(), "-1.234");  // the last good values stay
    Set(B::FLOW_RATE, -7);
    sim.loop.Advance(1000);
    EXPECT_EQ(Status(), kShowing);

    // Each poll writes one line. The failed poll has a dash in every value column and its error
    // last, and its retries give it the same second as the next line. The status column is the RAS
    // word written as sixteen binary digits after a quote.
    EXPECT_EQ(Log(), std::string(kBom) + kHeader +
                         "2026/12/14 05:39:25,-1.234,56.78,12.3,345.678,0,123,0,'0000000000000010\r\n"
                         "2026/12/14 05:39:26,-1.234,56.78,12.3,345.678,0,123,0,'0000000000000010\r\n"
                         "2026/12/14 05:39:28,-,-,-,-,-,-,-,'-,[NO RESPONSE ERROR]\r\n"
                         "2026/12/14 05:39:28,-1.234,-7,12.3,345.678,0,123,0,'0000000000000010\r\n");

    // The failed step left a gap at its sample; the next sample went on one point further.
    const ui::Chart& chart = page.Chart2D1;
    // Four polls give four points. The failed third one is a hole, and the fourth sits at X 3; it
    // does not move back into the gap.
    EXPECT_EQ(chart.LastShown(1), 4);
    EXPECT_EQ(chart.Y(1, 2), 56.779998779296875);  // as read, a single
    EXPECT_EQ(chart.Y(1, 3), chart.HoleValue());
    EXPECT_EQ(chart.X(1, 4), 3);
    EXPECT_EQ(chart.Y(1, 4), -7);
}

TEST_F(MeasurePageTest, AValueThatIsNoNumberIsShownLoggedAndLeftOutOfTheTrend)
{
    Form9& page = Open();
    Set(B::FLOW_RATE, std::numeric_limits<double>::quiet_NaN());
    Set(B::VELOCITY, std::numeric_limits<double>::infinity());
    StartRun();
    // NaN and infinity are shown as text. In the log, velocity comes before flow, so the line
    // holds Inf and then NaN.
    EXPECT_EQ(page.txtRyuryo.Text(), "NaN");
    EXPECT_EQ(page.txtRyusoku.Text(), "Inf");
    EXPECT_EQ(page.Chart2D1.LastShown(1), 1);
    // A sample that is not a number becomes a hole in the trend, just like a failed poll.
    EXPECT_EQ(page.Chart2D1.Y(1, 1), page.Chart2D1.HoleValue());
    EXPECT_NE(Log().find(":25,Inf,NaN,"), std::string::npos);
}

TEST_F(MeasurePageTest, AfterItsLastLineAFileGoesOnInANewlyStampedOne)
{
    Form9& page = Open();
    // Each file may hold at most three data lines.
    cx.monitor.measureLog.SetLineLimit(3);
    StartRun();
    const std::string first = cx.monitor.measureLog.Path();
    // The start poll and the first two ticks fill the first file. The third tick's line opens a
    // new file stamped with the third tick's own time.
    sim.loop.Advance(3000);
    const std::string second = cx.monitor.measureLog.Path();
    EXPECT_EQ(second, dir.File("run_20261214053927.csv"));
    const std::string firstLog = ReadFile(first);
    EXPECT_EQ(firstLog.substr(0, std::string(kBom).size() + std::string(kHeader).size()), std::string(kBom) + kHeader);
    EXPECT_EQ(Lines(firstLog), 2 + 3);
    EXPECT_EQ(Log().substr(0, std::string(kBom).size() + std::string(kHeader).size()), std::string(kBom) + kHeader);
    EXPECT_EQ(Lines(Log()), 2 + 1);
    EXPECT_EQ(cx.monitor.measureLog.LineCount(), 1);

    // A second run of the same choice goes on in a file of its own with its own header.
    EXPECT_TRUE(page.Stop.UserClick());
    sim.loop.Advance(1000);
    // After Stop and the final tick, Start with the same choice gets a new stamped file, and its
    // line count starts again at 1.
    EXPECT_TRUE(page.Start.UserClick());
    EXPECT_NE(cx.monitor.measureLog.Path(), second);
    EXPECT_EQ(cx.monitor.measureLog.LineCount(), 1);
    EXPECT_EQ(Lines(Log()), 2 + 1);
}

TEST_F(MeasurePageTest, TheUnitsReadAtStartNameTheLabelsTheTitleAndTheHeader)
{
    Form9& page = Open();
    sim.converter.SetWord(sim::Space::Holding, 256, 1);  // inch
    sim.converter.SetWord(sim::Space::Holding, 4, 6);    // ft3/s
    sim.converter.SetWord(sim::Space::Holding, 64, 2);   // ft3
    // Option 1 puts velocity on the trend, so the axis title is the velocity unit.
    EXPECT_TRUE(page.InstantValueOption[1].UserClick());
    StartRun();
    EXPECT_EQ(page.lblRyusokuUnit.Caption(), "[ft/s]");
    EXPECT_EQ(page.lblRyuryoUnit.Caption(), "[ft3/s]");
    EXPECT_EQ(page.lblSekisanUnit[0].Caption(), "[ft3]");
    EXPECT_EQ(page.Chart2D1.AxisY().title, "[ft/s]");
    // Only the header is compared, up to the first data line.
    EXPECT_EQ(Log().substr(0, Log().find("\r\n2026")),
              std::string(kBom) +
                  "<The measurement data>\r\nTIME,'VELOCITY[ft/s],'FLOW RATE[ft3/s],'FLOW RATE%[%],"
                  "'+TOTAL(ACTUAL)[ft3],'-TOTAL(ACTUAL)[ft3],'+TOTAL PULSE[PULSE],'-TOTAL PULSE[PULSE],'ERROR,");
}

TEST_F(MeasurePageTest, StopPressedWhileAStepWaitsLetsTheStepFinish)
{
    Form9& page = Open();
    // DuringPoll runs this action while the third poll waits for its reply.
    DuringPoll(sim.converter, 3, [&page] { EXPECT_TRUE(page.Stop.UserClick()); });
    StartRun();
    sim.loop.Advance(2000);
    EXPECT_EQ(page.Chart2D1.LastShown(1), 3);  // the step still plotted its sample
    EXPECT_EQ(Status(), kShowing);             // after the end text of Stop
    // Stop releases the lock at once, even though the step ends after it.
    EXPECT_EQ(cx.app.gBusy, 0);
    sim.loop.Advance(1000);
    // The next tick writes the end text again and turns the timer off.
    EXPECT_EQ(Status(), kEnded);
    EXPECT_FALSE(page.CycleTimer.Enabled());
    EXPECT_EQ(polls.size(), 3u);
    EXPECT_EQ(Lines(Log()), 2 + 3);
}

TEST_F(MeasurePageTest, AfterStopStartWaitsTillTheStepInFlightHasEnded)
{
    Form9& page = Open();
    sim.converter.SetReplyDelayMs(70);  // a slow converter: every step waits a while for its reply
    // Stop and Start pressed while the step that Start runs, or a later one, waits.
    for (const int poll : {1, 2}) {
        SCOPED_TRACE(poll);
        bool heldOff = false;
        // 10 ms into the chosen poll, while its reply is still due, Stop is pressed and the page
        // is activated again. Start must stay disabled, and a click on it must do nothing until
        // the step ends.
        DuringPoll(sim.converter, poll, [&] {
            sim.loop.Post(10, [&] {
                EXPECT_TRUE(page.Stop.UserClick());
                main.SetFocus();
                page.SetFocus();  // activation asks again
                heldOff = !page.Start.Enabled() && !page.SaveCSV.Enabled();
                EXPECT_FALSE(page.Start.UserClick());
            });
        });
        // Each pass logs to a file of its own.
        ChooseLog(std::to_string(poll) + ".csv");
        EXPECT_TRUE(page.Start.UserClick());
        // Poll 1 runs inside Start's click, so no time is advanced for it. Poll 2 is the first
        // tick, one second later.
        sim.loop.Advance(1000 * static_cast<std::uint64_t>(poll - 1));
        EXPECT_TRUE(heldOff);
        // The step ended in its own run, with its own point, and then gave Start back.
        EXPECT_TRUE(page.Start.Enabled());
        EXPECT_TRUE(page.SaveCSV.Enabled());
        // The step in flight plotted its own point, poll 1 at X 0 or poll 2 at X 1, and logged it
        // without an error.
        EXPECT_EQ(page.Chart2D1.LastShown(1), poll);
        EXPECT_EQ(page.Chart2D1.X(1, poll), poll - 1);
        const std::string stopped = Log();
        EXPECT_EQ(Lines(stopped), 2 + poll);
        EXPECT_EQ(stopped.find("ERROR]"), std::string::npos);

        sim.loop.Advance(1000);  // the run's last tick; the next run's file gets a stamp of its own
        EXPECT_TRUE(page.Start.UserClick());
        // The new run starts its trend again from point 1 at X 0, with a new file of one data
        // line.
        EXPECT_EQ(page.Chart2D1.LastShown(1), 1);
        EXPECT_EQ(page.Chart2D1.X(1, 1), 0);
        EXPECT_EQ(Lines(Log()), 2 + 1);
        EXPECT_EQ(Log().find("ERROR]"), std::string::npos);
        EXPECT_TRUE(page.Stop.UserClick());
        sim.loop.Advance(1000);
        // Each pass ends with the lock released.
        EXPECT_EQ(cx.app.gBusy, 0);
    }
}

TEST_F(MeasurePageTest, ThePageClosedWhileAStepWaitsEndsTheRun)
{
    Form9& page = Open();
    // With a two-second cycle, the second poll comes at 2000 ms.
    page.Cycle.UserReplaceText("2");
    DuringPoll(sim.converter, 2, [&page] { page.Unload(); });
    StartRun();
    sim.loop.Advance(2000);
    // Unloading during the step removes the page and undoes the run's effects on the main window:
    // the lock is released, the port choice enabled, the status cleared and the button put out.
    // The cycle is stored as on a normal close.
    EXPECT_EQ(cx.forms.IfLoaded<Form9>(), nullptr);
    EXPECT_EQ(cx.app.gBusy, 0);
    EXPECT_TRUE(main.ComPort.Enabled());
    EXPECT_EQ(main.StatusBar1.PanelText(1), "");
    EXPECT_FALSE(IsLit(main.Command7));
    EXPECT_EQ(cx.gMeasureStore.XScaleCycle, "2");
    EXPECT_EQ(Lines(Log()), 2 + 2);  // the step that was waiting still logged its poll
    // No timer outlives the unload, so five more seconds bring no poll.
    sim.loop.Advance(5000);
    EXPECT_EQ(polls.size(), 2u);
}

TEST_F(MeasurePageTest, ThePageClosedWhenIdleLeavesAnotherPagesLockAlone)
{
    Form9& page = Open();
    cx.app.gBusy = -1;  // another page's transaction holds the lock
    EXPECT_TRUE(page.UserClose());
    // Closing releases only a lock that this page's own run took.
    EXPECT_EQ(cx.app.gBusy, -1);
}

TEST_F(MeasurePageTest, WhileTheLogFolderIsGoneLinesWaitAndNothingIsLost)
{
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "pulled";
    std::filesystem::create_directory(folder);
    Form9& page = Open();
    ChooseLog("stick/run.csv");
    EXPECT_TRUE(page.Start.UserClick());
    sim.loop.Advance(1000);

    // With the folder moved away, the log file's path cannot be reached, and the next three polls'
    // lines wait in memory.
    std::filesystem::rename(folder, away);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    sim.loop.Advance(3000);
    EXPECT_EQ(cx.script.Messages(), Strings{"No such file or directory"});  // once for the outage
    EXPECT_EQ(cx.script.Shown().back().style.icon, ui::MsgIcon::Critical);

    std::filesystem::rename(away, folder);
    // Once the folder is back, the next poll writes the waiting lines and then its own, so nothing
    // is left queued.
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.measureLog.Waiting(), 0u);
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, std::string(kBom).size() + std::string(kHeader).size()), std::string(kBom) + kHeader);
    // Six polls, at 0 to 5 s, give six data lines after the two header lines.
    EXPECT_EQ(Lines(log), 2 + 6);
    EXPECT_EQ(static_cast<int>(polls.size()), 6);
    // In the order of the polls.
    for (int second = 25, at = 0; second <= 30; ++second) {
        const auto found = log.find("2026/12/14 05:39:" + std::to_string(second), static_cast<std::size_t>(at));
        ASSERT_NE(found, std::string::npos) << second;
        at = static_cast<int>(found);
    }
}

}  // namespace
}  // namespace qv::test
