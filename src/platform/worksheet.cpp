/*
 * Edits and reads the cells of one worksheet XML part held in a pugixml document. SheetPart::Load
 * checks the root, indexes each row element by its number in `rows` and records styled column
 * ranges. Cell then finds or inserts row and cell elements so both stay in ascending order. The
 * Worksheet setters go through CellForValue, which clears the cell, widens the part's first and
 * last row and column and marks it changed, before PutText or PutNumber adds the new value; Text
 * later merges that range into the dimension element. Every call first checks the Book for an
 * earlier failure, and new failures are recorded on it.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/ooxml_text.h"
#include "platform/workbook.h"
#include "platform/workbook_parts.h"

namespace qv::platform {
namespace workbook_detail {
namespace {

// pugixml's as_int gives 0 for a missing attribute, which Load treats as a row without a number.
int RowNumber(pugi::xml_node row) { return row.attribute("r").as_int(); }

// The cell's column; a cell without a reference is given the one after `previous`.
int CellColumn(pugi::xml_node cell, int row, int previous)
{
    auto reference = cell.attribute("r");
    // A reference that names a column is used as it is; otherwise the cell takes the next column
    // and gets a new reference, so with previous 3 in row 5 the cell is named for column 4 and 4
    // is returned.
    if (const int column = ooxml::ColumnOfName(reference.value()); column > 0) return column;
    // An existing but unreadable "r" is overwritten in place; a missing one is added first.
    if (!reference) reference = cell.prepend_attribute("r");
    reference.set_value(ooxml::CellName(row, previous + 1).c_str());
    return previous + 1;
}

// The parts of a cell reference range "A1:G1028" ("A1" alone is one cell).
bool ParseRange(std::string_view range, ooxml::CellRef& first, ooxml::CellRef& last)
{
    const auto colon = range.find(':');
    const auto a = ooxml::ParseCellName(range.substr(0, colon));
    // Without a colon, substr(0, npos) takes the whole text and the last cell is the first, so
    // "A1" gives the same cell twice.
    const auto b = colon == std::string_view::npos ? a : ooxml::ParseCellName(range.substr(colon + 1));
    // If either half fails to parse, the whole range is rejected and first and last are left
    // untouched.
    if (!a || !b) return false;
    first = *a;
    last = *b;
    return true;
}

}  // namespace

bool SheetPart::Load(const std::string& xml, std::string& error)
{
    // ParsePart fills `doc` and sets `error` when it fails.
    if (!ParsePart(doc, xml, error)) return false;
    const auto root = doc.document_element();
    // sheetData is kept so that Cell can insert rows into it later.
    sheetData = root.child("sheetData");
    if (std::string_view(root.name()) != "worksheet" || !sheetData) {
        error = "it is not a worksheet";
        return false;
    }
    int previous = 0;
    for (auto row : sheetData.children("row")) {
        int number = RowNumber(row);
        // Row numbers must rise strictly. An explicit number that does not is refused, but a row
        // without "r" reads as 0 and is numbered after the previous one, so rows r=1, none, r=5
        // become 1, 2 and 5.
        if (number <= previous || number > ooxml::kMaxRow) {
            if (row.attribute("r")) {
                error = "its rows are out of order";
                return false;
            }
            number = previous + 1;
            row.prepend_attribute("r").set_value(number);
        }
        // The numbers ascend, so each one goes at the end of the map.
        rows.emplace_hint(rows.end(), number, row);
        previous = number;
    }
    // A missing cols element yields no children and leaves columnStyles empty; only col entries
    // with a style are kept, as inclusive min..max ranges.
    for (auto col : root.child("cols").children("col"))
        if (auto style = col.attribute("style"))
            columnStyles.push_back({col.attribute("min").as_int(), col.attribute("max").as_int(), style.as_uint()});
    return true;
}

std::string SheetPart::Text()
{
    // lastRow stays 0 until CellForValue writes a cell, so an untouched sheet is serialized with
    // its dimension as it was.
    if (lastRow > 0) {
        auto root = doc.document_element();
        auto dimension = root.child("dimension");
        if (!dimension) {
            const auto properties = root.child("sheetPr");
            // A new dimension goes right after sheetPr, or first, where the worksheet schema
            // places it.
            dimension = properties ? root.insert_child_after("dimension", properties)
                                   : root.prepend_child("dimension");
        }
        ooxml::CellRef first{firstRow, firstColumn}, last{lastRow, lastColumn};
        ooxml::CellRef oldFirst, oldLast;
        // The written range is merged with the old one so the dimension only grows: old "B2:C3"
        // plus a new cell at row 5, column 1 gives first (2,1) and last (5,3), written as "A2:C5".
        if (ParseRange(dimension.attribute("ref").value(), oldFirst, oldLast)) {
            first = {std::min(first.row, oldFirst.row), std::min(first.column, oldFirst.column)};
            last = {std::max(last.row, oldLast.row), std::max(last.column, oldLast.column)};
        }
        std::string range = ooxml::CellName(first.row, first.column);
        // A range of one cell is written as a single name.
        if (first.row != last.row || first.column != last.column) range += ":" + ooxml::CellName(last.row, last.column);
        AttributeOf(dimension, "ref").set_value(range.c_str());
    }
    return PartText(doc);
}

pugi::xml_node SheetPart::Cell(int rowNumber, int column, bool create)
{
    // lower_bound yields either the row itself or the first row after it, which is also where a
    // new row must go to keep sheetData in order.
    auto rowIt = rows.lower_bound(rowNumber);
    pugi::xml_node row;
    if (rowIt != rows.end() && rowIt->first == rowNumber) {
        row = rowIt->second;
    } else {
        if (!create) return {};
        row = rowIt == rows.end() ? sheetData.append_child("row") : sheetData.insert_child_before("row", rowIt->second);
        row.append_attribute("r").set_value(rowNumber);
        // The map hint is the same position, so the map and the document keep the same order.
        rows.emplace_hint(rowIt, rowNumber, row);
    }

    // Cells are scanned in document order by ascending column; the first cell beyond `column`
    // marks where a new cell goes.
    int previous = 0;
    pugi::xml_node after;
    for (auto cell : row.children("c")) {
        // CellColumn writes a reference into any cell that lacks one, even when create is false.
        const int at = CellColumn(cell, rowNumber, previous);
        if (at == column) return cell;
        if (at > column) {
            after = cell;
            break;
        }
        previous = at;
    }
    if (!create) return {};

    auto cell = after ? row.insert_child_before("c", after) : row.append_child("c");
    cell.append_attribute("r").set_value(ooxml::CellName(rowNumber, column).c_str());
    // A new cell is formatted as its row, or else as its column.
    std::optional<unsigned> style;
    // A row with customFormat passes on its "s". Otherwise the first column range that covers the
    // column supplies the style: a range 2..4 with style 7 gives column 3 s="7".
    if (row.attribute("customFormat").as_bool()) style = row.attribute("s").as_uint();
    for (const auto& range : columnStyles)
        if (!style && column >= range.first && column <= range.last) style = range.style;
    // Style 0 is the default and is not written.
    if (style.value_or(0) != 0) cell.append_attribute("s").set_value(*style);
    row.remove_attribute("spans");  // a hint of the cells' extent that the new cell may leave
    return cell;
}

}  // namespace workbook_detail

namespace {

using workbook_detail::Book;
using workbook_detail::AttributeOf;
using workbook_detail::SheetPart;

// Whether the cell can be set or read: no failure so far, and a place on a sheet.
bool IsUsable(Book& book, const SheetPart& part, int row, int column)
{
    // Once the Book has failed, every later set or read is refused.
    if (book.Failed()) return false;
    // Rows and columns count from 1 up to the format's limits.
    if (row >= 1 && row <= ooxml::kMaxRow && column >= 1 && column <= ooxml::kMaxColumn) return true;
    return book.Fail("There is no cell at row " + std::to_string(row) + ", column " + std::to_string(column) +
                     " of the sheet \"" + part.name + "\".");
}

// The cell at (row, column), ready for a new value: formula, value and value type gone, style
// kept. An empty node after a failure.
pugi::xml_node CellForValue(Book& book, SheetPart& part, int row, int column)
{
    if (!IsUsable(book, part, row, column)) return {};
    auto cell = part.Cell(row, column, true);
    if (auto formula = cell.child("f")) {
        const std::string_view ref = formula.attribute("ref").value();
        // Only a formula whose ref spans several cells, starting at another cell, is refused; a
        // formula of this cell alone is replaced and the replacement is noted on the Book.
        if (!ref.empty() && ref != cell.attribute("r").value() && ref.find(':') != std::string_view::npos) {
            book.Fail("The cell " + std::string(cell.attribute("r").value()) + " of the sheet \"" + part.name +
                      "\" holds a formula that other cells share; it cannot be replaced.");
            return {};
        }
        book.formulaReplaced = true;
    }
    // With the value elements and their type attributes gone, only the style and any extension
    // list remain for the new value.
    for (const char* child : {"f", "v", "is"}) cell.remove_child(child);
    for (const char* attribute : {"t", "cm", "vm"}) cell.remove_attribute(attribute);

    // lastRow 0 means that no cell has been written yet, because rows start at 1, so the range
    // starts at this cell.
    if (part.lastRow == 0) {
        part.firstRow = part.lastRow = row;
        part.firstColumn = part.lastColumn = column;
    } else {
        part.firstRow = std::min(part.firstRow, row);
        part.lastRow = std::max(part.lastRow, row);
        part.firstColumn = std::min(part.firstColumn, column);
        part.lastColumn = std::max(part.lastColumn, column);
    }
    part.changed = true;
    book.cellsWritten = true;
    return cell;
}

// Adds a value element before the cell's extension list, where the format wants it.
pugi::xml_node AddValueElement(pugi::xml_node cell, const char* name)
{
    const auto extensions = cell.child("extLst");
    return extensions ? cell.insert_child_before(name, extensions) : cell.append_child(name);
}

void PutText(pugi::xml_node cell, std::string_view text)
{
    cell.append_attribute("t").set_value("inlineStr");
    auto t = AddValueElement(cell, "is").append_child("t");
    const std::string stored = ooxml::EscapeCellText(text);
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    // A leading or trailing blank, tab or newline needs xml:space="preserve", or XML readers may
    // drop it.
    if (!stored.empty() && (isBlank(stored.front()) || isBlank(stored.back())))
        t.append_attribute("xml:space").set_value("preserve");
    t.text().set(stored.c_str());
}

void PutNumber(pugi::xml_node cell, std::string_view number)
{
    AddValueElement(cell, "v").text().set(std::string(number).c_str());
}

}  // namespace

const std::string& Worksheet::Name() const { return part_->name; }

void Worksheet::SetText(int row, int column, std::string_view text)
{
    auto cell = CellForValue(*book_, *part_, row, column);
    // An empty text leaves the cell cleared but styled: an empty cell, not an empty string.
    if (cell && !text.empty()) PutText(cell, text);
}

void Worksheet::SetMarkedText(int row, int column, std::string_view text)
{
    auto cell = CellForValue(*book_, *part_, row, column);
    if (!cell) return;
    // MarkedFormat maps the cell's style to a marked one; with no format the cell stays cleared
    // and no text is written.
    const auto format = book_->MarkedFormat(cell.attribute("s").as_uint());
    if (!format) return;
    // A format of 0 leaves the cell's style as it was.
    if (*format != 0) AttributeOf(cell, "s").set_value(*format);
    PutText(cell, text);
}

void Worksheet::SetInteger(int row, int column, std::int32_t value)
{
    if (auto cell = CellForValue(*book_, *part_, row, column)) PutNumber(cell, std::to_string(value));
}

void Worksheet::SetReal(int row, int column, double value)
{
    auto cell = CellForValue(*book_, *part_, row, column);
    if (!cell) return;
    // Infinity and NaN cannot be stored as numbers, so they become the error value #NUM!.
    if (!std::isfinite(value)) {
        cell.append_attribute("t").set_value("e");
        PutNumber(cell, "#NUM!");
        return;
    }
    char digits[32];
    // to_chars without a format writes the shortest text that reads back as the same double, which
    // fits in 32 characters.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    PutNumber(cell, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

std::optional<CellValue> Worksheet::Value(int row, int column) const
{
    Book& book = *book_;
    if (!IsUsable(book, *part_, row, column)) return std::nullopt;
    // With create false an absent cell comes back as an empty node, whose attributes and text
    // pugixml gives as empty strings, so it reads as an empty value.
    const auto cell = part_->Cell(row, column, false);
    CellValue value;
    const std::string_view type = cell.attribute("t").value();
    const std::string_view stored = cell.child("v").text().get();
    // Records the cell as damaged on the Book and makes the read yield nullopt.
    const auto damaged = [&] {
        book.Fail(book.Damaged("the cell " + ooxml::CellName(row, column) + " of the sheet \"" + part_->name + "\"",
                               "holds no readable value"));
        return std::nullopt;
    };
    // An inline string without its is element reads as an empty value.
    if (type == "inlineStr") {
        if (const auto is = cell.child("is")) value = {CellValue::Kind::Text, workbook_detail::RichText(is), 0};
    } else if (stored.empty() && type != "str") {
        // no value: an empty cell
    } else if (type == "s") {
        const auto* strings = book.SharedStrings();
        if (!strings) return std::nullopt;
        std::size_t index = 0;
        const auto parsed = std::from_chars(stored.data(), stored.data() + stored.size(), index);
        // The index must be all digits and within the shared strings: "2x", or "3" with only three
        // strings, counts as damaged.
        if (parsed.ec != std::errc() || parsed.ptr != stored.data() + stored.size() || index >= strings->size())
            return damaged();
        value = {CellValue::Kind::Text, (*strings)[index], 0};
    } else if (type == "str" || type == "d") {
        value = {CellValue::Kind::Text, ooxml::UnescapeCellText(stored), 0};
    } else if (type == "b") {
        // Only "1" or "true" counts as true; any other stored text is false.
        value = {CellValue::Kind::Boolean, "", stored == "1" || stored == "true" ? 1.0 : 0.0};
    } else if (type == "e") {
        value = {CellValue::Kind::Error, std::string(stored), 0};
    } else {
        // Any other type, a missing one included, is read as a number, and the whole text must
        // parse, so "1e3" gives 1000 but "12 " is damaged.
        double number = 0;
        const auto parsed = std::from_chars(stored.data(), stored.data() + stored.size(), number);
        if (parsed.ec != std::errc() || parsed.ptr != stored.data() + stored.size()) return damaged();
        value = {CellValue::Kind::Number, "", number};
    }
    return value;
}

}  // namespace qv::platform
