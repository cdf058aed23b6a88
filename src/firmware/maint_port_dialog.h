#pragma once
// The firmware tool's port dialog: one of "COM1" to "COM9" for gMaintPort, which the next
// module's header step opens.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmMaint_COMM : public ui::Form {
public:
    explicit frmMaint_COMM(Context& cx);

    ui::Label Label1{*this, "Label1"};
    ui::ComboBox cmbComm{*this, "cmbComm"};
    ui::CommandButton cmdOK{*this, "cmdOK"};
    ui::CommandButton cmdCan{*this, "cmdCan"};

private:
    void Form_Load();

    Context& cx_;
};

}  // namespace qv
