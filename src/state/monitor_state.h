#pragma once
// Flags of the cyclic runs (measurement, process values, waveform collection), their folders
// and their logs.

#include <cstdint>
#include <string>

#include "platform/rolling_log.h"

namespace qv {

// Data lines of one measurement or process-value log file; the next line starts a newly
// stamped file.
inline constexpr int kMeasureLogLines = 31998;
inline constexpr int kPvLogLines = 31995;

struct MonitorState {
    std::int16_t gMeasureRunning = 0;  // -1 while a waveform collection or PV run is active
    std::int16_t gStopRequest = 0;     // 1 asks a running waveform collection to stop
    std::int16_t gWaitCancel = 0;      // 1 once the wait dialog's CANCEL was pressed
    std::string gMeasureDir;           // [CSVDIR] folder of the measurement log
    std::string gPvDir;                // [CSVDIR] folder of the process-value log
    std::string gLastCsvPath;          // the transit-time page's last export, never stored

    // The measurement page's log: its file name and the lines in that file. Kept here and not
    // by the page's window, so lines that wait for a file that cannot be written now outlive
    // the window.
    platform::RollingLog measureLog{kMeasureLogLines};
    // The process-value page's log, kept here for the same reason.
    platform::RollingLog pvLog{kPvLogLines};
};

}  // namespace qv
