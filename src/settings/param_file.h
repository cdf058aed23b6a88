#pragma once
// The user settings file: every page store in its own section of an INI file the user picks,
// beside the [SYSTEM] and [COMM] keys that the tool settings procedures write into it. Also the
// two small text procedures that every INI read of the tool goes through.

#include <string>
#include <string_view>

namespace qv {

struct Context;
namespace platform {
class IniFile;
}

// The text before the first NUL of `text` (all of it when there is none).
std::string TrimNull(std::string_view text);

// The value of one INI text read: `defaultText` when the read placed nothing (n <= 0),
// otherwise TrimNull(buffer).
std::string IniValue(std::string_view buffer, std::string_view defaultText, int n);

// Writes the 104 store keys of the eight page stores into `path`, keeping the file's other
// sections and keys and the places of keys already there, and removes the [TOTAL]
// TOTAL_PULSE_WIDTH1_Unit key, which no page has. False when the file could not be written;
// it is then left as it was.
bool WriteParamFile(Context& ctx, const std::string& path);
// The same keys into a file being written, for a file that gets more before it is saved.
void WriteParamKeys(platform::IniFile& file, Context& ctx);

// Reads the 104 store keys from `path` into the page stores: a missing key gives its default
// ("0" for the unit keys and the three Auto choices of [TDELTA], else ""), an empty one "".
// Texts are taken as they stand; applying them is each page's affair.
void ReadParamFile(Context& ctx, const std::string& path);
// The same from a file already loaded.
void ReadParamKeys(Context& ctx, const platform::IniFile& file);

}  // namespace qv
