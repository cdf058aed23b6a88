#pragma once
// The converter's units as the tool keeps them: the reads of the station of the link settings
// into the unit state (the unit system shown in status panel 3), the unit-name tables the pages
// show, the current unit names, and the clearing of unit captions kept in the page stores once
// the units may have changed. The link reads the words (link/unit_proc.h); this is what the
// tool makes of them.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

struct Context;

// Reads of the station gStationNo names. Each returns the word read (signed), or -1 when the
// transaction fails, with the reason in gCommErrMsg and the global left as it was; a word of
// FFFFh reads as -1 too.
std::int16_t ReadUnitSystem(Context& ctx);     // address 256 into gUnitFlag; 0 or 1 shown in panel 3
std::int16_t ReadRangeKind(Context& ctx);      // address 2 into gRangeKind
std::int16_t ReadRangeUnit(Context& ctx);      // address 4 into gRangeUnit
std::int16_t ReadTotalUnit(Context& ctx);      // address 64 into gTotalUnit; metric has no unit 8
// A flow-rate or total unit outside its unit-name table is returned but not kept: the unit
// state keeps naming a unit the tool knows.
std::int16_t ReadOperationMode(Context& ctx);  // address 62 into gOpMode

// The words of those reads.
enum class UnitWord { UnitSystem, RangeKind, RangeUnit, TotalUnit, OperationMode };
// The read of `word` above, for a caller that must tell a failed read from the word FFFFh: the
// word as that read returns it, or nothing when the transaction failed.
std::optional<std::int16_t> ReadUnitWord(Context& ctx, UnitWord word);

// Fill gFlowUnitNames (18 names), gTotalUnitNames (8 metric, 9 inch) and gLengthUnitNames
// (length, velocity, kinematic viscosity, signal voltage): metric for unit system 0, inch for
// any other.
void SetFlowUnitTable(Context& ctx, std::int16_t unitSystem);
void SetTotalUnitTable(Context& ctx, std::int16_t unitSystem);
void SetLengthUnitTable(Context& ctx, std::int16_t unitSystem);

// The current units by the unit state: the flow-rate unit gRangeUnit names, the total unit
// gTotalUnit names, the velocity unit of the unit system ("ft/s" for inch, else "m/s").
std::string FlowUnitName(const Context& ctx);
std::string TotalUnitName(const Context& ctx);
std::string VelocityUnitName(const Context& ctx);
// The range unit: the unit of the range's full scales, rate limit, low-flow cut and zero and of
// the status outputs' flow-switch limits. The velocity unit while the range kind is velocity,
// else the flow-rate unit.
std::string RangeUnitName(const Context& ctx);

// Opens the port and reads the first two words of the system block at 256, the unit system and
// the converter's display language, into gUnitFlag and gConvLang. False, with both left as they
// were, when the port does not open or the read fails (the reason in gCommErrMsg).
bool ReadUnitSystemAndLanguage(Context& ctx);

// After the port was (re)opened to a converter that may have other units: clears the kept
// length, flow-rate and total captions and reads the flow-rate unit, total unit and operation
// mode, whatever each read gives.
void RefreshConverterUnits(Context& ctx);

// Empty the page stores' unit captions that show the flow-rate unit, the total unit or the
// units of the unit system, so the pages show the current units again.
void ClearRangeUnitLabels(Context& ctx);
void ClearTotalUnitLabels(Context& ctx);
void ClearLengthUnitLabels(Context& ctx);

}  // namespace qv
