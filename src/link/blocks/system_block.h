#pragma once
// The converter's system words: its unit system, display language and ID number, read at
// start, by the port-settings dialog, the unit reads, the system page and the verification
// run; its spec code and the command that initialises its memory.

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

// Holding 328: the SPEC code as a decimal number (6801 is 1A91h), written with 06h.
// A memory-initialising code (link/system_lists.h) makes the converter restart without a reply.
inline constexpr Field SpecCode{"SPEC_CODE", RegisterSpace::Holding, 328, FieldKind::Int16};

// Holding 338, written with 06h: 100 initialises the converter's memory; it restarts and does
// not answer.
inline constexpr Field MemoryInitCommand{"MEMORY_INIT", RegisterSpace::Holding, 338, FieldKind::Int16};
inline constexpr std::int32_t kMemoryInitValue = 100;

}  // namespace qv
