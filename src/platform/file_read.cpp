#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/system_error.h"

namespace qv::platform {
namespace {

class FileRefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file refusal"; }
    std::string message(int code) const override
    {
        switch (static_cast<FileRefusal>(code)) {
        case FileRefusal::NotARegularFile: return "Not a regular file";
        case FileRefusal::TooLarge: return "File far too large to be one of this tool's files";
        }
        return "Unusable file";
    }
};

// Nothing but a regular file is read; a folder keeps the system's own word for it.
std::error_code Refusal(const struct stat& st, std::size_t maxBytes)
{
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode)) return FileRefusal::NotARegularFile;
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return FileRefusal::TooLarge;
    return {};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::error_code ReadAll(int fd, std::string& content, std::size_t maxBytes)
{
    std::array<char, 64 * 1024> block;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastSystemError();
        if (n == 0) return {};
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(n) > maxBytes) return FileRefusal::TooLarge;
        content.append(block.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace

std::error_code make_error_code(FileRefusal refusal)
{
    static const FileRefusalCategory category;
    return {static_cast<int>(refusal), category};
}

std::error_code ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes)
{
    content.clear();
    // The path is looked at before it is opened, since opening a device can already act on
    // it (a serial port raises its modem lines), and the opened file again, since the path may
    // have changed in between. O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return LastSystemError();
    if (auto refused = Refusal(st, maxBytes)) return refused;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return LastSystemError();
    if (::fstat(file.get(), &st) != 0) return LastSystemError();
    if (auto refused = Refusal(st, maxBytes)) return refused;
    content.reserve(static_cast<std::size_t>(st.st_size));
    if (auto error = ReadAll(file.get(), content, maxBytes)) {
        content.clear();
        return error;
    }
    return {};
}

}  // namespace qv::platform
