/*
 * Builds and wires the firmware tool's window, then runs whichever tab is showing when Execute is
 * pressed. Layout places every control and hides download rows 1 to 3, which Form_Load shows again
 * along with its defaults: COM1, the DOWNLOAD tab and VERIFICATION. cmdEXE_Click disables the
 * window through SetRunning, sends the UPLOAD tab to ExecUpload and any other tab to ExecDownload,
 * and turns a thrown exception into a message. The completion message and re-enabling follow
 * whether or not the run threw. Unloading sets gMaintEnd.
 */
#include "firmware/firmware_window.h"

#include <exception>

#include "context.h"
#include "firmware/maint_port_dialog.h"
#include "firmware/maint_wait_dialog.h"

namespace qv {
namespace {

// Form_Load compares this with gUserLcid to choose the font of the two folder boxes.
constexpr std::int32_t kJapaneseLcid = 1041;
constexpr const char* kCompleted = "Processing has been completed.";
constexpr ui::Color kFolderColor = ui::Rgb(192, 255, 255);
constexpr ui::Color kFolderButtonColor = ui::Rgb(255, 224, 192);
constexpr ui::Color kResultColor = ui::Rgb(255, 255, 192);
constexpr ui::Color kVersionColor = ui::Rgb(192, 255, 192);

// Builds the Times New Roman font at the given point size; Layout uses it for most controls.
ui::Font TimesNewRoman(double size) { return {.name = "Times New Roman", .size = size}; }

}  // namespace

frmMaint_MAIN::frmMaint_MAIN(Context& cx) : Form(cx.windows, "frmMaint_MAIN"), cx_(cx), comm_(cx)
{
    Layout();
    onLoad = [this] { Form_Load(); };
    onUnload = [this](bool&) { cx_.app.gMaintEnd = 1; };
    cmdEXE.onClick = [this] { cmdEXE_Click(); };
    cmdQuit.onClick = [this] { Unload(); };
    // Both folder buttons use BrowseInto, and each fills the folder box on its own tab.
    cmdFolder.onClick = [this] { BrowseInto(txtDown); };
    cmdUP.onClick = [this] { BrowseInto(txtUp); };
    MENU_COMM.onClick = [this] { cx_.forms.Get<frmMaint_COMM>().Show(); };
}

void frmMaint_MAIN::Layout()
{
    SetCaption("QVN Download Tool");
    SetStyle({.border = ui::BorderStyle::FixedSingle, .maxButton = false});
    Move(0, 0, 11775, 9330);
    SetFont(TimesNewRoman(9));
    // Every control starts at 9 pt, so the SetFont calls after this line must stay after it or
    // they would be overwritten.
    for (ui::Control* control : Controls()) control->SetFont(TimesNewRoman(9));
    MENU_COMM.SetCaption("Communication");

    SSTab1.Move(480, 240, 10695, 6975);
    SSTab1.SetTabs(2);
    SSTab1.SetTabCaption(0, "DOWNLOAD ( PC => KTV )");
    SSTab1.SetTabCaption(1, "UPLOAD ( KTV => PC )");
    SSTab1.SetFont({.name = "Arial", .size = 9});

    // The folder row, alike on both tabs.
    const auto folderRow = [](ui::Label& label, ui::TextBox& box, ui::CommandButton& button) {
        label.Move(360, 900, 2055, 300);
        label.SetCaption("Specify the folder");
        box.Move(2520, 840, 6495, 375);
        box.SetLocked(true);
        box.SetBackColor(kFolderColor);
        button.Move(9120, 795, 1215, 465);
        button.SetCaption("Folder");
        button.SetBackColor(kFolderButtonColor);
        button.SetGraphical(true);
    };
    folderRow(Label2[0], txtDown, cmdFolder);
    folderRow(Label2[1], txtUp, cmdUP);

    const auto resultBox = [](ui::TextBox& box) {
        box.SetTextAlign(ui::Alignment::Center);
        box.SetBackColor(kResultColor);
    };
    // Download rows are spaced 1200 apart and upload rows 900 apart. For example, row 2's download
    // check box sits at y = 1800 + 2·1200 = 4200 with its label at 4695, and its upload check box
    // sits at 840 + 2·900 = 2640.
    for (int row = 0; row < static_cast<int>(kFirmwareModules.size()); ++row) {
        const FirmwareModule& module = kFirmwareModules[static_cast<std::size_t>(row)];
        const std::string base = module.baseName;
        // DOWNLOAD tab; rows 1 to 3 appear at load.
        chkModule[row].Move(600, 1800 + row * 1200, 5895, 495);
        chkModule[row].SetCaption(module.caption);
        chkModule[row].SetFont(TimesNewRoman(11.25));
        // Download rows use Label1 indices 4 to 7, so row + 4 keeps them clear of the upload
        // labels 0 to 3.
        Label1[row + 4].Move(1080, 2295 + row * 1200, 5400, 300);
        Label1[row + 4].SetCaption("( " + base + ".bin )");
        txtDL_Result[row].Move(7200, 1800 + row * 1200, 2775, 495);
        txtDL_Result[row].SetLocked(true);
        resultBox(txtDL_Result[row]);
        // Only row 0 is visible after Layout; Form_Load makes the others visible.
        if (row > 0) {
            chkModule[row].SetVisible(false);
            Label1[row + 4].SetVisible(false);
        }
        // UPLOAD tab.
        chkModule_up[row].Move(600, 840 + row * 900, 5895, 375);
        chkModule_up[row].SetCaption(module.uploadCaption);
        Label1[row].Move(1080, 1215 + row * 900, 8400, 300);
        Label1[row].SetCaption("( " + base + ".bin <=>Make File : " + base + "_yyyymmddhhmmss.bin )");
        txtResult[row].Move(7080, 840 + row * 900, 2655, 375);
        resultBox(txtResult[row]);
    }

    Frame1.Move(360, 1440, 9975, 5280);
    Frame1.SetCaption("SELECT");
    Frame1.SetFont(TimesNewRoman(12));
    optSEL_UP[0].Move(240, 360, 3000, 375);
    optSEL_UP[0].SetCaption("VERIFICATION");
    optSEL_UP[1].Move(240, 4560, 2535, 375);
    optSEL_UP[1].SetCaption("VERSION CHECK");
    txtVer.Move(2880, 4500, 6855, 420);
    txtVer.SetBackColor(kVersionColor);

    cmdEXE.Move(3000, 7440, 2175, 735);
    cmdEXE.SetCaption("Execute");
    cmdEXE.SetFont(TimesNewRoman(18));
    cmdQuit.Move(6600, 7440, 2175, 735);
    cmdQuit.SetCaption("Quit");
    cmdQuit.SetFont(TimesNewRoman(18));

    StatusBar1.AddPanel(ui::PanelStyle::Text, 8400);
    StatusBar1.AddPanel(ui::PanelStyle::Date, 1500);
    StatusBar1.AddPanel(ui::PanelStyle::Time, 1200);
}

void frmMaint_MAIN::Form_Load()
{
    const bool japanese = cx_.app.gUserLcid == kJapaneseLcid;
    const ui::Font folderFont{.name = japanese ? "ＭＳ ゴシック" : "Times New Roman", .size = 9};
    txtUp.SetFont(folderFont);
    txtDown.SetFont(folderFont);
    // Each load puts the port name back to COM1.
    cx_.firmware.gMaintPort = "COM1";
    SSTab1.SetTab(0);
    // With VERIFICATION preselected, ExecUpload's "please select" message appears only if neither
    // option ends up set.
    optSEL_UP[0].SetValue(true);
    for (int row = 1; row < static_cast<int>(kFirmwareModules.size()); ++row) {
        chkModule[row].SetVisible(true);
        Label1[row + 4].SetVisible(true);
    }
}

void frmMaint_MAIN::SetRunning(bool running)
{
    // The tab strip, Execute, Quit and both folder buttons are disabled together with the form
    // itself, so no second run or tab change can start while one is going.
    for (ui::Control* control : {static_cast<ui::Control*>(&SSTab1), static_cast<ui::Control*>(&cmdEXE),
                                 static_cast<ui::Control*>(&cmdQuit), static_cast<ui::Control*>(&cmdFolder),
                                 static_cast<ui::Control*>(&cmdUP)})
        control->SetEnabled(!running);
    SetEnabled(!running);
}

void frmMaint_MAIN::cmdEXE_Click()
{
    StatusBar1.SetPanelText(1, "");
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    SetRunning(true);
    try {
        // Tab 1 is UPLOAD; any other index runs the download, whose result boxes are emptied
        // first.
        if (SSTab1.Tab() == 1) {
            ExecUpload();
        } else {
            txtDL_Result.ForEach([](ui::TextBox& box) { box.SetText(""); });
            ExecDownload();
        }
    } catch (const std::exception& fault) {
        // Whatever failed, the port and the wait dialog must not outlive the run.
        comm_.Close();
        CloseWait();
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        // After this message, control goes on to the completion message below, just as after a run
        // that did not throw.
        Critical(fault.what());
    }
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    cx_.dialogs.MsgBox(kCompleted, {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    StatusBar1.SetPanelText(1, kCompleted);
    SetRunning(false);
}

void frmMaint_MAIN::BrowseInto(ui::TextBox& folderBox)
{
    const auto folder = cx_.dialogs.BrowseFolder({.title = "Please choose a folder.", .owner = this});
    // The folder text is cut at its first NUL; when there is none, find gives npos and substr
    // keeps the whole string.
    if (folder) folderBox.SetText(folder->substr(0, folder->find('\0')));
}

}  // namespace qv
