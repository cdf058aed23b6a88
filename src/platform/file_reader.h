#pragma once
// Files read whole: only a regular file, and only as large as the caller can take. A pipe or a
// device under the name is refused without waiting on it.

#include <cstddef>
#include <string>
#include <system_error>

namespace qv::platform {

struct FileContent {
    std::string bytes;
    std::error_code error;  // why the file could not be read; `bytes` is empty then
};

// The bytes of the regular file at `path`. A file of more than `maxBytes` bytes is refused
// with std::errc::file_too_large.
FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace qv::platform
