/*
 * Tests ReadWholeFile, which fills a string with a file's whole content and returns an error code
 * that is empty on success. Regular files are read whole, also through a symbolic link. A FIFO, a
 * device, a folder or a missing path is refused with its own error and leaves the string empty. A
 * size bound refuses larger files with FileRefusal::TooLarge, and by default a file of
 * kFileSizeMax + 1 bytes is refused.
 */
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

TEST(ReadWholeFile, ReadsARegularFileWholeAlsoThroughALink)
{
    TempDir dir;
    // A NUL first and a newline last show that reading stops at neither byte.
    std::string big(200'000, 'x');  // several blocks
    big[0] = '\0';
    big.back() = '\n';
    WriteFile(dir.File("a.csv"), big);
    fs::create_symlink(dir.File("a.csv"), dir.File("link.csv"));
    for (const char* name : {"a.csv", "link.csv"}) {
        // Filled beforehand, so the check shows the string is replaced, not appended to.
        std::string content = "stale";
        EXPECT_FALSE(ReadWholeFile(dir.File(name), content)) << name;
        EXPECT_EQ(content, big) << name;
    }
    std::string content = "stale";
    WriteFile(dir.File("empty"), "");
    EXPECT_FALSE(ReadWholeFile(dir.File("empty"), content));
    EXPECT_EQ(content, "");
}

// A FIFO would hold the open until something wrote to it; the test would hang there.
TEST(ReadWholeFile, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder");
    struct Case {
        std::string path;
        std::error_code error;
    };
    const Case cases[] = {
        {dir.File("fifo"), FileRefusal::NotARegularFile},
        {"/dev/null", FileRefusal::NotARegularFile},
        {dir.File("folder"), std::make_error_code(std::errc::is_a_directory)},
        {dir.File("missing"), std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        std::string content = "stale";
        EXPECT_EQ(ReadWholeFile(c.path, content), c.error) << c.path;
        EXPECT_EQ(content, "") << c.path;
    }
    EXPECT_EQ(make_error_code(FileRefusal::NotARegularFile).message(), "Not a regular file");
}

TEST(ReadWholeFile, RefusesAFileAboveTheBound)
{
    TempDir dir;
    WriteFile(dir.File("ten"), "0123456789");
    std::string content;
    // The bound is inclusive: ten bytes pass a bound of 10, and a bound of 9 refuses them and also
    // empties the string.
    EXPECT_FALSE(ReadWholeFile(dir.File("ten"), content, 10));
    EXPECT_EQ(content, "0123456789");
    EXPECT_EQ(ReadWholeFile(dir.File("ten"), content, 9), FileRefusal::TooLarge);
    EXPECT_EQ(content, "");

    // Refused by its size, before a byte is read.
    WriteFile(dir.File("huge"), "");
    fs::resize_file(dir.File("huge"), kFileSizeMax + 1);
    EXPECT_EQ(ReadWholeFile(dir.File("huge"), content), FileRefusal::TooLarge);
    EXPECT_EQ(make_error_code(FileRefusal::TooLarge).message(), "File far too large to be one of this tool's files");
}

}  // namespace
}  // namespace qv::platform
