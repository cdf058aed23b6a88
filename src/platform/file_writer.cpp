#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_read.h"

namespace qv::platform {
namespace {

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const auto n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t NewFileMode() { return 0666 & ~CurrentUmask(); }

// Writes `content` to a new temporary file beside `target`, named in `temp` (left "" when none
// could be made), complete and on disk.
std::error_code WriteTempFile(const std::filesystem::path& target, std::string_view content, mode_t mode,
                              std::string& temp)
{
    // A short fixed stem and a random part, not the target's name: a target whose name is as
    // long as the folder allows still has room for its temporary file.
    std::string name = (target.parent_path() / ".tmp-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return LastSystemError();
    temp = name;
    std::error_code error;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, content) || ::fsync(fd) != 0) error = LastSystemError();
    if (::close(fd) != 0 && !error) error = LastSystemError();
    return error;
}

// Gives the complete file `temp` the name `target` unless a file has that name already.
std::error_code PlaceNewFile(const std::string& temp, const std::string& target)
{
    // A link, unlike a rename, refuses a target that exists.
    if (::link(temp.c_str(), target.c_str()) == 0) return {};
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return LastSystemError();
    // A file system without links: the name is taken first, then the copy renamed over it.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return LastSystemError();
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) == 0) return {};
    const std::error_code error = LastSystemError();
    ::unlink(target.c_str());
    return error;
}

}  // namespace

std::error_code WriteWholeFile(const std::string& path, std::string_view content)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const auto real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (exists && !S_ISREG(st.st_mode)) return std::make_error_code(std::errc::operation_not_permitted);
    if (exists && ::access(target.c_str(), W_OK) != 0) return LastSystemError();

    std::string temp;
    std::error_code error = WriteTempFile(target, content, exists ? (st.st_mode & 07777) : NewFileMode(), temp);
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastSystemError();
    if (error && !temp.empty()) ::unlink(temp.c_str());
    return error;
}

std::error_code CopyToNewFile(const std::string& source, const std::string& target)
{
    std::string content;
    if (const std::error_code error = ReadWholeFile(source, content)) return error;
    return WriteNewFile(target, content);
}

std::error_code WriteNewFile(const std::string& target, std::string_view content)
{
    std::string temp;
    std::error_code error = WriteTempFile(target, content, NewFileMode(), temp);
    if (!error) error = PlaceNewFile(temp, target);
    if (!temp.empty()) ::unlink(temp.c_str());
    return error;
}

}  // namespace qv::platform
