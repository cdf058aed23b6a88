#pragma once
// The verification window: the data kind to make (Benchmark, Verification1 to 3) and one
// execute button that runs a verification: it asks for the report workbook, reads the data set
// from the converter with the wait dialog's progress and CANCEL, asks after each failed read
// whether to go on, writes the data kind into the workbook and its CSV record into the
// workbook's "CSVDATA" folder, and remembers the data kind in DEF_VER_NO of "QVN.ini" beside the
// program, so that the window preselects it next time.
//
// A window of its own, opened from the system page; while it is loaded the page's button of
// the CSV report window stays disabled, so the two are never open together. It refuses to
// close while a run holds the user-interface lock.

#include <string>

#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "verification/verification_data_set.h"
#include "verification/verification_reads.h"

namespace qv {

struct Context;

class frmVerification : public ui::Form {
public:
    explicit frmVerification(Context& cx);

    ui::ControlArray<ui::Label> lblLabel{*this, "lblLabel", {0, 2}};
    ui::Frame Frame1{*this, "Frame1"};
    ui::ControlArray<ui::OptionButton> optData{*this, "optData", {0, 1, 2, 3}, Frame1};  // by DataKind
    ui::CommandButton cmdOK{*this, "cmdOK"};
    ui::TextBox txtFileName{*this, "txtFileName"};  // hidden: the workbook of the run
    ui::CommandButton cmdFile{*this, "cmdFile"};    // hidden and without function
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    // The data set of the last run (kept from run to run: a failed read leaves its members).
    const VerificationDataSet& Data() const { return data_; }

    // Keeps the system page's button of the CSV report window disabled after an unlock.
    static void AfterUnlock(Context& cx, ui::Form& window);

private:
    void Layout();
    void Form_Load();
    void Form_Unload(bool& cancel);
    // Disables (run active) or enables the data-kind options, the file box and both buttons.
    void SetVeriControlsEnabled(bool runActive);
    // The kind whose option is on.
    int SelectedKind() const;

    // The run (verification_run.cpp).
    void cmdOK_Click();
    // Reads the sixteen steps; false when the user declined to go on or pressed CANCEL, the
    // run then ended.
    bool ReadDataSet();
    // The cancel check after a step: true (after ending the run) when CANCEL was pressed.
    bool Cancelled();
    void SetProgress(int step);

    Context& cx_;
    std::string iniPath_;  // "QVN.ini" beside the program, whatever gIniPath names
    VerificationDataSet data_;
    VerificationReads reads_{cx_, data_};
};

}  // namespace qv
