#pragma once
// Small rules of the Office Open XML spreadsheet format: cell references ("B5"), the escaped
// text of string cells, and the names of parts inside a package.

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform::ooxml {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;
// Characters (UTF-16 units) a cell can hold; a spreadsheet program rejects a longer text.
inline constexpr std::size_t kMaxCellText = 32767;

struct CellRef {
    int row = 0;     // from 1
    int column = 0;  // from 1: A is 1
};

// "B5" for row 5, column 2.
std::string CellName(int row, int column);
// The row and column of "B5" or "$B$5"; nothing for a text that is no cell reference.
std::optional<CellRef> ParseCellName(std::string_view name);
// The column of "B5" or of a column alone ("B"); 0 when the text starts with no column.
int ColumnOfName(std::string_view name);

// `text` as a string cell stores it: bytes that are not UTF-8 become U+FFFD, characters XML
// cannot carry (and CR, which it would turn into LF) are written as _xHHHH_, an underscore that
// would start such an escape is escaped itself, and the text is cut to kMaxCellText.
std::string EscapeCellText(std::string_view text);
// The text a string cell stores, with its _xHHHH_ escapes resolved.
std::string UnescapeCellText(std::string_view stored);

// The part that `target` (a relationship's target) names, seen from the part `source`: a
// relative target starts from the source's folder, "/" from the package root; "." and ".."
// are resolved. The result has no leading "/".
std::string ResolvePartName(std::string_view source, std::string_view target);
// The relationships part of `part`: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartName(std::string_view part);
// The folder that the targets of the relationships part `name` start from: "xl/" for
// "xl/_rels/workbook.xml.rels", "" for "_rels/.rels"; nothing when `name` is no relationships
// part. Letter case does not count, as in part names.
std::optional<std::string> RelationshipsFolder(std::string_view name);

}  // namespace qv::platform::ooxml
