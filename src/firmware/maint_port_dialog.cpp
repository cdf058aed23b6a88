/*
 * The port dialog. Form_Load fills the list with COM1 to COM9 and selects the entry equal to
 * gMaintPort. OK stores the chosen name in gMaintPort and closes the form, while CANCEL closes it
 * without changing the port.
 */
#include "firmware/maint_port_dialog.h"

#include <string>

#include "context.h"

namespace qv {
namespace {

constexpr int kPortCount = 9;

}  // namespace

frmMaint_COMM::frmMaint_COMM(Context& cx) : Form(cx.windows, "frmMaint_COMM"), cx_(cx)
{
    SetCaption("Communication");
    SetStyle({.border = ui::BorderStyle::FixedSingle, .minButton = false, .maxButton = false});
    Move(0, 0, 4680, 1860);
    Label1.Move(240, 300, 1455, 300);
    Label1.SetCaption("Port Number");
    cmbComm.Move(1800, 240, 2415, 360);
    cmdOK.Move(720, 840, 1335, 420);
    cmdOK.SetCaption("OK");
    cmdCan.Move(2520, 840, 1335, 420);
    cmdCan.SetCaption("CANCEL");

    onLoad = [this] { Form_Load(); };
    cmdOK.onClick = [this] {
        // With no entry chosen (a negative index), gMaintPort keeps its previous value.
        if (cmbComm.ListIndex() >= 0) cx_.firmware.gMaintPort = cmbComm.Text();
        Unload();
    };
    cmdCan.onClick = [this] { Unload(); };
}

void frmMaint_COMM::Form_Load()
{
    for (int n = 1; n <= kPortCount; ++n) {
        cmbComm.AddItem("COM" + std::to_string(n));
        // If gMaintPort matches none of the nine names, nothing is selected.
        if (cmbComm.List(n - 1) == cx_.firmware.gMaintPort) cmbComm.SetListIndex(n - 1);
    }
}

}  // namespace qv
