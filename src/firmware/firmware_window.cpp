#include "firmware/firmware_window.h"

#include "context.h"

namespace qv {
namespace {

constexpr std::int32_t kJapaneseLcid = 1041;

}  // namespace

frmMaint_MAIN::frmMaint_MAIN(Context& cx) : Form(cx.windows, "frmMaint_MAIN"), cx_(cx)
{
    SetCaption("QVN Download Tool");
    SetStyle({.border = ui::BorderStyle::FixedSingle, .maxButton = false});
    Move(0, 0, 11775, 9330);
    SetFont({.name = "Times New Roman", .size = 9});
    SSTab1.Move(480, 240, 10695, 6975);
    SSTab1.SetTabs(2);
    SSTab1.SetTabCaption(0, "DOWNLOAD ( PC => KTV )");
    SSTab1.SetTabCaption(1, "UPLOAD ( KTV => PC )");
    SSTab1.SetFont({.name = "Arial", .size = 9});
    const auto folderBox = [](ui::TextBox& box) {
        box.Move(2520, 840, 6495, 375);
        box.SetLocked(true);
        box.SetBackColor(ui::Rgb(192, 255, 255));
    };
    folderBox(txtDown);
    folderBox(txtUp);
    cmdQuit.Move(6600, 7560, 2175, 735);
    cmdQuit.SetCaption("Quit");
    cmdQuit.SetFont({.name = "Times New Roman", .size = 18});

    onLoad = [this] { Form_Load(); };
    onUnload = [this](bool&) { cx_.app.gMaintEnd = 1; };
    cmdQuit.onClick = [this] { Unload(); };
}

void frmMaint_MAIN::Form_Load()
{
    const ui::Font folderFont{.name = cx_.app.gUserLcid == kJapaneseLcid ? "ＭＳ ゴシック" : "Times New Roman", .size = 9};
    txtUp.SetFont(folderFont);
    txtDown.SetFont(folderFont);
    cx_.firmware.gMaintPort = "COM1";
}

}  // namespace qv
