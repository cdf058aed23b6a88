/*
 * XlsxExpectations collects each expectation as one JSON array per line: a cell's kind and value,
 * a cell's style taken from a template, or the list of workbook parts allowed to differ from a
 * template. Check writes those lines to a .jsonl file in a temporary folder, runs the checker
 * script on the workbook and that file, and returns everything the script printed. Expectations
 * are only ever appended, so Check can be called again with the same set. An empty result means
 * the script exited with no output.
 */
#pragma once
// Expectations about a saved workbook, checked by an independent reader: xlsx_check.py, which
// reads the workbook with openpyxl. Check() gives the differences, "" when every one holds.

#include <stdio.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace qv::test {

// The folder of the report templates in the source tree.
inline std::string TemplateDir() { return QV_TEMPLATE_DIR; }
// The language text is appended unchanged: "xx" gives TemplateDir() +
// "/KTV_VERIFICATION_SRC_xx.xlsx".
inline std::string TemplatePath(const std::string& language)
{
    return TemplateDir() + "/KTV_VERIFICATION_SRC_" + language + ".xlsx";
}

class XlsxExpectations {
public:
    void Text(std::string_view sheet, std::string_view ref, std::string_view text) { Cell(sheet, ref, "text", Json(text)); }
    void Marked(std::string_view sheet, std::string_view ref, std::string_view text) { Cell(sheet, ref, "marked", Json(text)); }
    // An empty cell is recorded with a JSON null as its value, where the other kinds carry a
    // quoted string.
    void Empty(std::string_view sheet, std::string_view ref) { Cell(sheet, ref, "empty", "null"); }
    void Error(std::string_view sheet, std::string_view ref, std::string_view error) { Cell(sheet, ref, "error", Json(error)); }
    void Number(std::string_view sheet, std::string_view ref, double value)
    {
        char digits[32];
        // Seventeen significant digits make the text read back as the same double: 0.1 is written
        // as 0.10000000000000001. The text goes into the line unquoted, as a JSON number.
        std::snprintf(digits, sizeof digits, "%.17g", value);
        Cell(sheet, ref, "number", digits);
    }
    // The cell is formatted as the same cell of `templatePath`.
    void StyleAs(const std::string& templatePath, std::string_view sheet, std::string_view ref)
    {
        lines_.push_back("[\"style\", " + Json(templatePath) + ", " + Json(sheet) + ", " + Json(ref) + "]");
    }
    // Every part but `changed` is byte for byte the template's, and the parts stand in its order.
    void PartsAs(const std::string& templatePath, const std::vector<std::string>& changed)
    {
        std::string list;
        // The separator is added only before the second and later names, so {"a", "b"} gives "a",
        // "b" with each name quoted.
        for (const auto& part : changed) list += (list.empty() ? "" : ", ") + Json(part);
        lines_.push_back("[\"parts\", " + Json(templatePath) + ", [" + list + "]]");
    }

    std::string Check(const std::string& workbook) const
    {
        // The folder and the expectations file in it are removed when Check returns, after the
        // script has run.
        TempDir dir;
        const auto file = dir.File("expectations.jsonl");
        {
            std::ofstream out(file, std::ios::binary);
            for (const auto& line : lines_) out << line << '\n';
        }
        // Each path is wrapped in single quotes for the shell. Standard error is merged into the
        // pipe, so the script's own errors become the returned text.
        const std::string command = std::string(QV_PYTHON) + " " + QV_XLSX_CHECK + " '" + workbook + "' '" + file + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return "cannot run " + command;
        std::string output;
        char buffer[4096];
        while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        // A failing exit with no output would otherwise return "", which callers read as success;
        // this gives them text instead.
        if (status != 0 && output.empty()) output = "xlsx_check.py failed";
        return output;
    }

private:
    void Cell(std::string_view sheet, std::string_view ref, std::string_view kind, const std::string& value)
    {
        lines_.push_back("[\"cell\", " + Json(sheet) + ", " + Json(ref) + ", " + Json(kind) + ", " + value + "]");
    }

    static std::string Json(std::string_view text)
    {
        std::string out = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += c;
            }
        }
        return out + "\"";
    }

    std::vector<std::string> lines_;
};

}  // namespace qv::test
