#pragma once
// The store command behind every settings page's Save button: the converter stores the
// settings written to it permanently only when told to, through its store word at 336.

#include <functional>

namespace qv {

struct LinkContext;

// Where the store sequence met a port that would not open: at its start, or when the command
// opens the port again.
enum class StoreStep { Start, Command };

// The caller's report of a port that would not open (the sequence shows nothing itself). The
// sequence goes on when it returns, as after any failed step.
using StorePortFailure = std::function<void(StoreStep)>;

// Makes the converter store its settings: waits for it to be idle, sends the command once it
// is, and polls until it reports the storing done. True when it did. A port that cannot be
// opened goes to `portFailed`. The caller locks the user interface and writes the status texts
// around it.
bool SaveParameterExec(LinkContext& ctx, const StorePortFailure& portFailed);

// One read of the store word: true when it could be read and is 0 (idle, or storing done).
bool ReadSaveStatus(LinkContext& ctx);

// Opens the port again and writes 1 to the store word: true when the converter echoed 1. A port
// that cannot be opened goes to `portFailed` (StoreStep::Command).
bool WriteSaveCommand(LinkContext& ctx, const StorePortFailure& portFailed);

}  // namespace qv
