#pragma once
// The wait dialog that long runs show while they work. The run sets the message and the
// progress bar, shows the dialog after taking its user-interface lock, polls gWaitCancel and
// unloads the dialog; CANCEL only sets gWaitCancel.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmWait : public ui::Form {
public:
    explicit frmWait(Context& cx);

    ui::Label lblMssg{*this, "lblMssg"};
    ui::ProgressBar pbWait{*this, "pbWait"};
    ui::CommandButton cmdCan{*this, "cmdCan"};
};

// Moves the bar of a loaded wait dialog to `percent` (rounded), when it lies within 0 to 100.
void SetWaitProgress(Context& cx, float percent);

// Unloads the wait dialog when it is loaded.
void CloseWaitDialog(Context& cx);

}  // namespace qv
