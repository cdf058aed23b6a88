#pragma once
// A folder only this user can reach, for files another user must not be able to plant, replace
// or hold (the single-instance lock).

#include <string>

namespace qv::platform {

// Why `path` is no folder private to this user ("" when it is one): it must be a folder (not a
// link to one), belong to this user and be closed to everyone else. A missing folder is made,
// with mode 0700; an existing one is never changed.
std::string PrivateFolderFault(const std::string& path);

// The folder for this user's files of the running tool: $XDG_RUNTIME_DIR when it is private to
// the user, as the system keeps it, or else a folder of the user's own in the temporary folder.
std::string UserRuntimeFolder();

}  // namespace qv::platform
