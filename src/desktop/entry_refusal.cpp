/*
 * Selects the entry's whole text, counted in characters, shows text `textId` in a box, then puts
 * the focus back on the entry.
 */
#include "desktop/entry_refusal.h"

#include "context.h"
#include "ui/controls.h"
#include "ui/utf8.h"

namespace qv {

void RefuseEntry(Context& cx, ui::TextBox& entry, int textId, const EntryRefusal& how)
{
    if (how.selectText) {
        entry.SetSelStart(0);
        entry.SetSelLength(ui::CharCount(entry.Text()));
    }
    cx.dialogs.MsgBox(cx.Text(textId), {.icon = how.icon});
    entry.SetFocus();
}

}  // namespace qv
