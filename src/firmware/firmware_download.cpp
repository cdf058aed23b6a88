// The DOWNLOAD tab's run: the ticked modules, in table order, each checked and then sent with
// its header, data and end frames while the wait dialog shows the progress.

#include "context.h"
#include "firmware/firmware_window.h"

namespace qv {

void frmMaint_MAIN::ExecDownload()
{
    comm_.gMaintMode = MaintMode::Download;
    const auto folder = CheckFolder(txtDown);
    if (!folder) return;
    RunTickedModules(chkModule, txtDL_Result, *folder, "Wait ...... DOWNLOAD Start", 4,
                     [this](const FirmwareModule& module, const ModuleImage& image) {
                         return DownloadModule(module, image);
                     });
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
