#include "context.h"
#include "link/port_settings_dialog.h"
#include "pages/process/frm_calc.h"
#include "pages/process/process_page.h"
#include "shell/about_box.h"
#include "shell/main_window.h"

namespace qv {

// Each page and dialog adds its entry here when it becomes part of the tool; a page's entry
// runs its preparation procedure, and a page with a page store also loads plainly for Save:
//     links.pages["Command2"] = [](Context& c) -> ui::Form& { C02_RANGE_FrmInit(c); return c.forms.Get<Form2>(); };
//     links.stores["Form2"] = [](Context& c) -> ui::Form& { return c.forms.Get<Form2>(); };
WindowLinks DefaultWindowLinks()
{
    WindowLinks links;
    links.pages["Command1"] = [](Context& cx) -> ui::Form& { return C01_SECHI_FrmInit(cx); };
    links.stores["Form1"] = [](Context& cx) -> ui::Form& { return cx.forms.Get<Form1>(); };
    links.calculator = [](Context& cx) -> ui::Form& { return cx.forms.Get<frmCalc>(); };
    links.portSettings = [](Context& cx) -> ui::Form& { return cx.forms.Get<FrmCSet>(); };
    links.about = [](Context& cx) -> ui::Form& { return cx.forms.Get<frmAbout>(); };
    return links;
}

}  // namespace qv
