/*
 * Builds the alarm-status page and reads the word only when the user clicks Read. The constructor
 * places the title, the button and the grid and wires the form events. Form_Load writes the
 * headings and the sixteen flag texts once. Each click locks the page, opens the link port, reads
 * one register block and fills column 0 with the bits, then unlocks the page and reports on the
 * status line. C10_RAS_FrmInit sets the captions and the bold font each time the main window
 * prepares the page.
 */
#include "pages/alarm/ras_page.h"

#include "context.h"
#include "desktop/page_checks.h"
#include "desktop/port_failure.h"
#include "desktop/ras_status.h"
#include "desktop/setting_names.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "desktop/window_table.h"
#include "link/blocks/ras_status_word.h"
#include "link/comm_port.h"
#include "link/register_block.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// One grid row for each bit of the 16-bit alarm-status word; rows 1 to kBits follow the heading
// row.
constexpr int kBits = 16;

}  // namespace

Form8::Form8(Context& cx) : Form(cx.windows, "Form8", ui::FormKind::MdiChild), cx_(cx)
{
    Move(0, 0, 15000, 7100);
    LabelRAS.Move(240, 240, 2400, 375);
    RASReadParameter.Move(240, 720, 1215, 1335);
    MSFlexGrid1.Move(2880, 240, 5035, 6500);

    onLoad = [this] { Form_Load(); };
    // Read is offered on activation only while gBusy is 0 and the communication check passes.
    onActivate = [this] { RASReadParameter.SetEnabled(cx_.app.gBusy == 0 && IsCommFree(cx_, *this)); };
    onDeactivate = [this] { HidePage(cx_, *this); };
    onUnload = [this](bool& cancel) { cancel = !PageUnloads(cx_, *this); };
    RASReadParameter.onClick = [this] { RASReadParameter_Click(); };
}

void Form8::Form_Load()
{
    ui::Grid& grid = MSFlexGrid1;
    grid.SetFont({cx_.app.gFontName, 14, false, false});
    grid.SetSize(kBits + 1, 2);
    grid.SetColWidth(0, 800);
    grid.SetColWidth(1, 4000);
    grid.SetColAlignment(0, ui::Alignment::Center);
    grid.SetTextMatrix(0, 0, cx_.Text(kRasInfoText));
    grid.SetTextMatrix(0, 1, cx_.Text(kCategoryText));
    // Row r gets the name for index r-1, the same index the read uses for the bit character, so
    // each name sits beside its bit.
    for (int row = 1; row <= kBits; ++row) grid.SetTextMatrix(row, 1, GetErrorBitName(cx_, row - 1));
}

void Form8::RASReadParameter_Click()
{
    // Locks the page for the read; Form_Enable with -1 below unlocks it.
    Form_Enable(cx_, *this, 0);
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    ShowStatusLine(cx_, cx_.Text(kRasReadStartText));
    if (!OpenLinkPort(cx_.link)) {
        // The early return skips the unlock below, so this page is passed to the failure report as
        // the one to unlock.
        ReportPortFailure(cx_, {.icon = ui::MsgIcon::None, .unlock = this});
        return;
    }
    // A failed read leaves the bits of the last good one.
    if (const auto data = ReadBlock(cx_.link, RasStatusWord::kBlock)) {
        const std::string bits = RasBitString(static_cast<std::uint16_t>(data->Word(RasStatusWord::RAS_STATUS)));
        // Row r, column 0 gets character r-1 of the bit string.
        for (int row = 1; row <= kBits; ++row) MSFlexGrid1.SetTextMatrix(row, 0, bits.substr(row - 1, 1));
    }
    Form_Enable(cx_, *this, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    // The end text is followed by a blank and the link state's error message text.
    ShowStatusLine(cx_, cx_.Text(kRasReadEndText) + " " + cx_.link.state.gCommErrMsg);
}

Form8& C10_RAS_FrmInit(Context& cx)
{
    Form8& page = cx.forms.Get<Form8>();
    const ui::Font bold{cx.app.gFontName, 12, true, false};
    page.RASReadParameter.SetCaption(cx.Text(kReadText));
    page.RASReadParameter.SetFont(bold);
    page.SetCaption(cx.Text(kRasCaption));
    page.LabelRAS.SetCaption(cx.Text(kLatestRasText));
    page.LabelRAS.SetFont(bold);
    return page;
}

}  // namespace qv
