// Whole files replaced in one step: the file the tool writes is either the old one or the new
// one, never a part, and nothing else is left beside it.

#include "platform/file_writer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace qv::platform {
namespace {

using test::ReadFile;
using test::TempDir;

// Counts the folder's entries, so a temporary file left beside the target would show.
std::size_t FilesIn(const TempDir& dir)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(WholeFile, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse)
{
    TempDir dir;
    const std::string path = dir.File("listing.csv");
    // A false (empty) error code is success; the first write creates the file.
    EXPECT_FALSE(WriteWholeFile(path, "first"));
    EXPECT_EQ(ReadFile(path), "first");
    ::chmod(path.c_str(), 0640);
    EXPECT_FALSE(WriteWholeFile(path, "second"));
    EXPECT_EQ(ReadFile(path), "second");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(WholeFile, ARefusalSaysWhyAndLeavesNoTemporaryFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder.csv");
    EXPECT_EQ(WriteWholeFile(dir.File("folder.csv"), "x"), std::errc::is_a_directory);
    EXPECT_EQ(WriteWholeFile(dir.File("no/such/file.csv"), "x"), std::errc::no_such_file_or_directory);
    ::mkfifo(dir.File("pipe.csv").c_str(), 0600);
    // A FIFO at the path is refused with operation_not_permitted rather than written.
    EXPECT_EQ(WriteWholeFile(dir.File("pipe.csv"), "x"), std::errc::operation_not_permitted);
    EXPECT_EQ(FilesIn(dir), 2u);  // no temporary file left behind
}

TEST(WholeFile, NamesUpToTheFoldersLimitAreWritten)
{
    // 255 bytes is the usual per-name limit of Linux file systems; both the replacement and the
    // copy must work at that length.
    for (const std::size_t length : {248u, 255u}) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string name = std::string(length - 4, 'n') + ".csv";
        const std::string path = dir.File(name);
        EXPECT_FALSE(WriteWholeFile(path, "first"));
        EXPECT_FALSE(WriteWholeFile(path, "second"));
        EXPECT_EQ(ReadFile(path), "second");
        // The copy's name keeps the same total length: length - 5 characters plus the five of
        // .xlsx.
        const std::string copy = dir.File(std::string(length - 5, 'c') + ".xlsx");
        EXPECT_FALSE(CopyToNewFile(path, copy));
        EXPECT_EQ(ReadFile(copy), "second");
        EXPECT_EQ(FilesIn(dir), 2u);
    }
}

}  // namespace
}  // namespace qv::platform
