#pragma once
// What a window does with a typed entry it refuses when the entry is left (no number, out of
// range): the entry's text selected, a message box, and the focus back on the entry.

#include "ui/dialogs.h"

namespace qv {

struct Context;
namespace ui {
class TextBox;
}

struct EntryRefusal {
    ui::MsgIcon icon = ui::MsgIcon::None;
    bool selectText = true;  // false leaves the selection as it is
};

// The box shows text `textId`. A disabled entry cannot take the focus; the user meets the text
// again when it is enabled.
void RefuseEntry(Context& cx, ui::TextBox& entry, int textId, const EntryRefusal& how = {});

}  // namespace qv
