#include "link/save_parameter.h"

#include "context.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/station_no.h"
#include "desktop/status_bar.h"

namespace qv {
namespace {

constexpr std::uint8_t kStoreHigh = 0x01;  // the store word at 336 (0150h)
constexpr std::uint8_t kStoreLow = 0x50;
constexpr int kAttempts = 5;
constexpr int kCompletionPolls = 5;
// The converter needs this long after the command before it answers status reads again; the
// wait lets no window messages run.
constexpr std::uint32_t kAfterCommandMs = 200;

// One request of the sequence, with fresh frames, tried once whatever gRetryNo says.
bool Exchange(Context& ctx, std::uint8_t function, std::int16_t replyLast, ReplyFrame& reply)
{
    const auto station = LinkStation(ctx);
    if (!station) return false;
    RequestFrame request{*station, function, kStoreHigh, kStoreLow, 0x00, 0x01};
    return CommSendRecv(ctx, request, 7, reply, replyLast, CommModeOnce);
}

// The port would not open: text 3950 in a message box and on the status line, the normal
// pointer again.
void ReportPortFailure(Context& ctx, ui::MsgIcon icon)
{
    ctx.dialogs.MsgBox(ctx.Text(3950), {.icon = icon});
    ctx.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatusLine(ctx, ctx.Text(3950));
}

}  // namespace

bool ReadSaveStatus(Context& ctx)
{
    ReplyFrame reply{};
    return Exchange(ctx, kReadHolding, 6, reply) && BytesToInt(reply[3], reply[4]) == 0;
}

bool WriteSaveCommand(Context& ctx)
{
    if (!OpenLinkPort(ctx)) {
        ReportPortFailure(ctx, ui::MsgIcon::None);
        return false;
    }
    ReplyFrame reply{};
    return Exchange(ctx, kWriteWord, 7, reply) && BytesToInt(reply[4], reply[5]) == 1;
}

bool SaveParameterExec(Context& ctx)
{
    if (!OpenLinkPort(ctx)) {
        ReportPortFailure(ctx, ui::MsgIcon::Critical);
        return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ReadSaveStatus(ctx)) continue;  // no reply, or still busy
        const bool accepted = WriteSaveCommand(ctx);
        ctx.loop.Sleep(kAfterCommandMs);
        if (!accepted) continue;
        // The command is sent once only: a converter that does not finish storing now has failed.
        for (int poll = 0; poll < kCompletionPolls; ++poll) {
            ctx.loop.DoEvents();
            if (ReadSaveStatus(ctx)) return true;
        }
        return false;
    }
    return false;
}

}  // namespace qv
