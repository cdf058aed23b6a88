#pragma once
// The service-mode chooser: shown during start-up when the tool runs in service mode, it lets
// the user run the firmware download (after which the tool ends) or go on into the tool. It
// answers through gSvcChoice: 1 after the download, 2 to go on.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmMssg : public ui::Form {
public:
    explicit frmMssg(Context& cx);

    ui::CommandButton cmdLoader{*this, "cmdLoader"};
    ui::CommandButton cmdDown{*this, "cmdDown"};

private:
    void Form_Load();
    void cmdDown_Click();

    Context& cx_;
};

}  // namespace qv
