#pragma once
// What the maintenance page keeps while its window comes and goes: its entries as texts, kept
// when the page loses activation and shown again when it regains it, and the last adjustment
// count of each calibration point. Private to the page, in no settings file, for the whole run.

#include <string>

namespace qv {

// The entries as the page keeps them: list choices as the decimal index ("-1" for none, "" at
// start), texts trimmed. A count is kept only for the point chosen.
struct MaintenanceKeep {
    std::string AdjustPoint;
    std::string AdjustCount4mA;
    std::string AdjustCount20mA;
    std::string AoPercent;
    std::string DoCheck;
    std::string PulseRate;
    std::string InputData;
    std::string TrackingTime;
};

struct MaintenanceState {
    MaintenanceKeep keep;
    // The last count of each point, read from the converter or stepped with the arrows (not as
    // typed): what the count box shows when its point is chosen.
    std::string Count4mAText;
    std::string Count20mAText;
};

}  // namespace qv
