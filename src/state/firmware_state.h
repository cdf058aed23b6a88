#pragma once
// State of the firmware tool, which runs only in service mode.

#include <string>

namespace qv {

struct FirmwareState {
    std::string gMaintPort;  // the firmware tool's port, "COM1" to "COM9"
};

}  // namespace qv
