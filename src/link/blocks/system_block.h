#pragma once
// The converter's system words: its unit system, display language and ID number. Read at
// start, by the port-settings dialog, the unit reads, the system page and the verification run.

#include "link/register_block.h"

namespace qv {

// Holding 256-261, 3 words.
namespace SystemSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field UNIT_SYSTEM{"UNIT_SYSTEM", H, 256, FieldKind::Int16};  // 0 metric, 1 inch
inline constexpr Field LANGUAGE{"LANGUAGE", H, 258, FieldKind::Int16};        // 0 English .. 4 Spanish
inline constexpr Field ID_NUMBER{"ID_NUMBER", H, 260, FieldKind::Int16};

inline constexpr Field kFields[] = {UNIT_SYSTEM, LANGUAGE, ID_NUMBER};
inline constexpr RegisterBlock kBlock{"SystemSettingBlock", H, 256, 3, kFields};
}  // namespace SystemSettingBlock

}  // namespace qv
