#pragma once
// The converter's range configuration: the range of the current output (kind, flow-rate unit,
// type, two full scales, hysteresis), its burnout and limits, the rate limit, damping,
// low-flow cut, zero and span correction, and the operation mode. The range page reads it
// whole and writes it field by field; the unit reads, the all-settings listing and the
// verification run read parts of it.

#include "link/register_block.h"

namespace qv {

// Holding 0-63, 32 words, no gaps. The full scales, rate limit, low-flow cut and zero are in
// the range unit (RangeUnitName, desktop/converter_units.h); the damping is seconds, the
// hysteresis and the span %, each with its scale; the burnout and rate-limit timers are whole
// seconds, the output limits whole %.
namespace RangeSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field DUMPING{"DUMPING", H, 0, FieldKind::Int16, Decimals(1)};
inline constexpr Field RANGE_KIND{"RANGE_KIND", H, 2, FieldKind::List};  // 0 velocity, 1 flow rate
inline constexpr Field RANGE_UNIT{"RANGE_UNIT", H, 4, FieldKind::List};  // flow-rate unit 0-17
inline constexpr Field RANGE_TYPE{"RANGE_TYPE", H, 6, FieldKind::List};  // 0-3, 0 single
inline constexpr Field FULL_SCALE1{"FULL_SCALE1", H, 8, FieldKind::Float64};
inline constexpr Field FULL_SCALE2{"FULL_SCALE2", H, 16, FieldKind::Float64};
inline constexpr Field RANGE_HYSTERISIS{"RANGE_HYSTERISIS", H, 24, FieldKind::Int16, Decimals(2)};
inline constexpr Field OUTPUT_BURNOUT{"OUTPUT_BURNOUT", H, 26, FieldKind::List};  // 0-4
inline constexpr Field RANGE_BURNOUT_TIMER{"RANGE_BURNOUT_TIMER", H, 28, FieldKind::Int16};
inline constexpr Field OUTPUT_LIMIT_Low{"OUTPUT_LIMIT_Low", H, 30, FieldKind::Int16};  // lower before upper
inline constexpr Field OUTPUT_LIMIT_High{"OUTPUT_LIMIT_High", H, 32, FieldKind::Int16};
inline constexpr Field RATE_LIMIT_TIMER{"RATE_LIMIT_TIMER", H, 34, FieldKind::Int16};
inline constexpr Field RATE_LIMIT{"RATE_LIMIT", H, 36, FieldKind::Float64};
inline constexpr Field LOW_FLOW_OUTPUT_CUT{"LOW_FLOW_OUTPUT_CUT", H, 44, FieldKind::Float64};
inline constexpr Field ZERO{"ZERO", H, 52, FieldKind::Float64};
inline constexpr Field SPAN{"SPAN", H, 60, FieldKind::Int16, Decimals(2)};
inline constexpr Field OPERATION_MODE{"OPERATION_MODE", H, 62, FieldKind::List};  // 0 normal, 1 high speed

inline constexpr Field kFields[] = {DUMPING,          RANGE_KIND,        RANGE_UNIT,          RANGE_TYPE,
                                    FULL_SCALE1,      FULL_SCALE2,       RANGE_HYSTERISIS,    OUTPUT_BURNOUT,
                                    RANGE_BURNOUT_TIMER, OUTPUT_LIMIT_Low, OUTPUT_LIMIT_High, RATE_LIMIT_TIMER,
                                    RATE_LIMIT,       LOW_FLOW_OUTPUT_CUT, ZERO,              SPAN,
                                    OPERATION_MODE};
inline constexpr RegisterBlock kBlock{"RangeSettingBlock", H, 0, 32, kFields};
}  // namespace RangeSettingBlock

}  // namespace qv
