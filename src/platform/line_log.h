#pragma once
// A log file that grows line by line and never loses a line. Each append opens the file, writes
// and closes it again, so another program may read or move the file between lines. While the
// file cannot be written (a removed stick, a full disk, a file held by another program, a link
// at its name, which is never followed), the lines wait in memory in their order and go out
// with the next append or Flush that can write; the owner hears when an outage begins, so the
// user gets one message per outage, not one per line.

#include <cstddef>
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

    // Adds `line` (without its ending) after the lines before it.
    Outcome Append(std::string_view line);
    // Writes the lines that wait, if the file can be written now.
    Outcome Flush();

    // Bytes waiting for the file (0 when every line is written).
    std::size_t Waiting() const { return pending_.size(); }
    // Why the last write failed; no error after a write that succeeded.
    const std::error_code& LastError() const { return error_; }

private:
    Outcome Write();

    std::string path_;
    Options options_;
    std::string pending_;  // bytes not yet in the file, in order
    std::size_t markWritten_ = 0;  // bytes of the byte-order mark this log put in the file
    bool inOutage_ = false;
    std::error_code error_;
};

}  // namespace qv::platform
