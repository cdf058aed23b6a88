/*
 * Sets each listed control's caption to the string of its text id in the current language, and its
 * font to `font`.
 */
#include "desktop/captions.h"

#include "context.h"

namespace qv {

void SetCaptions(const Context& cx, std::initializer_list<std::pair<ui::CaptionedControl*, int>> captions,
                 const ui::Font& font)
{
    for (const auto& [control, text] : captions) {
        control->SetCaption(cx.Text(text));
        control->SetFont(font);
    }
}

}  // namespace qv
