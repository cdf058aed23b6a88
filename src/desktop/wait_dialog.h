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

}  // namespace qv
