#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_writer.h"

namespace qv::platform {
namespace {

// Reads the open file to its end, refusing anything but a regular file and more than
// `maxBytes`.
std::error_code ReadAll(int fd, std::size_t maxBytes, std::string& out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return LastSystemError();
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::operation_not_permitted);
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return std::make_error_code(std::errc::file_too_large);
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // Room for one byte more than allowed tells a file that grew since fstat.
        if (got == out.size()) out.resize(std::min(maxBytes + 1, got + 4096));
        const auto n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastSystemError();
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) return std::make_error_code(std::errc::file_too_large);
    }
    out.resize(got);
    return {};
}

}  // namespace

FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileContent file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.error = LastSystemError();
        return file;
    }
    file.error = ReadAll(fd, maxBytes, file.bytes);
    ::close(fd);
    if (file.error) file.bytes.clear();
    return file;
}

}  // namespace qv::platform
