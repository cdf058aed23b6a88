#pragma once
// The way into the tool.

#include <cstdint>

namespace qv {

struct Context;
namespace platform {
class InstanceLock;
}

// Makes sure only one instance runs, reads the tool settings file, fixes the interface
// language, the serial settings text and the edition, and shows the edition's splash window,
// which carries on from its timer. `userLcid` is the user's locale identifier (1041 Japanese).
// False when the program ends at once: another instance runs (nothing shown), or the edition
// is none of the three (kCannotStartText shown).
// Before anything else, it gives the desktop layer the tool's window table.
bool Main(Context& ctx, platform::InstanceLock& lock, std::int32_t userLcid);

}  // namespace qv
