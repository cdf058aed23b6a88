/*
 * Builds the verification window: the constructor fixes the layout, and loading sets the texts,
 * fonts and the preselected data kind. The execute button routes to cmdOK_Click, which uses
 * SetVeriControlsEnabled and SelectedKind during a run. Unloading is refused while the application
 * is busy.
 */
#include "verification/verification_window.h"

#include "context.h"
#include "resources/text_ids.h"
#include "settings/tool_ini.h"
#include "verification/report_choice.h"
#include "verification/report_windows.h"

namespace qv {

frmVerification::frmVerification(Context& cx) : Form(cx.windows, "frmVerification"), cx_(cx)
{
    // Layout runs before the handlers are attached.
    Layout();
    onLoad = [this] { Form_Load(); };
    onUnload = [this](bool& cancel) { Form_Unload(cancel); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
}

void frmVerification::Layout()
{
    SetStyle({.border = ui::BorderStyle::FixedSingle, .minButton = false, .maxButton = false});
    Move(0, 0, 8145 + ui::kFrameWidth, 4950 + ui::kFrameHeight);
    lblLabel[0].Move(1200, 240, 3615, 255);
    Frame1.Move(1560, 480, 4935, 2175);
    // The option buttons stack 480 units apart, so kind 2 has its top at 1200.
    for (int kind = 0; kind < kDataKinds; ++kind) optData[kind].Move(360, 240 + 480 * kind, 2415, 375);
    lblLabel[2].Move(1200, 3000, 3615, 255);
    cmdOK.Move(1560, 3360, 4935, 735);
    txtFileName.Move(1560, 4200, 4935, 375);
    txtFileName.SetLocked(true);
    // The file-name box and the File button are laid out but hidden; the name is only ever set
    // from code.
    txtFileName.SetVisible(false);
    cmdFile.Move(5880, 2760, 1455, 375);
    cmdFile.SetCaption("File");
    cmdFile.SetVisible(false);
    StatusBar1.Move(0, 4575, 8145, 375);
    StatusBar1.AddPanel(ui::PanelStyle::Text, 8145);
}

void frmVerification::Form_Load()
{
    // The system page's CSV button is disabled while this window is open and enabled again on
    // unload.
    SetSystemPageButton(cx_, "cmdVeriCsv", false);
    const ui::Font regular = RegularReportFont(cx_);
    SetCaption(ReportWindowCaption(cx_, "KTV"));
    SetFont(regular);
    txtFileName.SetFont(regular);
    StatusBar1.SetFont(regular);

    const ui::Font bold = BoldReportFont(cx_);
    lblLabel[0].SetCaption("1." + cx_.Text(kSelectDataText));
    for (int kind = 0; kind < kDataKinds; ++kind) optData[kind].SetCaption(DataKindCaption(cx_, kind));
    lblLabel[2].SetCaption("2." + cx_.Text(kStartVerificationText));
    cmdOK.SetCaption(cx_.Text(kExecuteText));
    for (ui::Control* control : {static_cast<ui::Control*>(&lblLabel[0]), static_cast<ui::Control*>(&lblLabel[2]),
                                 static_cast<ui::Control*>(&cmdOK)})
        control->SetFont(bold);
    for (int kind = 0; kind < kDataKinds; ++kind) optData[kind].SetFont(bold);
    StatusBar1.SetPanelText(1, "");

    iniPath_ = ToolIniPath(cx_);
    ReadVerificationIni(cx_, iniPath_);
    const int last = cx_.verification.gVerDefVerNo;
    // A remembered kind outside 0 to kDataKinds - 1 falls back to Benchmark.
    optData[last >= 0 && last < kDataKinds ? last : Benchmark].SetValue(true);
}

void frmVerification::Form_Unload(bool& cancel)
{
    // Unload is refused while gBusy is nonzero, so the window cannot close in the middle of a run.
    if (cx_.app.gBusy != 0) {
        cancel = true;
        return;
    }
    SetSystemPageButton(cx_, "cmdVeriCsv", true);
}

// After an unlock, the system page's CSV button is disabled again.
void frmVerification::AfterUnlock(Context& cx, ui::Form&) { SetSystemPageButton(cx, "cmdVeriCsv", false); }

void frmVerification::SetVeriControlsEnabled(bool runActive)
{
    // True disables the selection controls and the button for a run; false enables them again.
    for (ui::Control* control : {static_cast<ui::Control*>(&Frame1), static_cast<ui::Control*>(&txtFileName),
                                 static_cast<ui::Control*>(&cmdFile), static_cast<ui::Control*>(&cmdOK)})
        control->SetEnabled(!runActive);
}

int frmVerification::SelectedKind() const
{
    // The first set option wins, and Benchmark is returned when none is set.
    for (int kind = 0; kind < kDataKinds; ++kind)
        if (optData[kind].Value()) return kind;
    return Benchmark;
}

}  // namespace qv
