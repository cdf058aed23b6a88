#pragma once
// A log that goes on in a new file after a number of lines, as the measurement and the
// process-value logs do. Its files are named by the name the user chose, cut before the
// extension of its last component, "_", a 14-digit local time stamp and ".csv": run.csv chosen
// at 14:03:27 on 5 November 2012 gives run_20121105140327.csv. Each file starts with its
// header. Lines go through LineLog, so they wait while a file cannot be written; the lines
// still waiting for an earlier file go out before those of the next, and the owner hears of an
// outage once. What waits is bounded: beyond the limit the oldest lines go, and a file's header
// with them only when none of its lines is left and nothing of the file was written, so every
// file keeps its layout. The owner hears once an outage that lines are being lost, and, when it
// ends, how many were.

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

    // What to tell the user after a write, each at most once an outage.
    struct Notice {
        std::optional<std::error_code> outageBegins;  // this write began an outage, for this reason
        bool linesLosing = false;                     // the outage has begun to lose lines
        std::size_t linesLost = 0;                    // this write ended an outage that lost so many lines
    };

    // Bytes that may wait for their files by default: hours of lines of either log.
    static constexpr std::size_t kWaitingLimit = std::size_t{4} << 20;

    explicit RollingLog(int lineLimit) : lineLimit_(lineLimit) {}

    // The current file; "" until a name is chosen.
    const std::string& Path() const { return path_; }
    // Lines in the current file, its header not counted.
    int LineCount() const { return lineCount_; }
    int LineLimit() const { return lineLimit_; }
    void SetLineLimit(int limit) { lineLimit_ = limit; }
    std::size_t WaitingLimit() const { return waitingLimit_; }
    void SetWaitingLimit(std::size_t bytes) { waitingLimit_ = bytes; }
    // False for "" and "***" (blanks around them removed): nothing is written then.
    bool Named() const;

    // The current file from now on; its count starts at 0. Lines still waiting for the previous
    // file stay queued for that file.
    void SetPath(std::string path);
    // At the start of a run: when the current file exists (or lines wait for it), the log goes
    // on in a newly stamped file.
    void RenewIfUsed(const LocalTime& now);

    // Appends the header's lines, which are not counted.
    Notice WriteHeader(const Header& header);
    // Appends one line and counts it. The line that brings the count to the limit is the last
    // of its file: the log goes on in a newly stamped file, which gets its header at once.
    Notice WriteLine(std::string_view line, const LocalTime& now, const Header& header);

    // Bytes waiting for their files.
    std::size_t Waiting() const;

private:
    Notice Deliver(std::string_view text, bool header);
    // Drops the oldest lines while more than the limit waits.
    void DropBeyondLimit();

    int lineLimit_;
    std::size_t waitingLimit_ = kWaitingLimit;
    std::string path_;
    int lineCount_ = 0;
    std::optional<LineLog> current_;
    std::list<LineLog> earlier_;  // files left with lines still waiting, oldest first
    bool inOutage_ = false;
    std::size_t lost_ = 0;  // lines dropped in this outage
};

}  // namespace qv::platform
