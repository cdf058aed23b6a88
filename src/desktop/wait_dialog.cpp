/*
 * Builds the borderless wait dialog and gives long runs two helpers that act on it only while it
 * is loaded: one moves its progress bar, the other unloads it.
 */
#include "desktop/wait_dialog.h"

#include <cmath>

#include "context.h"

namespace qv {

frmWait::frmWait(Context& cx) : Form(cx.windows, "frmWait")
{
    // No title bar and no Close command: only the run that shows the dialog closes it.
    SetStyle({.border = ui::BorderStyle::None, .controlBox = false, .minButton = false, .maxButton = false,
              .showInTaskbar = false});
    Move(0, 0, 4830, 2175);
    lblMssg.Move(240, 240, 4350, 615);
    lblMssg.SetTextAlign(ui::Alignment::Center);
    lblMssg.SetFont({.name = "Arial", .size = 14.25});
    pbWait.Move(307, 960, 4215, 495);
    cmdCan.Move(1807, 1620, 1215, 375);
    cmdCan.SetCaption("CANCEL");
    cmdCan.SetFont({.name = "Arial", .size = 9.75});

    // CANCEL only raises gWaitCancel; the running loop must poll it and close the dialog itself.
    cmdCan.onClick = [&cx] { cx.monitor.gWaitCancel = 1; };
}

void SetWaitProgress(Context& cx, float percent)
{
    // Out-of-range values are dropped, not clamped: 100.4 leaves the bar where it was, while 99.6
    // rounds to 100.
    if (percent < 0 || percent > 100) return;
    if (auto* wait = cx.forms.IfLoaded<frmWait>()) wait->pbWait.SetValue(static_cast<int>(std::lround(percent)));
}

void CloseWaitDialog(Context& cx)
{
    if (auto* wait = cx.forms.IfLoaded<frmWait>()) wait->Unload();
}

}  // namespace qv
