#pragma once
// The files the tool writes, by one set of rules:
// - a file written whole (a settings file, a listing, a record, an export) goes to a temporary
//   file in the target's folder and is renamed over the target when complete, so a failure
//   leaves the previous file as it was (WriteWholeFile; file_read.h reads one back); a file
//   that must be new appears complete or not at all and replaces nothing (WriteNewFile);
// - a log that grows line by line keeps its lines while its file cannot be written, up to a
//   bound (LineLog, rolling_log.h);
// - CSV text follows csv.h.

#include <string>
#include <string_view>
#include <system_error>

#include "platform/system_error.h"

namespace qv::platform {

// Replaces the file at `path` with `content` in one step: no reader and no crash ever sees a
// mix of the old and the new file. A link is followed to the file it names; the file keeps
// its permissions. What went wrong (the previous file then stands unchanged), or no error.
// A folder or a device at `path` is refused.
std::error_code WriteWholeFile(const std::string& path, std::string_view content);

// Writes `content` as a new file at `target`: it appears there complete or not at all, and
// whatever already has that name, a link included, is never replaced nor written through
// (EEXIST). What went wrong, or no error.
std::error_code WriteNewFile(const std::string& target, std::string_view content);

// Copies the regular file at `source` to the new file `target`, as WriteNewFile.
std::error_code CopyToNewFile(const std::string& source, const std::string& target);

}  // namespace qv::platform
