#pragma once
// The tool settings file "QVN.ini" in the executable's folder (or the file there that its
// [SYSTEM] INI_FILENAME names): serial link, languages, edition, user kind, report defaults, the
// converter's last known units and the measurement chart's scales. The [SYSTEM] and [COMM]
// procedures also serve user settings files.
//
// Every procedure takes the full path of the file, keeps no state between calls and reports
// through its result, which callers may ignore: a read that finds a value it cannot convert
// gives that key its default, reads the remaining keys and returns false; a write returns false
// when the file could not be written.

#include <string>
#include <string_view>

namespace qv {

struct CommLink;
struct Context;
namespace platform { class IniFile; }

inline constexpr std::string_view kToolIniName = "QVN.ini";

// "QVN.ini" in the executable's folder.
std::string ToolIniPath(const Context& ctx);

// Reads [COMM], [SYSTEM], [CSVDIR] and [VERIFICATION]; a missing or empty key takes its
// default, so a second read replaces every value of the first. Sets gIniPath from
// INI_FILENAME, which must be a bare file name in the executable's folder (else "QVN.ini").
// skipLang 1 is the read of a user settings file: LANG_FLAG, USER_INFO, QV and INI_FILENAME
// are then left alone, since the interface language, the service mode, the edition and the
// tool settings file in use belong to the installation, not to a converter's settings.
// Neither rebuilds gCommSettings nor touches the port.
bool ReadIniFile(Context& ctx, const std::string& path, int skipLang);
// The same from a file already loaded.
bool ReadIniKeys(Context& ctx, const platform::IniFile& file, int skipLang);

// Writes [SYSTEM] UNIT_FLAG, SYSTEM_LANG_FLAG, USER_INFO, INI_FILENAME (the file name of
// gIniPath) and the eight [COMM] keys.
bool WriteIniFile(Context& ctx, const std::string& path);
// The same keys into a file being written, for a file that gets more before it is saved.
void WriteIniKeys(platform::IniFile& file, const Context& ctx);

// The eight [COMM] keys of the link settings, as the tool writes them to any settings file.
void WriteCommKeys(platform::IniFile& file, const CommLink& link);
// The same into the settings file at `path`. False when the file could not be written; it is
// then left as it was.
bool WriteCommIni(Context& ctx, const std::string& path);

// Reads and writes the converter's range kind, flow-rate unit, operation mode and total unit
// ([RANGE], [TOTAL]) and the measurement chart's scales ([MEASURE]).
bool ReadIniUnitScale(Context& ctx, const std::string& path);
bool WriteIniUnitScale(Context& ctx, const std::string& path);
// The same on a file already loaded, or being written.
bool ReadUnitScaleKeys(Context& ctx, const platform::IniFile& file);
void WriteUnitScaleKeys(platform::IniFile& file, const Context& ctx);

}  // namespace qv
