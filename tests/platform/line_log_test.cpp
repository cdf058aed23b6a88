// The logs the tool writes line by line: they never lose a line.

#include "platform/line_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace qv::platform {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(LineLog, LinesGoOutInOrderWithCrLfAfterOneByteOrderMark)
{
    TempDir dir;
    LineLog log(dir.File("measure.csv"));
    EXPECT_EQ(log.Append("a,1"), LineLog::Outcome::Written);
    EXPECT_EQ(log.Append("b,2"), LineLog::Outcome::Written);
    EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF" "a,1\r\nb,2\r\n");

    LineLog plain(dir.File("plain.txt"), {.lineEnd = "\n", .byteOrderMark = false});
    plain.Append("x");
    EXPECT_EQ(ReadFile(plain.Path()), "x\n");

    // A file someone else started gets no mark in its middle.
    WriteFile(dir.File("old.csv"), "h\r\n");
    LineLog old(dir.File("old.csv"));
    old.Append("c");
    EXPECT_EQ(ReadFile(old.Path()), "h\r\nc\r\n");
}

TEST(LineLog, DuringAnOutageLinesWaitAndTheOwnerIsToldOnce)
{
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "stick";
    LineLog log((folder / "log.csv").string());
    EXPECT_EQ(log.Append("1"), LineLog::Outcome::OutageBegins);
    EXPECT_EQ(log.LastError(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(log.Append("2"), LineLog::Outcome::StillWaiting);
    EXPECT_EQ(log.Flush(), LineLog::Outcome::StillWaiting);
    EXPECT_GT(log.Waiting(), 0u);

    std::filesystem::create_directory(folder);
    EXPECT_EQ(log.Append("3"), LineLog::Outcome::Written);
    EXPECT_EQ(log.Waiting(), 0u);
    EXPECT_FALSE(log.LastError());
    EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF" "1\r\n2\r\n3\r\n");

    // A second outage is told again.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(log.Append("4"), LineLog::Outcome::OutageBegins);
}

TEST(LineLog, WritesThatFailOnTheWayLeaveOneMarkAndEveryLineOnce)
{
    // A file-size limit stops the first tries after none, a part of the mark, the mark, or a
    // part of the first line; the next try goes on where the file ends.
    for (const rlim_t limit : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(limit);
        TempDir dir;
        LineLog log(dir.File("log.csv"));
        LineLog::Outcome first{}, second{};
        {
            const test::FileSizeLimit full(limit);
            first = log.Append("a,1");
            second = log.Append("b,2");
        }
        EXPECT_EQ(first, LineLog::Outcome::OutageBegins);
        EXPECT_EQ(second, LineLog::Outcome::StillWaiting);
        EXPECT_EQ(log.LastError(), std::errc::file_too_large);
        EXPECT_EQ(log.Append("c,3"), LineLog::Outcome::Written);
        EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF" "a,1\r\nb,2\r\nc,3\r\n");
    }
}

TEST(LineLog, DroppingSparesKeptLinesAndTheRestOfALineBegun)
{
    TempDir dir;
    LineLog log(dir.File("log.csv"));
    EXPECT_EQ(log.Append("h", true), LineLog::Outcome::Written);
    {
        const test::FileSizeLimit full(3 + 3 + 2);  // the mark, "h", and "ab" of the next line
        log.Append("abcd");
        log.Append("e");
        log.Append("g", true);
        log.Append("f");
    }
    EXPECT_TRUE(log.DropOldestLine());
    EXPECT_TRUE(log.DropOldestLine());
    EXPECT_FALSE(log.DropOldestLine());
    EXPECT_EQ(log.Waiting(), 4u + 3u);
    EXPECT_EQ(log.Flush(), LineLog::Outcome::Written);
    EXPECT_EQ(ReadFile(log.Path()), "\xEF\xBB\xBF" "h\r\nabcd\r\ng\r\n");
}

TEST(LineLog, ALinkAtItsNameIsRefusedAsAFileItCannotWrite)
{
    TempDir dir;
    WriteFile(dir.File("other.txt"), "other\n");
    for (const char* target : {"other.txt", "planted.txt"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(dir.File("log.csv"));
        std::filesystem::create_symlink(target, dir.File("log.csv"));
        LineLog log(dir.File("log.csv"));
        EXPECT_EQ(log.Append("x"), LineLog::Outcome::OutageBegins);
        EXPECT_EQ(log.LastError(), std::errc::too_many_symbolic_link_levels);
        EXPECT_EQ(log.Waiting(), 3u);
    }
    EXPECT_EQ(ReadFile(dir.File("other.txt")), "other\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("planted.txt")));

    // A linked folder on the way is no link at the log's name.
    std::filesystem::create_directory(dir.Path() / "real");
    std::filesystem::create_directory_symlink("real", dir.Path() / "linked");
    LineLog linked(dir.File("linked/log.csv"));
    EXPECT_EQ(linked.Append("y"), LineLog::Outcome::Written);
    EXPECT_EQ(ReadFile(dir.File("real/log.csv")), "\xEF\xBB\xBF" "y\r\n");
}

TEST(LineLog, APipeOrDeviceAtThePathIsAnOutageNotAHang)
{
    TempDir dir;
    ::mkfifo(dir.File("pipe.csv").c_str(), 0600);
    LineLog log(dir.File("pipe.csv"));
    EXPECT_EQ(log.Append("x"), LineLog::Outcome::OutageBegins);
    EXPECT_EQ(log.Waiting(), 3u);
}

}  // namespace
}  // namespace qv::platform
