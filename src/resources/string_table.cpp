/*
 * Parses a text table whose lines each hold an id and two double-quoted texts, Japanese then
 * English, into one vector of (id, text) pairs. Japanese texts are kept under their id and English
 * texts under the id plus EnglishOffset, with all the Japanese entries first. Find searches that
 * vector by binary search, and Get and Contains build on it. LineReader consumes each line from
 * the front, and Parse stops at the first malformed line, putting its number in `error`. Builtin
 * parses the build's embedded data once, on first use.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

namespace qv::resources {
extern const std::string_view StringTableData;
}

namespace qv {

namespace {

// One line of the table file, consumed from the front.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    bool AtEnd() const { return rest_.empty(); }

    // Skips blanks and tabs; true when there was at least one.
    bool SkipSpace()
    {
        // find_first_not_of gives npos when the rest is all blanks, and min turns that into its
        // whole length.
        const auto n = std::min(rest_.find_first_not_of(" \t"), rest_.size());
        rest_.remove_prefix(n);
        return n > 0;
    }

    std::optional<int> Id()
    {
        int id = 0;
        std::size_t digits = 0;
        while (digits < rest_.size() && rest_[digits] >= '0' && rest_[digits] <= '9') {
            // A fifth digit makes the id fail before it can overflow, and nothing is consumed.
            if (digits == 4) return std::nullopt;
            id = id * 10 + (rest_[digits] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        rest_.remove_prefix(digits);
        return id;
    }

    // A text in double quotes with its escapes resolved; sets `fault` when it is malformed.
    std::optional<std::string> Quoted(std::string& fault)
    {
        if (rest_.empty() || rest_.front() != '"') {
            fault = "a text in double quotes expected";
            return std::nullopt;
        }
        std::string text;
        // The scan starts after the opening quote.
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '"') {
                // The closing quote is consumed as well.
                rest_.remove_prefix(i + 1);
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash at the very end falls through to the fault for an unclosed text.
            if (++i == rest_.size()) break;
            switch (rest_[i]) {
            case 'r': text += '\r'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            default:
                fault = std::string("unknown escape \\") + rest_[i];
                return std::nullopt;
            }
        }
        fault = "text not closed by a double quote";
        return std::nullopt;
    }

private:
    std::string_view rest_;
};

}  // namespace

const StringTable& StringTable::Builtin()
{
    // The build's own file; its test proves that it parses, so the empty fallback never shows.
    static const StringTable table = [] {
        std::string error;
        auto parsed = Parse(resources::StringTableData, error);
        return parsed ? std::move(*parsed) : StringTable{};
    }();
    return table;
}

std::optional<StringTable> StringTable::Parse(std::string_view data, std::string& error)
{
    std::vector<std::pair<int, std::string>> japanese;
    std::vector<std::pair<int, std::string>> english;
    int lineNo = 0;
    // The std::nullopt returned here converts to an empty optional<StringTable>.
    auto fail = [&](const std::string& fault) {
        error = "line " + std::to_string(lineNo) + ": " + fault;
        return std::nullopt;
    };

    while (!data.empty()) {
        ++lineNo;
        // The last line needs no newline.
        const auto eol = std::min(data.find('\n'), data.size());
        std::string_view line = data.substr(0, eol);
        data.remove_prefix(std::min(eol + 1, data.size()));
        // Accepts CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines and lines starting with '#' are skipped, but they still count in lineNo.
        if (line.empty() || line.front() == '#') continue;

        LineReader reader(line);
        const auto id = reader.Id();
        if (!id || *id < 1 || *id > MaxId) return fail("an id from 1 to 4999 expected");
        // Ids must rise strictly; each is checked against the last Japanese id.
        if (!japanese.empty() && *id <= japanese.back().first) {
            return fail("id " + std::to_string(*id) + " out of ascending order");
        }
        std::string fault;
        if (!reader.SkipSpace()) return fail("a blank or tab expected after the id");
        auto ja = reader.Quoted(fault);
        if (!ja) return fail(fault);
        if (!reader.SkipSpace()) return fail("a blank or tab expected after the Japanese text");
        auto en = reader.Quoted(fault);
        if (!en) return fail(fault);
        // Trailing blanks are allowed.
        reader.SkipSpace();
        if (!reader.AtEnd()) return fail("nothing may follow the English text");

        japanese.emplace_back(*id, std::move(*ja));
        english.emplace_back(*id + EnglishOffset, std::move(*en));
    }

    error.clear();
    StringTable table;
    table.entries_ = std::move(japanese);
    // Find's binary search needs entries_ in ascending order, which holds when EnglishOffset puts
    // every English id above every Japanese one.
    std::move(english.begin(), english.end(), std::back_inserter(table.entries_));
    return table;
}

const std::string* StringTable::Find(int entryId) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), entryId,
                                     [](const auto& entry, int id) { return entry.first < id; });
    return it != entries_.end() && it->first == entryId ? &it->second : nullptr;
}

std::string StringTable::Get(int entryId) const
{
    const std::string* text = Find(entryId);
    // A missing id reads as '#' followed by its number, so Get(42) gives "#42".
    return text ? *text : "#" + std::to_string(entryId);
}

bool StringTable::Contains(int entryId) const { return Find(entryId) != nullptr; }

std::vector<int> StringTable::EntryIds() const
{
    std::vector<int> ids;
    ids.reserve(entries_.size());
    // Ids come in stored order, Japanese ones first.
    for (const auto& entry : entries_) ids.push_back(entry.first);
    return ids;
}

}  // namespace qv
