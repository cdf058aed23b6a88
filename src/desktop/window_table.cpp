/*
 * Keeps the window table given at start-up and answers lookups on it by linear scan, where the
 * first matching row wins. The page helpers use these rows to open the window a page's button
 * names and to give a page button back its normal face.
 */
#include "desktop/window_table.h"

#include "context.h"
#include "desktop/main_frame.h"
#include "ui/controls.h"

namespace qv {
namespace {

// The program's rows, given at start-up.
std::span<const WindowRow> tableRows;

}  // namespace

void UseWindowTable(std::span<const WindowRow> rows) { tableRows = rows; }

std::span<const WindowRow> WindowTable() { return tableRows; }

const WindowRow* FindWindowRow(std::string_view form)
{
    for (const WindowRow& row : WindowTable())
        if (row.form == form) return &row;
    return nullptr;
}

const WindowRow* FindPageButtonRow(std::string_view pageButton)
{
    // The empty-key test keeps a blank name from matching the rows that have no page button.
    for (const WindowRow& row : WindowTable())
        if (!pageButton.empty() && row.pageButton == pageButton) return &row;
    return nullptr;
}

const WindowRow* FindOpenedByRow(std::string_view button)
{
    for (const WindowRow& row : WindowTable())
        if (!button.empty() && row.openedBy == button) return &row;
    return nullptr;
}

void ShowWindowOpenedBy(Context& ctx, const ui::Control& button)
{
    // The key is the parent window's name, a dot and the button's name, as in "Form6.cmdVeri".
    const WindowRow* row = FindOpenedByRow(button.Parent().Name() + "." + button.Name());
    if (row == nullptr || row->load == nullptr) return;
    ui::Form& window = row->load(ctx);
    window.Show();
    window.SetFocus();
}

void ResetPageButton(Context& ctx, const ui::Form& page)
{
    const WindowRow* row = FindWindowRow(page.Name());
    auto* main = dynamic_cast<ui::Form*>(LoadedMainFrame(ctx));
    if (row == nullptr || row->pageButton.empty() || main == nullptr) return;
    // A control of that name that is not a command button is left alone.
    if (auto* button = dynamic_cast<ui::CommandButton*>(main->FindControl(std::string(row->pageButton))))
        button->SetBackColor(ui::kButtonFace);
}

void HidePage(Context& ctx, ui::Form& page)
{
    page.Hide();
    ResetPageButton(ctx, page);
}

bool PageUnloads(Context& ctx, const ui::Form& page)
{
    // Form_Enable sets gBusy to -1 while locked, so a page cannot unload mid-transaction and its
    // button stays lit.
    if (ctx.app.gBusy != 0) return false;
    ResetPageButton(ctx, page);
    return true;
}

}  // namespace qv
