#pragma once
// The display texts of the coded settings a verification records, in the user-interface
// language at the call, and the flow units by unit system. A code a table does not list gives "".

#include <cstdint>
#include <string>

namespace qv {

struct Context;

std::string PipeMaterialName(const Context& cx, std::int32_t code);    // holding 214
std::string LiningMaterialName(const Context& cx, std::int32_t code);  // holding 222
std::string RangeTypeName(const Context& cx, std::int32_t code);       // holding 6
std::string MeasMethodName(const Context& cx, std::int32_t code);      // holding 276
std::string BurnoutName(const Context& cx, std::int32_t code);         // holding 26
std::string FluidKindName(const Context& cx, std::int32_t code);       // holding 230
// "VELOCITY" for 0, "FLOW RATE" for 1, "???" for any other range kind (holding 2).
std::string RangeKindName(const Context& cx, std::int32_t kind);
// "AUTO" for 0, "MANUAL" for any other value (holding 264).
std::string TriggerControlName(const Context& cx, std::int32_t code);

// The unit of the range: "m/s" (unit system 0) or "ft/s" (any other) for range kind 0; for any
// other range kind the flow-rate unit `index` (0-17) of the unit system, "" outside the table.
// The same texts in both languages.
std::string FlowUnitName(std::int32_t unitSystem, std::int32_t rangeKind, std::int32_t index);

}  // namespace qv
