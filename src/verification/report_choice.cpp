#include "verification/report_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "context.h"
#include "link/number_text.h"
#include "platform/file_writer.h"
#include "platform/ini_file.h"
#include "resources/text_ids.h"
#include "settings/param_file.h"
#include "verification/report_paths.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSection = "VERIFICATION";
constexpr std::string_view kDefaultDir = "c:\\site";
constexpr std::string_view kWorkbookExtension = ".xlsx";
constexpr std::string_view kTemplatePrefix = "KTV_VERIFICATION_SRC_";
constexpr std::string_view kCsvDataName = "CSVDATA";

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// Names of files match without regard to letter case (ASCII), as the dialogs' patterns do.
bool SameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool MatchesPattern(std::string_view name, std::string_view prefix)
{
    return name.size() >= prefix.size() + kWorkbookExtension.size() && SameLetters(name.substr(0, prefix.size()), prefix) &&
           SameLetters(name.substr(name.size() - kWorkbookExtension.size()), kWorkbookExtension);
}

// The first workbook whose name begins with what follows the last separator of `folderAndPrefix`
// in the folder before it, by name: the name alone, "" when there is none. A folder that cannot
// be listed is an error; one that does not exist holds no workbook.
std::string FirstWorkbook(const std::string& folderAndPrefix, std::error_code& error)
{
    const auto split = folderAndPrefix.find_last_of("/\\");
    const std::string folder = split == std::string::npos ? "." : folderAndPrefix.substr(0, split + 1);
    const std::string prefix = split == std::string::npos ? folderAndPrefix : folderAndPrefix.substr(split + 1);
    std::vector<std::string> names;
    fs::directory_iterator entries(folder, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) error.clear();
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code kindError;
        const std::string name = entries->path().filename().string();
        if (entries->is_regular_file(kindError) && MatchesPattern(name, prefix)) names.push_back(name);
    }
    if (error) return {};
    return names.empty() ? std::string() : *std::min_element(names.begin(), names.end());
}

std::string TemplatePath(const Context& cx, std::string_view language)
{
    return cx.exeFolder + "/" + std::string(kTemplatePrefix) + std::string(language) + std::string(kWorkbookExtension);
}

// The template of the interface language; with `otherLanguages`, one of the other two when it is
// missing. Nothing when there is none.
std::optional<std::string> ReportTemplate(const Context& cx, bool otherLanguages)
{
    const std::string_view language =
        cx.app.gLangFlag == 0 ? "jpn" : (cx.verification.gVerLogoFlg == 1 ? "kwe" : "eng");
    if (const std::string path = TemplatePath(cx, language); FileExists(path)) return path;
    if (otherLanguages)
        for (const std::string_view other : {"jpn", "eng", "kwe"})
            if (const std::string path = TemplatePath(cx, other); other != language && FileExists(path)) return path;
    return std::nullopt;
}

// The workbook dialog: the chosen path, nothing when cancelled.
std::optional<std::string> AskWorkbook(Context& cx, const std::string& initDir, const std::string& fileName)
{
    const ui::FileDialogRequest request{
        .title = cx.Text(kFileNameToSaveText),
        .filter = "Verification File(*.xlsx)|*.xlsx|" + cx.Text(kAllFilesText) + "(*.*)|*.*",
        .filterIndex = 1,
        // An open dialog takes a new name and never asks about replacing, whatever the flag says.
        .flags = ui::kHideReadOnly | ui::kOverwritePrompt,
        .initDir = initDir,
        .fileName = fileName};
    auto chosen = cx.dialogs.ShowOpen(request);
    if (chosen && chosen->empty()) chosen.reset();
    return chosen;
}

// Makes the new workbook `path` from `templatePath`; false after a failure, which it has shown.
bool CopyTemplate(Context& cx, const std::optional<std::string>& templatePath, const std::string& path)
{
    const std::error_code error = templatePath ? platform::CopyToNewFile(*templatePath, path)
                                               : std::make_error_code(std::errc::no_such_file_or_directory);
    if (!error) return true;
    const std::string what = templatePath ? path : TemplatePath(cx, "*");
    cx.dialogs.MsgBox(cx.Text(kCopyFailedText) + "\r\n" + what + "\r\n" + error.message(),
                      {.icon = ui::MsgIcon::Critical});
    return false;
}

}  // namespace

std::string DefaultWorkbookName(const Context& cx)
{
    const platform::LocalTime now = cx.loop.LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return "KTV_Verification_" + std::string(stamp) + std::string(kWorkbookExtension);
}

ReportWorkbookChoice SelectReportWorkbook(Context& cx, const std::string& iniPath)
{
    VerificationIni& ver = cx.verification;
    std::string initDir;
    std::string fileName;
    if (!FolderExists(ver.gVerDefDir)) {
        ver.gVerDefDir = GetDrive(cx.exeFolder + "/");
        initDir = ver.gVerDefDir;
        fileName = DefaultWorkbookName(cx);
    } else {
        initDir = ver.gVerDefDir;
        // The stored folder is followed directly by the pattern: one stored by a choice ends in a
        // separator, a typed one may name a prefix in its parent folder.
        std::error_code error;
        fileName = FirstWorkbook(ver.gVerDefDir, error);
        if (error) {
            cx.dialogs.MsgBox(ver.gVerDefDir + "\r\n" + error.message(), {.icon = ui::MsgIcon::Information});
            return {};
        }
        if (fileName.empty()) fileName = DefaultWorkbookName(cx);
    }

    ReportWorkbookChoice choice;
    choice.confirmed = AskWorkbook(cx, initDir, fileName);
    if (!choice.confirmed) return choice;
    const std::string& path = *choice.confirmed;
    if (!FileExists(path)) {
        if (!CopyTemplate(cx, ReportTemplate(cx, true), path)) return choice;
        MakeCsvDataFolder(GetPath(path));
    }
    const std::string folder = GetPath(path);
    platform::IniWriteString(iniPath, kSection, "DEF_DIR", folder);
    ver.gVerDefDir = folder;
    choice.path = path;
    return choice;
}

std::string SelectCsvReportWorkbook(Context& cx, const std::string& current)
{
    const bool none = current.empty();
    const auto chosen = AskWorkbook(cx, none ? GetDrive(cx.exeFolder + "/") : GetPath(current),
                                    none ? DefaultWorkbookName(cx) : GetFilename(current));
    if (!chosen) return {};
    if (!FileExists(*chosen)) CopyTemplate(cx, ReportTemplate(cx, false), *chosen);
    return *chosen;
}

void ReadVerificationIni(Context& cx, const std::string& iniPath)
{
    const platform::IniFile file = platform::IniFile::Load(iniPath);
    std::string buffer;
    VerificationIni& ver = cx.verification;
    ver.gVerDefDir = file.ReadString(kSection, "DEF_DIR", kDefaultDir, buffer) > 0 ? TrimNull(buffer) : "";
    // A number that does not convert preselects Benchmark, as one outside the data kinds does.
    ver.gVerDefVerNo =
        file.ReadString(kSection, "DEF_VER_NO", "0", buffer) > 0 ? WholeNumber(TrimNull(buffer)).value_or(0) : 0;
}

std::string CsvDataFolder(const std::string& folder)
{
    return folder + std::string(kCsvDataName) + SeparatorOf(folder);
}

void MakeCsvDataFolder(const std::string& folder)
{
    const std::string csvFolder = CsvDataFolder(folder);
    if (!FolderExists(csvFolder)) CreateFolderPath(csvFolder);
}

std::error_code CreateFolderPath(const std::string& path)
{
    std::string text = path;
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += SeparatorOf(text);
    std::size_t start = 0;
    if (IsNetworkPath(text)) {
        while (text.size() > 2 && (text[2] == '/' || text[2] == '\\')) text.erase(2, 1);
        const auto afterServer = text.find_first_of("/\\", 2);
        const auto afterShare =
            afterServer == std::string::npos ? std::string::npos : text.find_first_of("/\\", afterServer + 1);
        if (afterShare == std::string::npos || !FolderExists(text.substr(0, afterShare + 1))) return {};
        start = afterShare;
    }
    for (auto next = text.find_first_of("/\\", start); next != std::string::npos;
         next = text.find_first_of("/\\", next + 1)) {
        const std::string level = text.substr(0, next + 1);
        if (FolderExists(level)) continue;
        std::error_code error;
        fs::create_directory(level, error);
        if (error) return error;
    }
    return {};
}

}  // namespace qv
