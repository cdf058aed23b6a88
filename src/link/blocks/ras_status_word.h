#pragma once
// The converter's alarm-status word: sixteen flags, most significant bit first
// (desktop/ras_status.h names them). Read alone by the alarm-status page and as the last word of
// the instant values.

#include "link/register_block.h"

namespace qv {

// Input 36, one word, unsigned.
namespace RasStatusWord {
inline constexpr Field RAS_STATUS{"RAS_STATUS", RegisterSpace::Input, 36, FieldKind::UInt16};

inline constexpr Field kFields[] = {RAS_STATUS};
inline constexpr RegisterBlock kBlock{"RasStatusWord", RegisterSpace::Input, 36, 1, kFields};
}  // namespace RasStatusWord

}  // namespace qv
