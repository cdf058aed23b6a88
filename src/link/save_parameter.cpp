#include "link/save_parameter.h"

#include "context.h"
#include "desktop/status_bar.h"
#include "link/blocks/store_command.h"
#include "link/comm_port.h"
#include "link/register_block.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

constexpr int kAttempts = 5;
constexpr int kCompletionPolls = 5;
// The converter needs this long after the command before it answers status reads again; the
// wait lets no window messages run.
constexpr std::uint32_t kAfterCommandMs = 200;

// The port would not open: kPortErrorText in a message box and on the status line, the normal
// pointer again.
void ReportPortFailure(Context& ctx, ui::MsgIcon icon)
{
    ctx.dialogs.MsgBox(ctx.Text(kPortErrorText), {.icon = icon});
    ctx.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatusLine(ctx, ctx.Text(kPortErrorText));
}

}  // namespace

bool ReadSaveStatus(LinkContext& ctx)
{
    // Each request of the sequence is tried once, whatever gRetryNo says.
    const auto data = ReadField(ctx, StoreCommand, CommModeOnce);
    return data && data->Int(StoreCommand) == 0;
}

bool WriteSaveCommand(Context& ctx)
{
    if (!OpenLinkPort(ctx.link)) {
        ReportPortFailure(ctx, ui::MsgIcon::None);
        return false;
    }
    return WriteRegister(ctx.link, StoreCommand.address, 1, CommModeOnce);
}

bool SaveParameterExec(Context& ctx)
{
    if (!OpenLinkPort(ctx.link)) {
        ReportPortFailure(ctx, ui::MsgIcon::Critical);
        return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ReadSaveStatus(ctx.link)) continue;  // no reply, or still busy
        const bool accepted = WriteSaveCommand(ctx);
        ctx.loop.Sleep(kAfterCommandMs);
        if (!accepted) continue;
        // The command is sent once only: a converter that does not finish storing now has failed.
        for (int poll = 0; poll < kCompletionPolls; ++poll) {
            ctx.loop.DoEvents();
            if (ReadSaveStatus(ctx.link)) return true;
        }
        return false;
    }
    return false;
}

}  // namespace qv
