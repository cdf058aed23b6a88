#pragma once
// The firmware tool's window: a DOWNLOAD tab that writes the ticked modules into the
// converter, an UPLOAD tab that reads them back and compares them with their files
// ("VERIFICATION") or reads the firmware version ("VERSION CHECK"), Execute and Quit, the
// "Communication" menu for its port and a status bar. Its texts are fixed English texts.
//
// The service-mode chooser shows it and waits until it unloads, which sets gMaintEnd. While a
// run goes on the window is disabled; only the wait dialog's CANCEL (and a port dialog opened
// before) can act, whenever the run waits.

#include <functional>
#include <optional>
#include <string>

#include "firmware/firmware_modules.h"
#include "firmware/maint_comm.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmMaint_MAIN : public ui::Form {
public:
    explicit frmMaint_MAIN(Context& cx);

    ui::Menu MENU_COMM{*this, "MENU_COMM"};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    // "Specify the folder", one on each tab.
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {{0, ui::Place{SSTab1, 0}}, {1, ui::Place{SSTab1, 1}}}};
    // DOWNLOAD tab
    ui::TextBox txtDown{*this, "txtDown", ui::Place{SSTab1, 0}};
    ui::CommandButton cmdFolder{*this, "cmdFolder", ui::Place{SSTab1, 0}};
    ui::ControlArray<ui::CheckBox> chkModule{*this, "chkModule", {0, 1, 2, 3}, ui::Place{SSTab1, 0}};
    ui::ControlArray<ui::TextBox> txtDL_Result{*this, "txtDL_Result", {0, 1, 2, 3}, ui::Place{SSTab1, 0}};
    // UPLOAD tab
    ui::TextBox txtUp{*this, "txtUp", ui::Place{SSTab1, 1}};
    ui::CommandButton cmdUP{*this, "cmdUP", ui::Place{SSTab1, 1}};
    ui::Frame Frame1{*this, "Frame1", ui::Place{SSTab1, 1}};
    ui::ControlArray<ui::OptionButton> optSEL_UP{*this, "optSEL_UP", {0, 1}, Frame1};
    ui::ControlArray<ui::CheckBox> chkModule_up{*this, "chkModule_up", {0, 1, 2, 3}, Frame1};
    ui::ControlArray<ui::TextBox> txtResult{*this, "txtResult", {0, 1, 2, 3}, Frame1};
    ui::TextBox txtVer{*this, "txtVer", Frame1};
    // File names: 0 to 3 under the upload tab's boxes, 4 to 7 under the download tab's.
    ui::ControlArray<ui::Label> Label1{*this,
                                       "Label1",
                                       {{0, Frame1},
                                        {1, Frame1},
                                        {2, Frame1},
                                        {3, Frame1},
                                        {4, ui::Place{SSTab1, 0}},
                                        {5, ui::Place{SSTab1, 0}},
                                        {6, ui::Place{SSTab1, 0}},
                                        {7, ui::Place{SSTab1, 0}}}};
    ui::CommandButton cmdEXE{*this, "cmdEXE"};
    ui::CommandButton cmdQuit{*this, "cmdQuit"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

private:
    void Layout();
    void Form_Load();
    void cmdEXE_Click();
    void BrowseInto(ui::TextBox& folderBox);
    // Disables or enables what a run must keep the user from.
    void SetRunning(bool running);

    // The runs (firmware_download.cpp, firmware_upload.cpp).
    void ExecDownload();
    bool DownloadModule(const FirmwareModule& module, const ModuleImage& image);
    void ExecUpload();
    void ExecVerification();
    bool UploadModule(const FirmwareModule& module, const ModuleImage& image, const std::string& saveBase);
    // The version text, or none when a step failed.
    std::optional<std::string> VersionCheck();

    // What both runs share (firmware_run.cpp).
    static constexpr std::uint32_t kStepPauseMs = 1000;  // between the steps of one module
    using Transfer = std::function<bool(const FirmwareModule&, const ModuleImage&)>;
    // Takes the ticked modules in table order: each whose file passes its checks is transferred
    // while the wait dialog shows `startText` and the progress up to `steps`, and its result
    // stays shown for six seconds. CANCEL ends the run before the next transfer.
    void RunTickedModules(const ui::ControlArray<ui::CheckBox>& ticks, const ui::ControlArray<ui::TextBox>& results,
                          const std::string& folder, const char* startText, int steps, const Transfer& transfer);
    // The trimmed folder of `box`; none, after saying why, when it is empty or no folder.
    std::optional<std::string> CheckFolder(const ui::TextBox& box);
    // The module file of `module` in `folder`, loaded and checked: present, readable and
    // carrying the identification code. None, with the result in `resultBox`, when it is not.
    std::optional<ModuleImage> CheckModuleFile(const FirmwareModule& module, const std::string& folder,
                                               ui::TextBox& resultBox);
    // "SUCCESS" in black or "NG" in red; or any text, black for a success and red for a failure.
    void ShowResult(ui::TextBox& resultBox, bool success);
    void ShowResult(ui::TextBox& resultBox, const std::string& text, bool success);
    void ShowWait(const std::string& title, const std::string& message, int steps);
    // Moves the wait dialog on and lets the windows draw; no message keeps the one shown.
    void WaitStep(int value, const char* message = nullptr);
    void CloseWait();
    // Waits `ms` while the windows keep drawing.
    void Pause(std::uint32_t ms);
    void Critical(const std::string& text);

    Context& cx_;
    MaintComm comm_;
};

}  // namespace qv
