// The UPLOAD tab's runs: the verification reads the ticked modules back, compares each with
// its file and saves what was read; the version check reads the firmware's version text.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "context.h"
#include "firmware/firmware_window.h"

namespace qv {
namespace {

constexpr std::size_t kVersionTextBytes = 21;

}  // namespace

void frmMaint_MAIN::ExecUpload()
{
    comm_.gMaintMode = MaintMode::Upload;
    if (optSEL_UP[0].Value()) {
        ExecVerification();
    } else if (optSEL_UP[1].Value()) {
        cx_.firmware.gMaintCancel = 0;
        txtVer.SetText("");
        ShowWait("VERSION CHECK", "Wait ...... VERSION Start", 3);
        const auto version = VersionCheck();
        ShowResult(txtVer, version.value_or("Error"), version.has_value());
        CloseWait();
    } else {
        cx_.dialogs.MsgBox("Please select a VERSION CHECK and VERIFICATION",
                           {.icon = ui::MsgIcon::Information, .title = kMaintTitle});
    }
}

void frmMaint_MAIN::ExecVerification()
{
    const auto folder = CheckFolder(txtUp);
    if (!folder) return;
    bool anyTicked = false;
    chkModule_up.ForEach([&anyTicked](const ui::CheckBox& box) { anyTicked = anyTicked || box.Value() == 1; });
    if (!anyTicked) {
        Critical("Please check the verification module");
        return;
    }
    txtResult.ForEach([](ui::TextBox& box) { box.SetText(""); });
    RunTickedModules(chkModule_up, txtResult, *folder, "Wait ...... UPLOAD Start", 5,
                     [this, &folder](const FirmwareModule& module, const ModuleImage& image) {
                         const auto saveBase = std::filesystem::path(*folder) / module.baseName;
                         return UploadModule(module, image, saveBase.string());
                     });
}

bool frmMaint_MAIN::UploadModule(const FirmwareModule& module, const ModuleImage& image, const std::string& saveBase)
{
    if (!comm_.SendHeader(module.uploadId, module.area, module.address)) return false;
    Pause(kStepPauseMs);
    WaitStep(2, "Wait ...... UPLOAD");
    if (!comm_.SendReadRequest()) return false;
    // The module as read: the data length from the answer's start, what it lacks as 0.
    const auto reply = comm_.Answer();
    std::vector<std::uint8_t> uploaded(static_cast<std::size_t>(comm_.gMaintDataLength), 0);
    std::copy_n(reply.begin(), std::min(reply.size(), uploaded.size()), uploaded.begin());
    WaitStep(3, "Wait ...... VERIFICATION");
    const bool same = CompareUpload(image, reply);
    Pause(kStepPauseMs);
    WaitStep(4, "Wait ...... UPLOAD End");
    const bool ended = comm_.SendEnd(module.uploadId);
    WaitStep(5, "Wait ...... UPLOAD Save");
    const std::string path = UploadFilePath(saveBase, cx_.loop.LocalNow());
    if (const std::error_code error = SaveUploadFile(path, uploaded))
        Critical("Cannot save " + path + ": " + error.message());
    return same && ended;
}

std::optional<std::string> frmMaint_MAIN::VersionCheck()
{
    comm_.gMaintDataLength = kVersionDataLength;
    WaitStep(1);
    if (!comm_.SendHeader(kVersionCheckId, 0, 0)) return std::nullopt;
    WaitStep(2, "Wait ...... UPLOAD");
    Pause(kStepPauseMs);
    if (!comm_.SendReadRequest()) return std::nullopt;
    // The text box shows the text up to its first NUL, which is where a short reply ends.
    const auto reply = comm_.Answer();
    const std::string version = MaintText(reply.first(std::min(reply.size(), kVersionTextBytes)));
    WaitStep(3, "Wait ...... VERSION End");
    Pause(kStepPauseMs);
    if (!comm_.SendEnd(kVersionCheckId)) return std::nullopt;
    return version;
}

}  // namespace qv
