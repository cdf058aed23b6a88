// The log that goes on in a newly stamped file: its names, its rollover and its outages.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rolling_log.h"
#include "support/temp_dir.h"

namespace qv::platform {
namespace {

using test::ReadFile;
using test::TempDir;

constexpr LocalTime kAt{2012, 11, 5, 14, 3, 27};
constexpr LocalTime kLater{2013, 1, 2, 3, 4, 5};
// A header callback giving the title line and the column line; each new file begins with these
// lines.
const RollingLog::Header kHeader = [] { return std::vector<std::string>{"<title>", "A,B,"}; };

// What a write tells, as text: "" when nothing.
std::string Told(const RollingLog::Notice& notice)
{
    std::string told;
    // Joins the notice's three signals in a fixed order so a test can compare one string; the
    // outage part carries the error's message.
    if (notice.outageBegins) told += "outage: " + notice.outageBegins->message() + ";";
    if (notice.linesLosing) told += "losing;";
    if (notice.linesLost > 0) told += "lost " + std::to_string(notice.linesLost) + ";";
    return told;
}

TEST(RollingLog, NamesCarryTheStampOfTheirMaking)
{
    // The stamp is the time's fields run together, year first, each padded: fourteen digits.
    EXPECT_EQ(LogStamp(kAt), "20121105140327");
    struct Case {
        const char* chosen;
        const char* stamped;
        const char* renewed;
    };
    // Surrounding spaces are trimmed, the extension of the file's own name is dropped, and .csv
    // follows the stamp. Renewing replaces an existing stamp rather than adding a second one.
    const Case cases[] = {
        {"/logs/run.csv", "/logs/run_20121105140327.csv", "/logs/run_20130102030405.csv"},
        {" /logs/run.csv ", "/logs/run_20121105140327.csv", "/logs/run_20130102030405.csv"},
        // A folder name with a "." stays whole; only the file's own name is cut.
        {"/a.b/log.csv", "/a.b/log_20121105140327.csv", "/a.b/log_20130102030405.csv"},
        {"/a.b/log.old.txt", "/a.b/log_20121105140327.csv", "/a.b/log_20130102030405.csv"},
        // Without an extension the whole name is the base, and renewing works all the same.
        {"/logs/run", "/logs/run_20121105140327.csv", "/logs/run_20130102030405.csv"},
        {"run.csv", "run_20121105140327.csv", "run_20130102030405.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StampedLogName(c.chosen, kAt), c.stamped) << c.chosen;
        EXPECT_EQ(RenewedLogName(c.stamped, kLater), c.renewed) << c.chosen;
    }
    // A name that carries no stamp gets one.
    EXPECT_EQ(RenewedLogName("/logs/mine.csv", kLater), "/logs/mine_20130102030405.csv");
}

TEST(RollingLog, TheLineThatReachesTheLimitEndsItsFileAndTheNextFileStartsWithItsHeader)
{
    TempDir dir;
    // With a limit of 3 lines, the third line fills the file, so the fourth starts a new file
    // named from the time passed to WriteLine.
    RollingLog log(3);
    log.SetPath(StampedLogName(dir.File("run.csv"), kAt));
    const std::string first = log.Path();
    EXPECT_EQ(Told(log.WriteHeader(kHeader)), "");
    for (const char* line : {"1", "2", "3", "4"}) EXPECT_EQ(Told(log.WriteLine(line, kLater, kHeader)), "");

    // Every file starts with the same three bytes before the header, and every line ends in CR LF.
    EXPECT_EQ(ReadFile(first), "\xEF\xBB\xBF<title>\r\nA,B,\r\n1\r\n2\r\n3\r\n");
    EXPECT_EQ(log.Path(), dir.File("run_20130102030405.csv"));
    EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF<title>\r\nA,B,\r\n4\r\n");
    // LineCount counts only the data lines of the current file, not its header.
    EXPECT_EQ(log.LineCount(), 1);
}

TEST(RollingLog, ARunAfterAnotherGoesToANewlyStampedFile)
{
    TempDir dir;
    RollingLog log(100);
    log.SetPath(StampedLogName(dir.File("run.csv"), kAt));
    const std::string first = log.Path();
    // RenewIfUsed takes a new stamped name only after a line has gone to the current file, and it
    // resets the line count.
    log.RenewIfUsed(kLater);  // nothing written yet: the chosen name stays
    EXPECT_EQ(log.Path(), first);
    log.WriteHeader(kHeader);
    log.WriteLine("1", kAt, kHeader);
    log.RenewIfUsed(kLater);
    EXPECT_EQ(log.Path(), dir.File("run_20130102030405.csv"));
    EXPECT_EQ(log.LineCount(), 0);
}

TEST(RollingLog, NoNameWritesNothing)
{
    // Blank names, and one of asterisks, leave the log unnamed: writes are dropped silently and
    // the path is kept as given.
    for (const char* name : {"", "   ", " *** "}) {
        RollingLog log(2);
        log.SetPath(name);
        EXPECT_FALSE(log.Named());
        EXPECT_EQ(Told(log.WriteHeader(kHeader)), "");
        EXPECT_EQ(Told(log.WriteLine("1", kAt, kHeader)), "");
        log.RenewIfUsed(kLater);
        EXPECT_EQ(log.Path(), name);
        EXPECT_EQ(log.LineCount(), 0);
    }
}

TEST(RollingLog, LinesWaitThroughAnOutageAndAcrossARolloverWithOneMessage)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "removed";
    std::filesystem::create_directory(folder);
    RollingLog log(3);
    log.SetPath(StampedLogName((folder / "run.csv").string(), kAt));
    const std::string first = log.Path();
    EXPECT_EQ(Told(log.WriteHeader(kHeader)), "");
    EXPECT_EQ(Told(log.WriteLine("1", kAt, kHeader)), "");
    EXPECT_EQ(Told(log.WriteLine("2", kAt, kHeader)), "");

    std::filesystem::rename(folder, away);  // the stick is pulled
    // The first failing write reports the outage once and keeps the line waiting in memory.
    // Reaching the line limit still rolls the name over, even though no file can be made.
    EXPECT_EQ(Told(log.WriteLine("3", kLater, kHeader)), "outage: No such file or directory;");
    const std::string second = (folder / "run_20130102030405.csv").string();
    EXPECT_EQ(log.Path(), second);  // rolled over meanwhile
    // Later failures in the same outage report nothing.
    EXPECT_EQ(Told(log.WriteLine("4", kLater, kHeader)), "");
    EXPECT_GT(log.Waiting(), 0u);

    std::filesystem::rename(away, folder);  // and put back
    // Once the folder is back, the next write flushes the waiting lines, each into the file it
    // belonged to, before its own line.
    EXPECT_EQ(Told(log.WriteLine("5", kLater, kHeader)), "");
    EXPECT_EQ(log.Waiting(), 0u);
    EXPECT_EQ(ReadFile(first), "\xEF\xBB\xBF<title>\r\nA,B,\r\n1\r\n2\r\n3\r\n");
    EXPECT_EQ(ReadFile(second), "\xEF\xBB\xBF<title>\r\nA,B,\r\n4\r\n5\r\n");

    // The next outage is told again.
    std::filesystem::rename(folder, away);
    EXPECT_EQ(Told(log.WriteLine("6", kLater, kHeader)), "outage: No such file or directory;");
}

TEST(RollingLog, ALongOutageKeepsTheNewestLinesWithinTheLimitAndTellsOnceThatLinesGo)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "removed";
    std::filesystem::create_directory(folder);
    RollingLog log(100);
    // Lines are counted with their CR LF, so each two-character line takes four bytes of the
    // waiting limit.
    log.SetWaitingLimit(12);  // three lines of four bytes
    log.SetPath(StampedLogName((folder / "run.csv").string(), kAt));
    EXPECT_EQ(Told(log.WriteHeader(kHeader)), "");
    EXPECT_EQ(Told(log.WriteLine("l1", kAt, kHeader)), "");

    std::filesystem::rename(folder, away);
    EXPECT_EQ(Told(log.WriteLine("l2", kAt, kHeader)), "outage: No such file or directory;");
    EXPECT_EQ(Told(log.WriteLine("l3", kAt, kHeader)), "");
    EXPECT_EQ(Told(log.WriteLine("l4", kAt, kHeader)), "");
    // A fourth waiting line would pass twelve bytes, so the oldest is dropped and losing is told.
    // Further drops in the same outage are silent.
    EXPECT_EQ(Told(log.WriteLine("l5", kAt, kHeader)), "losing;");
    EXPECT_EQ(Told(log.WriteLine("l6", kAt, kHeader)), "");
    EXPECT_EQ(log.Waiting(), 12u);

    std::filesystem::rename(away, folder);
    // Two lines, l2 and l3, were dropped. The count is told with the first successful write and
    // then reset.
    EXPECT_EQ(Told(log.WriteLine("l7", kAt, kHeader)), "lost 2;");
    EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF<title>\r\nA,B,\r\nl1\r\nl4\r\nl5\r\nl6\r\nl7\r\n");

    // The next outage is counted and told afresh.
    std::filesystem::rename(folder, away);
    EXPECT_EQ(Told(log.WriteLine("l8", kAt, kHeader)), "outage: No such file or directory;");
    for (const char* line : {"l9", "la", "lb"}) log.WriteLine(line, kAt, kHeader);
    std::filesystem::rename(away, folder);
    // In this outage l8 is dropped when lb arrives, so one line is reported lost.
    EXPECT_EQ(Told(log.WriteLine("lc", kAt, kHeader)), "lost 1;");
}

TEST(RollingLog, LinesLostAcrossRolloversLeaveEveryFileWithItsHeader)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "stick";
    const std::filesystem::path away = dir.Path() / "removed";
    std::filesystem::create_directory(folder);
    RollingLog log(2);
    log.SetWaitingLimit(20);  // a header of 15 bytes and a line of four
    log.SetPath(StampedLogName((folder / "run.csv").string(), kAt));
    const std::string first = log.Path();
    EXPECT_EQ(Told(log.WriteHeader(kHeader)), "");

    std::filesystem::rename(folder, away);
    constexpr LocalTime kThird{2013, 1, 2, 3, 4, 6};
    constexpr LocalTime kFourth{2013, 1, 2, 3, 4, 7};
    EXPECT_EQ(Told(log.WriteLine("l1", kAt, kHeader)), "outage: No such file or directory;");
    EXPECT_EQ(Told(log.WriteLine("l2", kLater, kHeader)), "losing;");  // a second file begins
    EXPECT_EQ(Told(log.WriteLine("l3", kLater, kHeader)), "");
    // The second file has lost all its lines: it is not made at all.
    EXPECT_EQ(Told(log.WriteLine("l4", kThird, kHeader)), "");
    EXPECT_EQ(Told(log.WriteLine("l5", kThird, kHeader)), "");
    // A file's pending header counts against the limit too, and it is dropped with the file once
    // none of its lines remain.
    EXPECT_LE(log.Waiting(), 20u);

    std::filesystem::rename(away, folder);
    // Lost are l1 through l4. A file whose lines were all dropped is never created, and the first
    // file keeps only the header written before the outage.
    EXPECT_EQ(Told(log.WriteLine("l6", kFourth, kHeader)), "lost 4;");
    EXPECT_EQ(ReadFile(first), "\xEF\xBB\xBF<title>\r\nA,B,\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "run_20130102030405.csv"));
    EXPECT_EQ(ReadFile((folder / "run_20130102030406.csv").string()), "\xEF\xBB\xBF<title>\r\nA,B,\r\nl5\r\nl6\r\n");
    EXPECT_EQ(log.Path(), (folder / "run_20130102030407.csv").string());
}

}  // namespace
}  // namespace qv::platform
