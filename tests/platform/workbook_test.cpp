/*
 * Checks Workbook, which opens an .xlsx report copied from a template, finds sheets by name, sets
 * and reads cell values, and saves while leaving untouched parts as the template had them. Results
 * are checked in three ways: through Workbook itself, through XlsxExpectations as an independent
 * reader, and by reading parts straight out of the ZipPackage. Errors are sticky: once a sheet
 * lookup, cell write or limit check fails, Error() keeps that message and Save() refuses, leaving
 * the file's bytes unchanged. Helpers build damaged or oversized packages, and HandMadeWorkbook
 * supplies formulas, a calculation chain and formatted rows and columns that the templates lack.
 */
#include "platform/workbook.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ooxml_text.h"
#include "platform/zip_package.h"
#include "support/crafted_workbook.h"
#include "support/temp_dir.h"
#include "support/xlsx_check.h"

namespace qv::platform {
namespace {

using test::ReadFile;
using test::TempDir;
using test::TemplatePath;
using test::WriteFile;
using test::XlsxExpectations;

namespace fs = std::filesystem;

// Writes `bytes` at `path` and opens it, which must fail and leave the file as it was: the
// error.
std::string RefusedOnOpen(const std::string& path, const std::string& bytes)
{
    WriteFile(path, bytes);
    std::string error;
    // A failed Open returns no book and fills error with the message the caller checks.
    EXPECT_FALSE(Workbook::Open(path, error));
    EXPECT_EQ(ReadFile(path), bytes);
    return error;
}

// A copy of a report template in a fresh folder, as a report starts.
struct Report {
    explicit Report(const std::string& language = "eng") : source(TemplatePath(language)), path(dir.File("report.xlsx"))
    {
        fs::copy_file(source, path);
    }
    std::unique_ptr<Workbook> Open() const
    {
        std::string error;
        // A failure is reported, but the null pointer is still returned, so callers that go on
        // must check it.
        auto book = Workbook::Open(path, error);
        EXPECT_TRUE(book) << error;
        return book;
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        // Lists every entry in the report's folder. Tests expect only report.xlsx, showing that no
        // temporary file is left behind.
        for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
        return names;
    }

    // Declared before path, so it is built before the constructor derives path from it.
    TempDir dir;
    std::string source;
    std::string path;
};

// The parts of a template that hold its three sheets and its cell formats.
const std::vector<std::string> kSheetParts = {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                              "xl/worksheets/sheet3.xml"};

TEST(Workbook, EveryKindOfValueIsReadBackByAnIndependentReaderAndEverythingElseStaysTheTemplates)
{
    // Runs the same writes and checks against each of the three templates.
    for (const std::string language : {"jpn", "eng", "kwe"}) {
        SCOPED_TRACE(language);
        Report report(language);
        {
            auto book = report.Open();
            ASSERT_TRUE(book);
            auto page1 = book->Sheet("Page1");
            auto page2 = book->Sheet("Page2");
            auto data = book->Sheet("GaphData");
            ASSERT_TRUE(page1 && page2 && data) << book->Error();
            // SetText keeps trailing spaces. SetMarkedText stores text with a cell format that has
            // quotePrefix set, which is why styles.xml changes.
            page1->SetText(6, 8, "V1.02.03      ");
            page1->SetMarkedText(9, 8, "114.30");
            // An empty marked text still gives a text cell, while an empty SetText leaves the cell
            // empty, as the expectations for H11 and T11 show.
            page1->SetMarkedText(11, 8, "");
            page1->SetText(9, 12, "[mm]");
            page1->SetText(41, 15, "pass");
            page2->SetText(11, 19, "*");
            page2->SetText(11, 20, "");
            data->SetText(3, 2, "2012/11/5 9:3:7");
            // The smallest and largest 32-bit integers, a tiny double and a NaN test the edges of
            // number output; the NaN is stored as the #NUM! error.
            data->SetInteger(5, 2, -2147483647 - 1);
            data->SetReal(5, 3, 12.345);
            data->SetReal(5, 4, -12.345);
            data->SetInteger(1028, 7, 2147483647);
            data->SetReal(1028, 6, 1e-300);
            data->SetReal(6, 3, std::numeric_limits<double>::quiet_NaN());
            ASSERT_TRUE(book->Save()) << book->Error();
        }
        XlsxExpectations expect;
        expect.Text("Page1", "H6", "V1.02.03      ");
        expect.Marked("Page1", "H9", "114.30");
        expect.Marked("Page1", "H11", "");
        expect.Text("Page1", "L9", "[mm]");
        expect.Text("Page1", "O41", "pass");
        expect.Text("Page2", "S11", "*");
        expect.Empty("Page2", "T11");
        expect.Text("GaphData", "B3", "2012/11/5 9:3:7");
        // A cell that was never written must stay as the template had it, here empty.
        expect.Empty("GaphData", "H3");
        expect.Number("GaphData", "B5", -2147483648.0);
        expect.Number("GaphData", "C5", 12.345);
        expect.Number("GaphData", "D5", -12.345);
        expect.Number("GaphData", "G1028", 2147483647);
        expect.Number("GaphData", "F1028", 1e-300);
        expect.Error("GaphData", "C6", "#NUM!");
        expect.Number("GaphData", "A1028", 1024);  // the template's own cells stay
        for (const auto& [sheet, cell] : {std::pair{"Page1", "H6"}, {"Page1", "H9"}, {"Page1", "H11"}, {"Page1", "O41"},
                                          {"Page2", "S11"}, {"Page2", "T11"}, {"GaphData", "B3"}})
            expect.StyleAs(report.source, sheet, cell);
        auto changed = kSheetParts;
        changed.push_back("xl/styles.xml");  // the marked texts' format
        expect.PartsAs(report.source, changed);
        // An empty result from Check means every expectation held.
        EXPECT_EQ(expect.Check(report.path), "");
        EXPECT_EQ(report.Files(), std::vector<std::string>{"report.xlsx"});
    }
}

TEST(Workbook, TextsStayLiteralTextsWhateverTheyLookLike)
{
    using namespace std::string_literals;
    // Texts a spreadsheet could take for a formula, number, boolean, error, date or time, plus
    // ones with edge spaces, line breaks, control characters, escape look-alikes, markup
    // characters and non-ASCII text.
    const std::vector<std::string> texts = {
        "=1+2", "=HYPERLINK(\"http://x\")", "+1", "-1", "@A1", "12.5", "0012", "1E3", "TRUE", "#N/A",
        "2012/11/05", "09:03:07", " lead", "trail ", "a\nb", "a\rb", "V1.0\0\0\x01"s, "_x0041_", "<&>\"'",
        "計測日時", "ﾃﾞﾊﾞｲｽ"};
    Report report;
    {
        auto book = report.Open();
        auto sheet = book->Sheet("Page1");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Each text goes into column B as plain text and into column C as marked text, one row
            // per text from row 50 on.
            sheet->SetText(50 + static_cast<int>(i), 2, texts[i]);
            sheet->SetMarkedText(50 + static_cast<int>(i), 3, texts[i]);
        }
        ASSERT_TRUE(book->Save()) << book->Error();
    }
    XlsxExpectations expect;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        expect.Text("Page1", ooxml::CellName(50 + static_cast<int>(i), 2), texts[i]);
        expect.Marked("Page1", ooxml::CellName(50 + static_cast<int>(i), 3), texts[i]);
    }
    EXPECT_EQ(expect.Check(report.path), "");

    // The tool reads back the same texts.
    auto book = report.Open();
    auto sheet = book->Sheet("Page1");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Reading column C back through Workbook must give a Text value equal to the original,
        // control characters included.
        const auto value = sheet->Value(50 + static_cast<int>(i), 3);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->kind, CellValue::Kind::Text);
        EXPECT_EQ(value->text, texts[i]);
    }
}

TEST(Workbook, ValuesReadAreTheTemplatesAndThoseWritten)
{
    Report report("jpn");
    auto book = report.Open();
    auto data = book->Sheet("gaphdata");  // sheet names match without regard to case
    ASSERT_TRUE(data) << book->Error();
    EXPECT_EQ(data->Name(), "GaphData");

    // kind uses value(), so a cell the sheet cannot report throws and fails the test instead of
    // passing unnoticed.
    const auto kind = [&](int row, int column) { return data->Value(row, column).value().kind; };
    for (const int column : {2, 8, 14, 20}) EXPECT_EQ(kind(3, column), CellValue::Kind::Empty);
    EXPECT_EQ(data->Value(3, 1)->text, "計測日時");  // a label of the template
    EXPECT_EQ(data->Value(1028, 1)->number, 1024);
    // A cell far beyond the template's used range still reads as Empty rather than failing.
    EXPECT_EQ(kind(2000, 300), CellValue::Kind::Empty);

    data->SetText(3, 14, " ");
    data->SetReal(5, 15, -0.5);
    data->SetInteger(5, 14, 77);
    data->SetMarkedText(3, 20, "");
    // The same checks run before saving, after saving on the same Workbook, and on a freshly
    // opened copy, so values hold both in memory and through the file.
    const auto check = [&](const Worksheet& sheet) {
        EXPECT_EQ(sheet.Value(3, 14)->text, " ");
        EXPECT_EQ(sheet.Value(5, 15)->number, -0.5);
        EXPECT_EQ(sheet.Value(5, 14)->number, 77);
        const auto marked = sheet.Value(3, 20);
        EXPECT_EQ(marked->kind, CellValue::Kind::Text);
        EXPECT_EQ(marked->text, "");
    };
    check(*data);
    ASSERT_TRUE(book->Save()) << book->Error();
    check(*data);
    auto again = report.Open();
    check(*again->Sheet("GaphData"));
}

TEST(Workbook, CellsWrittenInAnyOrderStandInRowAndColumnOrder)
{
    Report report;
    {
        auto book = report.Open();
        auto data = book->Sheet("GaphData");
        // The order a report is written in: a later data kind first, each row's cells out of order.
        for (const int base : {8, 2}) {
            // Rows 1028, 687, 346 and 5 are walked downward, with each row's columns set out of
            // order; each value encodes its own row and column.
            for (int row = 1028; row >= 5; row -= 341)
                for (const int offset : {0, 3, 1, 2, 4, 5}) data->SetInteger(row, base + offset, row * 100 + base + offset);
        }
        // One text just below the last data row and one far below it extend the sheet downward.
        data->SetText(1030, 3, "after the last row");
        data->SetText(4000, 1, "far below");
        ASSERT_TRUE(book->Save()) << book->Error();
    }
    ZipError error;
    std::string xml;
    // The saved sheet XML is read straight from the archive, bypassing Workbook, to check the
    // order actually stored.
    auto package = ZipPackage::Open(ReadFile(report.path), error);
    ASSERT_TRUE(package && package->Read("xl/worksheets/sheet3.xml", xml, error)) << error.text;
    int lastRow = 0, lastColumn = 0;
    // Scans the raw XML for each cell reference and requires each one to come strictly after the
    // previous one in row-then-column order.
    for (std::size_t at = xml.find("<c r=\""); at != std::string::npos; at = xml.find("<c r=\"", at + 1)) {
        const auto name = xml.substr(at + 6, xml.find('"', at + 6) - at - 6);
        const auto cell = ooxml::ParseCellName(name).value();
        EXPECT_TRUE(cell.row > lastRow || (cell.row == lastRow && cell.column > lastColumn)) << name;
        lastRow = cell.row;
        lastColumn = cell.column;
    }
    // The dimension must reach row 4000, the farthest row written, and keep column Y as its last
    // column.
    EXPECT_NE(xml.find("<dimension ref=\"A1:Y4000\"/>"), std::string::npos);

    XlsxExpectations expect;
    for (const int base : {8, 2})
        for (int row = 1028; row >= 5; row -= 341)
            for (int offset = 0; offset < 6; ++offset)
                expect.Number("GaphData", ooxml::CellName(row, base + offset), row * 100 + base + offset);
    expect.Text("GaphData", "C1030", "after the last row");
    expect.Text("GaphData", "A4000", "far below");
    EXPECT_EQ(expect.Check(report.path), "");
}

TEST(Workbook, AFailureBeforeTheSaveLeavesTheFileAsItWas)
{
    Report report;
    const auto before = ReadFile(report.path);
    {
        auto book = report.Open();
        book->Sheet("Page1")->SetText(6, 8, "written");
        // Looking up a missing sheet sets an error that makes the later Save fail, even though the
        // earlier write had succeeded.
        EXPECT_FALSE(book->Sheet("GraphData"));
        EXPECT_EQ(book->Error(), "The workbook \"" + report.path + "\" has no sheet named \"GraphData\".");
        EXPECT_FALSE(book->Save());
    }
    {
        auto book = report.Open();
        auto page1 = book->Sheet("Page1");
        // Row 0 is outside the sheet. After this error, later writes are not applied, reads give
        // no value, and the first error is kept through Save rather than replaced.
        page1->SetText(0, 8, "x");
        page1->SetText(6, 8, "written after the failure");
        EXPECT_EQ(book->Error(), "There is no cell at row 0, column 8 of the sheet \"Page1\".");
        EXPECT_FALSE(page1->Value(6, 8));
        EXPECT_FALSE(book->Save());
        EXPECT_EQ(book->Error(), "There is no cell at row 0, column 8 of the sheet \"Page1\".");
    }
    EXPECT_EQ(ReadFile(report.path), before);
    EXPECT_EQ(report.Files(), std::vector<std::string>{"report.xlsx"});
}

TEST(Workbook, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
    Report report;
    const auto before = ReadFile(report.path);
    auto book = report.Open();
    book->Sheet("Page1")->SetText(6, 8, "written");

    // A file-size limit below the workbook's size makes the write fail as a full disk would.
    rlimit old{};
    // Only the soft limit is lowered, so it can be raised back. Ignoring SIGXFSZ makes an oversize
    // write fail with an error instead of ending the process.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Save runs under the small limit, and the old limit and handler are put back straight after,
    // before any assertion can return early.
    const bool saved = book->Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    // The message ends with the system's error text for a file over the size limit.
    EXPECT_EQ(book->Error(), "The workbook \"" + report.path + "\" cannot be saved: File too large.");
    EXPECT_EQ(ReadFile(report.path), before);
    EXPECT_EQ(report.Files(), std::vector<std::string>{"report.xlsx"});
}

TEST(Workbook, AFileThatIsNotAWorkbookFailsWithAClearMessage)
{
    TempDir dir;
    const auto templateBytes = ReadFile(TemplatePath("eng"));
    std::string error;
    // Builds a package holding only the given parts.
    auto zipOf = [](const test::Parts& parts) { return test::PackageWith("", parts); };
    const std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    const std::string rootRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"empty.xlsx", "", "the file is empty"},
        {"old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), "Not a zip archive"},
        {"half.xlsx", templateBytes.substr(0, templateBytes.size() / 2), "Not a zip archive"},
        {"plain.zip", zipOf({{"readme.txt", "hello"}}), "it has no content types"},
        {"document.zip", zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", "<Relationships/>"}}),
         "it names no main document"},
        {"garbled.xlsx", zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", rootRels}, {"xl/workbook.xml", "<workbook"}}),
         "its XML is not readable (Error parsing start element tag)"},
        {"word.xlsx", zipOf({{"[Content_Types].xml", types}, {"_rels/.rels", rootRels}, {"xl/workbook.xml", "<document/>"}}),
         "its main document is no workbook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.File(c.name);
        EXPECT_EQ(RefusedOnOpen(path, c.content),
                  "\"" + path + "\" is not a workbook (an Office Open XML .xlsx file): " + c.reason + ".");
    }
    // A path that cannot be opened as a file gets a different message, ending with the system's
    // error text.
    EXPECT_FALSE(Workbook::Open(dir.File("missing.xlsx"), error));
    EXPECT_EQ(error, "The workbook \"" + dir.File("missing.xlsx") + "\" cannot be opened: No such file or directory.");
    EXPECT_FALSE(Workbook::Open(dir.Path().string(), error));
    EXPECT_EQ(error, "The workbook \"" + dir.Path().string() + "\" cannot be opened: Is a directory.");
}

// An archive of `count` empty entries, stored as a ZIP writer stores them, with the 64-bit end
// records that more than 65,535 entries need. Made byte by byte: the ZIP library readies a
// compressor for every entry it adds, which takes minutes under the sanitizers.
std::string ArchiveOfEmptyEntries(std::uint64_t count)
{
    // Little-endian fields of the given byte counts; bytes beyond a value's eight are zero.
    const auto put = [](std::string& out, std::initializer_list<std::pair<std::uint64_t, int>> fields) {
        for (const auto& [value, bytes] : fields)
            for (int i = 0; i < bytes; ++i) out += i < 8 ? static_cast<char>(value >> (8 * i) & 0xFF) : '\0';
    };
    constexpr std::uint64_t kDate = 0x21;  // 1 January 1980
    std::string local, central;
    // Each entry gets a local header followed by its name, plus a central directory record that
    // points back to that header's offset. Names are the entry numbers, so all are distinct.
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto name = std::to_string(i);
        const std::uint64_t offset = local.size();
        // Stored, no checksum and no size for no content; no extra fields, comments or attributes.
        put(local, {{0x04034B50, 4}, {10, 2}, {0, 2}, {0, 2}, {0, 2}, {kDate, 2}, {0, 12}, {name.size(), 2}, {0, 2}});
        local += name;
        put(central, {{0x02014B50, 4}, {20, 2}, {10, 2}, {0, 2}, {0, 2}, {0, 2}, {kDate, 2}, {0, 12},
                      {name.size(), 2}, {0, 12}, {offset, 4}});
        central += name;
    }
    std::string archive = local + central;
    const std::uint64_t end64 = archive.size();
    // After the central directory come three records: a 64-bit end record giving the real entry
    // count and the directory's size and offset, a locator pointing to that record, and the
    // classic end record, whose 0xFFFF counts send a reader to the 64-bit one.
    put(archive, {{0x06064B50, 4}, {44, 8}, {45, 2}, {45, 2}, {0, 8}, {count, 8}, {count, 8}, {central.size(), 8},
                  {local.size(), 8}});
    put(archive, {{0x07064B50, 4}, {0, 4}, {end64, 8}, {1, 4}});
    put(archive, {{0x06054B50, 4}, {0, 4}, {0xFFFF, 2}, {0xFFFF, 2}, {central.size(), 4}, {local.size(), 4}, {0, 2}});
    return archive;
}

TEST(Workbook, AWorkbookBeyondThePackagesBoundsIsRefusedAsTooLarge)
{
    TempDir dir;
    // The bomb's workbook part is bounds.part spaces plus its tags, just over the size bound. The
    // entries archive has one entry more than the bound.
    const ZipBounds bounds;
    const struct {
        const char* name;
        std::string content;
        std::string reason;
    } cases[] = {
        {"bomb.xlsx",
         test::PackageWith(ReadFile(TemplatePath("eng")),
                           {{"xl/workbook.xml", "<workbook>" + std::string(bounds.part, ' ') + "</workbook>"}}),
         "the part xl/workbook.xml holds more than 32 MB"},
        {"entries.xlsx", ArchiveOfEmptyEntries(bounds.entries + 1), "it holds more than 65535 parts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.File(c.name);
        EXPECT_EQ(RefusedOnOpen(path, c.content),
                  "The workbook \"" + path + "\" is too large to be read: " + c.reason + ".");
    }
    // As many entries as the bound allows are read, to find no workbook in them.
    const auto path = dir.File("entries at the bound.xlsx");
    // At exactly the bound the archive is read in full and fails later, for lacking content types,
    // so the bound itself is allowed.
    EXPECT_EQ(RefusedOnOpen(path, ArchiveOfEmptyEntries(bounds.entries)),
              "\"" + path + "\" is not a workbook (an Office Open XML .xlsx file): it has no content types.");
}

TEST(Workbook, EachOfTwentyThousandSheetsIsFoundWrittenAndSavedOnItsOwnPart)
{
    TempDir dir;
    const auto path = dir.File("sheets.xlsx");
    // ManySheetsWorkbook names its sheets S1 to S20000, each holding its own number in A1, as the
    // checks below rely on.
    WriteFile(path, test::ManySheetsWorkbook(20000));
    const std::vector<int> written = {1, 12345, 20000};
    std::string error;
    {
        auto book = Workbook::Open(path, error);
        ASSERT_TRUE(book) << error;
        for (const int n : written) {
            // Lookups use lowercase names, while Name() gives the case stored in the workbook.
            auto sheet = book->Sheet("s" + std::to_string(n));
            ASSERT_TRUE(sheet) << book->Error();
            EXPECT_EQ(sheet->Name(), "S" + std::to_string(n));
            // Each sheet's own number in A1 confirms the lookup found the right part.
            EXPECT_EQ(sheet->Value(1, 1)->number, n);
            sheet->SetInteger(2, 1, -n);
        }
        ASSERT_TRUE(book->Save()) << book->Error();
    }
    auto book = Workbook::Open(path, error);
    ASSERT_TRUE(book) << error;
    // Unwritten neighbours of written sheets are checked too, to show that each write went to its
    // own sheet's part only.
    for (const int n : {1, 2, 12345, 19999, 20000}) {
        auto sheet = book->Sheet("S" + std::to_string(n));
        ASSERT_TRUE(sheet) << book->Error();
        EXPECT_EQ(sheet->Value(1, 1)->number, n);
        const auto second = sheet->Value(2, 1);
        if (std::ranges::find(written, n) != written.end())
            EXPECT_EQ(second->number, -n);
        else
            EXPECT_EQ(second->kind, CellValue::Kind::Empty);
    }
}

// The part `name` of the English template.
std::string TemplatePart(const std::string& name)
{
    ZipError error;
    std::string content;
    auto package = ZipPackage::Open(ReadFile(TemplatePath("eng")), error);
    // A failed open or read is reported and leaves content empty.
    EXPECT_TRUE(package && package->Read(name, content, error)) << error.text;
    return content;
}

// The English template with the first `from` of its part `name` replaced by `to`.
std::string TemplateEdited(const std::string& name, const std::string& from, const std::string& to)
{
    auto content = TemplatePart(name);
    const auto at = content.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) content.replace(at, from.size(), to);
    // Only the first occurrence is replaced, and the rest of the template is carried over with the
    // edited part in its place.
    return test::PackageWith(ReadFile(TemplatePath("eng")), {{name, content}});
}

TEST(Workbook, TwoSheetsStoredInOnePartAreRefusedWhenOpened)
{
    TempDir dir;
    const auto path = dir.File("shared.xlsx");
    const std::string rels = "xl/_rels/workbook.xml.rels";
    // Each case makes two sheets resolve to one part in one of three ways: a relationship pointed
    // at another sheet's target, a relative path whose case differs, or two sheets sharing one
    // relationship id. The part is reported as resolved, in the case the path gave.
    const struct {
        std::string bytes;
        std::string sheets;
        std::string part;
    } cases[] = {
        {TemplateEdited(rels, "/xl/worksheets/sheet2.xml", "/xl/worksheets/sheet1.xml"), "\"Page1\" and \"Page2\"",
         "xl/worksheets/sheet1.xml"},
        {TemplateEdited(rels, "/xl/worksheets/sheet3.xml", "./../xl/worksheets/SHEET1.xml"), "\"Page1\" and \"GaphData\"",
         "xl/worksheets/SHEET1.xml"},
        {TemplateEdited("xl/workbook.xml", "r:id=\"rId3\"", "r:id=\"rId2\""), "\"Page2\" and \"GaphData\"",
         "xl/worksheets/sheet2.xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedOnOpen(path, c.bytes), "The workbook \"" + path + "\" is damaged: its sheets " + c.sheets +
                                                    " are stored in one part, " + c.part + ".");
    }
}

// A small workbook made by hand, with what the templates lack: formulas and their calculation
// chain, a formula shared by two cells, a column and a row formatted for new cells.
class HandMadeWorkbook : public ::testing::Test {
protected:
    // The sheet holds a value in A1, a plain formula in A2, a formula shared by B1 and B2, and a
    // string formula in A4 on a row formatted with style 2; column C is formatted with style 1.
    // The chain lists the four formula cells.
    void SetUp() override
    {
        ZipError error;
        // Starts from an empty archive and adds each part; Build then assembles them.
        auto package = ZipPackage::Open(std::string("PK\5\6", 4) + std::string(18, '\0'), error);
        const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        package->Replace("[Content_Types].xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
            "</Types>");
        package->Replace("_rels/.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
        package->Replace("xl/workbook.xml",
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr calcId=\"191029\"/></workbook>");
        package->Replace("xl/_rels/workbook.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"" + rel + "calcChain\" Target=\"calcChain.xml\"/></Relationships>");
        package->Replace("xl/styles.xml",
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<fonts count=\"2\"><font><sz val=\"11\"/></font><font><b/><sz val=\"11\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border/></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
            "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
            "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>");
        package->Replace("xl/worksheets/sheet1.xml",
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<dimension ref=\"A1:B2\"/><cols><col min=\"3\" max=\"3\" width=\"9\" style=\"1\" customWidth=\"1\"/></cols>"
            "<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">A1*3</f><v>3</v></c></row>"
            "<row r=\"2\" spans=\"1:2\"><c r=\"A2\"><f>A1*2</f><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>6</v></c></row>"
            "<row r=\"4\" s=\"2\" customFormat=\"1\"><c r=\"A4\" t=\"str\"><f>\"x\"&amp;A1</f><v>x1</v></c></row>"
            "</sheetData></worksheet>");
        package->Replace("xl/calcChain.xml",
            "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<c r=\"B1\" i=\"1\"/><c r=\"A2\"/><c r=\"B2\"/><c r=\"A4\"/></calcChain>");
        ASSERT_TRUE(package->Build(error.text)) << error.text;
        // Written to path, so each test, and each repeated SetUp call, starts from the same file.
        WriteFile(path, package->Bytes());
    }

    std::string Part(const std::string& name)
    {
        // Reads one part out of the saved file, giving an empty text when the archive cannot be
        // opened or lacks the part.
        ZipError error;
        std::string content;
        auto package = ZipPackage::Open(ReadFile(path), error);
        if (package && package->Contains(name)) package->Read(name, content, error);
        return content;
    }

    // The names of the workbook's parts, in order.
    std::vector<std::string> PartNames()
    {
        ZipError error;
        auto names = ZipPackage::Open(ReadFile(path), error)->Names();
        // Sorted so that lists compare regardless of the order in which entries are stored.
        std::ranges::sort(names);
        return names;
    }

    std::unique_ptr<Workbook> Open()
    {
        std::string error;
        auto book = Workbook::Open(path, error);
        EXPECT_TRUE(book) << error;
        return book;
    }

    // Replaces (or adds) parts of the workbook.
    void Replace(const test::Parts& parts) { WriteFile(path, test::PackageWith(ReadFile(path), parts)); }

    // The sheet's XML with `rows` in its sheet data.
    static std::string SheetWith(const std::string& rows)
    {
        // A minimal worksheet with the main namespace and nothing but sheet data, to give the
        // sheet arbitrary rows.
        return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows +
               "</sheetData></worksheet>";
    }

    TempDir dir;
    // Built from dir, which is declared just before it.
    std::string path = dir.File("book.xlsx");
};

TEST_F(HandMadeWorkbook, AFormulaReplacedByAValueTakesItsCellOutOfTheCalculationChain)
{
    auto names = PartNames();
    // The expected part list after saving is the current one without the chain.
    std::erase(names, "xl/calcChain.xml");
    const std::vector<std::string> untouched = {"_rels/.rels", "xl/styles.xml"};
    std::vector<std::string> before;
    for (const auto& name : untouched) before.push_back(Part(name));

    auto book = Open();
    auto sheet = book->Sheet("Data");
    EXPECT_EQ(sheet->Value(2, 1)->number, 2);  // a formula's last result
    // A4's formula result is a string, so it reads back as Text.
    EXPECT_EQ(sheet->Value(4, 1)->text, "x1");
    sheet->SetInteger(1, 1, 5);
    // Replacing A2's formula with a number makes the chain stale. The save therefore drops the
    // chain part, its relationship and its content type, and asks for a full recalculation when
    // the file is next loaded.
    sheet->SetReal(2, 1, 4.5);
    ASSERT_TRUE(book->Save()) << book->Error();

    EXPECT_EQ(PartNames(), names);  // the chain alone is gone
    for (std::size_t i = 0; i < untouched.size(); ++i) EXPECT_EQ(Part(untouched[i]), before[i]) << untouched[i];
    EXPECT_EQ(Part("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    EXPECT_EQ(Part("[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_NE(Part("xl/workbook.xml").find("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"), std::string::npos);
    const auto sheetXml = Part("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("<c r=\"A2\"><v>4.5</v></c>"), std::string::npos) << sheetXml;
    // B1's shared formula is kept as it was, since only A2's formula was replaced.
    EXPECT_NE(sheetXml.find("<f t=\"shared\" ref=\"B1:B2\" si=\"0\">A1*3</f>"), std::string::npos);

    XlsxExpectations expect;
    expect.Number("Data", "A1", 5);
    expect.Number("Data", "A2", 4.5);
    EXPECT_EQ(expect.Check(path), "");
}

TEST_F(HandMadeWorkbook, ACalculationChainInAPartOfAnotherUseOrThatIsNoChainIsRefusedWhenOpened)
{
    const std::string rels = Part("xl/_rels/workbook.xml.rels");
    // chainAt points the workbook's one chain relationship at another target, resolved from the xl
    // folder.
    const auto chainAt = [&](const std::string& target) {
        auto edited = rels;
        const std::string from = "Target=\"calcChain.xml\"";
        edited.replace(edited.find(from), from.size(), "Target=\"" + target + "\"");
        return test::Parts{{"xl/_rels/workbook.xml.rels", edited}};
    };
    // chainPart replaces the chain's content and keeps its relationship.
    const auto chainPart = [](const std::string& xml) { return test::Parts{{"xl/calcChain.xml", xml}}; };
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // The real chain stays first; a second chain relationship names `target`, beside `parts`.
    const auto secondChainAt = [&](const std::string& target, test::Parts parts = {}) {
        auto edited = rels;
        edited.insert(edited.find("</Relationships>"),
                      "<Relationship Id=\"rId9\" Type=\"" + test::kRelationshipType + "calcChain\" Target=\"" + target + "\"/>");
        parts.push_back({"xl/_rels/workbook.xml.rels", edited});
        return parts;
    };
    const auto usedOtherwise = [](const std::string& part) {
        return "its calculation chain names " + part + ", a part it uses for something else";
    };
    const std::string noChain = "its calculation chain xl/calcChain.xml is no calculation chain";
    // A relationships part, with one relationship of the type and target `relationship` gives.
    const auto relationships = [](const std::string& relationship) {
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
               (relationship.empty() ? ""
                                     : "<Relationship Id=\"rId1\" Type=\"" + test::kRelationshipType + relationship + "\"/>") +
               "</Relationships>";
    };
    const struct {
        const char* name;
        test::Parts parts;
        std::string reason;  // "" when the workbook opens
    } cases[] = {
        {"a sheet", chainAt("worksheets/sheet1.xml"), usedOtherwise("xl/worksheets/sheet1.xml")},
        {"the workbook", chainAt("/xl/workbook.xml"), usedOtherwise("xl/workbook.xml")},
        {"the styles", chainAt("./STYLES.xml"), usedOtherwise("xl/STYLES.xml")},
        {"the content types", chainAt("../[Content_Types].xml"), usedOtherwise("[Content_Types].xml")},
        {"the relationships", chainAt("_rels/workbook.xml.rels"), usedOtherwise("xl/_rels/workbook.xml.rels")},
        {"a chain a sheet names too",
         {{"xl/worksheets/_rels/sheet1.xml.rels",
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + test::kRelationshipType + "drawing\" Target=\"../calcChain.xml\"/>"
           "</Relationships>"}},
         usedOtherwise("xl/calcChain.xml")},
        {"relationships that cannot be read", {{"xl/worksheets/_rels/sheet1.xml.rels", "<Relationships"}},
         "the part xl/worksheets/_rels/sheet1.xml.rels: its XML is not readable (Error parsing start element tag)"},
        {"a worksheet", chainPart("<worksheet xmlns=\"" + main + "\"><sheetData/></worksheet>"), noChain},
        {"a chain of another namespace", chainPart("<calcChain xmlns=\"urn:other\"><c r=\"A2\"/></calcChain>"), noChain},
        {"a chain of no namespace", chainPart("<calcChain><c r=\"A2\"/></calcChain>"), noChain},
        {"a chain prefixed, in the strict namespace",
         chainPart("<x:calcChain xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><x:c r=\"A2\"/></x:calcChain>"), ""},
        {"a second chain naming the styles", secondChainAt("styles.xml"), usedOtherwise("xl/styles.xml")},
        {"a second chain that is no chain",
         secondChainAt("other.xml", {{"xl/other.xml", "<worksheet xmlns=\"" + main + "\"><sheetData/></worksheet>"}}),
         "its calculation chain xl/other.xml is no calculation chain"},
        {"a second chain naming the first chain's part", secondChainAt("/xl/calcChain.xml"), ""},
        // The chain's own relationships go with it, and so does what they name.
        {"a chain whose relationships a sheet names",
         {{"xl/_rels/calcChain.xml.rels", relationships("")},
          {"xl/worksheets/_rels/sheet1.xml.rels", relationships("drawing\" Target=\"../_rels/calcChain.xml.rels")}},
         "the relationships of its calculation chain, xl/_rels/calcChain.xml.rels, are a part it uses for something else"},
        {"a chain whose relationships name it",
         {{"xl/_rels/calcChain.xml.rels", relationships("drawing\" Target=\"calcChain.xml")}}, ""},
        {"a chain whose relationships cannot be read", {{"xl/_rels/calcChain.xml.rels", "<Relationships"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp rebuilds the untouched workbook before each case, so edits do not pile up.
        SetUp();
        Replace(c.parts);
        // before is read after the edit, so the comparison shows that Open itself wrote nothing.
        const auto before = ReadFile(path);
        std::string error;
        const auto book = Workbook::Open(path, error);
        EXPECT_EQ(book != nullptr, c.reason.empty());
        EXPECT_EQ(error, c.reason.empty() ? "" : "The workbook \"" + path + "\" is damaged: " + c.reason + ".");
        // Opening leaves the file's bytes unchanged in every case, whether it succeeds or not.
        EXPECT_EQ(ReadFile(path), before);
    }
}

TEST_F(HandMadeWorkbook, EveryCalculationChainGoesWithItsRelationshipsWhenAFormulaIsReplacedAndTheSavedFileOpensAgain)
{
    const std::string chainType = "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml";
    const std::string relsType = "application/vnd.openxmlformats-package.relationships+xml";
    // The chains' relationships hold only an external link, which names no part in the package.
    const std::string chainRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + test::kRelationshipType + "hyperlink\" Target=\"http://example.com/\" "
        "TargetMode=\"External\"/></Relationships>";
    auto rels = Part("xl/_rels/workbook.xml.rels");
    rels.insert(rels.find("</Relationships>"),
                "<Relationship Id=\"rId4\" Type=\"" + test::kRelationshipType + "calcChain\" Target=\"calc/chain2.xml\"/>");
    auto types = Part("[Content_Types].xml");
    // The first chain's relationships are named by an override as well as by the default for ".rels".
    types.insert(types.find("</Types>"), "<Override PartName=\"/xl/calc/chain2.xml\" ContentType=\"" + chainType + "\"/>"
                                         "<Override PartName=\"/xl/_rels/calcChain.xml.rels\" ContentType=\"" + relsType + "\"/>");
    // Adds a second chain in a subfolder, a copy of the first, and gives both chains a
    // relationships part.
    Replace({{"xl/_rels/workbook.xml.rels", rels},
             {"[Content_Types].xml", types},
             {"xl/_rels/calcChain.xml.rels", chainRels},
             {"xl/calc/chain2.xml", Part("xl/calcChain.xml")},
             {"xl/calc/_rels/chain2.xml.rels", chainRels}});
    auto names = PartNames();
    // All four parts are expected to go: both chains and the relationships of each.
    for (const auto* gone : {"xl/calcChain.xml", "xl/_rels/calcChain.xml.rels", "xl/calc/chain2.xml",
                             "xl/calc/_rels/chain2.xml.rels"})
        std::erase(names, gone);

    {
        auto book = Open();
        // Replacing one formula is enough for every chain to go.
        book->Sheet("Data")->SetReal(2, 1, 4.5);
        ASSERT_TRUE(book->Save()) << book->Error();
    }
    EXPECT_EQ(PartNames(), names);
    EXPECT_EQ(Part("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    const auto savedTypes = Part("[Content_Types].xml");
    EXPECT_EQ(savedTypes.find("calcChain"), std::string::npos) << savedTypes;
    // Removing the override for the chain's relationships must not remove the default for .rels,
    // which the remaining relationships parts still use.
    EXPECT_NE(savedTypes.find("<Default Extension=\"rels\""), std::string::npos) << savedTypes;
    auto book = Open();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Sheet("Data")->Value(2, 1)->number, 4.5);
    XlsxExpectations expect;
    expect.Number("Data", "A2", 4.5);
    EXPECT_EQ(expect.Check(path), "");
}

TEST_F(HandMadeWorkbook, AValueOnlyLeavesTheCalculationChainAndAFormulaSharedWithOtherCellsIsNotReplaced)
{
    {
        auto book = Open();
        book->Sheet("Data")->SetInteger(1, 1, 5);
        ASSERT_TRUE(book->Save()) << book->Error();
        // Setting a plain value in A1 keeps the chain, since no formula was replaced.
        EXPECT_NE(Part("xl/calcChain.xml"), "");
    }
    const auto before = ReadFile(path);
    auto book = Open();
    // B1 is the master of a formula that B2 depends on. The write is refused, sets the error and
    // makes Save fail without touching the file.
    book->Sheet("Data")->SetInteger(1, 2, 5);
    EXPECT_EQ(book->Error(),
              "The cell B1 of the sheet \"Data\" holds a formula that other cells share; it cannot be replaced.");
    EXPECT_FALSE(book->Save());
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(HandMadeWorkbook, ADamagedSheetFailsWithAClearMessageAndNothingIsSaved)
{
    // The sheet part is cut off mid-row. Open still succeeds, and the sheet is parsed only when
    // looked up, so Sheet fails and sets the error that blocks Save.
    Replace({{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\">"}});
    const auto before = ReadFile(path);
    auto book = Open();
    EXPECT_FALSE(book->Sheet("Data"));
    EXPECT_EQ(book->Error(), "The workbook \"" + path +
                                 "\" is damaged: the sheet \"Data\": its XML is not readable (Start-end tags mismatch).");
    EXPECT_FALSE(book->Save());
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(HandMadeWorkbook, ASheetOfMoreRowsOrCellsThanTheToolReadsIsRefusedBeforeItIsBuilt)
{
    // Reserving first avoids regrowing while building the million-element texts.
    const auto repeat = [](std::size_t count, const std::string& text) {
        std::string out;
        out.reserve(count * text.size());
        for (std::size_t i = 0; i < count; ++i) out += text;
        return out;
    };
    const std::string tooLarge = "The workbook \"" + path + "\" is too large to be read: the sheet \"Data\" holds ";
    const struct {
        const char* name;
        std::string rows;
        std::string error;  // "" when the sheet is read
    } cases[] = {
        {"rows at the limit", repeat(kMaxSheetRows, "<row/>"), ""},
        {"one row more", repeat(kMaxSheetRows + 1, "<row/>"), tooLarge + "more than 100000 rows."},
        {"cells at the limit", "<row r=\"1\">" + repeat(kMaxSheetCells, "<c/>") + "</row>", ""},
        {"one cell more, in one row", "<row r=\"1\">" + repeat(kMaxSheetCells + 1, "<c/>") + "</row>",
         tooLarge + "more than 200000 cells."},
        {"one cell more, as prefixed elements", "<row r=\"1\">" + repeat(kMaxSheetCells + 1, "<x:c/>") + "</row>",
         tooLarge + "more than 200000 cells."},
        {"other elements beyond any report", "<row r=\"1\">" + repeat(1'300'000, "<x/>") + "</row>",
         "The workbook \"" + path + "\" is damaged: the sheet \"Data\": its XML is too large to be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Replace({{"xl/worksheets/sheet1.xml", SheetWith(c.rows)}});
        auto book = Open();
        auto sheet = book->Sheet("Data");
        EXPECT_EQ(book->Error(), c.error);
        // Sheet gives no value exactly when an error was set.
        EXPECT_EQ(sheet.has_value(), c.error.empty());
        if (sheet) {
            // A sheet accepted at the limit reads A1 as empty, since its rows and cells carry no
            // values.
            EXPECT_EQ(sheet->Value(1, 1)->kind, CellValue::Kind::Empty);
        }
    }
}

TEST_F(HandMadeWorkbook, MoreSharedTextsThanTheToolReadsAreRefusedBeforeTheyAreBuilt)
{
    for (const std::size_t count : {kMaxSharedStrings, kMaxSharedStrings + 1}) {
        SCOPED_TRACE(count);
        SetUp();
        std::string items;
        // Builds count - 1 empty items and a last item whose text is checked; B3 refers to it by
        // its zero-based index, count - 1.
        for (std::size_t i = 0; i + 1 < count; ++i) items += "<si/>";
        items += "<si><t>last</t></si>";
        Replace({{"xl/sharedStrings.xml",
                  "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>"},
                 {"xl/_rels/workbook.xml.rels",
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"" + test::kRelationshipType + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" Type=\"" + test::kRelationshipType + "sharedStrings\" Target=\"sharedStrings.xml\"/>"
                  "</Relationships>"},
                 {"xl/worksheets/sheet1.xml",
                  SheetWith("<row r=\"3\"><c r=\"B3\" t=\"s\"><v>" + std::to_string(count - 1) + "</v></c></row>")}});
        auto book = Open();
        auto sheet = book->Sheet("Data");
        ASSERT_TRUE(sheet) << book->Error();
        const auto value = sheet->Value(3, 2);
        // The shared-text bound is checked when a value is read, not at Sheet, which succeeds in
        // both cases.
        if (count <= kMaxSharedStrings) {
            ASSERT_TRUE(value) << book->Error();
            EXPECT_EQ(value->text, "last");
        } else {
            EXPECT_FALSE(value);
            EXPECT_EQ(book->Error(),
                      "The workbook \"" + path + "\" is too large to be read: it holds more than 100000 shared texts.");
        }
    }
}

TEST_F(HandMadeWorkbook, ANewCellIsFormattedAsItsRowOrElseItsColumn)
{
    auto book = Open();
    auto sheet = book->Sheet("Data");
    sheet->SetInteger(4, 3, 1);   // row 4 is formatted: its format wins
    sheet->SetInteger(7, 3, 2);   // column C is formatted
    sheet->SetInteger(7, 4, 3);   // neither
    sheet->SetInteger(1, 3, 4);   // a row with a hint of its cells' extent
    // The marked text gets a new format, index 3, with quotePrefix set, which raises the cellXfs
    // count from 3 to 4.
    sheet->SetMarkedText(7, 5, "05");
    ASSERT_TRUE(book->Save()) << book->Error();
    const auto xml = Part("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find("<c r=\"C4\" s=\"2\"><v>1</v></c>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<row r=\"7\"><c r=\"C7\" s=\"1\"><v>2</v></c><c r=\"D7\"><v>3</v></c>"
                       "<c r=\"E7\" s=\"3\" t=\"inlineStr\"><is><t>05</t></is></c></row>"),
              std::string::npos) << xml;
    // Row 1 had a spans hint of 1:2. With C1 added, the row is written without spans.
    EXPECT_NE(xml.find("<row r=\"1\"><c r=\"A1\">"), std::string::npos) << xml;
    EXPECT_NE(Part("xl/styles.xml").find("<cellXfs count=\"4\">"), std::string::npos);
    EXPECT_NE(Part("xl/styles.xml").find("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" quotePrefix=\"1\"/>"),
              std::string::npos);

    XlsxExpectations expect;
    expect.Marked("Data", "E7", "05");
    expect.Number("Data", "C7", 2);
    EXPECT_EQ(expect.Check(path), "");
}

}  // namespace
}  // namespace qv::platform
