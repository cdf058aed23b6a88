#pragma once
// The string table: every text of the user interface that depends on the language, in Japanese
// and in English, by id. Entry n (1 to 4999) holds the Japanese text of id n, entry n + 5000 the
// English text; every id has both. The table is read-only and fixed when the program is built
// (src/resources/string_table.txt).
//
// Windows take their texts through the context, in the language chosen at start, by the names
// of resources/text_ids.h:
//
//     form.SetCaption(ctx.Text(kProcessSettingCaption));      // "PROCESS SETTING" or "ﾌﾟﾛｾｽ設定"
//
// Context::Text(n) is entry n + AppState::gLangOffset. Texts are used exactly as they stand:
// some begin or end with CR LF or end with a blank, and captions show "&&" as "&".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class StringTable {
public:
    static constexpr int EnglishOffset = 5000;
    static constexpr int MaxId = 4999;

    // The table built into the program, parsed at the first call.
    static const StringTable& Builtin();

    // Reads the table file form (one line per id: the id, then the Japanese and the English text,
    // each in double quotes with \r \n \t \" \\ escapes; ids ascending). A malformed file gives
    // no table and sets `error` to the line number and what is wrong there.
    static std::optional<StringTable> Parse(std::string_view data, std::string& error);

    // The text of a raw entry id. An id the table does not hold gives "#" and the id, so a wrong
    // id shows on screen instead of passing for an empty caption.
    std::string Get(int entryId) const;
    bool Contains(int entryId) const;

    // Every entry id, ascending (the Japanese half first).
    std::vector<int> EntryIds() const;
    std::size_t Size() const { return entries_.size(); }

private:
    const std::string* Find(int entryId) const;

    std::vector<std::pair<int, std::string>> entries_;  // sorted by entry id
};

}  // namespace qv
