#pragma once
// The firmware tool's wait dialog, shown by a run for each module or version check: the
// module's caption, the step under way and a progress bar. CANCEL only sets gMaintCancel; the
// run ends before its next transfer.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmMaint_Wait : public ui::Form {
public:
    explicit frmMaint_Wait(Context& cx);

    ui::Label lblTitle{*this, "lblTitle"};
    ui::Label lblMssg{*this, "lblMssg"};
    ui::ProgressBar pbWait{*this, "pbWait"};
    ui::CommandButton cmdCan{*this, "cmdCan"};
};

}  // namespace qv
