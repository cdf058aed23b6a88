#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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

}  // namespace

std::error_code LastSystemError() { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); }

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

    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return LastSystemError();
    const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    std::error_code error;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, content) || ::fsync(fd) != 0) error = LastSystemError();
    if (::close(fd) != 0 && !error) error = LastSystemError();
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastSystemError();
    if (error) ::unlink(temp.c_str());
    return error;
}

std::error_code ReadWholeFile(const std::string& path, std::string& content)
{
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastSystemError();
    std::error_code error;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = LastSystemError();
    } else if (S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(st.st_mode)) {
        error = std::make_error_code(std::errc::operation_not_permitted);
    } else {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < content.size()) {
            const auto n = ::read(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = LastSystemError();
                break;
            }
            if (n == 0) break;  // the file shrank while being read
            done += static_cast<std::size_t>(n);
        }
        content.resize(done);
    }
    ::close(fd);
    if (error) content.clear();
    return error;
}

}  // namespace qv::platform
