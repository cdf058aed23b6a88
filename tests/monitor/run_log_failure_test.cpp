// The measurement and process-value logs while their file cannot be written: what reaches the
// file afterwards and what the page tells the user.

#include <filesystem>
#include <string>
#include <vector>

#include "measure_page_fixture.h"
#include "pv_page_fixture.h"
#include "run_support.h"
#include "support/file_size_limit.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// The UTF-8 byte order mark; Marks counts how often it occurs in a log, so a header written again
// after failed writes would show as a second mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kLosing = "The log file can not be written. The oldest lines waiting for it are being lost.";

// The lines after the header, each checked to be a line of a poll or a round.
int DataLines(const std::string& log, int headerLines)
{
    // Skips the header lines by jumping past each '\n', then counts every remaining line. Each
    // line, the last included, must end in '\n' so that `at` lands on log.size() and the loop
    // stops.
    int lines = 0;
    std::size_t at = 0;
    for (int i = 0; i < headerLines; ++i) at = log.find('\n', at) + 1;
    for (; at < log.size(); at = log.find('\n', at) + 1, ++lines)
        EXPECT_EQ(log.compare(at, 5, "2026/"), 0) << log.substr(at, 40);
    return lines;
}

// Counts each occurrence of kBom anywhere in the text, resuming one byte past the last hit. A log
// whose header was written once gives 1.
int Marks(const std::string& text)
{
    int marks = 0;
    for (auto at = text.find(kBom); at != std::string::npos; at = text.find(kBom, at + 1)) ++marks;
    return marks;
}

TEST_F(MeasurePageTest, ALogWhoseFirstWritesFailedStartsWithOneMarkAndHasEveryLine)
{
    Form9& page = Open();
    ChooseLog();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    bool started = false;
    {
        // The size limit holds only until the block closes, so the writes of the first 1000 ms
        // fail. Later writes succeed, and the lines held back meanwhile must then reach the file.
        const FileSizeLimit full(0);  // the header and two polls find the file but cannot write
        started = page.Start.UserClick();
        sim.loop.Advance(1000);
    }
    EXPECT_TRUE(started);
    // The failure is reported once, answered by the Ok queued above, even though several writes
    // failed.
    EXPECT_EQ(cx.script.Messages(), Strings{"File too large"});
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.measureLog.Waiting(), 0u);
    const std::string log = Log();
    // 24 is the length of "<The measurement data>\r\n": 22 characters and the two line-break
    // bytes.
    EXPECT_EQ(log.substr(0, kBom.size() + 24), std::string(kBom) + "<The measurement data>\r\n");
    EXPECT_EQ(Marks(log), 1);
    // Two header lines, then one line for each poll the fixture saw, so no poll's line was dropped
    // while the file was full.
    EXPECT_EQ(Lines(log), 2 + static_cast<int>(polls.size()));  // a line a poll
}

TEST_F(PvPageTest, ALogWhoseFirstWritesFailedStartsWithOneMarkAndHasEveryLine)
{
    Form12& page = Open();
    Tick({1});
    EXPECT_TRUE(page.cmbDisp1.UserChoose(kPvVelocity));
    EXPECT_TRUE(page.txtCycle.UserReplaceText("1"));
    ChooseLog();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    bool started = false;
    {
        const FileSizeLimit full(0);  // the header and two rounds find the file but cannot write
        started = page.cmdStart.UserClick();
        sim.loop.Advance(2000);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(cx.script.Messages(), Strings{"File too large"});
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.pvLog.Waiting(), 0u);
    const std::string log = Log();
    // 11 is the length of "<PV Read>\r\n".
    EXPECT_EQ(log.substr(0, kBom.size() + 11), std::string(kBom) + "<PV Read>\r\n");
    EXPECT_EQ(Marks(log), 1);
    EXPECT_EQ(Lines(log), 5 + static_cast<int>(polls.size()));  // a line a round
}

// The two queued Ok answers cover exactly two messages: the write error and kLosing. The count of
// two at the end shows that neither repeats during the outage or in the next run.
TEST_F(MeasurePageTest, ALongOutageLosesTheOldestLinesTellsOnceAndCountsThemWhenItEnds)
{
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "pulled";
    std::filesystem::create_directory(folder);
    cx.monitor.measureLog.SetWaitingLimit(200);  // about three lines
    Form9& page = Open();
    ChooseLog("stick/run.csv");
    EXPECT_TRUE(page.Start.UserClick());
    sim.loop.Advance(1000);

    // Moving the folder away makes the log's path unreachable while polling goes on for 10 s.
    std::filesystem::rename(folder, away);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    sim.loop.Advance(10000);
    EXPECT_EQ(cx.script.Messages(), (Strings{"No such file or directory", kLosing}));
    // The waiting lines never exceed the limit; the oldest are dropped instead.
    EXPECT_LE(cx.monitor.measureLog.Waiting(), 200u);
    EXPECT_EQ(Status(), "It is display acquisition data");

    std::filesystem::rename(away, folder);
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.measureLog.Waiting(), 0u);
    const std::string log = Log();
    // Every poll without a data line in the file counts as lost.
    const int lost = static_cast<int>(polls.size()) - DataLines(log, 2);
    EXPECT_GT(lost, 5);
    const std::string note = " [LOG LINES LOST: " + std::to_string(lost) + "]";
    EXPECT_EQ(Status(), "It is display acquisition data" + note);
    sim.loop.Advance(1000);
    EXPECT_EQ(Status(), "It is display acquisition data" + note);  // the note stays for the run
    EXPECT_TRUE(page.Stop.UserClick());
    // Stop keeps the note in the ended status.
    EXPECT_EQ(Status(), "The display of data was ended " + note);
    sim.loop.Advance(1000);
    EXPECT_TRUE(page.Start.UserClick());
    // A new run starts without the previous run's note.
    EXPECT_EQ(Status(), "It is display acquisition data");
    EXPECT_EQ(cx.script.Messages().size(), 2u);
}

TEST_F(PvPageTest, ALongOutageLosesTheOldestLinesTellsOnceAndCountsThemWhenItEnds)
{
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "pulled";
    std::filesystem::create_directory(folder);
    cx.monitor.pvLog.SetWaitingLimit(100);  // about two lines
    Form12& page = Open();
    Tick({1});
    EXPECT_TRUE(page.cmbDisp1.UserChoose(kPvVelocity));
    EXPECT_TRUE(page.txtCycle.UserReplaceText("1"));
    ChooseLog("stick/pv.csv");
    EXPECT_TRUE(page.cmdStart.UserClick());
    sim.loop.Advance(1000);

    std::filesystem::rename(folder, away);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    sim.loop.Advance(10000);
    EXPECT_EQ(cx.script.Messages(), (Strings{"No such file or directory", kLosing}));

    std::filesystem::rename(away, folder);
    sim.loop.Advance(1000);
    EXPECT_EQ(cx.monitor.pvLog.Waiting(), 0u);
    // Only the prefix is checked here, because the round still in progress may add to the count.
    EXPECT_EQ(Status().rfind("It is display acquisition data [LOG LINES LOST: ", 0), 0u) << Status();
    EXPECT_TRUE(page.cmdStop.UserClick());
    sim.loop.Advance(2000);  // the round in progress is logged
    // After Stop the round in progress is logged too, so polls and data lines are compared only
    // once the run has ended.
    const int lost = static_cast<int>(polls.size()) - DataLines(Log(), 5);
    EXPECT_GT(lost, 5);
    EXPECT_EQ(Status(), "The display of data was ended [LOG LINES LOST: " + std::to_string(lost) + "]");
    EXPECT_EQ(cx.script.Messages().size(), 2u);
}

}  // namespace
}  // namespace qv::test
