/*
 * Checks the built-in string table. It must hold exactly 695 Japanese ids from 1 to 4999, each
 * mirrored 5000 higher by an English text. The tests also check chosen texts, the texts with a
 * break or blank at their edges, and limits on length and characters. Context::Text must follow
 * gLangOffset, and an unknown id must show as "#" and its number. The parser is checked directly
 * for its escapes, both line endings, and the error it names for each malformed line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sim_context.h"
#include "resources/string_table.h"

namespace qv::resources {
// The raw table text, handed to Parse by the first test.
extern const std::string_view StringTableData;
}

namespace qv {
namespace {

// The ids of the table (Japanese side): 1, 5, every tenth from 10 to 4990 and 194 others.
std::set<int> ExpectedIds()
{
    std::set<int> ids{1, 5};
    // 10 to 4990 in steps of ten gives 499 ids: 2 + 499 + 194 = 695.
    for (int n = 10; n <= 4990; n += 10) ids.insert(n);
    // None of these ranges holds a multiple of ten. One that did would merge into the set and
    // break the 695 check that follows.
    const std::vector<std::pair<int, int>> others{
        {131, 131}, {171, 172}, {241, 247}, {375, 375}, {661, 661}, {671, 673}, {711, 711},
        {871, 871}, {911, 912}, {991, 991}, {1211, 1212}, {1341, 1343}, {1381, 1382},
        {1591, 1591}, {1655, 1655}, {1685, 1686}, {1705, 1705}, {1901, 1901}, {1911, 1912},
        {1961, 1967}, {2221, 2221}, {2519, 2519}, {2521, 2521}, {2861, 2861}, {3101, 3101},
        {3151, 3152}, {3581, 3582}, {3591, 3591}, {3601, 3601}, {3611, 3611}, {3621, 3621},
        {3631, 3631}, {3641, 3641}, {3651, 3651}, {3661, 3661}, {3671, 3671}, {3681, 3681},
        {3691, 3691}, {3701, 3701}, {3711, 3711}, {3921, 3926}, {3961, 3963}, {3991, 3998},
        {4001, 4008}, {4011, 4019}, {4021, 4029}, {4101, 4101}, {4141, 4141}, {4401, 4402},
        {4501, 4504}, {4711, 4711}, {4721, 4721}, {4851, 4851}, {4901, 4909}, {4911, 4915},
        {4921, 4929}, {4931, 4939}, {4941, 4946}, {4951, 4952}, {4961, 4969}, {4971, 4979},
        {4981, 4989}, {4991, 4999}};
    std::size_t count = 0;
    for (auto [first, last] : others) {
        // count counts every value of the ranges, so it checks the list itself, apart from what
        // the set keeps.
        for (int n = first; n <= last; ++n, ++count) ids.insert(n);
    }
    EXPECT_EQ(count, 194u);
    return ids;
}

// Characters (code points) of a UTF-8 text.
std::size_t CharCount(const std::string& text)
{
    std::size_t n = 0;
    // Only bytes of the form 10xxxxxx are UTF-8 continuation bytes, so a three-byte character
    // counts once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text) {
        if (c > 0x7F) return false;
    }
    return true;
}

const StringTable& Table() { return StringTable::Builtin(); }

TEST(StringTable, TheBuiltInFileParses)
{
    // Preset so that the test proves Parse clears the error on success.
    std::string error = "unset";
    EXPECT_TRUE(StringTable::Parse(resources::StringTableData, error).has_value()) << error;
    EXPECT_EQ(error, "");
}

TEST(StringTable, HoldsExactlyTheIdsInBothLanguages)
{
    std::vector<int> expected;
    for (int n : ExpectedIds()) expected.push_back(n);
    ASSERT_EQ(expected.size(), 695u);
    // EntryIds comes back in ascending order, so all 695 Japanese ids precede the English ones
    // from 5001 up, 1390 in all.
    for (int n : ExpectedIds()) expected.push_back(n + 5000);

    EXPECT_EQ(Table().EntryIds(), expected);
    EXPECT_EQ(Table().Size(), 1390u);
    // 0, 5000 and 10000 lie outside both halves, 1 to 4999 and 5001 to 9999.
    EXPECT_FALSE(Table().Contains(0));
    EXPECT_FALSE(Table().Contains(5000));
    EXPECT_FALSE(Table().Contains(10000));
}

TEST(StringTable, FortyFourIdsReadTheSameInBothLanguages)
{
    std::vector<int> same;
    for (int n : ExpectedIds()) {
        // Compares each Japanese text with the English text 5000 ids higher.
        if (Table().Get(n) == Table().Get(n + 5000)) same.push_back(n);
    }
    EXPECT_EQ(same.size(), 44u);
    for (int n : {460, 1340, 1341, 1342, 4640}) {
        EXPECT_NE(std::find(same.begin(), same.end(), n), same.end()) << n;
    }
}

TEST(StringTable, TellingRows)
{
    struct Row { int id; const char* japanese; const char* english; };
    const Row rows[] = {
        {1, "ＭＳ ゴシック", "Arial"},          {1340, "Quorvane2", "Quorvane2"},
        {1341, "Zx", "Zx"},                     {1342, "PV", "PV"},
        {4640, "Quorvane2", "Quorvane2"},       {2260, "ﾒｰﾄﾙ", "METRIC"},
        {2270, "ｲﾝﾁ", "ENGLISH"},               {3890, "英語", "ENGLISH"},
        {2280, "日本語", "JAPANESE"},           {2290, "ﾄﾞｲﾂ語", "GERMAN"},
        {2300, "ﾌﾗﾝｽ語", "FRENCH"},             {2310, "ｽﾍﾟｲﾝ語", "SPANISH"},
        {4960, "起動できません。", "Can not start."}, {1640, "ﾌﾟﾛｾｽ設定", "PROCESS SETTING"},
        {460, "RAS", "RAS"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Table().Get(row.id), row.japanese) << row.id;
        EXPECT_EQ(Table().Get(row.id + 5000), row.english) << row.id;
    }
}

TEST(StringTable, QuotedTextsKeepTheirExactForm)
{
    // Each entry is the full table id, so 8950 is the English side of 3950, and 4965, 4140 and
    // 4972 are Japanese.
    struct Row { int entry; const char* text; };
    const Row rows[] = {
        {8950, "The error occurred at the time of communication"},
        {8920, "Any data other than a number is not allowed"},
        {8930, ":Data has not been set up"},
        {9170, "Does it continue?"},
        {5980, "RANGE  HYS."},
        {8962, "ZERO AJUSTMENT :  Is clearing executed?"},
        {7510, "-:FLOW DIRECTION"},
        {9928, "E2:CALCULATIE ERROR"},
        {9978, "The file specified \"Benchmark\" There are data."},
        {9952, "BENCHMARK && VERIFICATION CERTIFICATION"},
        {9851, "Cｆ"},
        {9965, "\r\nAn error has occurred."},
        {9969, "Memory is initialized when you change the specification.\r\n"},
        {5244, "TOTAL SWITCH "},
        {9991, "Please choose a folder. "},
        {4965, "エラーが発生しました。"},
        {4140, "が設定できませんでした"},
        {4972, "点検"},
    };
    for (const Row& row : rows) EXPECT_EQ(Table().Get(row.entry), row.text) << row.entry;
}

// Only these texts begin or end with a line break or a blank; every other one is trimmed.
TEST(StringTable, LineBreaksAndBlanksAtTheEdgesAreExactlyTheListedOnes)
{
    // otherEdges gathers a leading blank or tab, or a trailing tab. A trailing blank and a CRLF at
    // either end are sorted into the listed sets instead.
    std::set<int> startsWithCrLf, endsWithCrLf, endsWithBlank, otherEdges;
    for (int entry : Table().EntryIds()) {
        const std::string text = Table().Get(entry);
        // An empty text would make front() and back() below undefined, so the loop stops there.
        ASSERT_FALSE(text.empty()) << entry;
        if (text.starts_with("\r\n")) startsWithCrLf.insert(entry);
        if (text.ends_with("\r\n")) endsWithCrLf.insert(entry);
        if (text.ends_with(" ")) endsWithBlank.insert(entry);
        if (text.front() == ' ' || text.front() == '\t' || text.back() == '\t') {
            otherEdges.insert(entry);
        }
    }
    EXPECT_EQ(startsWithCrLf, (std::set<int>{9965}));
    // 4969 is a Japanese id, and its English side 9969 ends in a CRLF as well.
    EXPECT_EQ(endsWithCrLf, (std::set<int>{4969, 9966, 9968, 9969, 9970}));
    EXPECT_EQ(endsWithBlank, (std::set<int>{5244, 6620, 9991}));
    EXPECT_TRUE(otherEdges.empty());
}

TEST(StringTable, TextFormAndLengthLimits)
{
    for (int n : ExpectedIds()) {
        const std::string japanese = Table().Get(n);
        const std::string english = Table().Get(n + 5000);
        // Lengths are in code points: at most 30 for Japanese and 82 for English.
        EXPECT_LE(CharCount(japanese), 30u) << n;
        EXPECT_LE(CharCount(english), 82u) << n;
        // 4851 is exempt because its English side, 9851, is the one non-ASCII English text checked
        // below.
        EXPECT_TRUE(n == 4851 || IsAscii(english)) << n;
        // A Japanese text is written in Japanese unless it reads the same in both languages.
        EXPECT_TRUE(japanese == english || !IsAscii(japanese)) << n;
    }
    // The one English text outside ASCII ends in the full-width small f.
    EXPECT_TRUE(Table().Get(9851).ends_with("\xEF\xBD\x86"));
}

TEST(StringTable, ContextTextFollowsTheInterfaceLanguage)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    ctx.app.gLangOffset = 0;
    // With offset 0, Text(n) gives the Japanese text of n; with 5000 it gives the English text of
    // n + 5000.
    EXPECT_EQ(ctx.Text(4960), "起動できません。");
    EXPECT_EQ(ctx.Text(1), "ＭＳ ゴシック");

    ctx.app.gLangOffset = 5000;
    EXPECT_EQ(ctx.Text(4960), "Can not start.");
    EXPECT_EQ(ctx.Text(1), "Arial");
    // Text(244) is entry 5244, which keeps its trailing blank, so appending ":" gives "TOTAL
    // SWITCH :".
    EXPECT_EQ(ctx.Text(244) + ":", "TOTAL SWITCH :");
    // Entry 9965 begins with CRLF, and the appended tag keeps it.
    EXPECT_EQ(ctx.Text(4965) + " [CRC ERROR]", "\r\nAn error has occurred. [CRC ERROR]");
}

TEST(StringTable, AnUnknownIdShowsItselfInsteadOfAnEmptyText)
{
    // 5000 is an id on neither side and 2 is not in the table, so each renders as "#" and its
    // number.
    EXPECT_EQ(Table().Get(5000), "#5000");
    EXPECT_EQ(Table().Get(2), "#2");
    EXPECT_FALSE(Table().Contains(2));
}

TEST(StringTableParse, ReadsEscapesCommentsAndBothLineEndings)
{
    std::string error;
    // The input holds a comment with CRLF, an empty line, a tab-separated row, and a
    // blank-separated row with trailing blanks and LF. Each row gives id N in Japanese and N +
    // 5000 in English.
    const auto table = StringTable::Parse(
        "# a comment\r\n"
        "\n"
        "7\t\"\xEF\xBE\x83\\\"\\\\\"  \"a\\tb\"\r\n"
        "12 \"\\r\\nx\"\t\"y \"  \n",
        error);
    ASSERT_TRUE(table.has_value()) << error;
    EXPECT_EQ(table->EntryIds(), (std::vector<int>{7, 12, 5007, 5012}));
    EXPECT_EQ(table->Get(7), "\xEF\xBE\x83\"\\");
    EXPECT_EQ(table->Get(5007), "a\tb");
    EXPECT_EQ(table->Get(12), "\r\nx");
    // The blanks after the closing quote are dropped, while the blank inside it is kept.
    EXPECT_EQ(table->Get(5012), "y ");
}

TEST(StringTableParse, RefusesAMalformedFileNamingTheLine)
{
    struct Case { const char* data; const char* error; };
    const Case cases[] = {
        {"0\t\"a\"\t\"b\"\n", "line 1: an id from 1 to 4999 expected"},
        {"5000\t\"a\"\t\"b\"\n", "line 1: an id from 1 to 4999 expected"},
        {"12345\t\"a\"\t\"b\"\n", "line 1: an id from 1 to 4999 expected"},
        {"x\t\"a\"\t\"b\"\n", "line 1: an id from 1 to 4999 expected"},
        {"3\t\"a\"\t\"b\"\n3\t\"c\"\t\"d\"\n", "line 2: id 3 out of ascending order"},
        {"3\t\"a\"\t\"b\"\n2\t\"c\"\t\"d\"\n", "line 2: id 2 out of ascending order"},
        {"3\"a\"\t\"b\"\n", "line 1: a blank or tab expected after the id"},
        {"3\t\"a\"\"b\"\n", "line 1: a blank or tab expected after the Japanese text"},
        {"3\ta\t\"b\"\n", "line 1: a text in double quotes expected"},
        {"3\t\"a\" \n", "line 1: a text in double quotes expected"},
        {"3\t\"a\"\t\"b\n", "line 1: text not closed by a double quote"},
        {"3\t\"a\\\"\t\"b\"\n", "line 1: a blank or tab expected after the Japanese text"},
        {"3\t\"a\\x\"\t\"b\"\n", "line 1: unknown escape \\x"},
        {"3\t\"a\"\t\"b\" c\n", "line 1: nothing may follow the English text"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Every case must fail, with the line number at the start of the message.
        EXPECT_FALSE(StringTable::Parse(c.data, error).has_value()) << c.data;
        EXPECT_EQ(error, c.error) << c.data;
    }
}

}  // namespace
}  // namespace qv
