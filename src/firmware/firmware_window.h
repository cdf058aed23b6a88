#pragma once
// The firmware tool's window. The service-mode chooser shows it and waits until it unloads,
// which sets gMaintEnd.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmMaint_MAIN : public ui::Form {
public:
    explicit frmMaint_MAIN(Context& cx);

    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::TextBox txtDown{*this, "txtDown", ui::Place{SSTab1, 0}};  // download folder
    ui::TextBox txtUp{*this, "txtUp", ui::Place{SSTab1, 1}};      // upload folder
    ui::CommandButton cmdQuit{*this, "cmdQuit"};

private:
    void Form_Load();

    Context& cx_;
};

}  // namespace qv
