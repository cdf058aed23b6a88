/*
 * The port-error text is fetched once and used for both the box and the status line; the box comes
 * first, and the unlock, pointer and status line follow it.
 */
#include "desktop/port_failure.h"

#include "context.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "resources/text_ids.h"

namespace qv {

void ReportPortFailure(Context& cx, const PortFailureNotice& notice)
{
    const std::string text = cx.Text(kPortErrorText);
    cx.dialogs.MsgBox(text, {.icon = notice.icon});
    if (notice.unlock != nullptr) Form_Enable(cx, *notice.unlock, -1);
    cx.windows.SetMousePointer(ui::MousePointer::Default);
    if (notice.bar != nullptr)
        ShowStatusLine(cx, *notice.bar, text);
    else
        ShowStatusLine(cx, text);
}

}  // namespace qv
