// The DOWNLOAD tab's run: the ticked modules, in table order, each checked and then sent with
// its header, data and end frames while the wait dialog shows the progress.

#include "context.h"
#include "firmware/firmware_window.h"

namespace qv {
namespace {

constexpr std::uint32_t kStepPauseMs = 1000;
constexpr std::uint32_t kResultShownMs = 6000;  // the wait dialog stays after each module

}  // namespace

void frmMaint_MAIN::ExecDownload()
{
    comm_.gMaintMode = MaintMode::Download;
    const auto folder = CheckFolder(txtDown);
    if (!folder) return;
    cx_.firmware.gMaintCancel = 0;
    for (int row = 0; row < static_cast<int>(kFirmwareModules.size()); ++row) {
        if (chkModule[row].Value() != 1) continue;
        const FirmwareModule& module = kFirmwareModules[static_cast<std::size_t>(row)];
        const auto image = CheckModuleFile(module, *folder, txtDL_Result[row]);
        if (!image) continue;
        comm_.gMaintDataLength = static_cast<std::int32_t>(image->data.size());
        // CANCEL ends the run before the next transfer; the module under way has finished.
        if (cx_.firmware.gMaintCancel != 0) return;
        ShowWait(module.caption, "Wait ...... DOWNLOAD Start", 4);
        ShowResult(txtDL_Result[row], DownloadModule(module, *image));
        Pause(kResultShownMs);
        CloseWait();
    }
}

bool frmMaint_MAIN::DownloadModule(const FirmwareModule& module, const ModuleImage& image)
{
    if (!comm_.SendHeader(module.downloadId, module.area, module.address)) return false;
    Pause(kStepPauseMs);
    WaitStep(2, "Wait ...... DOWNLOAD");
    if (!comm_.SendDataFrame(image)) return false;
    WaitStep(3, "Wait ...... DOWNLOAD End");
    Pause(kStepPauseMs);
    const bool ended = comm_.SendEnd(module.downloadId);
    WaitStep(4, "Wait ...... FlashROM IS WRITING IN.");
    return ended;
}

}  // namespace qv
