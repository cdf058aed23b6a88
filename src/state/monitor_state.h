#pragma once
// Flags of the cyclic runs (measurement, process values, waveform collection) and their folders.

#include <cstdint>
#include <string>

namespace qv {

struct MonitorState {
    std::int16_t gMeasureRunning = 0;  // -1 while a waveform collection or PV run is active
    std::int16_t gStopRequest = 0;     // 1 asks a running waveform collection to stop
    std::int16_t gWaitCancel = 0;      // 1 once the wait dialog's CANCEL was pressed
    std::string gMeasureDir;           // [CSVDIR] folder of the measurement log
    std::string gPvDir;                // [CSVDIR] folder of the process-value log
};

}  // namespace qv
