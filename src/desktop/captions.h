#pragma once
// Captions from the string table, for a window's preparation in the user-interface language.

#include <initializer_list>
#include <utility>

#include "ui/controls.h"

namespace qv {

struct Context;

// Each control's caption from its text id, in `font`.
void SetCaptions(const Context& cx, std::initializer_list<std::pair<ui::CaptionedControl*, int>> captions,
                 const ui::Font& font);

}  // namespace qv
