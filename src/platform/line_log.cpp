#include "platform/line_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/csv.h"
#include "platform/file_writer.h"

namespace qv::platform {
namespace {

// Writes `data` to `fd`, adding each byte that lands to `written`. Why the rest did not land,
// or no error.
std::error_code WriteOut(int fd, std::string_view data, std::size_t& written)
{
    while (!data.empty()) {
        const auto n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastSystemError();
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        written += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace

LineLog::LineLog(std::string path, Options options) : path_(std::move(path)), options_(options) {}

LineLog::Outcome LineLog::Append(std::string_view line, bool kept)
{
    std::string text(line);
    text.append(options_.lineEnd);
    waitingBytes_ += text.size();
    waiting_.push_back({std::move(text), kept});
    return Write();
}

LineLog::Outcome LineLog::Flush() { return waiting_.empty() ? Outcome::Written : Write(); }

bool LineLog::DropOldestLine()
{
    auto it = waiting_.begin();
    if (it != waiting_.end() && headWritten_ > 0) ++it;
    it = std::find_if(it, waiting_.end(), [](const Line& line) { return !line.kept; });
    if (it == waiting_.end()) return false;
    waitingBytes_ -= it->text.size();
    waiting_.erase(it);
    return true;
}

LineLog::Outcome LineLog::Write()
{
    // Not blocking on a pipe or a device that happens to have the name: only a regular file
    // takes the lines. Nor following a link there: the name is easy to guess, and a link
    // planted at it would send the lines into another file.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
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
            // The mark is owed to an empty file, and its rest to a file that holds only the
            // part of it a failed write left; it never waits with the lines, so a try that
            // fails cannot leave a second one for the next.
            if (st.st_size == 0) markWritten_ = 0;
            std::string_view mark;
            if (options_.byteOrderMark && static_cast<std::size_t>(st.st_size) == markWritten_)
                mark = kUtf8Bom.substr(markWritten_);
            // What reached the file leaves the queue; the rest, a part of a line included,
            // waits for the next write, so nothing is lost and nothing written twice.
            std::size_t landed = 0;
            error = WriteOut(fd, mark, landed);
            markWritten_ += landed;
            while (!error && !waiting_.empty()) {
                const std::string& text = waiting_.front().text;
                std::size_t written = 0;
                error = WriteOut(fd, std::string_view(text).substr(headWritten_), written);
                headWritten_ += written;
                landed += written;
                if (error) break;
                waitingBytes_ -= text.size();
                waiting_.pop_front();
                headWritten_ = 0;
            }
            if (landed > 0) started_ = true;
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
