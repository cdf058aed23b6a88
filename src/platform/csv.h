#pragma once
// The CSV conventions of every file the tool writes: UTF-8 text that starts with a byte-order
// mark (so that spreadsheet programs show Japanese texts right), lines ended by CR LF, fields
// joined by "," without quoting, numbers with "." whatever the locale (link/number_text.h
// writes them so), and texts that come from the converter or a user's file with their control
// characters turned into blanks. Readers accept a file with or without the byte-order mark.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A text as a field: every control character (below 20h, and 7Fh) becomes a blank, so a field
// cannot break its line or its file.
std::string CsvField(std::string_view text);

// A text from outside the tool (the converter) that a spreadsheet program must keep as text:
// one that starts with "=", "+", "-" or "@" would start a formula, so it gets the apostrophe
// that marks a text in front.
std::string CsvLiteral(std::string_view text);

// The fields joined by "," (each through CsvField), without a line ending.
std::string CsvLine(std::span<const std::string> fields);

// A whole CSV file: the byte-order mark, then each line with CR LF.
std::string CsvText(std::span<const std::string> lines);

// File content without a leading byte-order mark.
std::string_view WithoutBom(std::string_view content);

// The lines of a text file (CR LF or LF endings, a last line without one included), without
// the byte-order mark.
std::vector<std::string_view> TextLines(std::string_view content);

}  // namespace qv::platform
