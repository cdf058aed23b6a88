#pragma once
// Every window of the tool, one row each (desktop/window_table.h says what the columns mean).
// The program gives them to the desktop layer at start-up: UseWindowTable(ToolWindowRows()).

#include <span>

#include "desktop/window_table.h"

namespace qv {

std::span<const WindowRow> ToolWindowRows();

}  // namespace qv
