#pragma once
// A log file that grows line by line and loses no line its owner does not drop. Each append
// opens the file, writes and closes it again, so another program may read or move the file
// between lines. While the file cannot be written (a removed stick, a full disk, a file held by
// another program, a link at its name, which is never followed), the lines wait in memory in
// their order and go out with the next append or Flush that can write; the owner hears when an
// outage begins, so the user gets one message per outage, not one per line, and may drop the
// oldest waiting lines to bound them.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <system_error>

namespace qv::platform {

class LineLog {
public:
    struct Options {
        std::string_view lineEnd = "\r\n";
        bool byteOrderMark = true;  // a new file starts with the UTF-8 byte-order mark (CSV)
    };

    enum class Outcome {
        Written,        // every line so far is in the file
        OutageBegins,   // this line could not be written, and the last one could: tell the user
        StillWaiting,   // the outage goes on; the user has been told
    };

    explicit LineLog(std::string path, Options options);
    explicit LineLog(std::string path) : LineLog(std::move(path), Options{}) {}

    const std::string& Path() const { return path_; }

    // Adds `line` (without its ending; a file's header may be several lines) after the lines
    // before it. A line `kept` is never dropped.
    Outcome Append(std::string_view line, bool kept = false);
    // Writes the lines that wait, if the file can be written now.
    Outcome Flush();
    // Drops the oldest waiting line that is not kept and of which nothing is in the file yet
    // (the rest of a line begun must follow it). False when there is none.
    bool DropOldestLine();

    // Bytes waiting for the file (0 when every line is written).
    std::size_t Waiting() const { return waitingBytes_ - headWritten_; }
    // True once a byte of this log has reached its file.
    bool Started() const { return started_; }
    // Why the last write failed; no error after a write that succeeded.
    const std::error_code& LastError() const { return error_; }

private:
    Outcome Write();

    std::string path_;
    Options options_;
    struct Line {
        std::string text;  // with its ending
        bool kept;
    };

    std::deque<Line> waiting_;     // lines not yet wholly in the file, in order
    std::size_t waitingBytes_ = 0;
    std::size_t headWritten_ = 0;  // bytes of the first waiting line already in the file
    std::size_t markWritten_ = 0;  // bytes of the byte-order mark this log put in the file
    bool started_ = false;
    bool inOutage_ = false;
    std::error_code error_;
};

}  // namespace qv::platform
