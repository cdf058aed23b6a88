#pragma once
// INI files read and written one key at a time, with the semantics every settings file of the
// tool relies on:
// - section and key names match without regard to letter case (ASCII);
// - a missing file, section or key reads as the caller's default;
// - a value arrives cut to kIniValueMax characters, and a read returns how many it placed;
// - a write creates the file, the section (at the end of the file) and the key (after the last
//   line of its section) as needed, replaces an existing value where it stands and leaves every
//   other byte of the file as it was; a write with no text removes the key;
// - files are UTF-8 text; a CR or LF inside a value is written as a blank, so a value never
//   breaks the file, and a CR inside a line reads as one; a value ends at its first NUL;
// - a file is replaced in one step (a temporary file beside it, renamed over it), so no reader
//   and no crash ever sees it half-written.
//
// Lines the tool never writes are read leniently: blanks around names and values are ignored,
// a line without "=" holds no key, keys before the first section belong to none, of
// duplicate sections or keys the first one counts, and a CR that ends the file ends its last
// line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qv::platform {

// Characters of a value a read delivers: a 255-character buffer less its terminating NUL.
inline constexpr int kIniValueMax = 254;

// A settings file holds a few hundred keys, some kilobytes; a file a hundred times that is no
// settings file and is refused rather than held in memory line by line and searched at every key.
inline constexpr std::size_t kIniFileMax = std::size_t{1} << 20;

// One INI file in memory. Reading many keys or changing many keys costs one file access each
// way; the free functions below do the same for a single key.
class IniFile {
public:
    // The file at `path`; a missing or unreadable file gives an empty one, and an unreadable one
    // is never overwritten by Save. Anything but a regular file, and a file over kIniFileMax,
    // counts as unreadable (platform/file_read.h).
    static IniFile Load(const std::string& path);
    // The file whose content is `content`, as Load reads it.
    static IniFile Parse(std::string_view content);
    // Why the file could not be read; no error for a file that was read or does not exist.
    const std::error_code& LoadError() const { return loadError_; }

    // Places the value of [section] key, or `defaultText` when the section or key is missing,
    // into `buffer`: at most kIniValueMax characters followed by one NUL. Returns the number of
    // characters placed (0 for an empty value).
    int ReadString(std::string_view section, std::string_view key, std::string_view defaultText,
                   std::string& buffer) const;

    // The leading decimal integer of the value (blanks and a sign allowed, 0 when there are no
    // digits, held to the 32-bit range); `defaultValue` when the key is missing or empty.
    std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

    // Sets [section] key to `text`; std::nullopt removes the key. A name no line of the file
    // could hold as it is (a line break or NUL, blanks around it, "]" in a section name, "=" in a
    // key name, an empty key or one that starts with "[") throws std::invalid_argument.
    void WriteString(std::string_view section, std::string_view key, std::optional<std::string_view> text);

    // Replaces the file at `path` with this content in one step. Nothing is written when the
    // content is unchanged since Load. False when the file could not be written (then it is
    // left as it was), and `error`, when given, says why. Meant for the file it was loaded from.
    bool Save(const std::string& path, std::error_code* error = nullptr) const;

private:
    struct Line {
        std::string text;     // without its line ending
        std::string ending;   // "\n", "\r\n", or "\r" or "" for a last line without LF
    };
    struct Range {
        std::size_t first;    // the section's header line
        std::size_t end;      // one past its last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The line of `key` in the section, or kNone.
    std::size_t FindKey(const std::optional<Range>& range, std::string_view key) const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string NewLine() const;
    void InsertLine(std::size_t at, std::string text);

    std::string bom_;         // a UTF-8 byte-order mark the file started with, kept as it was
    std::vector<Line> lines_;
    bool changed_ = false;
    std::error_code loadError_;
};

// Single-key forms of the operations above, each a complete file access.
int IniReadString(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view defaultText, std::string& buffer);
std::int32_t IniReadInt(const std::string& path, std::string_view section, std::string_view key,
                        std::int32_t defaultValue);
bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::optional<std::string_view> text);

}  // namespace qv::platform
