/*
 * Builds the stamped file names and runs RollingLog, which holds a LineLog for the current file
 * and a list of earlier files that still hold unwritten lines. Every write goes through Deliver,
 * which flushes the earlier files, appends to the current one, bounds the waiting bytes with
 * DropBeyondLimit and sets the Notice fields by the outage state.
 */
#include "platform/rolling_log.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/csv.h"
#include "platform/text.h"

namespace qv::platform {
namespace {

constexpr std::size_t kStampLength = 14;

// The folder part (with its "/") and the last component of a path.
std::pair<std::string_view, std::string_view> SplitFolder(std::string_view path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The component before its first ".".
std::string_view Stem(std::string_view component) { return component.substr(0, component.find('.')); }

bool EndsWithStamp(std::string_view stem)
{
    // "run_20121105140327" passes: it has 18 characters, "_" at index 3 and 14 digits after it.
    if (stem.size() < kStampLength + 1 || stem[stem.size() - kStampLength - 1] != '_') return false;
    for (const char c : stem.substr(stem.size() - kStampLength))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string LogStamp(const LocalTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

std::string StampedLogName(std::string_view chosen, const LocalTime& time)
{
    const auto [folder, component] = SplitFolder(Trim(chosen));
    return std::string(folder) + std::string(Stem(component)) + "_" + LogStamp(time) + ".csv";
}

std::string RenewedLogName(std::string_view path, const LocalTime& time)
{
    const auto [folder, component] = SplitFolder(path);
    std::string_view base = Stem(component);
    // Only a trailing stamp is removed, so "run_20121105140327.csv" and "run.csv" both renew as
    // "run_" plus the new stamp.
    if (EndsWithStamp(base)) base.remove_suffix(kStampLength + 1);
    return std::string(folder) + std::string(base) + "_" + LogStamp(time) + ".csv";
}

bool RollingLog::Named() const
{
    const std::string_view name = Trim(path_);
    return !name.empty() && name != "***";
}

void RollingLog::SetPath(std::string path)
{
    // A file with nothing waiting is let go. A file with lines still waiting is kept, so those
    // lines still reach their own file.
    if (current_ && current_->Waiting() > 0) earlier_.push_back(std::move(*current_));
    current_.reset();
    path_ = std::move(path);
    lineCount_ = 0;
    if (Named()) current_.emplace(path_);
}

void RollingLog::RenewIfUsed(const LocalTime& now)
{
    if (!Named()) return;
    std::error_code ignored;
    if (std::filesystem::exists(path_, ignored) || current_->Waiting() > 0) SetPath(RenewedLogName(path_, now));
}

RollingLog::Notice RollingLog::WriteHeader(const Header& header)
{
    if (!Named()) return {};
    std::string text;
    for (const std::string& line : header()) {
        if (!text.empty()) text += kCsvLineEnd;
        text += line;
    }
    return Deliver(text, true);
}

RollingLog::Notice RollingLog::WriteLine(std::string_view line, const LocalTime& now, const Header& header)
{
    if (!Named()) return {};
    Notice notice = Deliver(line, false);
    // With a limit of 3, the first two lines return here. The third line brings the count to 3 and
    // is the last line of its file.
    if (++lineCount_ < lineLimit_) return notice;
    SetPath(RenewedLogName(path_, now));
    const Notice headerNotice = WriteHeader(header);
    // The two notices are merged: the line's own outage reason wins, and the header's lost lines
    // are added.
    if (!notice.outageBegins) notice.outageBegins = headerNotice.outageBegins;
    notice.linesLosing = notice.linesLosing || headerNotice.linesLosing;
    notice.linesLost += headerNotice.linesLost;
    return notice;
}

std::size_t RollingLog::Waiting() const
{
    std::size_t bytes = current_ ? current_->Waiting() : 0;
    for (const LineLog& log : earlier_) bytes += log.Waiting();
    return bytes;
}

RollingLog::Notice RollingLog::Deliver(std::string_view text, bool header)
{
    for (auto it = earlier_.begin(); it != earlier_.end();) {
        it->Flush();
        // Earlier files are written before the current one so lines keep their order. A file is
        // forgotten once nothing of it waits.
        it = it->Waiting() == 0 ? earlier_.erase(it) : std::next(it);
    }
    current_->Append(text, header);
    const std::size_t lostBefore = lost_;
    DropBeyondLimit();

    Notice notice;
    if (Waiting() == 0) {
        inOutage_ = false;
        notice.linesLost = std::exchange(lost_, 0);
        return notice;
    }
    // Set only by the write that dropped the first line of this outage.
    notice.linesLosing = lostBefore == 0 && lost_ > 0;
    if (inOutage_) return notice;
    inOutage_ = true;
    std::error_code error;
    // The reason comes from the current file if it holds lines, otherwise from the first earlier
    // file with an error, and io_error when no error is known.
    if (current_->Waiting() > 0) error = current_->LastError();
    for (const LineLog& log : earlier_)
        if (!error) error = log.LastError();
    notice.outageBegins = error ? error : std::make_error_code(std::errc::io_error);
    return notice;
}

void RollingLog::DropBeyondLimit()
{
    std::size_t waiting = Waiting();
    auto it = earlier_.begin();
    while (waiting > waitingLimit_) {
        // Drops start at the oldest earlier file. The current file is used only once the iterator
        // has passed all earlier files.
        const bool current = it == earlier_.end();
        LineLog& log = current ? *current_ : *it;
        const std::size_t before = log.Waiting();
        if (log.DropOldestLine()) {
            ++lost_;
            waiting -= before - log.Waiting();
        } else if (current) {
            break;  // the current file's header stays for the lines to come
        } else if (!log.Started()) {
            // An earlier file left with its header alone is not worth making.
            waiting -= before;
            it = earlier_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qv::platform
