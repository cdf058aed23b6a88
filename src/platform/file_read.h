#pragma once
// Reading a whole file the tool was pointed at, which may be anything: a folder, a FIFO that
// would block the open until someone writes to it, a device, or a file of gigabytes picked by
// mistake. Only a regular file is opened and read, in blocks; anything else is refused at
// once, like a file that cannot be read.

#include <cstddef>
#include <string>
#include <system_error>

namespace qv::platform {

// No file the tool reads comes near this size; a larger one is refused as unusable. Readers
// that keep a file in a larger form in memory (one object per line) pass a smaller bound.
inline constexpr std::size_t kFileSizeMax = std::size_t{16} << 20;

// Why a file was refused before it was read. Their messages are what the user is shown.
enum class FileRefusal {
    NotARegularFile = 1,
    TooLarge,
};
std::error_code make_error_code(FileRefusal refusal);

// Places the whole content of the file at `path` in `content`. Returns no error on success;
// otherwise `content` is empty and the error says why: the system's error (no such file,
// permission denied, is a directory, ...) or a FileRefusal, TooLarge above `maxBytes`.
std::error_code ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes = kFileSizeMax);

}  // namespace qv::platform

template <>
struct std::is_error_code_enum<qv::platform::FileRefusal> : std::true_type {};
