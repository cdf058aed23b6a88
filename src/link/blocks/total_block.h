#pragma once
// The converter's totalizer settings. The total unit below is the word the unit reads use;
// the totalizer page adds the block's other fields here.

#include "link/register_block.h"

namespace qv {

// Holding 64-89, 13 words.
namespace TotalSettingBlock {
inline constexpr Field TOTAL_UNIT{"TOTAL_UNIT", RegisterSpace::Holding, 64, FieldKind::List};

inline constexpr Field kFields[] = {TOTAL_UNIT};
inline constexpr RegisterBlock kBlock{"TotalSettingBlock", RegisterSpace::Holding, 64, 13, kFields};
}  // namespace TotalSettingBlock

}  // namespace qv
