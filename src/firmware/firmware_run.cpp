// What the download and the upload runs share: the folder and module-file checks, the result
// boxes, the wait dialog and the waits.

#include <filesystem>

#include "context.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_wait_dialog.h"
#include "platform/text.h"

namespace qv {
namespace {

constexpr ui::Color kSuccessColor = ui::Rgb(0, 0, 0);
constexpr ui::Color kFailureColor = ui::Rgb(255, 0, 0);
constexpr std::uint32_t kResultShownMs = 6000;  // the wait dialog stays after each module

}  // namespace

void frmMaint_MAIN::Critical(const std::string& text)
{
    // Every refusal and file error goes through this one box, with the critical icon and the
    // maintenance title.
    cx_.dialogs.MsgBox(text, {.icon = ui::MsgIcon::Critical, .title = kMaintTitle});
}

std::optional<std::string> frmMaint_MAIN::CheckFolder(const ui::TextBox& box)
{
    // Trimmed first, so a box holding only blanks counts as empty.
    const std::string folder(platform::Trim(box.Text()));
    std::error_code ec;
    // A failed filesystem query sets ec instead of throwing and is_directory then gives false, so
    // it reads as a missing folder.
    const char* refusal = folder.empty()                                ? "Please enter the folder"
                          : !std::filesystem::is_directory(folder, ec) ? "Folder does not exist"
                                                                        : nullptr;
    if (refusal == nullptr) return folder;
    Critical(refusal);
    // The run stops here, so the pointer is put back to the default.
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    return std::nullopt;
}

std::optional<ModuleImage> frmMaint_MAIN::CheckModuleFile(const FirmwareModule& module, const std::string& folder,
                                                          ui::TextBox& resultBox)
{
    // For the boot module in folder F this is F/KTV_BOOT.bin.
    const std::string path = (std::filesystem::path(folder) / (std::string(module.baseName) + ".bin")).string();
    const auto fail = [this, &resultBox](const char* result) {
        ShowResult(resultBox, result, false);
        return std::nullopt;
    };
    std::error_code ec;
    // A missing file only marks the row "No File"; an unreadable, empty or oversized one also gets
    // a box and "File Error"; a wrong code gets a box and "NG".
    if (!std::filesystem::is_regular_file(path, ec)) return fail("No File");
    std::optional<ModuleImage> image = LoadModuleFile(path);
    if (!image) {
        Critical("FILE ERROR : " + path);
        return fail("File Error");
    }
    if (!CheckIdCode(*image, module.codeOffset, module.idCode)) {
        Critical("FILE ERROR : Error of identification code");
        return fail("NG");
    }
    return image;
}

void frmMaint_MAIN::RunTickedModules(const ui::ControlArray<ui::CheckBox>& ticks,
                                     const ui::ControlArray<ui::TextBox>& results, const std::string& folder,
                                     const char* startText, int steps, const Transfer& transfer)
{
    // Cleared first, so a cancel left over from an earlier run does not stop this one.
    cx_.firmware.gMaintCancel = 0;
    for (int row = 0; row < static_cast<int>(kFirmwareModules.size()); ++row) {
        // Only a box whose value is exactly 1 runs; other rows are not touched.
        if (ticks[row].Value() != 1) continue;
        const FirmwareModule& module = kFirmwareModules[static_cast<std::size_t>(row)];
        const auto image = CheckModuleFile(module, folder, results[row]);
        // A failed check has already written the row's result; the next ticked module is still
        // tried.
        if (!image) continue;
        // The padded length, so a 1001-byte file gives 1002.
        comm_.gMaintDataLength = static_cast<std::int32_t>(image->data.size());
        // The module under way has finished; the next one does not start.
        if (cx_.firmware.gMaintCancel != 0) return;
        ShowWait(module.caption, startText, steps);
        // The transfer's true shows "SUCCESS" in black, false "NG" in red.
        ShowResult(results[row], transfer(module, *image));
        // The pause pumps events, so the dialog repaints and CANCEL clicks are seen during these
        // six seconds.
        Pause(kResultShownMs);
        CloseWait();
    }
}

void frmMaint_MAIN::ShowResult(ui::TextBox& resultBox, bool success)
{
    ShowResult(resultBox, success ? "SUCCESS" : "NG", success);
}

void frmMaint_MAIN::ShowResult(ui::TextBox& resultBox, const std::string& text, bool success)
{
    resultBox.SetText(text);
    resultBox.SetForeColor(success ? kSuccessColor : kFailureColor);
}

void frmMaint_MAIN::ShowWait(const std::string& title, const std::string& message, int steps)
{
    auto& wait = cx_.forms.Get<frmMaint_Wait>();
    wait.lblTitle.SetCaption(title);
    wait.lblMssg.SetCaption(message);
    wait.pbWait.SetMin(0);
    wait.pbWait.SetMax(steps);
    wait.pbWait.SetValue(0);
    // Shown with this window as owner, then events are pumped once so it paints before the
    // transfer starts.
    wait.Show(this);
    cx_.loop.DoEvents();
}

void frmMaint_MAIN::WaitStep(int value, const char* message)
{
    // Events are pumped even when the dialog is not loaded; a null message keeps the current
    // caption.
    if (auto* wait = cx_.forms.IfLoaded<frmMaint_Wait>()) {
        wait->pbWait.SetValue(value);
        if (message != nullptr) wait->lblMssg.SetCaption(message);
    }
    cx_.loop.DoEvents();
}

void frmMaint_MAIN::CloseWait()
{
    if (auto* wait = cx_.forms.IfLoaded<frmMaint_Wait>()) wait->Unload();
}

// Runs the event loop until the tick count reaches now plus ms, so the window stays responsive
// instead of blocking.
void frmMaint_MAIN::Pause(std::uint32_t ms) { cx_.loop.PumpUntil(cx_.loop.TickCount() + ms); }

}  // namespace qv
