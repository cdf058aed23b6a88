/*
 * Once gAppAlive is 0, unloads the windows loaded at the call, working from a copy because Unload
 * changes the live list, and skipping any already gone.
 */
#include "desktop/program_end.h"

#include <algorithm>
#include <vector>

#include "context.h"

namespace qv {

void EndProgramIfMainWindowClosed(Context& ctx)
{
    if (ctx.app.gAppAlive != 0) return;
    const std::vector<ui::Form*> loaded = ctx.windows.LoadedForms();
    for (ui::Form* form : loaded) {
        const auto& now = ctx.windows.LoadedForms();
        if (std::find(now.begin(), now.end(), form) != now.end()) form->Unload();
    }
}

}  // namespace qv
