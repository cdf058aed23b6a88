#pragma once
// The converter's condition data as the transit-time page shows and exports it: 26 rows, each
// a field of the condition block with its scaling, unit, grid label and file name.

#include <string>
#include <vector>

#include "link/register_block.h"

namespace qv {

struct Context;

inline constexpr int kConditionRows = 26;

// One row as the page keeps it for the export.
struct ConditionEntry {
    std::string name;   // the row's name in the file, set once
    std::string value;  // "" until the first read
    std::string unit;
};

// The label of row 1 to 26 in the grid: in rows 1 to 10 followed by blanks and "(CAL .)".
std::string ConditionLabel(const Context& cx, int row);
// The row's name in the file.
std::string ConditionFileName(const Context& cx, int row);
// The row's unit: the page's velocity and angle unit texts in brackets, "[us]", "[ns]", "[%]"
// or "" (a dash in the tables).
std::string ConditionUnit(const Context& cx, int row, const std::string& velocityUnit, const std::string& angleUnit);
// The rows whose unit follows the unit system or the language.
bool ConditionUnitFollowsUnits(int row);
// The row's value from a read of the condition block: a whole number, or a scaled one with
// its fixed decimals.
std::string ConditionValue(const BlockData& block, int row);

// The condition-data CSV: the page title, the kind and the time of the read, then one line per
// row: name, value, unit.
std::string ConditionCsv(const Context& cx, const std::vector<ConditionEntry>& rows, const std::string& readTime);

}  // namespace qv
