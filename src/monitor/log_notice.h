#pragma once
// What the measurement and process-value pages tell the user about their log while its file
// cannot be written: why, in a message box when an outage begins, as for any file the tool
// cannot write; once an outage, that the oldest waiting lines are being lost; and, when the
// file can be written again, how many were lost, a note the page's status line carries until
// the next run starts.

#include <string>
#include <string_view>

#include "platform/rolling_log.h"

namespace qv {

struct Context;

class LogNotice {
public:
    explicit LogNotice(Context& cx) : cx_(cx) {}

    // Tells what a write of the log brought. True when the note changed: the page shows its
    // status again.
    bool Tell(const platform::RollingLog::Notice& notice);
    void ClearNote() { note_.clear(); }
    // `status`, then the note when there is one.
    std::string WithNote(std::string_view status) const;

private:
    Context& cx_;
    std::string note_;
};

}  // namespace qv
