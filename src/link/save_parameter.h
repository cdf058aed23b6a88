#pragma once
// The store command behind every settings page's Save button: the converter stores the
// settings written to it permanently only when told to, through its store word at 336.

namespace qv {

struct Context;
struct LinkContext;

// Makes the converter store its settings: waits for it to be idle, sends the command once it
// is, and polls until it reports the storing done. True when it did. A port that cannot be
// opened is reported with kPortErrorText; otherwise shows nothing. The caller locks the user
// interface and writes the status texts around it.
bool SaveParameterExec(Context& ctx);

// One read of the store word: true when it could be read and is 0 (idle, or storing done).
bool ReadSaveStatus(LinkContext& ctx);

// Opens the port again and writes 1 to the store word: true when the converter echoed 1.
bool WriteSaveCommand(Context& ctx);

}  // namespace qv
