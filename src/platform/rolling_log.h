#pragma once
// A log that goes on in a new file after a number of lines, as the measurement and the
// process-value logs do. Its files are named by the name the user chose, cut before the
// extension of its last component, "_", a 14-digit local time stamp and ".csv": run.csv chosen
// at 14:03:27 on 5 November 2012 gives run_20121105140327.csv. Each file starts with its
// header. Lines go through LineLog, so none is lost while a file cannot be written; the lines
// still waiting for an earlier file go out before those of the next, and the owner hears of an
// outage once.

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/line_log.h"
#include "platform/local_time.h"

namespace qv::platform {

// The stamp of a log name: YYYYMMDDhhmmss.
std::string LogStamp(const LocalTime& time);
// The chosen name, blanks around it removed, cut before the first "." of its last component
// (a folder name may hold "."; a name without one is kept whole), then "_", the stamp and ".csv".
std::string StampedLogName(std::string_view chosen, const LocalTime& time);
// A name StampedLogName made, with a new stamp.
std::string RenewedLogName(std::string_view path, const LocalTime& time);

class RollingLog {
public:
    // The lines of a file's header, made when the header is written.
    using Header = std::function<std::vector<std::string>()>;

    explicit RollingLog(int lineLimit) : lineLimit_(lineLimit) {}

    // The current file; "" until a name is chosen.
    const std::string& Path() const { return path_; }
    // Lines in the current file, its header not counted.
    int LineCount() const { return lineCount_; }
    int LineLimit() const { return lineLimit_; }
    void SetLineLimit(int limit) { lineLimit_ = limit; }
    // False for "" and "***" (blanks around them removed): nothing is written then.
    bool Named() const;

    // The current file from now on; its count starts at 0. Lines still waiting for the previous
    // file stay queued for that file.
    void SetPath(std::string path);
    // At the start of a run: when the current file exists (or lines wait for it), the log goes
    // on in a newly stamped file.
    void RenewIfUsed(const LocalTime& now);

    // Each returns the error to tell the user when an outage begins with this write, else
    // nothing (the write worked, or the outage goes on and the user knows).
    // Appends the header's lines, which are not counted.
    std::optional<std::error_code> WriteHeader(const Header& header);
    // Appends one line and counts it. The line that brings the count to the limit is the last
    // of its file: the log goes on in a newly stamped file, which gets its header at once.
    std::optional<std::error_code> WriteLine(std::string_view line, const LocalTime& now, const Header& header);

    // Bytes waiting for their files.
    std::size_t Waiting() const;

private:
    std::optional<std::error_code> Deliver(std::string_view text);

    int lineLimit_;
    std::string path_;
    int lineCount_ = 0;
    std::optional<LineLog> current_;
    std::list<LineLog> earlier_;  // files left with lines still waiting, oldest first
    bool inOutage_ = false;
};

}  // namespace qv::platform
