#include "shell/service_chooser.h"

#include "context.h"
#include "firmware/firmware_window.h"
#include "resources/text_ids.h"
#include "shell/splash.h"

namespace qv {

frmMssg::frmMssg(Context& cx) : Form(cx.windows, "frmMssg"), cx_(cx)
{
    // A title bar with the caption and nothing else: one of the two buttons must be pressed.
    SetStyle({.border = ui::BorderStyle::FixedDialog, .controlBox = false, .minButton = false, .maxButton = false,
              .showInTaskbar = false, .topMost = true});
    Move(0, 0, 2775 + ui::kFrameWidth, 1695 + ui::kFrameHeight);
    cmdLoader.Move(0, 0, 2775, 855);
    cmdDown.Move(0, 840, 2775, 855);

    onLoad = [this] { Form_Load(); };
    cmdLoader.onClick = [this] {
        cx_.app.gSvcChoice = 2;
        Unload();
    };
    cmdDown.onClick = [this] { cmdDown_Click(); };
}

void frmMssg::Form_Load()
{
    cx_.app.gLangOffset = cx_.app.gLangFlag != 0 ? 5000 : 0;
    SetCaption(cx_.Text(kFunctionChoiceCaption));
    cmdDown.SetCaption(cx_.Text(kDownloadProgramText));
    cmdLoader.SetCaption(cx_.Text(kLoaderText));
}

void frmMssg::cmdDown_Click()
{
    Context& cx = cx_;  // the chooser is unloaded below; the handler runs on without it
    if (ui::Form* splash = EditionSplash(cx)) splash->Hide();
    Unload();
    cx.app.gMaintEnd = 0;
    cx.forms.Get<frmMaint_MAIN>().Show();
    platform::WaitUntil(cx.loop, [&cx] { return cx.app.gMaintEnd == 1; });
    if (ui::Form* splash = EditionSplash(cx)) splash->Show();
    cx.dialogs.MsgBox(cx.Text(kNormalEndText), {.icon = ui::MsgIcon::Information});
    cx.app.gSvcChoice = 1;
}

}  // namespace qv
