#pragma once
// State of the firmware tool, which runs only in service mode.

#include <cstdint>
#include <string>

namespace qv {

struct FirmwareState {
    std::string gMaintPort;        // the firmware tool's port, "COM1" to "COM9"
    std::int16_t gMaintCancel = 0; // 1 once the wait dialog's CANCEL was pressed in a run
};

}  // namespace qv
