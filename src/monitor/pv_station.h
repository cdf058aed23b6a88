#pragma once
// What the process-value page knows of each station it polls in a run, and the texts of the
// values it shows and logs for a station.

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/instant_values.h"

namespace qv {

struct Context;

// The display kinds, in the order of the page's two lists; -1 when none is chosen.
enum PvDisplayKind : std::int32_t {
    kPvNoKind = -1,
    kPvVelocity = 0,
    kPvFlowRate = 1,
    kPvFlowPercent = 2,
    kPvPlusTotal = 3,
    kPvPlusPulse = 4,
    kPvMinusTotal = 5,
    kPvMinusPulse = 6,
    kPvRasInfo = 7,
};
inline constexpr int kPvKindCount = 8;

// One polled station of a run.
struct PvStationRow {
    std::int32_t station = 0;  // 1 to 31, the station byte of its requests
    // Its last poll, the decimals cut to three; zeros after a failed poll.
    InstantValues values;
    bool failed = false;  // its last poll failed
    // Its units as read when the run started: unit system 0 metric, 1 inch; -1 where the read
    // failed. A failed poll later leaves them as they were.
    std::int32_t unitSystem = -1;
    std::int32_t flowUnit = -1;
    std::int32_t totalUnit = -1;
};

// The polled stations in ascending order.
using PvStationTable = std::vector<PvStationRow>;

// The alarm-status word of the station's last poll as its RasBitString; "" after a failed poll.
std::string PvRasBits(const PvStationRow& row);

// The value of `kind` in the general number form ("1.234", "-7", "345.678"), for kind 7 the
// summary of the alarm-status word ("Normal", "E4:RANGE OVER"); "" for no kind.
std::string PvValueText(const Context& ctx, const PvStationRow& row, std::int32_t kind);

// The unit of `kind` for the station's unit system: "m/s" or "ft/s", its flow-rate or total
// unit by name, "%" and "PULSE" whatever the unit system; "Unit acquisition error" for a
// velocity, flow rate or total of a station whose unit system was not read; "" for the status
// word and for no kind.
std::string PvUnitText(const Context& ctx, const PvStationRow& row, std::int32_t kind);

}  // namespace qv
