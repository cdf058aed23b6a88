/*
 * Reads and writes the tool settings keys of [COMM], [SYSTEM], [CSVDIR], [VERIFICATION] and the
 * unit and scale keys, spreading them over the link, application, monitor, verification and unit
 * state of the context. KeyReader wraps one loaded file, reuses one read buffer and keeps a flag
 * that any failed conversion clears; the read procedures return that flag after reading every key.
 * Each path-taking procedure loads the file and delegates to its key form; the writers then save,
 * so keys they do not write stay as they were. WriteIniKeys reuses WriteCommKeys, and RETRY_NO is
 * clamped on read.
 */
#include "settings/tool_ini.h"

#include <cstdint>
#include <optional>

#include "context.h"
#include "link/number_text.h"
#include "platform/ini_file.h"
#include "settings/param_file.h"

namespace qv {
namespace {

// RETRY_NO outside 0 to kMostRetries is replaced by kDefaultRetries and counts as a failed
// conversion.
constexpr std::int16_t kDefaultRetries = 3;
constexpr std::int16_t kMostRetries = 5;

// The folder the settings give when a file names none.
constexpr std::string_view kDefaultFolder = "c:\\";

// A file name that stays in the executable's folder: no separator, drive, parent or control
// character.
bool IsBareFileName(std::string_view name)
{
    // Any ".." is refused, even inside a name such as "a..b". "site.ini" passes; "..\x.ini",
    // "sub/x.ini" and "C:x.ini" do not.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// Reads keys from one file and remembers whether any value failed to convert.
class KeyReader {
public:
    // Holds a reference, so the loaded file must outlive the reader.
    explicit KeyReader(const platform::IniFile& file) : file_(file) {}

    // The key's text, or nothing when the read placed no character (an empty key, or a missing
    // one whose default is empty).
    std::optional<std::string> Text(std::string_view section, std::string_view key, std::string_view missing)
    {
        // A missing key places `missing` (PORT gives "00", n = 2); an empty key places nothing, n
        // = 0, so the caller sees nullopt and picks its own fallback.
        const int n = file_.ReadString(section, key, missing, buffer_);
        if (n < 1) return std::nullopt;
        return TrimNull(buffer_);
    }

    // The key by IniValue: `ifNothing` when the read placed no character.
    std::string Value(std::string_view section, std::string_view key, std::string_view ifNothing)
    {
        // The read default is "", so a missing key and an empty one both give `ifNothing`.
        const int n = file_.ReadString(section, key, "", buffer_);
        return IniValue(buffer_, ifNothing, n);
    }

    std::int16_t Int(std::string_view section, std::string_view key, std::int16_t def, std::int32_t min = -32768,
                     std::int32_t max = 32767)
    {
        // The range check comes before the narrowing cast, so a value such as 40000 cannot wrap
        // into an int16; RETRY_NO = 9 gives 3 and a false result.
        const std::int32_t v = file_.ReadInt(section, key, def);
        return v < min || v > max ? Failed(def) : static_cast<std::int16_t>(v);
    }

    std::int16_t Number(std::string_view text, std::int16_t def)
    {
        // An empty result from WholeNumber counts as a failed conversion and gives `def`.
        const auto v = WholeNumber(text);
        return v ? *v : Failed(def);
    }

    bool AllConverted() const { return ok_; }

private:
    // The flag is never reset, so one reader reports on every key read through it.
    std::int16_t Failed(std::int16_t def)
    {
        ok_ = false;
        return def;
    }

    const platform::IniFile& file_;
    std::string buffer_;
    bool ok_ = true;
};

std::string IniFileName(std::string_view iniPath)
{
    // "c:/tools/site.ini" gives "site.ini"; a path without a separator is returned whole.
    const auto slash = iniPath.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? iniPath : iniPath.substr(slash + 1));
}

}  // namespace

std::string ToolIniPath(const Context& ctx)
{
    return ctx.exeFolder + "/" + std::string(kToolIniName);
}

bool ReadIniFile(Context& ctx, const std::string& path, int skipLang)
{
    return ReadIniKeys(ctx, platform::IniFile::Load(path), skipLang);
}

// Every key read here is assigned again, even when empty or missing, which is why a second read
// fully replaces the first.
bool ReadIniKeys(Context& ctx, const platform::IniFile& file, int skipLang)
{
    KeyReader r(file);
    CommLink& link = ctx.link.state;
    AppState& app = ctx.app;

    // A port text that sorts after "5" (such as 7 or COM3) leaves the port as it was.
    if (const auto port = r.Text("COMM", "PORT", "00")) {
        if (*port <= "5") link.gPort = std::to_string(r.Number(*port, 0));
    } else {
        // An empty PORT key sets "00" directly, without going through Number.
        link.gPort = "00";
    }
    // A missing key already places its default; value_or covers an empty key, so SPEED never ends
    // up empty.
    link.gSpeed = r.Text("COMM", "SPEED", "9600").value_or("9600");
    link.gParity = r.Text("COMM", "PARITY", "O").value_or("O");
    link.gStopBit = r.Text("COMM", "STOP_BIT", "1").value_or("1");
    link.gTransMethod = r.Text("COMM", "TRANS_METHOD", "RS232C").value_or("RS232C");
    link.gStationNo = r.Text("COMM", "STATION_NO", "00").value_or("00");
    // The retries the port dialog offers; more would hold the interface locked for hours.
    link.gRetryNo = r.Int("COMM", "RETRY_NO", kDefaultRetries, 0, kMostRetries);

    // UNIT_FLAG and SYSTEM_LANG_FLAG are read in both modes; a value outside the int16 range gives
    // 0 and a false result.
    app.gUnitFlag = r.Int("SYSTEM", "UNIT_FLAG", 0);
    app.gConvLang = r.Int("SYSTEM", "SYSTEM_LANG_FLAG", 0);
    // Any skipLang other than 1, such as 0 or 2, counts as the tool settings read.
    const bool toolFile = skipLang != 1;
    if (toolFile) {
        app.gLangFlag = r.Int("SYSTEM", "LANG_FLAG", 0);
        const auto user = r.Text("SYSTEM", "USER_INFO", "Standard");
        // Only the exact text "Fixmode" selects it; an empty key gives nullopt, which compares
        // unequal, so anything else becomes "Standard".
        app.gUserInfo = user == "Fixmode" ? "Fixmode" : "Standard";
        app.gEdition = r.Text("SYSTEM", "QV", "").value_or("");
    }
    ctx.monitor.gMeasureDir = r.Text("CSVDIR", "MEASURE_DIR", kDefaultFolder).value_or(std::string(kDefaultFolder));
    ctx.monitor.gPvDir = r.Text("CSVDIR", "PV_DIR", kDefaultFolder).value_or(std::string(kDefaultFolder));
    if (toolFile) {
        // "site.ini" gives the executable's folder plus "/site.ini"; an empty key or a name that
        // IsBareFileName refuses falls back to "QVN.ini" in the same folder.
        const auto iniName = r.Text("SYSTEM", "INI_FILENAME", "");
        app.gIniPath =
            ctx.exeFolder + "/" + (iniName && IsBareFileName(*iniName) ? *iniName : std::string(kToolIniName));
    }

    VerificationIni& ver = ctx.verification;
    // Unlike [CSVDIR], a present but empty DEF_DIR gives "" rather than the default folder; only a
    // missing key gives "c:\".
    ver.gVerDefDir = r.Text("VERIFICATION", "DEF_DIR", kDefaultFolder).value_or("");
    const auto xls = r.Text("VERIFICATION", "DEF_FILE_XLS", "Verification");
    // A missing key gives "Verification.xls"; an empty one gives "" without the extension.
    ver.gVerDefFileXls = xls ? *xls + ".xls" : "";
    // A missing key reads as "0" and so as 0; text WholeNumber cannot convert also gives 0 but
    // makes the result false.
    ver.gVerDefVerNo = r.Number(r.Text("VERIFICATION", "DEF_VER_NO", "0").value_or("0"), 0);
    ver.gVerLogoFlg = r.Number(r.Text("VERIFICATION", "LOGO_FLG", "0").value_or("0"), 0);
    return r.AllConverted();
}

// SETTINGS comes from gCommSettings, which ReadIniKeys never reads or rebuilds; RETRY_NO is
// written as decimal text, so it reads back through ReadInt.
void WriteCommKeys(platform::IniFile& file, const CommLink& link)
{
    file.WriteString("COMM", "PORT", link.gPort);
    file.WriteString("COMM", "SETTINGS", link.gCommSettings);
    file.WriteString("COMM", "SPEED", link.gSpeed);
    file.WriteString("COMM", "PARITY", link.gParity);
    file.WriteString("COMM", "STOP_BIT", link.gStopBit);
    file.WriteString("COMM", "TRANS_METHOD", link.gTransMethod);
    file.WriteString("COMM", "STATION_NO", link.gStationNo);
    file.WriteString("COMM", "RETRY_NO", std::to_string(link.gRetryNo));
}

bool WriteCommIni(Context& ctx, const std::string& path)
{
    auto file = platform::IniFile::Load(path);
    WriteCommKeys(file, ctx.link.state);
    return file.Save(path);
}

// LANG_FLAG, QV and the [CSVDIR] and [VERIFICATION] keys are read by ReadIniKeys but not written
// here, so the saved file keeps what it held for them.
void WriteIniKeys(platform::IniFile& file, const Context& ctx)
{
    file.WriteString("SYSTEM", "UNIT_FLAG", std::to_string(ctx.app.gUnitFlag));
    file.WriteString("SYSTEM", "SYSTEM_LANG_FLAG", std::to_string(ctx.app.gConvLang));
    file.WriteString("SYSTEM", "USER_INFO", ctx.app.gUserInfo);
    // Only the file name is written, so the value reads back through IsBareFileName: a gIniPath of
    // "C:/app/site.ini" is stored as "site.ini".
    file.WriteString("SYSTEM", "INI_FILENAME", IniFileName(ctx.app.gIniPath));
    WriteCommKeys(file, ctx.link.state);
}

bool WriteIniFile(Context& ctx, const std::string& path)
{
    auto file = platform::IniFile::Load(path);
    WriteIniKeys(file, ctx);
    return file.Save(path);
}

bool ReadIniUnitScale(Context& ctx, const std::string& path)
{
    return ReadUnitScaleKeys(ctx, platform::IniFile::Load(path));
}

bool ReadUnitScaleKeys(Context& ctx, const platform::IniFile& file)
{
    KeyReader r(file);
    UnitState& units = ctx.units;
    // A missing or empty key gives "0" and so 0; text that does not convert gives 0 and a false
    // result, and the reads go on.
    units.gRangeKind = r.Number(r.Value("RANGE", "RANGE_KIND_Data", "0"), 0);
    units.gRangeUnit = r.Number(r.Value("RANGE", "RANGE_UNIT_Data", "0"), 0);
    units.gOpMode = r.Number(r.Value("RANGE", "OPERATION_MODE_Data", "0"), 0);
    units.gTotalUnit = r.Number(r.Value("TOTAL", "TOTAL_UNIT_Data", "0"), 0);
    MeasureStore& scales = ctx.gMeasureStore;
    // Scale texts are kept as they stand; a missing or empty key gives "".
    scales.YScaleMax = r.Value("MEASURE", "Y-SCALE MAX", "");
    scales.YScaleMin = r.Value("MEASURE", "Y-SCALE MIN", "");
    scales.XScaleCycle = r.Value("MEASURE", "X-SCALE CYCLE", "");
    scales.XScalePoint = r.Value("MEASURE", "X-SCALE POINT", "");
    return r.AllConverted();
}

bool WriteIniUnitScale(Context& ctx, const std::string& path)
{
    auto file = platform::IniFile::Load(path);
    WriteUnitScaleKeys(file, ctx);
    return file.Save(path);
}

void WriteUnitScaleKeys(platform::IniFile& file, const Context& ctx)
{
    const UnitState& units = ctx.units;
    // Numbers are written as decimal text, the form ReadUnitScaleKeys converts back.
    file.WriteString("RANGE", "RANGE_KIND_Data", std::to_string(units.gRangeKind));
    file.WriteString("RANGE", "RANGE_UNIT_Data", std::to_string(units.gRangeUnit));
    file.WriteString("RANGE", "OPERATION_MODE_Data", std::to_string(units.gOpMode));
    file.WriteString("TOTAL", "TOTAL_UNIT_Data", std::to_string(units.gTotalUnit));
    const MeasureStore& scales = ctx.gMeasureStore;
    file.WriteString("MEASURE", "Y-SCALE MAX", scales.YScaleMax);
    file.WriteString("MEASURE", "Y-SCALE MIN", scales.YScaleMin);
    file.WriteString("MEASURE", "X-SCALE CYCLE", scales.XScaleCycle);
    file.WriteString("MEASURE", "X-SCALE POINT", scales.XScalePoint);
}

}  // namespace qv
