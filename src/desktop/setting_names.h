#pragma once
// Display texts of setting values read from the converter, the same texts the settings pages
// put in their lists, and the names of the alarm-status flags.

#include <cstdint>
#include <string>

namespace qv {

struct Context;

// The text of `value` for setting kind 1 to 35 (pipe material, range type, display item, unit,
// ...) in the user-interface language. Sensor types follow gEdition, the unit kinds 7 and 11
// gUnitFlag and the send count (24) gOpMode, each read at the call. A kind without a table or a
// value its table does not list gives "", which listings show as an empty cell.
std::string GetSettingName(const Context& ctx, std::int16_t kind, std::int32_t value);

// The name of one flag of the alarm-status word, counted from its most significant bit
// (position p is bit 15 - p); "" outside 0 to 15.
std::string GetErrorBitName(const Context& ctx, std::int32_t position);

}  // namespace qv
