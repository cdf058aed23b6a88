/*
 * Converts between row/column numbers and A1-style cell names, turns bytes into the text a string
 * cell stores and back, and resolves part names inside a package. EscapeCellText decodes the input
 * with DecodeUtf8 and writes each code point back with AppendUtf8 or AppendEscape.
 * UnescapeCellText finds escapes with the same StartsEscape test that EscapeCellText uses.
 */
#include "platform/ooxml_text.h"

#include <vector>

#include "platform/text.h"

namespace qv::platform::ooxml {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Whether text[i] starts an escape _xHHHH_.
bool StartsEscape(std::string_view text, std::size_t i)
{
    // The length check comes first so that the reads of text[i + 1] to text[i + 6] stay in range;
    // an escape is exactly seven bytes.
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return false;
    for (std::size_t k = 2; k < 6; ++k)
        if (!IsHex(text[i + k])) return false;
    return true;
}

// The code point at text[i] and its length in bytes; an invalid sequence (overlong, surrogate,
// beyond U+10FFFF, cut short) gives U+FFFD for its first byte.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    // Leads 0xC0 and 0xC1 can only start overlong forms, and 0xF5 and above would exceed U+10FFFF,
    // so they get n = 0, as do stray continuation bytes.
    const std::size_t n = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return {kReplacement, 1};
    // 0x7F >> n keeps the lead's payload bits. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29
    // = 0xE9.
    char32_t cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return {kReplacement, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1};
    return {cp, n};
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendEscape(std::string& out, char32_t cp)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "_x";
    // Always four upper-case hex digits, so the callers pass only code points below 0x10000:
    // U+0001 becomes _x0001_.
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(cp >> shift) & 0xF];
    out += '_';
}

bool NeedsEscape(char32_t cp)
{
    return (cp < 0x20 && cp != '\t' && cp != '\n') || cp == 0xFFFE || cp == 0xFFFF;
}

}  // namespace

std::string CellName(int row, int column)
{
    std::string letters;
    // Bijective base 26: column 28 gives (27 % 26), which is 'B', then c = 1 gives 'A', so row 3
    // gives AB3. A column below 1 gives no letters.
    for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

int ColumnOfName(std::string_view name)
{
    std::size_t i = name.starts_with('$') ? 1 : 0;
    int column = 0;
    // Only upper-case letters count, so "b5" has no column. The cap returns 0 as soon as the value
    // passes XFD, so a long run of letters cannot overflow.
    for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z'; ++i) {
        column = column * 26 + (name[i] - 'A' + 1);
        if (column > kMaxColumn) return 0;
    }
    return column;
}

std::optional<CellRef> ParseCellName(std::string_view name)
{
    std::size_t i = name.starts_with('$') ? 1 : 0;
    const std::size_t lettersStart = i;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') ++i;
    const int column = ColumnOfName(name);
    if (i == lettersStart || column == 0) return std::nullopt;
    if (i < name.size() && name[i] == '$') ++i;
    // A row must be present and must not start with 0, so "B0" and "B05" are refused, as is any
    // character after the digits.
    if (i == name.size() || name[i] == '0') return std::nullopt;
    int row = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        row = row * 10 + (name[i] - '0');
        if (row > kMaxRow) return std::nullopt;
    }
    return CellRef{row, column};
}

std::string EscapeCellText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = DecodeUtf8(text, i);
        // A character above U+FFFF takes two UTF-16 units, as kMaxCellText counts them. The loop
        // stops before the character that would pass the limit, so a pair is never split.
        units += cp >= 0x10000 ? 2 : 1;
        if (units > kMaxCellText) break;
        // An underscore is escaped only where it would start an escape, so a literal "_x0041_" is
        // stored as "_x005F_x0041_" and reads back unchanged.
        if (NeedsEscape(cp) || cp == '\r' || (cp == '_' && StartsEscape(text, i)))
            AppendEscape(out, cp);
        else
            AppendUtf8(out, cp);
        i += length;
    }
    return out;
}

std::string UnescapeCellText(std::string_view stored)
{
    if (stored.find("_x") == std::string_view::npos) return std::string(stored);
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size();) {
        if (!StartsEscape(stored, i)) {
            out += stored[i++];
            continue;
        }
        char32_t cp = 0;
        for (std::size_t k = 2; k < 6; ++k) cp = (cp << 4) | static_cast<char32_t>(HexValue(stored[i + k]));
        // Four hex digits reach at most 0xFFFF. A surrogate value has no UTF-8 form, so it becomes
        // U+FFFD.
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
        i += 7;
    }
    return out;
}

std::string ResolvePartName(std::string_view source, std::string_view target)
{
    std::string path;
    if (target.starts_with('/')) {
        path = target.substr(1);
    } else {
        const auto slash = source.rfind('/');
        // "worksheets/sheet1.xml" from "xl/workbook.xml" gives "xl/worksheets/sheet1.xml".
        path = std::string(slash == std::string_view::npos ? "" : source.substr(0, slash + 1)) + std::string(target);
    }
    std::vector<std::string> segments;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const auto segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // ".." removes one segment and is ignored at the root; "." and empty segments are dropped.
        // "../media/a.png" from "xl/drawings/d.xml" gives "xl/media/a.png".
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
    }
    std::string name;
    for (const auto& segment : segments) name += (name.empty() ? "" : "/") + segment;
    return name;
}

std::string RelationshipsPartName(std::string_view part)
{
    const auto slash = part.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::optional<std::string> RelationshipsFolder(std::string_view name)
{
    const auto key = NameKey(name);
    const auto slash = key.rfind('/');
    const std::string_view folder = std::string_view(key).substr(0, slash == std::string::npos ? 0 : slash + 1);
    if (!key.ends_with(".rels") || !(folder == "_rels/" || folder.ends_with("/_rels/"))) return std::nullopt;
    // NameKey changes only letter case, so the folder's size also cuts the original name, whose
    // case is kept: "XL/_RELS/Workbook.xml.rels" gives "XL/".
    return std::string(name.substr(0, folder.size() - std::string_view("_rels/").size()));
}

}  // namespace qv::platform::ooxml
