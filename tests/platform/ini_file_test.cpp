/*
 * Tests the settings-file reader and writer. IniReadString fills a buffer with the value, or else
 * the default, plus a closing NUL and returns the character count; IniReadInt takes the leading
 * integer. Reads match names in any letter case, trim blanks, cut at 254 characters and use the
 * first of duplicates. Writes, through IniWriteString or an IniFile changed with WriteString and
 * then saved, alter only the touched line, refuse names that would break the format and replace
 * the file whole. A file that could not be loaded is never overwritten.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/file_read.h"
#include "support/temp_dir.h"

namespace qv::platform {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The count that IniReadString returns and the buffer it filled.
struct Read {
    int count;
    std::string buffer;
};

Read ReadKey(const std::string& path, std::string_view section, std::string_view key, std::string_view def)
{
    Read r;
    r.count = IniReadString(path, section, key, def, r.buffer);
    return r;
}

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    TempDir dir;
    const auto missing = dir.File("none.ini");
    const auto file = dir.File("a.ini");
    WriteFile(file, "[COMM]\nPORT=3\n");
    for (const auto& [path, section, key] : {std::tuple{missing, "COMM", "PORT"},
                                             std::tuple{file, "SYSTEM", "PORT"},
                                             std::tuple{file, "COMM", "SPEED"}}) {
        const Read r = ReadKey(path, section, key, "00");
        EXPECT_EQ(r.count, 2) << path << " " << section << " " << key;
        // The buffer holds the default and a closing NUL; the count of 2 leaves the NUL out.
        EXPECT_EQ(r.buffer, std::string("00\0", 3));
        EXPECT_EQ(IniReadInt(path, section, key, 3), 3);
    }
    // Reading a missing file does not create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(IniFile, NamesMatchWithoutRegardToCaseAndBlanksAroundValuesAreDropped)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    WriteFile(file, "[Comm]\r\n  Port =  07  \r\n[ system ]\r\nunit_flag=1\r\n");
    // [Comm] and PORT are matched in any letter case, and the blanks around 07 are dropped.
    EXPECT_EQ(ReadKey(file, "COMM", "PORT", "x").buffer, std::string("07\0", 3));
    EXPECT_EQ(ReadKey(file, "comm", "port", "x").count, 2);
    // The section written as [ system ] is found as SYSTEM, so blanks inside the brackets do not
    // count on reading.
    EXPECT_EQ(IniReadInt(file, "SYSTEM", "UNIT_FLAG", 0), 1);
}

TEST(IniFile, EmptyValueReadsAsNothingNotTheDefault)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    WriteFile(file, "[S]\nK=\nI=   \n");
    const Read r = ReadKey(file, "S", "K", "0");
    // An empty value gives a count of 0 and a lone NUL, not the default.
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.buffer, std::string(1, '\0'));
    // A value of blanks only makes IniReadInt give the default, whereas abc below gives 0.
    EXPECT_EQ(IniReadInt(file, "S", "I", 3), 3);
}

TEST(IniFile, ValuesAndDefaultsArriveCutTo254Characters)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\xE3\x81\x82";  // a three-byte character
    WriteFile(file, "[S]\nA=" + std::string(300, 'x') + "\nW=" + wide + "\n");

    Read r = ReadKey(file, "S", "A", "");
    // Cut at 254 characters with the NUL after: 300 x characters give 254.
    EXPECT_EQ(r.count, 254);
    EXPECT_EQ(r.buffer, std::string(254, 'x') + '\0');
    r = ReadKey(file, "S", "W", "");
    EXPECT_EQ(r.count, 254);
    // The cut counts characters, not bytes: 254 three-byte characters are 762 bytes, yet the count
    // is 254.
    EXPECT_EQ(r.buffer, wide.substr(0, 254 * 3) + '\0');
    r = ReadKey(file, "S", "missing", std::string(260, 'd'));
    EXPECT_EQ(r.count, 254);
    // The default is cut the same way: 260 characters give 254 plus the NUL.
    EXPECT_EQ(r.buffer.size(), 255u);
}

TEST(IniFile, IntegerReadTakesTheLeadingNumber)
{
    struct Case { const char* value; std::int32_t expected; };
    // Leading blanks and a sign are accepted, reading stops at the first non-digit, and values
    // outside the 32-bit range are held at its ends.
    const Case cases[] = {{"12", 12}, {" -7 ", -7}, {"+5", 5}, {"12abc", 12}, {"abc", 0},
                          {"1.9", 1}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    TempDir dir;
    const auto file = dir.File("a.ini");
    for (const Case& c : cases) {
        WriteFile(file, std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(IniReadInt(file, "S", "K", 42), c.expected) << c.value;
    }
}

TEST(IniFile, FirstOfDuplicateSectionsAndKeysCounts)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    WriteFile(file, "K=0\n[S]\nK=1\nK=2\n[S]\nK=3\nL=4\n");
    // K=0 before any section belongs to no section. In [S] the first K wins, and the L of the
    // second [S] is not seen.
    EXPECT_EQ(IniReadInt(file, "S", "K", 9), 1);
    EXPECT_EQ(IniReadInt(file, "S", "L", 9), 9);
    ASSERT_TRUE(IniWriteString(file, "s", "k", "5"));
    // The write, with its names in lower case, changes only that first K.
    EXPECT_EQ(ReadFile(file), "K=0\n[S]\nK=5\nK=2\n[S]\nK=3\nL=4\n");
}

// A file a person edited: byte-order mark, CRLF endings, comments, blanks, odd spacing, a key
// in other letters and no line ending at the end.
const std::string kEdited =
    "\xEF\xBB\xBF; tool settings\r\n"
    "[COMM]\r\n"
    "Port = 3 \r\n"
    "SPEED=9600\r\n"
    "\r\n"
    "[SYSTEM]\r\n"
    "QV=R502";

// Each case starts from kEdited. A changed key keeps its spelling and the blanks before its value
// but loses the trailing one. A new key goes after the section's last line, before the blank line.
// A key added to the last section, which lacks a line end, gets CR LF before and after it. A new
// section goes at the end. nullopt deletes the key's line, and deleting a key or section that is
// absent leaves every byte as it was.
TEST(IniFile, WriteChangesOnlyTheKeysValueAndKeepsEveryOtherByte)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    struct Case { const char* section; const char* key; std::optional<std::string_view> text; std::string expected; };
    const Case cases[] = {
        {"comm", "PORT", "12",
         "\xEF\xBB\xBF; tool settings\r\n[COMM]\r\nPort = 12\r\nSPEED=9600\r\n\r\n[SYSTEM]\r\nQV=R502"},
        {"COMM", "PARITY", "O",
         "\xEF\xBB\xBF; tool settings\r\n[COMM]\r\nPort = 3 \r\nSPEED=9600\r\nPARITY=O\r\n\r\n[SYSTEM]\r\nQV=R502"},
        {"SYSTEM", "USER_INFO", "",
         "\xEF\xBB\xBF; tool settings\r\n[COMM]\r\nPort = 3 \r\nSPEED=9600\r\n\r\n[SYSTEM]\r\nQV=R502\r\nUSER_INFO=\r\n"},
        {"RANGE", "RANGE_UNIT_Data", "8",
         "\xEF\xBB\xBF; tool settings\r\n[COMM]\r\nPort = 3 \r\nSPEED=9600\r\n\r\n[SYSTEM]\r\nQV=R502\r\n"
         "[RANGE]\r\nRANGE_UNIT_Data=8\r\n"},
        {"COMM", "speed", std::nullopt,
         "\xEF\xBB\xBF; tool settings\r\n[COMM]\r\nPort = 3 \r\n\r\n[SYSTEM]\r\nQV=R502"},
        {"COMM", "STATION_NO", std::nullopt, kEdited},
        {"TOTAL", "TOTAL_PULSE_WIDTH1_Unit", std::nullopt, kEdited},
    };
    for (const Case& c : cases) {
        WriteFile(file, kEdited);
        // IniWriteString returns true both when it writes the file and when it leaves the file as
        // it was.
        EXPECT_TRUE(IniWriteString(file, c.section, c.key, c.text));
        EXPECT_EQ(ReadFile(file), c.expected) << c.section << " " << c.key;
    }
}

TEST(IniFile, WriteCreatesFileSectionsAndKeysInOrder)
{
    TempDir dir;
    const auto file = dir.File("new.ini");
    EXPECT_TRUE(IniWriteString(file, "TOTAL", "TOTAL_PULSE_WIDTH1_Unit", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(file));  // removing from nothing creates nothing

    // Loading a missing file gives an empty IniFile; writes stay in memory until Save.
    IniFile ini = IniFile::Load(file);
    ini.WriteString("SYSTEM", "UNIT_FLAG", "0");
    ini.WriteString("COMM", "PORT", "1");
    ini.WriteString("SYSTEM", "USER_INFO", "Standard");
    ini.WriteString("COMM", "PORT", "2");
    ASSERT_TRUE(ini.Save(file));
    // Sections appear in the order first written, with keys in order within them. The second PORT
    // replaces the first, and a new file gets LF endings.
    EXPECT_EQ(ReadFile(file), "[SYSTEM]\nUNIT_FLAG=0\nUSER_INFO=Standard\n[COMM]\nPORT=2\n");
}

// Written after, the CR becomes a CR LF; the lines read the same before and after. A CR inside a
// line reads as the blank a write makes of it.
TEST(IniFile, ACrThatEndsTheFileEndsItsLastLineAndOneInsideIsABlank)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    WriteFile(file, "[S]\nA=05\r\t\nB=x\ry\n");
    // The CR and tab after 05 are trimmed as blanks, and a CR inside B's value reads as one blank.
    EXPECT_EQ(ReadKey(file, "S", "A", "").buffer, std::string("05\0", 3));
    EXPECT_EQ(ReadKey(file, "S", "B", "").buffer, std::string("x y\0", 4));

    WriteFile(file, "[S]\r\nK=v\r");
    EXPECT_EQ(ReadKey(file, "S", "K", "").buffer, std::string("v\0", 2));
    ASSERT_TRUE(IniWriteString(file, "S", "L", "w"));
    // The lone CR at the end becomes CR LF when the new key is added after it.
    EXPECT_EQ(ReadFile(file), "[S]\r\nK=v\r\nL=w\r\n");

    WriteFile(file, "[\r");  // a section with no name
    IniFile ini = IniFile::Load(file);
    // The empty section name finds the unnamed section [ instead of making a new one.
    ini.WriteString("", "K", "1");
    ASSERT_TRUE(ini.Save(file));
    EXPECT_EQ(ReadFile(file), "[\r\nK=1\r\n");
    EXPECT_EQ(IniReadInt(file, "", "K", 0), 1);
}

TEST(IniFile, ValueNeverBreaksTheFile)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    ASSERT_TRUE(IniWriteString(file, "S", "A", "one\r\ntwo\nthree"));
    ASSERT_TRUE(IniWriteString(file, "S", "B", std::string_view("cut\0here", 8)));
    ASSERT_TRUE(IniWriteString(file, "S", "C", "[X]"));
    // CR and LF each become a blank, so CR LF gives two. The NUL ends the value, and [X] is kept
    // as plain text that reads back.
    EXPECT_EQ(ReadFile(file), "[S]\nA=one  two three\nB=cut\nC=[X]\n");
    EXPECT_EQ(ReadKey(file, "S", "C", "").buffer, std::string("[X]\0", 4));
}

TEST(IniFile, NamesThatWouldBreakTheFileAreRefused)
{
    TempDir dir;
    const auto file = dir.File("a.ini");
    WriteFile(file, "[S]\nK=1\n");
    // Refused with std::invalid_argument, both for writing and for deleting, by IniFile and by
    // IniWriteString alike. The refused sections contain a line break, a bracket, a leading blank
    // or a NUL. The refused keys contain a line break, an equals sign, a bracket or a tab, or are
    // empty.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"S\n[T", "K"}, {"S]", "K"}, {" S", "K"}, {std::string_view("S\0", 2), "K"},
        {"S", "K\r\nX"}, {"S", "K=1"}, {"S", ""}, {"S", "[T]"}, {"S", "K\t"},
    };
    for (const auto& [section, key] : refused) {
        IniFile ini = IniFile::Load(file);
        EXPECT_THROW(ini.WriteString(section, key, "2"), std::invalid_argument) << section << "/" << key;
        EXPECT_THROW(ini.WriteString(section, key, std::nullopt), std::invalid_argument) << section << "/" << key;
        EXPECT_THROW(IniWriteString(file, section, key, "2"), std::invalid_argument) << section << "/" << key;
    }
    // None of the refused calls changed the file.
    EXPECT_EQ(ReadFile(file), "[S]\nK=1\n");
    // Blanks inside a name are part of it.
    ASSERT_TRUE(IniWriteString(file, "MEASURE", "Y-SCALE MAX", "100"));
    EXPECT_EQ(ReadKey(file, "MEASURE", "Y-SCALE MAX", "").buffer, std::string("100\0", 4));
}

TEST(IniFile, FailedWriteReportsFalseAndLeavesNoTraces)
{
    TempDir dir;
    EXPECT_FALSE(IniWriteString(dir.File("no/such/folder.ini"), "S", "K", "v"));
    std::filesystem::create_directory(dir.Path() / "folder.ini");
    EXPECT_FALSE(IniWriteString(dir.File("folder.ini"), "S", "K", "v"));
    // Neither failure left a temporary file: only the folder remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IniFile, FailedLoadOrSaveSaysWhy)
{
    TempDir dir;
    IniFile missing = IniFile::Load(dir.File("no/such/folder.ini"));
    EXPECT_FALSE(missing.LoadError());  // nothing there is no fault
    missing.WriteString("S", "K", "v");
    std::error_code error;
    // Save reports why it failed through the error code it is given.
    EXPECT_FALSE(missing.Save(dir.File("no/such/folder.ini"), &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    std::filesystem::create_directory(dir.Path() / "folder.ini");
    IniFile folder = IniFile::Load(dir.File("folder.ini"));
    // A folder at the path is a load error, and Save of that IniFile then fails with the same
    // error.
    EXPECT_EQ(folder.LoadError(), std::errc::is_a_directory);
    folder.WriteString("S", "K", "v");
    EXPECT_FALSE(folder.Save(dir.File("folder.ini"), &error));
    EXPECT_EQ(error, std::errc::is_a_directory);

    IniFile fresh;
    fresh.WriteString("S", "K", "v");
    EXPECT_FALSE(fresh.Save(dir.File("folder.ini"), &error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fresh.Save(dir.File("new.ini"), &error));
    // After the failed Save above, a successful Save clears the error code.
    EXPECT_FALSE(error);
}

TEST(IniFile, WhatIsNoSettingsFileIsUnreadableAndNeverOverwritten)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo.ini").c_str(), 0600), 0);
    // kIniFileMax characters of value, plus the text around them, make the file longer than
    // kIniFileMax bytes.
    const std::string big = "[S]\nK=" + std::string(kIniFileMax, '1') + "\n";
    WriteFile(dir.File("big.ini"), big);
    for (const char* name : {"fifo.ini", "big.ini"}) {
        IniFile file = IniFile::Load(dir.File(name));
        EXPECT_TRUE(file.LoadError()) << name;
        // After a load error, reads give the default.
        EXPECT_EQ(file.ReadInt("S", "K", -1), -1) << name;
        file.WriteString("S", "K", "2");
        std::error_code error;
        EXPECT_FALSE(file.Save(dir.File(name), &error)) << name;
        // Save refuses with the load error itself, so neither file is replaced.
        EXPECT_EQ(error, file.LoadError()) << name;
    }
    EXPECT_EQ(IniFile::Load(dir.File("fifo.ini")).LoadError(), FileRefusal::NotARegularFile);
    EXPECT_EQ(IniFile::Load(dir.File("big.ini")).LoadError(), FileRefusal::TooLarge);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.ini")));
    EXPECT_EQ(ReadFile(dir.File("big.ini")), big);
}

TEST(IniFile, ReplacingKeepsPermissionsAndWritesThroughALink)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const auto real = dir.File("real.ini");
    const auto link = dir.File("link.ini");
    WriteFile(real, "[S]\nK=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    ASSERT_TRUE(IniWriteString(link, "S", "K", "2"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "[S]\nK=2\n");
    // The target keeps its owner read-write and group-read permissions, the link stays a link, and
    // only the two names remain in the folder.
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);
}

}  // namespace
}  // namespace qv::platform
