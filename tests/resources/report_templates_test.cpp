// The report templates beside the program: the sheets, labels and empty cells the report
// writer relies on, the charts of the waves, and what a spreadsheet program prints of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ooxml_text.h"
#include "platform/workbook.h"
#include "platform/zip_package.h"
#include "support/temp_dir.h"
#include "support/xlsx_check.h"

namespace qv {
namespace {

using platform::CellValue;
using platform::ooxml::CellName;

// A position as passed to Sheet::Value and CellName: row first, then column.
struct Cell {
    int row;
    int column;
};

// Each data kind takes six columns of GaphData starting at column 2, so the four kinds span
// columns 2 to 25.
constexpr int kKinds = 4;
constexpr int kFirstSampleRow = 5;
// Rows 5 to 1028 hold 1028 - 5 + 1 = 1024 samples, numbered 1 to 1024 in column 1.
constexpr int kLastSampleRow = 1028;

// The cells the report writer fills, per sheet: they must be empty in a template.
std::vector<Cell> WrittenCells(std::string_view sheet)
{
    // Any sheet name other than Page1 or Page2 gets the GaphData layout.
    std::vector<Cell> cells;
    if (sheet == "Page1") {
        cells = {{6, 8}, {6, 23}, {12, 25}, {13, 25}, {21, 13}, {27, 13}, {34, 13}};
        for (int row = 9; row <= 16; ++row) cells.insert(cells.end(), {{row, 8}, {row, 12}, {row, 21}});
        // Four columns of a 23-row block, rows 19 to 41, leaving out rows 22, 39 and 40.
        for (const int column : {15, 18, 21, 24})
            for (int row = 19; row <= 41; ++row)
                if (row != 22 && row != 39 && row != 40) cells.push_back({row, column});
    } else if (sheet == "Page2") {
        cells = {{5, 8}, {5, 23}};
        for (int row = 11; row <= 21; ++row)
            for (int column = 19; column <= 26; ++column) cells.push_back({row, column});
    } else {
        // Only rows 3, 5, 500 and 1028 of each of the 24 columns are checked, as a spot check
        // rather than every sample row.
        for (int column = 2; column < 2 + 6 * kKinds; ++column)
            for (const int row : {3, kFirstSampleRow, 500, kLastSampleRow}) cells.push_back({row, column});
    }
    return cells;
}

// Cells that carry a label or heading in every template.
const std::vector<std::pair<std::string, Cell>> kLabels = [] {
    // Built once by an immediately invoked lambda.
    std::vector<std::pair<std::string, Cell>> labels = {{"Page1", {6, 2}}, {"Page1", {6, 16}}, {"Page1", {18, 2}},
                                                        {"Page1", {18, 13}}, {"Page2", {5, 2}}, {"Page2", {5, 16}},
                                                        {"Page2", {9, 2}}, {"GaphData", {3, 1}}, {"GaphData", {4, 1}}};
    for (int row = 9; row <= 16; ++row) labels.insert(labels.end(), {{"Page1", {row, 2}}, {"Page1", {row, 15}}});
    for (int row = 19; row <= 41; ++row)
        if (row != 39) labels.push_back({"Page1", {row, 2}});
    for (int row = 11; row <= 21; ++row) labels.push_back({"Page2", {row, 2}});
    for (int kind = 0; kind < kKinds; ++kind) {
        // For kind k: Page1 row 18 at column 15 + 3k, so 15, 18, 21 and 24. Page2 rows 9 and 10 at
        // 19 + 2k, so kind 3 uses columns 25 and 26. GaphData row 2 at the kind's first column.
        labels.insert(labels.end(), {{"Page1", {18, 15 + 3 * kind}}, {"Page2", {9, 19 + 2 * kind}},
                                     {"Page2", {10, 19 + 2 * kind}}, {"Page2", {10, 20 + 2 * kind}},
                                     {"GaphData", {2, 2 + 6 * kind}}});
        // Row 4 of GaphData heads all six columns of each kind, 24 headings in all.
        for (int offset = 0; offset < 6; ++offset) labels.push_back({"GaphData", {4, 2 + 6 * kind + offset}});
    }
    return labels;
}();

TEST(ReportTemplates, HoldTheSheetsTheirLabelsAndTheEmptyCellsAReportFills)
{
    // The same checks run on each of the three language templates.
    for (const std::string language : {"jpn", "eng", "kwe"}) {
        SCOPED_TRACE(language);
        std::string error;
        auto book = platform::Workbook::Open(test::TemplatePath(language), error);
        ASSERT_TRUE(book) << error;
        for (const std::string name : {"Page1", "Page2", "GaphData"}) {
            auto sheet = book->Sheet(name);
            ASSERT_TRUE(sheet) << book->Error();
            EXPECT_EQ(sheet->Name(), name);
            for (const auto& cell : WrittenCells(name))
                EXPECT_EQ(sheet->Value(cell.row, cell.column)->kind, CellValue::Kind::Empty)
                    << name << "!" << CellName(cell.row, cell.column);
            for (const auto& [labelSheet, cell] : kLabels) {
                if (labelSheet != name) continue;
                const auto value = sheet->Value(cell.row, cell.column);
                // A label must be text and not empty; an empty string cell fails.
                EXPECT_TRUE(value->kind == CellValue::Kind::Text && !value->text.empty())
                    << name << "!" << CellName(cell.row, cell.column);
            }
        }
        // The sample numbers the charts draw the waves against.
        auto data = book->Sheet("GaphData");
        EXPECT_EQ(data->Value(kFirstSampleRow, 1)->number, 1);
        EXPECT_EQ(data->Value(kLastSampleRow, 1)->number, 1024);
    }
}

TEST(ReportTemplates, ChartTheForwardAndReverseWavesOfEachDataKindFromGaphData)
{
    for (const std::string language : {"jpn", "eng", "kwe"}) {
        SCOPED_TRACE(language);
        platform::ZipError error;
        // Opened as a raw package so the chart XML can be read directly.
        auto package = platform::ZipPackage::Open(test::ReadFile(test::TemplatePath(language)), error);
        ASSERT_TRUE(package) << error.text;
        for (int kind = 0; kind < kKinds; ++kind) {
            std::string chart;
            // Chart parts are numbered from 1, so kind 0 reads chart1.xml.
            ASSERT_TRUE(package->Read("xl/charts/chart" + std::to_string(kind + 1) + ".xml", chart, error)) << error.text;
            EXPECT_NE(chart.find("lineChart>"), std::string::npos);
            const int base = 2 + 6 * kind;
            for (const int column : {base, base + 3}) {  // the U and the D wave
                // CellName of row 1 ends in the single digit 1, so dropping the last character
                // leaves the column letters.
                const auto letters = CellName(1, column).substr(0, CellName(1, column).size() - 1);
                // An absolute reference to the rows from kFirstSampleRow to kLastSampleRow, which
                // must appear verbatim in the chart.
                const auto range = "'GaphData'!$" + letters + "$5:$" + letters + "$1028";
                EXPECT_NE(chart.find(range), std::string::npos) << range;
            }
        }
    }
}

// The <sheet> element of the sheet `name` in a workbook part's XML, "" when there is none.
std::string SheetElement(const std::string& workbookXml, const std::string& name)
{
    // The closing quote is part of the search, so a name that only begins with `name` does not
    // match.
    const auto at = workbookXml.find(" name=\"" + name + "\"");
    // With `at` at npos, rfind searches the whole string and may still find a <sheet, which is why
    // both results are tested before use.
    const auto start = workbookXml.rfind("<sheet ", at);
    if (at == std::string::npos || start == std::string::npos) return "";
    // The result runs from "<sheet " through the first '>' after the name attribute.
    return workbookXml.substr(start, workbookXml.find('>', at) - start + 1);
}

TEST(ReportTemplates, PrintAsTheirTwoPagesWithTheWavesDrawnFromTheHiddenGaphData)
{
    for (const std::string language : {"jpn", "eng", "kwe"}) {
        SCOPED_TRACE(language);
        platform::ZipError error;
        std::string workbook;
        auto package = platform::ZipPackage::Open(test::ReadFile(test::TemplatePath(language)), error);
        ASSERT_TRUE(package && package->Read("xl/workbook.xml", workbook, error)) << error.text;
        // A spreadsheet program prints every sheet that is not hidden.
        EXPECT_NE(SheetElement(workbook, "GaphData").find(" state=\"hidden\""), std::string::npos) << workbook;
        for (const std::string page : {"Page1", "Page2"}) {
            const auto element = SheetElement(workbook, page);
            // The sheet must exist, and no attribute value may end in `hidden"`.
            EXPECT_FALSE(element.empty() || element.find("hidden\"") != std::string::npos) << element;
        }
        // A chart that plots visible cells only may leave out the cells of a hidden sheet.
        for (int kind = 0; kind < kKinds; ++kind) {
            std::string chart;
            ASSERT_TRUE(package->Read("xl/charts/chart" + std::to_string(kind + 1) + ".xml", chart, error)) << error.text;
            // Checked separately for each of the four charts.
            EXPECT_NE(chart.find("plotVisOnly val=\"0\"/>"), std::string::npos) << "chart " << kind + 1;
        }
    }
}

}  // namespace
}  // namespace qv
