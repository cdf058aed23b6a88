#pragma once
// The inside of an open workbook, shared by workbook.cpp (the package and its workbook-wide
// parts) and worksheet.cpp (the cells of one sheet). Not for use outside those two files.

#include <pugixml.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip_package.h"

namespace qv::platform::workbook_detail {

// The parsed XML of a part, as it is written back: declaration kept, no indentation added. A
// part whose markup would take far more memory than any part of a report is not parsed.
bool ParsePart(pugi::xml_document& doc, const std::string& xml, std::string& error);
std::string PartText(const pugi::xml_document& doc);
// The attribute `name` of `node`, added when it is missing.
pugi::xml_attribute AttributeOf(pugi::xml_node node, const char* name);

// At most `max` elements named `name` (in any namespace), called `what` in a message.
struct ElementLimit {
    std::string_view name;
    std::size_t max;
    std::string_view what;
};
// What `xml` holds beyond `limits`, as "more than 100000 rows"; "" when it keeps within them.
// Counted on the text, before the part is parsed.
std::string BeyondLimits(std::string_view xml, std::initializer_list<ElementLimit> limits);

// The cells of one worksheet part, indexed by row.
struct SheetPart {
    struct ColumnStyle {
        int first;
        int last;
        unsigned style;
    };

    std::string name;
    std::string partName;
    pugi::xml_document doc;
    pugi::xml_node sheetData;
    std::map<int, pugi::xml_node> rows;
    std::vector<ColumnStyle> columnStyles;
    // The cells set since the last save, as a range.
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    bool changed = false;

    // Reads the part's XML; false and `error` when it is no worksheet.
    bool Load(const std::string& xml, std::string& error);
    // The part's XML with the sheet's used range brought up to date.
    std::string Text();
    // The cell, made when `create` is set (in row and column order, with the style the row or
    // column gives a new cell); an empty node when it does not exist.
    pugi::xml_node Cell(int row, int column, bool create);
};

struct Book {
    struct SheetEntry {
        std::string name;
        std::string partName;  // "" when the workbook's relationships do not name it
        std::unique_ptr<SheetPart> part;
    };

    std::string path;
    std::unique_ptr<ZipPackage> package;
    std::string workbookPart;
    pugi::xml_document workbook;
    std::string workbookRelsPart;
    pugi::xml_document workbookRels;
    std::vector<SheetEntry> sheets;
    // The first sheet of each name, by NameKey of the name.
    std::map<std::string, std::size_t> sheetsByName;
    std::string stylesPart, sharedStringsPart;
    // The parts the calculation-chain relationships of the workbook name, in their order.
    std::vector<std::string> calcChainParts;

    pugi::xml_document styles;
    pugi::xml_node cellXfs;
    std::vector<pugi::xml_node> cellFormats;
    std::map<unsigned, unsigned> quotedFormats;
    bool stylesLoaded = false;
    bool stylesChanged = false;

    std::optional<std::vector<std::string>> sharedStrings;

    bool cellsWritten = false;
    bool formulaReplaced = false;
    std::string error;

    // Reads the part `name`; false and `why` when it cannot. A part beyond the package's bounds
    // fails the workbook as too large there and then, the failure that is kept.
    bool Read(const std::string& name, std::string& content, std::string& why);

    // Keeps the first failure; returns false.
    bool Fail(std::string message);
    bool Failed() const { return !error.empty(); }
    // The failure text for a part that cannot be used.
    std::string Damaged(std::string_view what, std::string_view why) const;
    // The failure text for a part that holds more than the tool reads.
    std::string TooLarge(std::string_view what) const;

    // The cell format that is `format` with the text mark; `format` itself when the workbook has
    // no styles. Nothing after a failure.
    std::optional<unsigned> MarkedFormat(unsigned format);
    // The shared strings; nothing after a failure.
    const std::vector<std::string>* SharedStrings();
};

// The text of a rich-text element (a shared string or an inline string), phonetic runs left out.
std::string RichText(pugi::xml_node element);

}  // namespace qv::platform::workbook_detail
