#pragma once
// The converter's store command behind every settings page's Save button.

#include "link/register_block.h"

namespace qv {

// Holding 336: reads 0 while the converter is idle; writing 1 with 06h makes it store its
// settings permanently, and it reads 0 again once that is done.
inline constexpr Field StoreCommand{"STORE_COMMAND", RegisterSpace::Holding, 336, FieldKind::Int16};

}  // namespace qv
