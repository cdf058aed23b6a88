#pragma once
// The CSV report window: makes or completes a report workbook from the CSV records that earlier
// verification runs left, without a converter. The folder tab takes every record found under
// its fixed name ("Benchmark.csv" ... "Verification3.csv") in one folder; the file tab takes one
// chosen record for each ticked data kind. Each tab has its own workbook and execute button.
//
// A window of its own, opened from the system page; while it is loaded the page's button of
// the verification window stays disabled. Nothing of it is saved: it opens with empty boxes.

#include <array>
#include <string>

#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "verification/verification_data_set.h"

namespace qv {

struct Context;

class frmVerificationCSV : public ui::Form {
public:
    explicit frmVerificationCSV(Context& cx);

    ui::TabStrip SSTab1{*this, "SSTab1"};
    // Folder tab.
    ui::Label Label3{*this, "Label3", ui::Place{SSTab1, 0}};
    ui::TextBox txtCSV_R{*this, "txtCSV_R", ui::Place{SSTab1, 0}};
    ui::CommandButton cmdFile_R{*this, "cmdFile_R", ui::Place{SSTab1, 0}};
    ui::Line Line1{*this, "Line1", ui::Place{SSTab1, 0}};
    ui::ControlArray<ui::Line> Line2{*this, "Line2", {0, 1, 2, 3}, ui::Place{SSTab1, 0}};
    ui::ControlArray<ui::Label> Label1{*this, "Label1", {4, 5, 6, 7, 8, 9}, ui::Place{SSTab1, 0}};
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1}, ui::Place{SSTab1, 0}};
    ui::TextBox txtOut_Veri{*this, "txtOut_Veri", ui::Place{SSTab1, 0}};
    ui::CommandButton cmdVeri_Folder{*this, "cmdVeri_Folder", ui::Place{SSTab1, 0}};
    // File tab.
    ui::ControlArray<ui::CheckBox> chkTitle{*this, "chkTitle", {0, 1, 2, 3}, ui::Place{SSTab1, 1}};
    ui::ControlArray<ui::TextBox> txtCSV{*this, "txtCSV", {0, 1, 2, 3}, ui::Place{SSTab1, 1}};
    ui::ControlArray<ui::CommandButton> cmdFile{*this, "cmdFile", {0, 1, 2, 3}, ui::Place{SSTab1, 1}};
    ui::ControlArray<ui::Label> lblVeri{*this, "lblVeri", {0, 1}, ui::Place{SSTab1, 1}};
    ui::TextBox txtVeri{*this, "txtVeri", ui::Place{SSTab1, 1}};
    ui::CommandButton cmdVeri_File{*this, "cmdVeri_File", ui::Place{SSTab1, 1}};
    // Execute: 0 on the folder tab, 1 on the file tab.
    ui::ControlArray<ui::CommandButton> cmdFileMake{
        *this, "cmdFileMake", {{0, ui::Place{SSTab1, 0}}, {1, ui::Place{SSTab1, 1}}}};

    // The data set of the record read last.
    const VerificationDataSet& Data() const { return data_; }

    // Keeps the system page's button of the verification window and the file buttons of
    // unticked kinds disabled after an unlock.
    static void AfterUnlock(Context& cx, ui::Form& window);

private:
    void Layout();
    void Form_Load();
    void chkTitle_Click(int kind);
    void cmdFile_Click(int kind);
    void cmdFile_R_Click();
    // The chosen folder, or "" when the browser was cancelled.
    std::string BrowseCsvFolder();
    // Each kind's file button enabled exactly while the kind is ticked.
    void RefreshCsvFileButtons();

    // The make-report click (csv_report_run.cpp).
    using RecordPaths = std::array<std::string, kDataKinds>;
    using Selection = std::array<int, kDataKinds>;
    void cmdFileMake_Click(int index);
    // The checks of each tab and its run; a failed check and the outcome are shown.
    void MakeFromFolderTab();
    void MakeFromFileTab();
    // The run over the kinds whose selection flag is `take`, in data-kind order, n counting
    // down: false when a record failed its data-kind check or its read (shown); true when it
    // went through or was cancelled.
    bool MakeReport(const std::string& workbook, const RecordPaths& records, const Selection& selection, int take,
                    int& n);
    // The folder tab's flags are 0 for a record found; the file tab's 1 for a kind chosen.
    bool MakeReportFromFolder(const std::string& workbook, const RecordPaths& records, const Selection& selection,
                              int& n)
    {
        return MakeReport(workbook, records, selection, 0, n);
    }
    bool MakeReportFromFiles(const std::string& workbook, const RecordPaths& records, const Selection& selection,
                             int& n)
    {
        return MakeReport(workbook, records, selection, 1, n);
    }
    // True when `path` exists; else says so.
    bool CheckWorkbookExists(const std::string& path);
    void Stop(const std::string& text);

    Context& cx_;
    VerificationDataSet data_;
};

}  // namespace qv
