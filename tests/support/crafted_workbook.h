#pragma once
// Workbooks made for the tests and the workbook benchmark, with what no template has: another
// package with some of its parts replaced, or thousands of sheets.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/zip_package.h"

namespace qv::test {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The package `bytes` with `parts` (name, content) replaced or added; an empty `bytes` is an
// empty package.
inline std::string PackageWith(const std::string& bytes, const Parts& parts)
{
    platform::ZipError error;
    auto package = platform::ZipPackage::Open(bytes.empty() ? std::string("PK\5\6", 4) + std::string(18, '\0') : bytes, error);
    if (!package) throw std::runtime_error(error.text);
    for (const auto& [name, content] : parts) package->Replace(name, content);
    if (!package->Build(error.text)) throw std::runtime_error(error.text);
    return package->Bytes();
}

inline const std::string kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A workbook of `sheets` sheets named "S1", "S2", ..., each on a part of its own whose cell A1
// holds the sheet's number. The workbook's relationships list the sheets last to first.
inline std::string ManySheetsWorkbook(int sheets)
{
    std::string list, relationships, overrides;
    Parts parts;
    for (int i = 1; i <= sheets; ++i) {
        const auto n = std::to_string(i);
        list += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        overrides += "<Override PartName=\"/xl/worksheets/sheet" + n +
                     ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                           "<row r=\"1\"><c r=\"A1\"><v>" + n + "</v></c></row></sheetData></worksheet>");
    }
    for (int i = sheets; i >= 1; --i) {
        const auto n = std::to_string(i);
        relationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelationshipType +
                         "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    parts.insert(parts.begin(),
        {{"[Content_Types].xml",
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>" +
              overrides + "</Types>"},
         {"_rels/.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" + kRelationshipType + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/workbook.xml",
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" + list +
              "</sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationships +
              "</Relationships>"}});
    return PackageWith("", parts);
}

}  // namespace qv::test
