#pragma once
// The choice of a log file in the save dialog, as the measurement and process-value pages make
// it: the name chosen gets the time stamp of the choice (platform/rolling_log.h), the tool
// settings file is refused, and a file of the stamped name is replaced only when the user
// agrees.

namespace qv {

struct Context;
namespace platform {
class RollingLog;
}

// True when the log has a new file to start, so the page offers Start again; false when the
// user cancelled, chose the tool settings file or kept an existing file.
bool ChooseLogFile(Context& ctx, platform::RollingLog& log);

}  // namespace qv
