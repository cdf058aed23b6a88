/*
 * Lays out the wait dialog: two centred 14.25-point Arial labels, a progress bar and a CANCEL
 * button. The style drops the control box, so the user cannot close the form. The button only sets
 * gMaintCancel in the shared context.
 */
#include "firmware/maint_wait_dialog.h"

#include "context.h"

namespace qv {

frmMaint_Wait::frmMaint_Wait(Context& cx) : Form(cx.windows, "frmMaint_Wait")
{
    // No Close command: only the run closes it.
    SetStyle({.border = ui::BorderStyle::FixedDialog, .controlBox = false, .minButton = false, .maxButton = false,
              .showInTaskbar = false});
    Move(0, 0, 5325, 2565);
    const ui::Font big{.name = "Arial", .size = 14.25};
    lblTitle.Move(120, 120, 4935, 375);
    lblTitle.SetTextAlign(ui::Alignment::Center);
    lblTitle.SetFont(big);
    lblMssg.Move(120, 600, 4935, 375);
    lblMssg.SetTextAlign(ui::Alignment::Center);
    lblMssg.SetFont(big);
    pbWait.Move(360, 1080, 4455, 375);
    cmdCan.Move(1920, 1560, 1335, 375);
    cmdCan.SetCaption("CANCEL");
    cmdCan.SetFont({.name = "Arial", .size = 9.75});

    // cx is captured by reference, so the Context must outlive this form.
    cmdCan.onClick = [&cx] { cx.firmware.gMaintCancel = 1; };
}

}  // namespace qv
