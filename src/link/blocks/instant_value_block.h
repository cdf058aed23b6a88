#pragma once
// The converter's live measurement: velocity, flow rate, flow rate in percent, the two totals,
// the two total pulse counts and the alarm-status word, read in one request by the measurement
// and process-value pages.

#include "link/blocks/ras_status_word.h"
#include "link/register_block.h"

namespace qv {

// Input 0-37, 19 words.
namespace InstantValueBlock {
inline constexpr auto I = RegisterSpace::Input;
inline constexpr Field VELOCITY{"VELOCITY", I, 0, FieldKind::Float32};         // m/s or ft/s
inline constexpr Field FLOW_RATE{"FLOW_RATE", I, 4, FieldKind::Float32};       // the flow-rate unit
inline constexpr Field FLOW_PERCENT{"FLOW_PERCENT", I, 8, FieldKind::Float32};  // % of the range
inline constexpr Field PLUS_TOTAL{"PLUS_TOTAL", I, 12, FieldKind::Float64};    // the total unit
inline constexpr Field MINUS_TOTAL{"MINUS_TOTAL", I, 20, FieldKind::Float64};
inline constexpr Field PLUS_PULSE{"PLUS_PULSE", I, 28, FieldKind::Int32};      // total pulse counts
inline constexpr Field MINUS_PULSE{"MINUS_PULSE", I, 32, FieldKind::Int32};
inline constexpr Field RAS_STATUS = RasStatusWord::RAS_STATUS;

inline constexpr Field kFields[] = {VELOCITY,   FLOW_RATE,   FLOW_PERCENT, PLUS_TOTAL,
                                    MINUS_TOTAL, PLUS_PULSE, MINUS_PULSE,  RAS_STATUS};
inline constexpr RegisterBlock kBlock{"InstantValueBlock", I, 0, 19, kFields};
}  // namespace InstantValueBlock

}  // namespace qv
