#pragma once
// The converter's live measurement (the instant-value block, input 0 to 37) as the simulator
// makes it at each read: a flow that swings around 50 m3/h once a minute, the velocity and the
// percentage of a 100 m3/h range that go with it, a positive total that counts up with the
// flow, one pulse per 0.1 m3, nothing negative and no alarm unless a test raises one. A run thus
// draws a moving trend.

#include <cstdint>
#include <memory>

#include "converter.h"

namespace qv::sim {

struct LiveValues {
    // false: the block keeps what a test set in it (SetField).
    bool moving = true;
    // The alarm-status word the moving values carry (bit 15 first, desktop/ras_status.h).
    std::uint16_t alarms = 0;
};

void MapInstantValues(Converter& converter, std::shared_ptr<LiveValues> live);

}  // namespace qv::sim
