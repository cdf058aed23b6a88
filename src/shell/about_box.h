#pragma once
// The About box: the product title and the tool's version with its edition or language
// letter. The main window's Version menu shows it without blocking.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmAbout : public ui::Form {
public:
    explicit frmAbout(Context& cx);

    ui::PictureBox picIcon{*this, "picIcon"};
    ui::Label lblIcon{*this, "lblIcon", picIcon};
    ui::Label lblTitle{*this, "lblTitle"};
    ui::Line Line1{*this, "Line1"};  // the etched separator: a shadow line and a light one
    ui::Line Line2{*this, "Line2"};
    ui::Label lblVersion{*this, "lblVersion"};
    ui::CommandButton cmdOK{*this, "cmdOK"};

private:
    void Form_Load();

    Context& cx_;
};

}  // namespace qv
