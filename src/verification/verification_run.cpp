// The verification run behind the execute button: the workbook, the overwrite question, the
// sixteen reads with the wait dialog, the report files and the data kind remembered.

#include <exception>

#include "context.h"
#include "desktop/ui_lock.h"
#include "desktop/wait_dialog.h"
#include "link/comm_port.h"
#include "platform/ini_file.h"
#include "resources/text_ids.h"
#include "verification/report_choice.h"
#include "verification/report_paths.h"
#include "verification/report_windows.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"
#include "verification/verification_window.h"

namespace qv {
namespace {

// The wait dialog's bar: the sixteen steps of the reads, the workbook and the CSV record.
constexpr int kProgressSteps = 18;
// After the reads, the bar sits at 17 of 18 once the workbook is written and at 18 once the CSV
// record is written.
constexpr int kWorkbookStep = 17;
constexpr int kCsvStep = 18;
// This is the first wave-capture step; from here on, declining to continue must withdraw any
// capture request still pending.
constexpr int kFirstWaveStep = 15;

}  // namespace

// The workbook is written first and then the CSV record, each followed by a cancel check. Every
// early exit restores the pointer, the form and the run controls itself, except the returns after
// ReadDataSet and Cancelled, which have already done so.
void frmVerification::cmdOK_Click()
{
    const ReportWorkbookChoice choice = SelectReportWorkbook(cx_, iniPath_);
    if (choice.confirmed) txtFileName.SetText(*choice.confirmed);
    // An empty path means no workbook was chosen, though txtFileName may already have been updated
    // above.
    if (choice.path.empty()) return;

    Form_Enable(cx_, *this, 0);
    try {
        StatusBar1.SetPanelText(1, (optData[Benchmark].Value() ? "Making File : " : "Update File : ") + choice.path);
        DataKindFlags held{};
        CheckWorkbookDataKinds(cx_, choice.path, held);
        const int kind = SelectedKind();
        // The overwrite question is asked only when the workbook already holds the selected kind,
        // and a refusal ends before the port is opened.
        if (held[static_cast<std::size_t>(kind)] == 1 && !ConfirmOverwrite(cx_, kind)) {
            ShowProcessComplete(cx_);
            Form_Enable(cx_, *this, 1);
            return;
        }

        cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
        SetVeriControlsEnabled(true);
        // The controls were disabled just above, so a port failure must enable them again.
        if (!OpenLinkPort(cx_.link)) {
            cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
            SetVeriControlsEnabled(false);
            cx_.windows.SetMousePointer(ui::MousePointer::Default);
            ShowProcessComplete(cx_);
            Form_Enable(cx_, *this, 1);
            return;
        }

        // Resetting this keeps a cancel left over from an earlier run from stopping this one at
        // its first check.
        cx_.monitor.gWaitCancel = 0;
        auto& wait = cx_.forms.Get<frmWait>();
        wait.lblMssg.SetCaption("Wait ...... DATA READ");
        wait.pbWait.SetMax(100);
        wait.pbWait.SetMin(0);
        wait.Show();
        cx_.loop.DoEvents();
        // ReadDataSet cleans up before returning false, so this return needs nothing more.
        if (!ReadDataSet()) return;

        const std::string now = platform::DateTimeText(cx_.loop.LocalNow());
        // The text is split at fixed offsets: the first 10 characters are the date and everything
        // from offset 11 is the time.
        data_.RunDate = now.substr(0, 10);
        data_.RunTime = now.substr(11);
        const int reportKind = SelectedKind();
        const std::string workbook = txtFileName.Text();
        WriteVerificationExcel(cx_, data_, workbook, reportKind, ReportSource::Run);
        SetProgress(kWorkbookStep);
        if (Cancelled()) return;
        cx_.loop.DoEvents();
        // The CSV record goes into the CSV data folder of the workbook's folder, named after the
        // data kind plus ".csv".
        const std::string record = CsvDataFolder(GetPath(workbook)) + std::string(DataKindName(reportKind)) + ".csv";
        WriteVerificationCsv(cx_, data_, record, reportKind);
        SetProgress(kCsvStep);
        if (Cancelled()) return;
        cx_.loop.DoEvents();

        SetVeriControlsEnabled(false);
        CloseWaitDialog(cx_);
        Form_Enable(cx_, *this, 1);
        // The kind is stored in the ini file and the shared state only after both files are
        // written, so Form_Load preselects it next time.
        platform::IniWriteString(iniPath_, "VERIFICATION", "DEF_VER_NO", std::to_string(reportKind));
        cx_.verification.gVerDefVerNo = static_cast<std::int16_t>(reportKind);
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        ShowProcessComplete(cx_);
    } catch (const std::exception& e) {
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        CloseWaitDialog(cx_);
        Form_Enable(cx_, *this, 1);
        SetVeriControlsEnabled(false);
        cx_.dialogs.MsgBox(e.what(), {.icon = ui::MsgIcon::Information});
    }
}

bool frmVerification::ReadDataSet()
{
    // A failed step asks whether to go on. Yes continues with whatever the step left in the data
    // set, and No aborts the run.
    for (int step = 1; step <= VerificationReads::kSteps; ++step) {
        if (!reads_.RunStep(step) &&
            cx_.dialogs.MsgBox(reads_.StepItem(step) + cx_.Text(kReadNotCompletedText) + "\r\n" +
                                   cx_.Text(kContinueText),
                               {.buttons = ui::MsgButtons::YesNo, .icon = ui::MsgIcon::Critical}) ==
                ui::MsgResult::No) {
            CloseWaitDialog(cx_);
            // Only the wave steps can leave a capture request pending at the converter, so only
            // they withdraw one here.
            if (step >= kFirstWaveStep && reads_.WaveCaptureRequested()) reads_.ReleaseWaveCapture();
            SetVeriControlsEnabled(false);
            cx_.windows.SetMousePointer(ui::MousePointer::Default);
            ShowProcessComplete(cx_);
            Form_Enable(cx_, *this, 1);
            return false;
        }
        // After the last read the caption changes to file creation, but only if the wait dialog is
        // still loaded.
        if (step == VerificationReads::kSteps)
            if (auto* shown = cx_.forms.IfLoaded<frmWait>()) shown->lblMssg.SetCaption("Wait ...... FILE CREATION");
        SetProgress(step);
        if (Cancelled()) return false;
        cx_.loop.DoEvents();
    }
    return true;
}

bool frmVerification::Cancelled()
{
    if (cx_.monitor.gWaitCancel != 1) return false;
    CloseWaitDialog(cx_);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    Form_Enable(cx_, *this, 1);
    SetVeriControlsEnabled(false);
    return true;
}

void frmVerification::SetProgress(int step)
{
    // Each step adds 100/18 percent, so step 9 gives 50.
    SetWaitProgress(cx_, static_cast<float>(step) * (100.0f / static_cast<float>(kProgressSteps)));
}

}  // namespace qv
