#pragma once
// The converter's range configuration. The unit words below are those the unit reads use;
// the range page adds the block's other fields here.

#include "link/register_block.h"

namespace qv {

// Holding 0-63, 32 words.
namespace RangeSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field RANGE_KIND{"RANGE_KIND", H, 2, FieldKind::List};  // 0 velocity, 1 flow rate
inline constexpr Field RANGE_UNIT{"RANGE_UNIT", H, 4, FieldKind::List};  // flow-rate unit 0-17
inline constexpr Field OPERATION_MODE{"OPERATION_MODE", H, 62, FieldKind::List};  // 0 normal, 1 high speed

inline constexpr Field kFields[] = {RANGE_KIND, RANGE_UNIT, OPERATION_MODE};
inline constexpr RegisterBlock kBlock{"RangeSettingBlock", H, 0, 32, kFields};
}  // namespace RangeSettingBlock

}  // namespace qv
