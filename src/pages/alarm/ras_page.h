#pragma once
// The alarm-status page: reads the converter's alarm-status word when the user asks and shows
// its sixteen bits in a grid, each beside the text of its flag. It has no settings, no page
// store and no check boxes.

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class Form8 : public ui::Form {
public:
    explicit Form8(Context& cx);

    ui::CommandButton RASReadParameter{*this, "RASReadParameter"};
    ui::Label LabelRAS{*this, "LabelRAS"};
    // Row 0 the headings; rows 1 to 16 the bits, most significant first: column 0 the bit
    // ("0" or "1", empty until a read succeeds), column 1 the flag's text.
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};

private:
    void Form_Load();
    void RASReadParameter_Click();

    Context& cx_;
};

// The main window's preparation of the alarm-status page before it is shown: the captions and
// their font. Loads the page first when it is not loaded.
Form8& C10_RAS_FrmInit(Context& cx);

}  // namespace qv
