#pragma once
// The converter's totalizer settings: the total unit, the totalizer mode, the total rate and
// preset, the total pulse width and the totalizer's burnout. The totalizer page reads it whole
// and writes it field by field; the total-unit read and the all-settings listing read it too.

#include "link/register_block.h"

namespace qv {

// Holding 64-89, 13 words, no gaps. The rate and the preset are in the total unit; the
// burnout timer is seconds.
namespace TotalSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field TOTAL_UNIT{"TOTAL_UNIT", H, 64, FieldKind::List};  // 0-7 metric, 0-8 inch
inline constexpr Field TOTAL_MODE{"TOTAL_MODE", H, 66, FieldKind::List};  // start, stop, total reset
inline constexpr Field TOTAL_RATE{"TOTAL_RATE", H, 68, FieldKind::Float64};
inline constexpr Field F_TOTAL_PRESET{"F_TOTAL_PRESET", H, 76, FieldKind::Float64};
inline constexpr Field TOTAL_PULSE_WIDTH1{"TOTAL_PULSE_WIDTH1", H, 84, FieldKind::List};  // 5.0 .. 1000.0 ms
inline constexpr Field TOTAL_BURNOUT{"TOTAL_BURNOUT", H, 86, FieldKind::List};            // hold, not used
inline constexpr Field TOTAL_BURNOUT_TIMER{"TOTAL_BURNOUT_TIMER", H, 88, FieldKind::Int16};

inline constexpr Field kFields[] = {TOTAL_UNIT,         TOTAL_MODE,    TOTAL_RATE,         F_TOTAL_PRESET,
                                    TOTAL_PULSE_WIDTH1, TOTAL_BURNOUT, TOTAL_BURNOUT_TIMER};
inline constexpr RegisterBlock kBlock{"TotalSettingBlock", H, 64, 13, kFields};
}  // namespace TotalSettingBlock

}  // namespace qv
