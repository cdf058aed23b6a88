// The CSV report window's execute buttons: the checks of each tab and the run that writes each
// chosen record into the workbook, with the wait dialog's progress and CANCEL.

#include <exception>
#include <filesystem>

#include "context.h"
#include "desktop/ui_lock.h"
#include "desktop/wait_dialog.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "verification/csv_report_window.h"
#include "verification/report_windows.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"

namespace qv {
namespace {

// A path that names a directory, or that cannot be checked, counts as absent; the error_code
// overload keeps the check from throwing.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The record of data kind `kind` under its fixed name in `folder`.
std::string RecordInFolder(const std::string& folder, int kind)
{
    // E.g. folder "C:/data" and kind 0 give "C:/data/" followed by kind 0's name and ".csv"; these
    // are the same names the window's labels show.
    return (std::filesystem::path(folder) / (std::string(DataKindName(kind)) + ".csv")).string();
}

}  // namespace

// `index` is the clicked execute button: 1 runs the file tab, and any other index runs the folder
// tab.
void frmVerificationCSV::cmdFileMake_Click(int index)
{
    // The window is locked (0) and the hourglass shown before any dialog or the long run starts;
    // the matching unlock below runs however the run ended.
    Form_Enable(cx_, *this, 0);
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    SSTab1.SetEnabled(false);
    // Whatever fails, the wait dialog, the lock and the disabled tabs end with the click.
    try {
        if (index == 1)
            MakeFromFileTab();
        else
            MakeFromFolderTab();
    } catch (const std::exception& e) {
        // An exception can stop the run part way with the wait dialog still open, so it is closed
        // before the error's text is shown in a critical box.
        CloseWaitDialog(cx_);
        Stop(e.what());
    }
    // The unlock also puts the file buttons back in line with the ticks.
    Form_Enable(cx_, *this, 1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    SSTab1.SetEnabled(true);
}

// Gathers every record found under its fixed name in the chosen folder; a record that is absent is
// flagged 1 in `missing`, and `n` counts the ones present.
void frmVerificationCSV::MakeFromFolderTab()
{
    const std::string folder = txtCSV_R.Text();
    if (folder.empty()) return Stop(cx_.Text(kNoFolderText));
    std::error_code error;
    // A folder that does not exist is not reported by itself: every record then counts as missing
    // and the run stops with the no-record message.
    const bool folderFound = std::filesystem::is_directory(folder, error);
    RecordPaths records;
    Selection missing{};
    int n = 0;
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        records[k] = RecordInFolder(folder, kind);
        missing[k] = folderFound && FileExists(records[k]) ? 0 : 1;
        if (missing[k] == 0) ++n;
    }
    if (n == 0) return Stop(cx_.Text(kNoRecordText));
    if (txtOut_Veri.Text().empty()) return Stop(cx_.Text(kFileNameToSaveText));
    if (MakeReportFromFolder(txtOut_Veri.Text(), records, missing, n))
        ShowProcessComplete(cx_);
}

// Takes each ticked kind with the path typed for it; unlike the folder tab, here a flag of 1 marks
// a kind that is taken.
void frmVerificationCSV::MakeFromFileTab()
{
    if (platform::Trim(txtVeri.Text()).empty()) return Stop(cx_.Text(kFileNameToSaveText));
    // On this tab the workbook must already exist; CheckWorkbookExists shows the message itself.
    if (!CheckWorkbookExists(txtVeri.Text())) return;
    RecordPaths records;
    Selection chosen{};
    int n = 0;
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (chkTitle[kind].Value() != 1) continue;
        // A ticked kind with an empty path stops the whole run before anything is written.
        if (txtCSV[kind].Text().empty()) return Stop(cx_.Text(kFileNameToSaveText));
        chosen[k] = 1;
        records[k] = txtCSV[kind].Text();
        ++n;
    }
    if (n == 0) return Stop(cx_.Text(kInputText) + cx_.Text(kErrorText));
    if (MakeReportFromFiles(txtVeri.Text(), records, chosen, n))
        ShowProcessComplete(cx_);
}

// Processes every kind whose selection flag equals `take`: it checks the record's kind, reads it,
// then writes it into the workbook. The bar advances twice per record, so the step is 100 / (2 *
// count); e.g. 2 records give steps of 25 percent. It returns false only when a check or read
// fails, and CANCEL returns true after closing the wait dialog.
bool frmVerificationCSV::MakeReport(const std::string& workbook, const RecordPaths& records,
                                    const Selection& selection, int take, int& n)
{
    // Cleared before the wait dialog shows, so a CANCEL left over from an earlier run cannot stop
    // this one.
    cx_.monitor.gWaitCancel = 0;
    auto& wait = cx_.forms.Get<frmWait>();
    wait.lblMssg.SetCaption("START");
    const int count = n;
    const float step = 100.0f / static_cast<float>(2 * count);
    wait.pbWait.SetMax(100);
    wait.pbWait.SetMin(0);
    wait.Show();
    cx_.loop.DoEvents();
    DataKindFlags held{};
    // The kinds the workbook already holds are read once, up front; the write of a held kind asks
    // first.
    CheckWorkbookDataKinds(cx_, workbook, held);

    const auto countDown = [&] {
        --n;
        SetWaitProgress(cx_, static_cast<float>(count - n) * step);
        if (cx_.monitor.gWaitCancel == 1) {
            CloseWaitDialog(cx_);
            return true;
        }
        cx_.loop.DoEvents();
        return false;
    };
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (selection[k] != take) continue;
        wait.lblMssg.SetCaption("Wait ... " + std::string(DataKindName(kind)));
        cx_.loop.DoEvents();
        if (!CheckCsvDataKind(cx_, records[k], kind)) {
            // The message is the kind's own: its text id is kNotKindText offset by the kind
            // number.
            Stop(cx_.Text(kNotKindText + kind));
            CloseWaitDialog(cx_);
            return false;
        }
        if (!ReadVerificationCsv(cx_, records[k], data_)) {
            Stop(cx_.Text(kReadFailedText));
            CloseWaitDialog(cx_);
            return false;
        }
        if (countDown()) return true;
        // Declining skips both the write and this record's second progress step.
        if (held[k] == 1 && !ConfirmOverwrite(cx_, kind)) continue;  // read, not written
        WriteVerificationExcel(cx_, data_, workbook, kind, ReportSource::Record);
        if (countDown()) return true;
    }
    CloseWaitDialog(cx_);
    cx_.loop.DoEvents();
    return true;
}

bool frmVerificationCSV::CheckWorkbookExists(const std::string& path)
{
    if (FileExists(path)) return true;
    Stop(cx_.Text(kNoFileText) + " " + path);
    return false;
}

// Every refusal and failure in this window is shown through this one critical message box.
void frmVerificationCSV::Stop(const std::string& text)
{
    cx_.dialogs.MsgBox(text, {.icon = ui::MsgIcon::Critical});
}

}  // namespace qv
