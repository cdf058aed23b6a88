/*
 * Finds the main window by type among the loaded forms, never loading one.
 */
#include "desktop/main_frame.h"

#include "context.h"

namespace qv {

MainFrame* LoadedMainFrame(Context& ctx)
{
    for (ui::Form* form : ctx.windows.LoadedForms())
        if (auto* frame = dynamic_cast<MainFrame*>(form)) return frame;
    return nullptr;
}

}  // namespace qv
