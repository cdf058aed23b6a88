#include "platform/ini_file.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/file_read.h"
#include "platform/file_writer.h"
#include "platform/text.h"

namespace qv::platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Names and values in a file may be set off by tabs as well as spaces.
std::string_view TrimFile(std::string_view s) { return Trim(s, kBlanks); }

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimFile(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return TrimFile(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::size_t valueStart;  // offset of the value (after "=" and its blanks) in the line
};

std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    if (SectionName(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto key = TrimFile(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    const auto afterEq = line.find_first_not_of(kBlanks, eq + 1);
    return KeyLine{key, afterEq == std::string_view::npos ? line.size() : afterEq};
}

// Bytes of the UTF-8 character at s[i]; a byte that starts no valid sequence counts as one.
std::size_t CharLength(std::string_view s, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The first `maxChars` characters of s and their number.
std::pair<std::string_view, int> CutChars(std::string_view s, int maxChars)
{
    std::size_t i = 0;
    int count = 0;
    while (i < s.size() && count < maxChars) {
        i += CharLength(s, i);
        ++count;
    }
    return {s.substr(0, i), count};
}

// A value as it may stand on one line: it ends at its first NUL, and CR and LF become blanks.
std::string OneLine(std::string_view text)
{
    std::string out(text.substr(0, text.find('\0')));
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// A name a line of the file can hold and give back as it was: one line without NUL, no blanks
// around it (they are not part of a name read back); a section name without "]", which would
// end it; a key name that is not empty, has no "=" and does not start with "[" (the line
// would read as a section).
void CheckNames(std::string_view section, std::string_view key)
{
    const auto fits = [](std::string_view name, std::string_view stops) {
        return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
               name.find_first_of(stops) == std::string_view::npos && TrimFile(name).size() == name.size();
    };
    if (!fits(section, "]")) throw std::invalid_argument("unusable INI section name: " + std::string(section));
    if (key.empty() || key.front() == '[' || !fits(key, "="))
        throw std::invalid_argument("unusable INI key name: " + std::string(key));
}

}  // namespace

IniFile IniFile::Load(const std::string& path)
{
    std::string content;
    const std::error_code error = ReadWholeFile(path, content, kIniFileMax);
    // A missing file is an empty one, for Save to make.
    if (error && error != std::errc::no_such_file_or_directory) {
        IniFile unreadable;
        unreadable.loadError_ = error;
        return unreadable;
    }
    return Parse(content);
}

IniFile IniFile::Parse(std::string_view content)
{
    IniFile file;
    if (content.starts_with(kUtf8Bom)) {
        file.bom_ = kUtf8Bom;
        content.remove_prefix(kUtf8Bom.size());
    }
    while (!content.empty()) {
        const auto nl = content.find('\n');
        if (nl == std::string_view::npos) {
            // A CR that ends the file ends its last line, as it does once a line follows.
            const bool cr = content.ends_with('\r');
            if (cr) content.remove_suffix(1);
            file.lines_.push_back({std::string(content), cr ? "\r" : ""});
            break;
        }
        std::string_view text = content.substr(0, nl);
        const bool crlf = text.ends_with('\r');
        if (crlf) text.remove_suffix(1);
        file.lines_.push_back({std::string(text), crlf ? "\r\n" : "\n"});
        content.remove_prefix(nl + 1);
    }
    return file;
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::size_t IniFile::FindKey(const std::optional<Range>& range, std::string_view key) const
{
    if (range)
        for (std::size_t i = range->first + 1; i < range->end; ++i) {
            const auto line = ParseKeyLine(lines_[i].text);
            if (line && SameName(line->key, key)) return i;
        }
    return kNone;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const
{
    const auto index = FindKey(FindSection(section), key);
    if (index == kNone) return std::nullopt;
    const std::string_view line = lines_[index].text;
    // A CR inside a line reads as the blank a write makes of it, so that a value read is
    // written back as it reads.
    std::string value(line.substr(ParseKeyLine(line)->valueStart));
    std::replace(value.begin(), value.end(), '\r', ' ');
    return std::string(TrimFile(value));
}

int IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultText,
                        std::string& buffer) const
{
    const auto value = Value(section, key);
    const auto [placed, count] = CutChars(value ? std::string_view(*value) : defaultText, kIniValueMax);
    buffer.assign(placed);
    buffer.push_back('\0');
    return count;
}

std::int32_t IniFile::ReadInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const auto value = Value(section, key);
    if (!value || value->empty()) return defaultValue;
    std::string_view s = *value;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = std::min<std::int64_t>(n * 10 + (c - '0'), std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    }
    if (negative) n = -n;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::string IniFile::NewLine() const
{
    for (const auto& line : lines_)
        if (line.ending.ends_with('\n')) return line.ending;
    return "\n";
}

void IniFile::InsertLine(std::size_t at, std::string text)
{
    if (at == lines_.size() && !lines_.empty() && !lines_.back().ending.ends_with('\n')) {
        std::string& ending = lines_.back().ending;
        ending = ending.empty() ? NewLine() : "\r\n";
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), NewLine()});
    changed_ = true;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::optional<std::string_view> text)
{
    CheckNames(section, key);
    const auto range = FindSection(section);
    const auto index = FindKey(range, key);
    if (!text) {
        if (index != kNone) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
            changed_ = true;
        }
        return;
    }
    const std::string value = OneLine(*text);
    if (index != kNone) {
        std::string& line = lines_[index].text;
        std::string updated = line.substr(0, ParseKeyLine(line)->valueStart) + value;
        if (updated != line) {
            line = std::move(updated);
            changed_ = true;
        }
    } else if (range) {
        std::size_t last = range->end - 1;
        while (last > range->first && TrimFile(lines_[last].text).empty()) --last;
        InsertLine(last + 1, std::string(key) + "=" + value);
    } else {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), std::string(key) + "=" + value);
    }
}

bool IniFile::Save(const std::string& path, std::error_code* error) const
{
    std::error_code failure = loadError_;
    if (!failure && changed_) {
        std::string content = bom_;
        for (const auto& line : lines_) content += line.text + line.ending;
        failure = WriteWholeFile(path, content);
    }
    if (error != nullptr) *error = failure;
    return !failure;
}

int IniReadString(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view defaultText, std::string& buffer)
{
    return IniFile::Load(path).ReadString(section, key, defaultText, buffer);
}

std::int32_t IniReadInt(const std::string& path, std::string_view section, std::string_view key,
                        std::int32_t defaultValue)
{
    return IniFile::Load(path).ReadInt(section, key, defaultValue);
}

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::optional<std::string_view> text)
{
    IniFile file = IniFile::Load(path);
    file.WriteString(section, key, text);
    return file.Save(path);
}

}  // namespace qv::platform
