#pragma once
// The registers of the maintenance page: the current output's adjustment counts, the output
// checks and the test mode, and the release command that ends them all.

#include "link/register_block.h"

namespace qv {

// Holding 322-325: the counts that make the current output give 4 mA and 20 mA, unsigned.
namespace AoAdjustCounts {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field ADJUSTMENT_4MA{"ADJUSTMENT_4MA", H, 322, FieldKind::UInt16};
inline constexpr Field ADJUSTMENT_20MA{"ADJUSTMENT_20MA", H, 324, FieldKind::UInt16};

inline constexpr Field kFields[] = {ADJUSTMENT_4MA, ADJUSTMENT_20MA};
inline constexpr RegisterBlock kBlock{"AoAdjustCounts", H, 322, 2, kFields};
}  // namespace AoAdjustCounts

// Holding 340-353, all signed words: the current output driven to a percentage, total pulses
// at a rate in pulses per second, the contact output on (0) or off (1), and the test mode (1 on,
// 0 off) with its input value in percent and tracking time in seconds. 346 is not used.
namespace MaintenanceTestBlock {
inline constexpr auto H = RegisterSpace::Holding;
inline constexpr Field AO_DEFINITION{"AO_DEFINITION", H, 340, FieldKind::Int16};
inline constexpr Field SEKISAN_PULSE{"SEKISAN_PULSE", H, 342, FieldKind::Int16};
inline constexpr Field OUTPUT_DO{"OUTPUT_DO", H, 344, FieldKind::List};
inline constexpr Field TEST_MODE{"TEST_MODE", H, 348, FieldKind::Int16};
inline constexpr Field INPUT_DATA{"INPUT_DATA", H, 350, FieldKind::Int16};
inline constexpr Field TRACKING_TIME{"TRACKING_TIME", H, 352, FieldKind::Int16};

inline constexpr Field kFields[] = {AO_DEFINITION, SEKISAN_PULSE, OUTPUT_DO, TEST_MODE, INPUT_DATA, TRACKING_TIME};
inline constexpr RegisterBlock kBlock{"MaintenanceTestBlock", H, 340, 7, kFields};
}  // namespace MaintenanceTestBlock

// Holding 358: writing 0 ends the test mode and the output checks; read right after, it holds 0
// once they have ended.
inline constexpr Field ReleaseCommand{"RELEASE", RegisterSpace::Holding, 358, FieldKind::Int16};

}  // namespace qv
