/*
 * Checks the Office Open XML text helpers: turning row and column numbers into A1-style cell names
 * and back, escaping cell text into what the format can store and unescaping it, replacing invalid
 * UTF-8, cutting text at the cell length, and resolving part names against a source part's folder.
 */
#include "platform/ooxml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::platform::ooxml {
namespace {

TEST(OoxmlText, CellNamesAndTheirRowsAndColumns)
{
    const struct {
        int row, column;
        const char* name;
    } cases[] = {{1, 1, "A1"}, {5, 26, "Z5"}, {3, 27, "AA3"}, {1028, 25, "Y1028"}, {kMaxRow, kMaxColumn, "XFD1048576"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CellName(c.row, c.column), c.name);
        const auto parsed = ParseCellName(c.name);
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->row, c.row);
        EXPECT_EQ(parsed->column, c.column);
    }
    EXPECT_EQ(ParseCellName("$B$5")->column, 2);
    // The parser rejects empty text, a missing letter or digit part, row 0, lowercase letters,
    // trailing characters, and a column or row past the maximum. A dollar sign before either part
    // is accepted.
    for (const char* bad : {"", "5", "B", "B0", "b5", "B5x", "XFE1", "A1048577"}) EXPECT_FALSE(ParseCellName(bad)) << bad;
}

TEST(OoxmlText, CellTextsAreStoredAsTheFormatWantsAndReadBackUnchanged)
{
    using namespace std::string_literals;
    const struct {
        std::string text, stored;
    } cases[] = {
        {"=1+2", "=1+2"},                        // a formula's text is only a text here
        {"計測日時", "計測日時"},
        {"a\tb\nc", "a\tb\nc"},                  // tab and line feed are plain XML
        {"a\rb", "a_x000D_b"},                   // a CR would come back as LF
        {"V1.0\0\0"s, "V1.0_x0000__x0000_"},     // control characters XML cannot carry
        {"\x1f", "_x001F_"},
        {"_x0041_", "_x005F_x0041_"},             // an underscore that looks like an escape
        {"_x41_ and _x", "_x41_ and _x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeCellText(c.text), c.stored) << c.text;
        // Unescaping each stored form must give the original back. That is why the underscore of a
        // text that already looks like an escape is itself escaped as _x005F_. A pattern without
        // four hex digits, as in the last case, needs no escape.
        EXPECT_EQ(UnescapeCellText(c.stored), c.text) << c.stored;
    }
}

TEST(OoxmlText, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(EscapeCellText("a\xFF" "b"), "a" + replacement + "b");
    // Each byte of an invalid sequence becomes its own replacement character: the two bytes of the
    // overlong form give two, and the three bytes of the surrogate give three.
    EXPECT_EQ(EscapeCellText("\xC0\xAF"), replacement + replacement);        // overlong "/"
    EXPECT_EQ(EscapeCellText("\xED\xA0\x80"), replacement + replacement + replacement);  // a surrogate
    EXPECT_EQ(EscapeCellText("\xE3\x81"), replacement + replacement);        // cut short
    EXPECT_EQ(EscapeCellText("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");       // beyond U+FFFF is fine
    EXPECT_EQ(EscapeCellText("\xEF\xBF\xBE"), "_xFFFE_");                    // not a character
}

TEST(OoxmlText, ATextLongerThanACellHoldsIsCut)
{
    EXPECT_EQ(EscapeCellText(std::string(kMaxCellText + 10, 'x')).size(), kMaxCellText);
    // A character beyond U+FFFF counts twice, as the spreadsheet program counts it.
    std::string wide;
    for (std::size_t i = 0; i < kMaxCellText; ++i) wide += "\xF0\x9F\x98\x80";
    // Each four-byte character counts as two units, so only kMaxCellText / 2 of them fit, at four
    // bytes each.
    EXPECT_EQ(EscapeCellText(wide).size(), kMaxCellText / 2 * 4);
}

TEST(OoxmlText, PartNamesResolveFromTheSourcePartsFolder)
{
    EXPECT_EQ(ResolvePartName("", "xl/workbook.xml"), "xl/workbook.xml");
    EXPECT_EQ(ResolvePartName("", "/xl/workbook.xml"), "xl/workbook.xml");
    EXPECT_EQ(ResolvePartName("xl/workbook.xml", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(ResolvePartName("xl/workbook.xml", "/xl/styles.xml"), "xl/styles.xml");
    EXPECT_EQ(ResolvePartName("xl/worksheets/sheet1.xml", "../drawings/./drawing1.xml"), "xl/drawings/drawing1.xml");
    EXPECT_EQ(RelationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(RelationshipsPartName("book.xml"), "_rels/book.xml.rels");
}

}  // namespace
}  // namespace qv::platform::ooxml
