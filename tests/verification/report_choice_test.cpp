// Choosing the report workbook: the dialog each window shows, a new workbook made from the
// template of the language, an existing one taken as it is, the remembered folder; the
// [VERIFICATION] keys; the CSVDATA folder and the path helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "sim_context.h"
#include "support/temp_dir.h"
#include "support/xlsx_check.h"
#include "verification/report_choice.h"
#include "verification/report_paths.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::TemplatePath;
using test::WriteFile;

// Each case gives a path and the folder, file name and drive that GetPath, GetFilename and
// GetDrive must return for it. Both separators are covered. For example "C:\\site" holds no dot,
// so it is taken for a folder: the folder gains a trailing backslash and "site" is still reported
// as the file name. A bare "rep.xlsx" has no separator and yields three empty strings, while an
// empty path yields "/" as its folder.
TEST(ReportPaths, SplitFolderFileNameAndDriveOfEitherSeparator)
{
    struct Case {
        std::string path, folder, file, drive;
    };
    // Surrounding blanks are dropped for folder and file but leave the drive empty. A UNC path
    // reports "\\\\srv\\share" as its drive only when a share follows the server; a lone "\\\\srv"
    // has none.
    const std::vector<Case> cases = {
        {"C:\\site\\rep.xlsx", "C:\\site\\", "rep.xlsx", "C:"},
        {"C:\\site", "C:\\site\\", "site", "C:"},
        {"C:\\site\\", "C:\\site\\\\", "", "C:"},  // no "." anywhere: taken for a folder
        {"C:", "C:\\", "", "C:"},
        {"C:\\my.dir\\sub", "C:\\my.dir\\", "sub", "C:"},
        {"C:rep.xlsx", "C:", "rep.xlsx", "C:"},
        {"rep.xlsx", "", "", ""},
        {"", "/", "", ""},
        {"  C:\\site\\rep.xlsx  ", "C:\\site\\", "rep.xlsx", ""},
        {"\\\\srv\\share\\rep.xlsx", "\\\\srv\\share\\", "rep.xlsx", "\\\\srv\\share"},
        {"\\\\srv", "\\\\srv\\", "srv", ""},
        {"/home/eng/reports/rep.xlsx", "/home/eng/reports/", "rep.xlsx", "/"},
        {"/home/eng/reports", "/home/eng/reports/", "reports", "/"},
        {"/home/eng.k/rep", "/home/eng.k/", "rep", "/"},
        {"//srv/share/x/rep.xlsx", "//srv/share/x/", "rep.xlsx", "//srv/share"},
        {"reports/rep.xlsx", "reports/", "rep.xlsx", ""},
    };
    for (const Case& c : cases) {
        // Names the failing path in the output, since every case runs under one test.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetPath(c.path), c.folder);
        EXPECT_EQ(GetFilename(c.path), c.file);
        EXPECT_EQ(GetDrive(c.path), c.drive);
    }
}

// CreateFolderPath reports failure, not success. It returns false once every level exists and true
// when a level cannot be made.
TEST(ReportFolders, EveryMissingLevelIsMadeAndANetworkPathOnlyBelowItsShare)
{
    TempDir dir;
    const std::string base = dir.Path().string();
    // Both "a" and "b" are missing here, so two levels are made in one call; a trailing separator
    // in the next call changes nothing.
    EXPECT_FALSE(CreateFolderPath(base + "/a/b"));
    EXPECT_TRUE(fs::is_directory(base + "/a/b"));
    EXPECT_FALSE(CreateFolderPath(base + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(base + "/a/b/c"));

    // A plain file stands where a folder level is needed, so the call must fail and make nothing
    // below it.
    WriteFile(base + "/file", "");
    EXPECT_TRUE(CreateFolderPath(base + "/file/x/"));
    EXPECT_FALSE(fs::exists(base + "/file/x"));

    // A share that is not there: nothing is made, not even below the current folder.
    const fs::path current = fs::current_path();
    // Running from the temporary folder means any folder wrongly made from the unreachable share
    // paths would land here and be counted below.
    fs::current_path(dir.Path());
    EXPECT_FALSE(CreateFolderPath("\\\\\\nosrv\\noshare\\x\\y"));
    EXPECT_FALSE(CreateFolderPath("//nosrv"));
    // EXPECT rather than ASSERT is used above, so this restore always runs and later tests keep
    // their working folder.
    fs::current_path(current);
    // Exactly two entries, "a" and "file", may exist: neither share path may have added a relative
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);

    // CsvDataFolder appends CSVDATA and repeats the separator style of the folder it is given: "/"
    // stays "/", "\\" stays "\\".
    EXPECT_EQ(CsvDataFolder(base + "/rep/"), base + "/rep/CSVDATA/");
    EXPECT_EQ(CsvDataFolder("C:\\rep\\"), "C:\\rep\\CSVDATA\\");
    MakeCsvDataFolder(base + "/rep/");
    EXPECT_TRUE(fs::is_directory(base + "/rep/CSVDATA"));
    MakeCsvDataFolder(base + "/file/");  // cannot be made: nothing said
}

// The default folder is "c:\\site" and the default kind 0. A text, a value beyond 16 bits (70000)
// or an empty value falls back to 0. An empty DEF_DIR is kept as empty rather than replaced, and
// "2.6" is read as 3.
TEST(ReportChoice, ReadsTheVerificationKeysWithTheirDefaults)
{
    struct Case {
        std::string file;
        std::string dir;
        std::int16_t kind;
    };
    const std::vector<Case> cases = {
        {"", "c:\\site", 0},
        {"[VERIFICATION]\r\nDEF_DIR=/srv/reports/\r\nDEF_VER_NO=2\r\n", "/srv/reports/", 2},
        {"[VERIFICATION]\r\nDEF_DIR=\r\nDEF_VER_NO=\r\n", "", 0},
        {"[VERIFICATION]\r\nDEF_VER_NO=three\r\n", "c:\\site", 0},
        {"[VERIFICATION]\r\nDEF_VER_NO=70000\r\n", "c:\\site", 0},
        {"[VERIFICATION]\r\nDEF_VER_NO=2.6\r\n", "c:\\site", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh folder and context per case keep one case's keys from leaking into the next.
        TempDir dir;
        sim::SimContext sim;
        // The kind is preset to 9, so every case proves the reader overwrote it rather than left
        // it.
        sim.ctx.verification.gVerDefVerNo = 9;
        WriteFile(dir.File("QVN.ini"), c.file);
        ReadVerificationIni(sim.ctx, dir.File("QVN.ini"));
        EXPECT_EQ(sim.ctx.verification.gVerDefDir, c.dir);
        EXPECT_EQ(sim.ctx.verification.gVerDefVerNo, c.kind);
    }
}

// A program folder with the templates beside the program, and a folder for the reports.
struct Choice {
    // Copies one template per language into a "bin" folder as
    // KTV_VERIFICATION_SRC_<language>.xlsx. It fixes the clock, sets the language flag and offset,
    // and remembers the reports folder with its trailing "/". Passing fewer languages leaves those
    // templates absent.
    explicit Choice(std::vector<std::string> languages = {"jpn", "eng", "kwe"})
    {
        fs::create_directory(program.File("bin"));
        sim.ctx.exeFolder = program.File("bin");
        for (const auto& language : languages)
            fs::copy_file(TemplatePath(language), sim.ctx.exeFolder + "/KTV_VERIFICATION_SRC_" + language + ".xlsx");
        // The fixed local time 2012-11-05 09:03:07 is what the suggested new name kNewName carries
        // as 20121105090307.
        sim.loop.SetLocalNow({2012, 11, 5, 9, 3, 7, 0});
        sim.ctx.app.gLangFlag = 1;
        sim.ctx.app.gLangOffset = 5000;
        sim.ctx.verification.gVerDefDir = reports.Path().string() + "/";
    }
    // The settings file sits in the program folder's root, one level above the bin folder, and is
    // handed to SelectReportWorkbook explicitly.
    std::string Ini() const { return program.File("QVN.ini"); }
    std::string DefDir() const
    {
        std::string value;
        // "(none)" comes back when DEF_DIR was never written, which tells an unwritten key from an
        // empty one.
        platform::IniReadString(Ini(), "VERIFICATION", "DEF_DIR", "(none)", value);
        return value.c_str();
    }
    // at(0) throws when no dialog was shown, so a test that expects a dialog fails loudly instead
    // of reading garbage.
    const ui::ShownDialog& Dialog() const { return sim.ctx.script.Shown().at(0); }

    sim::SimContext sim;
    TempDir program;
    TempDir reports;
};

constexpr const char* kNewName = "KTV_Verification_20121105090307.xlsx";

// The dialog proposes "a.XLSX" because it sorts before "b.xlsx" and its upper-case extension still
// counts, while "0.csv" is passed over. The answered "b.xlsx" already exists, so it is used
// without a template copy and without a CSVDATA folder, but its folder is still remembered in both
// places.
TEST(ReportChoice, TheDialogOffersTheFirstWorkbookOfTheRememberedFolderAndTakesItAsItIs)
{
    Choice c;
    const std::string folder = c.reports.Path().string() + "/";
    WriteFile(folder + "b.xlsx", "b");
    WriteFile(folder + "a.XLSX", "a");
    WriteFile(folder + "0.csv", "");
    c.sim.ctx.script.AnswerFile(folder + "b.xlsx");
    const ReportWorkbookChoice choice = SelectReportWorkbook(c.sim.ctx, c.Ini());

    EXPECT_EQ(choice.path, folder + "b.xlsx");
    // confirmed holds the dialog's answer; the copy-failure test shows it can be set while path
    // stays empty.
    EXPECT_EQ(choice.confirmed, folder + "b.xlsx");
    const ui::FileDialogRequest& request = c.Dialog().file;
    EXPECT_EQ(c.Dialog().kind, ui::DialogKind::Open);
    EXPECT_EQ(request.title, "Please specify the file name to save");
    EXPECT_EQ(request.filter, "Verification File(*.xlsx)|*.xlsx|All(*.*)|*.*");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.flags, 6u);
    EXPECT_EQ(request.initDir, folder);
    EXPECT_EQ(request.fileName, "a.XLSX");
    EXPECT_EQ(ReadFile(folder + "b.xlsx"), "b");  // not copied over
    EXPECT_FALSE(fs::exists(folder + "CSVDATA"));
    // A successful choice writes DEF_DIR into the settings file as well as into the context.
    EXPECT_EQ(c.DefDir(), folder);
    EXPECT_EQ(c.sim.ctx.verification.gVerDefDir, folder);
    EXPECT_EQ(c.sim.ctx.script.Shown().size(), 1u);
}

// "c:\\site" does not exist, so the dialog starts at the drive of the program folder. That folder
// is a POSIX temporary path whose drive is "/". The context takes "/" even though the dialog is
// cancelled, but the settings file is never created.
TEST(ReportChoice, AMissingFolderStartsOnTheProgramsDriveAndACancelWritesNothing)
{
    Choice c;
    c.sim.ctx.verification.gVerDefDir = "c:\\site";
    c.sim.ctx.script.CancelFile();
    const ReportWorkbookChoice choice = SelectReportWorkbook(c.sim.ctx, c.Ini());
    EXPECT_EQ(choice.path, "");
    EXPECT_FALSE(choice.confirmed);
    EXPECT_EQ(c.Dialog().file.initDir, "/");
    EXPECT_EQ(c.Dialog().file.fileName, kNewName);
    EXPECT_EQ(c.sim.ctx.verification.gVerDefDir, "/");
    EXPECT_FALSE(fs::exists(c.Ini()));

    // A stored folder without its separator looks for workbooks that begin with its name.
    const std::string parent = c.reports.Path().string();
    fs::create_directory(parent + "/site");
    WriteFile(parent + "/site-old.xlsx", "");
    c.sim.ctx.verification.gVerDefDir = parent + "/site";
    c.sim.ctx.script.CancelFile();
    SelectReportWorkbook(c.sim.ctx, c.Ini());
    // Shown() keeps every dialog since the start, so the second call's dialog is at index 1.
    EXPECT_EQ(c.sim.ctx.script.Shown().at(1).file.fileName, "site-old.xlsx");
}

// Each case lists the templates present and the one whose bytes the new workbook must equal. For
// example LANG_FLAG 1 gives "eng" with LOGO_FLG 0 or 2 but "kwe" with LOGO_FLG 1. With "kwe"
// absent the same flags give "jpn".
TEST(ReportChoice, ANewNameIsMadeFromTheTemplateOfTheLanguageWithItsCsvFolder)
{
    struct Case {
        std::int16_t langFlag, logoFlag;
        std::vector<std::string> present;
        std::string copied;
    };
    const std::vector<Case> cases = {
        {0, 1, {"jpn", "eng", "kwe"}, "jpn"}, {1, 0, {"jpn", "eng", "kwe"}, "eng"},
        {1, 2, {"jpn", "eng", "kwe"}, "eng"}, {1, 1, {"jpn", "eng", "kwe"}, "kwe"},
        {1, 1, {"jpn", "eng"}, "jpn"},         {0, 0, {"kwe"}, "kwe"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.copied + " for LANG_FLAG " + std::to_string(t.langFlag) + ", LOGO_FLG " +
                     std::to_string(t.logoFlag));
        Choice c(t.present);
        c.sim.ctx.app.gLangFlag = t.langFlag;
        c.sim.ctx.verification.gVerLogoFlg = t.logoFlag;
        const std::string folder = c.reports.Path().string() + "/new/";
        fs::create_directory(folder);
        // The answered file does not exist yet, which is what makes this a new workbook copied
        // from a template.
        c.sim.ctx.script.AnswerFile(folder + "site 7.xlsx");
        const ReportWorkbookChoice choice = SelectReportWorkbook(c.sim.ctx, c.Ini());

        EXPECT_EQ(choice.path, folder + "site 7.xlsx");
        EXPECT_EQ(c.Dialog().file.fileName, kNewName);  // the remembered folder holds none
        EXPECT_EQ(ReadFile(choice.path), ReadFile(TemplatePath(t.copied)));
        // A new workbook gets its CSVDATA folder beside it, unlike an existing one taken as it is.
        EXPECT_TRUE(fs::is_directory(folder + "CSVDATA"));
        // The remembered folder becomes the chosen file's folder, "new/", not the folder the
        // dialog started in.
        EXPECT_EQ(c.DefDir(), folder);
        EXPECT_EQ(c.sim.ctx.script.Shown().size(), 1u);
    }
}

TEST(ReportChoice, WithoutATemplateOrAFolderTheCopyFailsAndNothingIsRemembered)
{
    // Without templates the copy fails for lack of a source. With only "eng" present, the default
    // flags find their template, so the failure comes from the missing target folder instead.
    for (const bool withTemplates : {false, true}) {
        SCOPED_TRACE(withTemplates ? "a missing folder" : "no template");
        Choice c(withTemplates ? std::vector<std::string>{"eng"} : std::vector<std::string>{});
        WriteFile(c.sim.ctx.exeFolder + "/old customer report.xlsx", "data");  // never a template
        const std::string path = c.reports.Path().string() + (withTemplates ? "/missing/rep.xlsx" : "/rep.xlsx");
        c.sim.ctx.script.AnswerFile(path);
        // The failure message needs a queued answer to close it.
        c.sim.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        const ReportWorkbookChoice choice = SelectReportWorkbook(c.sim.ctx, c.Ini());

        EXPECT_EQ(choice.path, "");
        // The answered path is still reported as confirmed, while path stays empty to show nothing
        // usable was made.
        EXPECT_EQ(choice.confirmed, path);
        const ui::ShownDialog& message = c.sim.ctx.script.Shown().at(1);
        // Only the first line of the message, up to its first carriage return, is compared.
        EXPECT_EQ(message.text.substr(0, message.text.find('\r')), "Failed to copy files");
        EXPECT_EQ(message.style.icon, ui::MsgIcon::Critical);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(c.Ini()));
        // Nothing is remembered: the settings file is not created and the context keeps the
        // reports folder set by Choice.
        EXPECT_EQ(c.sim.ctx.verification.gVerDefDir, c.reports.Path().string() + "/");
    }
}

TEST(ReportChoice, TheCsvWindowStartsOnItsBoxAndKeepsItsChoiceWhenTheCopyFails)
{
    Choice c({"eng", "kwe"});
    c.sim.ctx.app.gLangFlag = 0;  // the Japanese template is missing: no other is taken
    const std::string folder = c.reports.Path().string() + "/";
    c.sim.ctx.script.AnswerFile(folder + "new.xlsx");
    c.sim.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    // The box text's leading blanks are dropped before it is split, giving the starting folder and
    // the proposed name. The answer is returned even though the copy failed and no file exists.
    EXPECT_EQ(SelectCsvReportWorkbook(c.sim.ctx, "  " + folder + "old.xlsx"), folder + "new.xlsx");
    EXPECT_EQ(c.Dialog().file.initDir, folder);
    EXPECT_EQ(c.Dialog().file.fileName, "old.xlsx");
    EXPECT_EQ(c.Dialog().file.flags, 6u);
    EXPECT_EQ(c.sim.ctx.script.Messages().at(0).substr(0, 20), "Failed to copy files");
    EXPECT_FALSE(fs::exists(folder + "new.xlsx"));

    c.sim.ctx.app.gLangFlag = 1;
    // Reset clears the queued answers and the record of shown dialogs, so Dialog() again means
    // this call's dialog.
    c.sim.ctx.script.Reset();
    c.sim.ctx.script.AnswerFile(folder + "new.xlsx");
    // An empty box starts at "/" with the generated name. Unlike SelectReportWorkbook, this window
    // makes the copy without a CSVDATA folder and writes no settings file.
    EXPECT_EQ(SelectCsvReportWorkbook(c.sim.ctx, ""), folder + "new.xlsx");
    EXPECT_EQ(c.Dialog().file.initDir, "/");
    EXPECT_EQ(c.Dialog().file.fileName, kNewName);
    EXPECT_EQ(ReadFile(folder + "new.xlsx"), ReadFile(TemplatePath("eng")));
    EXPECT_FALSE(fs::exists(folder + "CSVDATA"));
    EXPECT_FALSE(fs::exists(c.Ini()));

    c.sim.ctx.script.Reset();
    c.sim.ctx.script.AnswerFile(folder + "new.xlsx");  // exists now: taken as it is
    c.sim.ctx.script.CancelFile();
    EXPECT_EQ(SelectCsvReportWorkbook(c.sim.ctx, folder + "new.xlsx"), folder + "new.xlsx");
    // The second call meets the queued cancel and returns an empty string.
    EXPECT_EQ(SelectCsvReportWorkbook(c.sim.ctx, folder + "new.xlsx"), "");
    // Both calls after the reset showed exactly one dialog each.
    EXPECT_EQ(c.sim.ctx.script.Shown().size(), 2u);
    EXPECT_EQ(c.sim.ctx.verification.gVerDefDir, folder);
}

}  // namespace
}  // namespace qv
