#pragma once
// A spreadsheet workbook (an Office Open XML package, ".xlsx") opened to set and read cells of
// its sheets and saved in place.
//
// - Every part of the package that is not written (styles, drawings, charts, pictures, print
//   settings, the other sheets) is copied unchanged; a cell that is set keeps its style, and a
//   new cell takes the style of its row or column, as the spreadsheet program gives it.
// - Texts are always literal string cells: a text that looks like a formula or a number stays
//   that text.
// - Saving writes the whole package to a temporary file beside the workbook and renames it over
//   the workbook, so a failure leaves the file as it was. Formulas and charts over the written
//   cells are recalculated when the workbook is next opened.
// - Closing without saving is destroying the object: the file is not touched.
//
// Failures are reported as texts for the user. The first failure of a set, a read or a save is
// kept: later sets do nothing and Save refuses, so a workbook is never saved half-written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// What the tool reads of a workbook at most, far above a report (a sheet of about 26,000 cells on
// 1,028 rows, a few hundred shared texts): a workbook that holds more is refused as too large.
inline constexpr std::size_t kMaxSheetCells = 200'000;
inline constexpr std::size_t kMaxSheetRows = 100'000;
inline constexpr std::size_t kMaxSharedStrings = 100'000;

namespace workbook_detail {
struct Book;
struct SheetPart;
}  // namespace workbook_detail

struct CellValue {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    std::string text;   // Text: the text; Error: the error value, such as "#N/A"
    double number = 0;  // Number: the number; Boolean: 1 or 0
};

// One sheet of an open workbook; valid as long as the workbook. Rows and columns count from 1.
class Worksheet {
public:
    const std::string& Name() const;

    // A text; "" empties the cell (its style stays).
    void SetText(int row, int column, std::string_view text);
    // A text marked as text, as an entry that starts with an apostrophe gives it: the cell holds
    // `text` ("" included) and keeps it as text when it is edited later.
    void SetMarkedText(int row, int column, std::string_view text);
    void SetInteger(int row, int column, std::int32_t value);
    // A real; one that is not finite cannot be stored as a number and becomes the error #NUM!.
    void SetReal(int row, int column, double value);

    // The cell's value (for a formula, its last result); nothing after a failure.
    std::optional<CellValue> Value(int row, int column) const;

private:
    friend class Workbook;
    Worksheet(workbook_detail::Book& book, workbook_detail::SheetPart& part) : book_(&book), part_(&part) {}
    workbook_detail::Book* book_;
    workbook_detail::SheetPart* part_;
};

class Workbook {
public:
    // The workbook at `path`; nullptr when the file cannot be read, is not a workbook package,
    // or is damaged or too large in a way seen at once (`error` says which).
    static std::unique_ptr<Workbook> Open(const std::string& path, std::string& error);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The sheet named `name` (letter case aside, as the spreadsheet program matches it);
    // nothing when there is none or it cannot be read.
    std::optional<Worksheet> Sheet(std::string_view name);

    // Writes the workbook over its file. False after a failure, here or before.
    bool Save();

    // The first failure, or "".
    const std::string& Error() const;

private:
    explicit Workbook(std::unique_ptr<workbook_detail::Book> book);
    std::unique_ptr<workbook_detail::Book> book_;
};

}  // namespace qv::platform
