#include "link/save_parameter.h"

#include <cstdint>

#include "link/blocks/store_command.h"
#include "link/comm_port.h"
#include "link/link_context.h"
#include "link/register_block.h"

namespace qv {
namespace {

constexpr int kAttempts = 5;
constexpr int kCompletionPolls = 5;
// The converter needs this long after the command before it answers status reads again; the
// wait lets no window messages run.
constexpr std::uint32_t kAfterCommandMs = 200;

}  // namespace

bool ReadSaveStatus(LinkContext& ctx)
{
    // Each request of the sequence is tried once, whatever gRetryNo says.
    const auto data = ReadField(ctx, StoreCommand, CommModeOnce);
    return data && data->Int(StoreCommand) == 0;
}

bool WriteSaveCommand(LinkContext& ctx, const StorePortFailure& portFailed)
{
    if (!OpenLinkPort(ctx)) {
        portFailed(StoreStep::Command);
        return false;
    }
    return WriteRegister(ctx, StoreCommand.address, 1, CommModeOnce);
}

bool SaveParameterExec(LinkContext& ctx, const StorePortFailure& portFailed)
{
    if (!OpenLinkPort(ctx)) {
        portFailed(StoreStep::Start);
        return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ReadSaveStatus(ctx)) continue;  // no reply, or still busy
        const bool accepted = WriteSaveCommand(ctx, portFailed);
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
