#include "platform/line_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/csv.h"
#include "platform/file_writer.h"

namespace qv::platform {

LineLog::LineLog(std::string path, Options options) : path_(std::move(path)), options_(options) {}

LineLog::Outcome LineLog::Append(std::string_view line)
{
    pending_.append(line);
    pending_.append(options_.lineEnd);
    return Write();
}

LineLog::Outcome LineLog::Flush() { return pending_.empty() ? Outcome::Written : Write(); }

LineLog::Outcome LineLog::Write()
{
    // Not blocking on a pipe or a device that happens to have the name: only a regular file
    // takes the lines.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    std::error_code error;
    if (fd < 0) {
        error = LastSystemError();
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            error = LastSystemError();
        } else if (!S_ISREG(st.st_mode)) {
            error = std::make_error_code(std::errc::operation_not_permitted);
        } else {
            if (st.st_size == 0 && options_.byteOrderMark) pending_.insert(0, kUtf8Bom);
            // What reached the file leaves the queue; the rest, a part of a line included,
            // waits for the next write, so nothing is lost and nothing written twice.
            while (!pending_.empty()) {
                const auto n = ::write(fd, pending_.data(), pending_.size());
                if (n < 0) {
                    if (errno == EINTR) continue;
                    error = LastSystemError();
                    break;
                }
                pending_.erase(0, static_cast<std::size_t>(n));
            }
        }
        if (::close(fd) != 0 && !error) error = LastSystemError();
    }
    error_ = error;
    if (!error) {
        inOutage_ = false;
        return Outcome::Written;
    }
    const bool begins = !inOutage_;
    inOutage_ = true;
    return begins ? Outcome::OutageBegins : Outcome::StillWaiting;
}

}  // namespace qv::platform
