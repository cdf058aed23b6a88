// The CSV conventions of the files the tool writes and reads.

#include "platform/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::platform {
namespace {

TEST(Csv, FieldsLinesAndFiles)
{
    // Tab, CR, LF and DEL each become one blank, so CR LF gives two.
    EXPECT_EQ(CsvField("a\tb\r\nc\x7F"), "a b  c ");
    EXPECT_EQ(CsvField("流量 12.5"), "流量 12.5");
    // A field starting with =, +, - or @ gets a leading apostrophe; a sign later in the text, or
    // an empty field, is left as it is.
    for (const char* formula : {"=1+1", "+1", "-2", "@SUM(A1)"}) EXPECT_EQ(CsvLiteral(formula), std::string("'") + formula);
    EXPECT_EQ(CsvLiteral("Ver.1=2"), "Ver.1=2");
    EXPECT_EQ(CsvLiteral(""), "");
    const std::vector<std::string> fields = {"2026/12/14 05:39:25", "1.5", "ALARM\n"};
    // Fields are joined with commas, and the trailing newline becomes a blank.
    EXPECT_EQ(CsvLine(fields), "2026/12/14 05:39:25,1.5,ALARM ");
    const std::vector<std::string> lines = {"h", "1"};
    // A whole file starts with the UTF-8 byte-order mark and ends every line with CR LF.
    EXPECT_EQ(CsvText(lines), "\xEF\xBB\xBF" "h\r\n1\r\n");
}

TEST(Csv, ReadersTakeFilesWithOrWithoutTheMarkAndEitherLineEnd)
{
    for (const std::string content : {"\xEF\xBB\xBF" "a\r\nb\r\n", "a\nb", "a\r\nb\n"})
        EXPECT_EQ(TextLines(content), (std::vector<std::string_view>{"a", "b"})) << content;
    EXPECT_EQ(WithoutBom("\xEF\xBB\xBF" "x"), "x");
    EXPECT_TRUE(TextLines("").empty());
}

}  // namespace
}  // namespace qv::platform
