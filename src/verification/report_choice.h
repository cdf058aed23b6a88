#pragma once
// Choosing the report workbook of a verification, making a new one from the report template
// beside the program, the workbook's "CSVDATA" folder and the [VERIFICATION] keys of the
// verification window's settings file ("QVN.ini" beside the program, ToolIniPath).
//
// A new workbook is a byte copy of the template of the interface language: "KTV_VERIFICATION_SRC_
// jpn.xlsx" (Japanese), "_eng.xlsx" (English) or "_kwe.xlsx" (English with LOGO_FLG 1). When that
// one is missing, the verification window takes one of the other two; no other file is ever used
// as a template. A workbook that exists is never copied over.

#include <optional>
#include <string>
#include <system_error>

namespace qv {

struct Context;

struct ReportWorkbookChoice {
    std::string path;  // the workbook to write; "" when cancelled or none could be provided
    // The path the user confirmed in the dialog, for the window's file-name box: set whenever the
    // dialog was confirmed, also when no workbook could then be provided.
    std::optional<std::string> confirmed;
};

// The verification window's chooser. The dialog starts in gVerDefDir on its first workbook, or on
// the drive of the program's folder with a new default name when that folder is missing (which
// replaces gVerDefDir). A new name is made from the template, with its "CSVDATA" folder. Each
// success writes the workbook's folder to DEF_DIR in `iniPath` and to gVerDefDir. Failures show
// their message ("Failed to copy files" when no template or copy) and give an empty path.
ReportWorkbookChoice SelectReportWorkbook(Context& cx, const std::string& iniPath);

// The CSV report window's chooser, starting on `current` (the text of the calling box) or, when
// it is "", on the program's drive with a new default name. A new name is made from the template
// of the language, without the fallback and without a "CSVDATA" folder; when the copy fails the
// message is shown and the chosen path is returned all the same. "" when cancelled.
std::string SelectCsvReportWorkbook(Context& cx, const std::string& current);

// Loads gVerDefDir (DEF_DIR, "c:\site" when missing, "" when empty) and gVerDefVerNo (DEF_VER_NO,
// 0 when missing, empty or no 16-bit whole number) from [VERIFICATION] of `iniPath`.
void ReadVerificationIni(Context& cx, const std::string& iniPath);

// The "CSVDATA" folder of a workbook's folder (which ends in a separator), with its separator.
std::string CsvDataFolder(const std::string& folder);

// Creates CsvDataFolder(folder) when it does not exist; a failure is left unreported.
void MakeCsvDataFolder(const std::string& folder);

// Creates every missing folder of `path` (with or without a trailing separator), from the top
// down. A network path is created only below a share root that exists. The first failure to
// create a level ends it and is returned; no error when every level exists.
std::error_code CreateFolderPath(const std::string& path);

// "KTV_Verification_" followed by the local time as yyyymmddhhmmss and ".xlsx".
std::string DefaultWorkbookName(const Context& cx);

}  // namespace qv
