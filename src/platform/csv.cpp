/*
 * Builds and splits the tool's CSV text. Fields get control bytes blanked and are joined by
 * commas, and files get the byte-order mark and CR LF endings. Reading drops the mark and splits
 * on LF, trimming one CR per line.
 */
#include "platform/csv.h"

namespace qv::platform {

std::string CsvField(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return field;
}

std::string CsvLiteral(std::string_view text)
{
    const bool formula = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    return formula ? "'" + std::string(text) : std::string(text);
}

std::string CsvLine(std::span<const std::string> fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line;
}

std::string CsvText(std::span<const std::string> lines)
{
    std::string text(kUtf8Bom);
    for (const std::string& line : lines) {
        text += line;
        text += kCsvLineEnd;
    }
    return text;
}

std::string_view WithoutBom(std::string_view content)
{
    if (content.starts_with(kUtf8Bom)) content.remove_prefix(kUtf8Bom.size());
    return content;
}

std::vector<std::string_view> TextLines(std::string_view content)
{
    content = WithoutBom(content);
    std::vector<std::string_view> lines;
    // A final LF ends the loop with content empty, so "a\r\n" gives the one line "a", while
    // "a\n\nb" keeps the empty middle line.
    while (!content.empty()) {
        const auto nl = content.find('\n');
        std::string_view line = content.substr(0, nl);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        content.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace qv::platform
