// The CSV report window opened from the system page: its texts in both languages, the tick
// rule, its dialogs, and reports made from records in folder mode and file mode with the
// checks of each tab, the overwrite question per data kind, a record of the wrong kind, a
// damaged or vanished record and CANCEL.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/ui_lock.h"
#include "report_window_rig.h"
#include "verification/csv_report_window.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"
#include "verification/verification_reads.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;

// The message every successful run ends with; tests compare whole message lists, so any extra box
// makes them fail.
constexpr const char* kComplete = "Process is complete";
// Tab indexes of SSTab1; cmdFileMake[0] sits on the folder tab and cmdFileMake[1] on the file tab.
constexpr int kFolderTab = 0;
constexpr int kFileTab = 1;

class CsvReportWindowTest : public test::ReportWindowTest {
protected:
    // Every record is written from `run`. Its date and time are fixed so a test can compare them
    // through Data(). The CSVDATA folder and a workbook copied from the English template exist
    // before each test.
    CsvReportWindowTest()
    {
        // One data set read from the converter serves every record.
        VerificationReads reads(cx, run);
        // Every read step must succeed; otherwise the records would be written from partial data.
        for (int step = 1; step <= VerificationReads::kSteps; ++step) EXPECT_TRUE(reads.RunStep(step));
        run.RunDate = "2026/12/13";
        run.RunTime = "04:24:08";
        // Sent() is called here so the reads' traffic is out of the way; a later empty Sent() then
        // shows a report run sends nothing.
        Sent();
        std::filesystem::create_directory(reports.File("CSVDATA"));
        std::filesystem::copy_file(test::TemplatePath("eng"), Workbook());
    }

    frmVerificationCSV& Open()
    {
        EXPECT_TRUE(system.cmdVeriCsv.UserClick());
        // Dereferences the window the click loaded, so the click must load it.
        return *cx.forms.IfLoaded<frmVerificationCSV>();
    }
    // A record of `kind` at `path` (by default under its own name in "CSVDATA").
    std::string WriteRecord(int kind, std::string path = {})
    {
        // By default a record goes to Record(kind); a test passes a path to put it elsewhere or to
        // store one kind's data under another kind's file name.
        if (path.empty()) path = Record(kind);
        EXPECT_TRUE(WriteVerificationCsv(cx, run, path, kind));
        return path;
    }
    std::string Record(int kind) const
    {
        // For example, Verification1 gives "CSVDATA/Verification1.csv" under the reports folder,
        // the file name the dialog test expects.
        return reports.File("CSVDATA/" + std::string(DataKindName(kind)) + ".csv");
    }
    std::string Workbook() const { return reports.File("report.xlsx"); }
    // Presses the tab's EXECUTE, giving `answers` to the message boxes.
    void Execute(frmVerificationCSV& w, int tab, const std::vector<MsgResult>& answers = {MsgResult::Ok})
    {
        // Clears the script and the wait record so Messages(), Shown() and the progress values
        // reflect this run only.
        cx.script.Reset();
        wait = {};
        // Answers are queued in order; the default single Ok closes the one message box most runs
        // end with.
        for (const MsgResult answer : answers) cx.script.AnswerMessage(answer);
        ASSERT_TRUE(w.SSTab1.UserSelectTab(tab));
        EXPECT_TRUE(w.cmdFileMake[tab].UserClick());
        // No answer may be left over, so a run that shows fewer boxes than the test queued fails
        // here.
        EXPECT_EQ(cx.script.PendingAnswers(), 0u);
        // Every ending releases what the click took.
        EXPECT_EQ(cx.app.gBusy, 0);
        EXPECT_EQ(cx.forms.IfLoaded<frmWait>(), nullptr);
        EXPECT_EQ(cx.windows.Pointer(), ui::MousePointer::Default);
        EXPECT_TRUE(w.SSTab1.Enabled());
        EXPECT_TRUE(w.CloseCommand());
        for (int kind = 0; kind < kDataKinds; ++kind)
            EXPECT_EQ(w.cmdFile[kind].Enabled(), w.chkTitle[kind].Value() == 1) << kind;
        // The system page's button stays off while this window is open; closing the window turns
        // it on again.
        EXPECT_FALSE(system.cmdVeri.Enabled());
    }
    // The flags are in kind order Benchmark, Verification1, Verification2, Verification3; for
    // example, {0, 0, 1, 0} means only Verification2 data.
    DataKindFlags Held()
    {
        DataKindFlags held{};
        EXPECT_TRUE(CheckWorkbookDataKinds(cx, Workbook(), held));
        return held;
    }
    // The folder tab set to the records' folder and the workbook.
    frmVerificationCSV& OpenOnFolder()
    {
        frmVerificationCSV& w = Open();
        // The folder answer is used by cmdFile_R and the workbook answer by cmdVeri_Folder, in the
        // order they are queued.
        cx.script.AnswerFolder(reports.File("CSVDATA"));
        EXPECT_TRUE(w.cmdFile_R.UserClick());
        cx.script.AnswerFile(Workbook());
        EXPECT_TRUE(w.cmdVeri_Folder.UserClick());
        return w;
    }

    VerificationDataSet run;
};

TEST_F(CsvReportWindowTest, EachExecuteButtonSitsOnItsOwnTab)
{
    frmVerificationCSV& w = Open();
    EXPECT_EQ(w.cmdFileMake[0].PlacedTab(), kFolderTab);
    EXPECT_EQ(w.cmdFileMake[1].PlacedTab(), kFileTab);
    // The folder tab is in front: its EXECUTE runs the folder mode's checks.
    EXPECT_FALSE(w.cmdFileMake[1].UserClick());
    cx.script.AnswerMessage(MsgResult::Ok);
    EXPECT_TRUE(w.cmdFileMake[0].UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"Please specify a folder of CSV files."});
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFileTab));
    EXPECT_FALSE(w.cmdFileMake[0].UserClick());
}

TEST_F(CsvReportWindowTest, TextsInBothLanguagesAndTheFolderTabInFront)
{
    struct Case {
        int offset;
        Lines texts;  // caption, tabs, folder heading, note, workbook heading, kinds, buttons
    };
    // Offset 5000 selects English and 0 selects Japanese; in Japanese, lblVeri[0] has an empty
    // caption.
    const Case cases[] = {
        {5000,
         {"CSV -> BENCHMARK & VERIFICATION", "Folder setting", "File setting", "Folder of the CSV file", "Notes:",
          "The file name of CSV data being the same as the above.", "BENCHMARK && VERIFICATION CERTIFICATION",
          "(Verification File (.xlsx))", "BENCHMARK (Benchmark.csv)", "VERIFICATION2 (Verification2.csv)", "Ref.",
          "EXECUTE"}},
        {0,
         {"CSV -> 調整 ・ 点検表", "フォルダ設定", "ファイル設定", "CSVファイルのフォルダ", "注釈:",
          "CSVデータのファイル名は、上記と同じであること。", "", "調整・点検表 (Verification File (.xlsx))",
          "納入調整 (Benchmark.csv)", "点検2 (Verification2.csv)", "参照", "実行"}},
    };
    for (const Case& c : cases) {
        // Set before Open so the new window picks up the language when it loads.
        cx.app.gLangOffset = static_cast<std::int16_t>(c.offset);
        cx.app.gLangFlag = c.offset != 0;
        frmVerificationCSV& w = Open();
        const Lines shown = {w.Caption(),           w.SSTab1.TabCaption(0),  w.SSTab1.TabCaption(1),
                             w.Label3.Caption(),     w.Label1[9].Caption(),   w.Label1[8].Caption(),
                             w.lblVeri[0].Caption(), w.Label2[1].Caption(),   w.chkTitle[0].Caption(),
                             w.chkTitle[2].Caption(), w.cmdFile[3].Caption(), w.cmdFileMake[1].Caption()};
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(w.SSTab1.Tab(), kFolderTab);
        // This name stays the same in both languages.
        EXPECT_EQ(w.Label1[6].Caption(), "Verification2.csv");
        EXPECT_EQ(w.cmdFileMake[0].GetFont(), (ui::Font{.name = "Arial", .size = 12, .bold = true}));
        EXPECT_EQ(w.txtCSV_R.GetFont(), (ui::Font{.name = "Arial", .size = 9}));
        for (int kind = 0; kind < kDataKinds; ++kind) {
            EXPECT_FALSE(w.txtCSV[kind].Enabled());
            EXPECT_FALSE(w.cmdFile[kind].Enabled());
            EXPECT_TRUE(w.txtCSV[kind].Locked());
        }
        // Closing unloads the window, so the next case's Open loads a fresh one with the new
        // texts.
        EXPECT_TRUE(w.UserClose());
    }
}

TEST_F(CsvReportWindowTest, ATickEnablesItsKindsFileAndTheOtherWindowsButtonStaysOff)
{
    frmVerificationCSV& w = Open();
    EXPECT_FALSE(system.cmdVeri.Enabled());
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFileTab));
    // Ticking enables the kind's box and its Ref. button; unticking disables both but keeps the
    // chosen path in the box.
    ASSERT_TRUE(w.chkTitle[Verification2].UserClick());
    EXPECT_TRUE(w.txtCSV[Verification2].Enabled());
    EXPECT_TRUE(w.cmdFile[Verification2].Enabled());
    cx.script.AnswerFile(Record(Verification2));
    ASSERT_TRUE(w.cmdFile[Verification2].UserClick());
    ASSERT_TRUE(w.chkTitle[Verification2].UserClick());
    EXPECT_FALSE(w.txtCSV[Verification2].Enabled());
    EXPECT_FALSE(w.cmdFile[Verification2].Enabled());
    EXPECT_EQ(w.txtCSV[Verification2].Text(), Record(Verification2));

    // Another window's transaction unlocks every button; the rules still hold.
    ASSERT_TRUE(w.chkTitle[Verification1].UserClick());
    // After these two calls the system button is still off, and each Ref. button still follows its
    // tick: on for ticked Verification1, off for unticked Verification2.
    Form_Enable(cx, system, 0);
    Form_Enable(cx, system, 1);
    EXPECT_FALSE(system.cmdVeri.Enabled());
    EXPECT_TRUE(w.cmdFile[Verification1].Enabled());
    EXPECT_FALSE(w.cmdFile[Verification2].Enabled());

    EXPECT_TRUE(w.UserClose());
    // Closing the window turns the system page's button back on.
    EXPECT_TRUE(system.cmdVeri.Enabled());
}

TEST_F(CsvReportWindowTest, TheDialogsFillTheirBoxesAndCancelLeavesThem)
{
    frmVerificationCSV& w = Open();
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFileTab));
    ASSERT_TRUE(w.chkTitle[Verification1].UserClick());

    // An empty box: the drive of the program's folder and "*.csv".
    cx.script.AnswerFile(Record(Verification1));
    ASSERT_TRUE(w.cmdFile[Verification1].UserClick());
    const ui::FileDialogRequest& first = cx.script.Shown().back().file;
    EXPECT_EQ(first.title, "Please specify the file name to save");
    EXPECT_EQ(first.filter, "Verification File(*.csv)|*.csv|All(*.*)|*.*");
    EXPECT_EQ(first.flags, 6148u);
    EXPECT_EQ(first.initDir, "/");
    EXPECT_EQ(first.fileName, "*.csv");
    EXPECT_EQ(w.txtCSV[Verification1].Text(), Record(Verification1));

    // A box with a path: its folder and file; Cancel keeps it.
    cx.script.CancelFile();
    // The dialog opens on the folder and file name of the path in the box.
    ASSERT_TRUE(w.cmdFile[Verification1].UserClick());
    EXPECT_EQ(cx.script.Shown().back().file.initDir, reports.File("CSVDATA") + "/");
    EXPECT_EQ(cx.script.Shown().back().file.fileName, "Verification1.csv");
    EXPECT_EQ(w.txtCSV[Verification1].Text(), Record(Verification1));

    ASSERT_TRUE(w.chkTitle[Benchmark].UserClick());
    cx.script.CancelFile();
    ASSERT_TRUE(w.cmdFile[Benchmark].UserClick());
    // The filter names the kind whose Ref. button opened the dialog.
    EXPECT_EQ(cx.script.Shown().back().file.filter, "Benchmark File(*.csv)|*.csv|All(*.*)|*.*");

    // The folder browser and the workbook choosers.
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFolderTab));
    cx.script.AnswerFolder(reports.File("CSVDATA"));
    ASSERT_TRUE(w.cmdFile_R.UserClick());
    // The trailing space is part of the prompt text.
    EXPECT_EQ(cx.script.Shown().back().text, "Please choose a folder. ");
    cx.script.CancelFolder();
    ASSERT_TRUE(w.cmdFile_R.UserClick());
    // Cancelling the folder browser keeps the folder chosen before.
    EXPECT_EQ(w.txtCSV_R.Text(), reports.File("CSVDATA"));

    const std::string fresh = reports.File("new.xlsx");
    cx.script.AnswerFile(fresh);
    ASSERT_TRUE(w.cmdVeri_Folder.UserClick());
    EXPECT_EQ(w.txtOut_Veri.Text(), fresh);
    EXPECT_TRUE(std::filesystem::exists(fresh));  // made from the template
    cx.script.CancelFile();
    ASSERT_TRUE(w.cmdVeri_Folder.UserClick());
    EXPECT_EQ(w.txtOut_Veri.Text(), fresh);
    // txtVeri is the file tab's workbook, so choosing one on the folder tab leaves it empty.
    EXPECT_EQ(w.txtVeri.Text(), "");  // each tab has its own workbook
    // None of these dialogs raised a message box.
    EXPECT_EQ(cx.script.Messages(), Lines{});
}

TEST_F(CsvReportWindowTest, TheFolderTabTakesEveryRecordItFinds)
{
    WriteRecord(Verification2);
    frmVerificationCSV& w = OpenOnFolder();
    Execute(w, kFolderTab);
    EXPECT_EQ(cx.script.Messages(), Lines{kComplete});
    // With one record the progress goes 0, 50, 100, and the wait caption names the kind being
    // read.
    EXPECT_EQ(wait.progress, (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(wait.captions, (Lines{"START", "Wait ... Verification2"}));
    EXPECT_EQ(Held(), (DataKindFlags{0, 0, 1, 0}));
    EXPECT_EQ(w.Data().RunTime, "04:24:08");
    EXPECT_EQ(Sent(), Lines{});  // no converter
}

TEST_F(CsvReportWindowTest, ARecordOfAnotherKindStopsTheRunAtItsKind)
{
    WriteRecord(Benchmark);
    // Verification1.csv holds Benchmark data.
    WriteRecord(Benchmark, Record(Verification1));
    WriteRecord(Verification2);
    frmVerificationCSV& w = OpenOnFolder();
    Execute(w, kFolderTab);
    EXPECT_EQ(cx.script.Messages(), Lines{"CSV data are not Verification1."});
    // Benchmark is read and written first; the wrong-kind Verification1 stops the run before
    // Verification2, so only Benchmark ends up in the workbook.
    EXPECT_EQ(Held(), (DataKindFlags{1, 0, 0, 0}));
}

TEST_F(CsvReportWindowTest, KindsTheWorkbookHoldsAreAskedAboutOneByOne)
{
    WriteRecord(Benchmark);
    WriteRecord(Verification1);
    frmVerificationCSV& w = OpenOnFolder();
    Execute(w, kFolderTab);
    // After the first run the workbook holds Benchmark and Verification1; the second run asks
    // about each of these and asks nothing for the kinds not yet held.
    ASSERT_EQ(Held(), (DataKindFlags{1, 1, 0, 0}));

    WriteRecord(Verification2);
    WriteRecord(Verification3);
    // Cancel for Benchmark skips only that overwrite and the run goes on; Benchmark still counts
    // as held because it already was.
    Execute(w, kFolderTab, {MsgResult::Cancel, MsgResult::Ok, MsgResult::Ok});
    EXPECT_EQ(cx.script.Messages(), (Lines{"The file specified \"Benchmark\" There are data.\r\nDoes it overwrite?",
                                           "The file specified \"Verification1\" There are data.\r\nDoes it overwrite?",
                                           kComplete}));
    EXPECT_EQ(Held(), (DataKindFlags{1, 1, 1, 1}));
    EXPECT_EQ(w.Data().RunDate, "2026/12/13");  // the last record read
}

TEST_F(CsvReportWindowTest, TheFolderTabsChecks)
{
    frmVerificationCSV& w = Open();
    Execute(w, kFolderTab);
    EXPECT_EQ(cx.script.Messages(), Lines{"Please specify a folder of CSV files."});
    // An empty folder box is reported with a Critical icon.
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);

    // An existing folder with no records and a folder that does not exist both give the same
    // message.
    for (const std::string& folder : {reports.File("CSVDATA"), reports.File("gone")}) {
        cx.script.AnswerFolder(folder);
        ASSERT_TRUE(w.cmdFile_R.UserClick());
        Execute(w, kFolderTab);
        EXPECT_EQ(cx.script.Messages(), Lines{"There is not a CSV file."}) << folder;
    }

    WriteRecord(Verification3);
    cx.script.AnswerFolder(reports.File("CSVDATA"));
    ASSERT_TRUE(w.cmdFile_R.UserClick());
    Execute(w, kFolderTab);
    // With a record present but no workbook chosen, the run asks for the workbook and writes
    // nothing.
    EXPECT_EQ(cx.script.Messages(), Lines{"Please specify the file name to save"});
    EXPECT_EQ(Held(), (DataKindFlags{0, 0, 0, 0}));
}

TEST_F(CsvReportWindowTest, TheFileTabTakesTheTickedKindsAndChecksEachFirst)
{
    frmVerificationCSV& w = Open();
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFileTab));
    Execute(w, kFileTab);
    EXPECT_EQ(cx.script.Messages(), Lines{"Please specify the file name to save"});

    const std::string gone = reports.File("gone.xlsx");
    cx.script.AnswerFile(gone);
    ASSERT_TRUE(w.cmdVeri_File.UserClick());
    std::filesystem::remove(gone);
    Execute(w, kFileTab);
    // The workbook is checked at EXECUTE time, so one deleted after it was chosen is named in the
    // message.
    EXPECT_EQ(cx.script.Messages(), Lines{"There is not a file of " + gone});

    cx.script.AnswerFile(Workbook());
    ASSERT_TRUE(w.cmdVeri_File.UserClick());
    // Files left in the boxes of unticked kinds are never used.
    ASSERT_TRUE(w.chkTitle[Benchmark].UserClick());
    cx.script.AnswerFile(WriteRecord(Benchmark, reports.File("site A.csv")));
    ASSERT_TRUE(w.cmdFile[Benchmark].UserClick());
    ASSERT_TRUE(w.chkTitle[Benchmark].UserClick());
    Execute(w, kFileTab);
    // Benchmark was ticked and then unticked, so no kind is ticked and the run reports INPUTERROR
    // even though a file is left in its box.
    EXPECT_EQ(cx.script.Messages(), Lines{"INPUTERROR"});

    ASSERT_TRUE(w.chkTitle[Benchmark].UserClick());
    ASSERT_TRUE(w.chkTitle[Verification1].UserClick());
    Execute(w, kFileTab);
    // Benchmark's box holds a valid record, but the ticked Verification1 box is empty. The run
    // stops with nothing written, so every ticked kind is checked before any record is written.
    EXPECT_EQ(cx.script.Messages(), Lines{"Please specify the file name to save"});
    EXPECT_EQ(Held(), (DataKindFlags{0, 0, 0, 0}));

    ASSERT_TRUE(w.chkTitle[Verification1].UserClick());
    ASSERT_TRUE(w.chkTitle[Verification3].UserClick());
    cx.script.AnswerFile(WriteRecord(Verification3, reports.File("site A v3.csv")));
    ASSERT_TRUE(w.cmdFile[Verification3].UserClick());
    Execute(w, kFileTab);
    EXPECT_EQ(cx.script.Messages(), Lines{kComplete});
    // In file mode a record's file name does not matter; "site A v3.csv" is accepted for
    // Verification3.
    EXPECT_EQ(Held(), (DataKindFlags{1, 0, 0, 1}));
}

TEST_F(CsvReportWindowTest, ADamagedOrVanishedRecordEndsTheRunWithItsMessages)
{
    frmVerificationCSV& w = Open();
    ASSERT_TRUE(w.SSTab1.UserSelectTab(kFileTab));
    cx.script.AnswerFile(Workbook());
    ASSERT_TRUE(w.cmdVeri_File.UserClick());
    ASSERT_TRUE(w.chkTitle[Verification1].UserClick());
    const std::string record = WriteRecord(Verification1, reports.File("v1.csv"));
    cx.script.AnswerFile(record);
    ASSERT_TRUE(w.cmdFile[Verification1].UserClick());

    // Cut short: the reader's message, then the run's.
    const std::string whole = test::ReadFile(record);
    // Keeps only the first half of the file, so the reader fails partway through.
    test::WriteFile(record, whole.substr(0, whole.size() / 2));
    // Two Ok answers, one each for the reader's message and the run's closing message.
    Execute(w, kFileTab, {MsgResult::Ok, MsgResult::Ok});
    ASSERT_EQ(cx.script.Messages().size(), 2u);
    EXPECT_EQ(cx.script.Messages()[1], "It failed in the reading of a file");

    // Deleted after it was chosen: the data-kind check says so, the run stops there.
    std::filesystem::remove(record);
    // A file removed after it was chosen fails the data-kind check, which runs before any reading.
    Execute(w, kFileTab, {MsgResult::Ok, MsgResult::Ok});
    ASSERT_EQ(cx.script.Messages().size(), 2u);
    EXPECT_EQ(cx.script.Messages()[1], "CSV data are not Verification1.");
    EXPECT_EQ(Held(), (DataKindFlags{0, 0, 0, 0}));
}

TEST_F(CsvReportWindowTest, CancelEndsTheRunBeforeTheFirstRecordIsWritten)
{
    WriteRecord(Benchmark);
    WriteRecord(Verification3);
    frmVerificationCSV& w = OpenOnFolder();
    // CANCEL while the wait dialog shows its first caption.
    cx.loop.Post(0, [&] { EXPECT_TRUE(cx.forms.Get<frmWait>().cmdCan.UserClick()); });
    Execute(w, kFolderTab);
    EXPECT_EQ(cx.script.Messages(), Lines{kComplete});
    // The run still ends with kComplete, but nothing reaches the workbook.
    EXPECT_EQ(Held(), (DataKindFlags{0, 0, 0, 0}));
}

}  // namespace
}  // namespace qv
