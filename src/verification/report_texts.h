#pragma once
// The texts a verification report composes beside the values read: the unit texts by unit
// system, the tool's version text and the verdict of the internal fault detection. The CSV
// record and the report workbook both carry them.

#include <optional>
#include <string>

#include "verification/verification_data_set.h"

namespace qv {

struct AppState;

// The tool's version numbers joined by "." and the edition's letter: "D" for "R502", "E" (English
// interface) or "J" (Japanese) for "R713" and "R924", none for any other edition ("3.0.0D").
std::string ToolVersionText(const AppState& app);

// The report's unit names: metric for unit system 0, inch for any other (-1 included).
struct ReportUnits {
    std::string length;     // "mm" or "inch"
    std::string velocity;   // "m/s" or "ft/s"
    std::string viscosity;  // "E-6m2/s" or "E-6ft2/s"
};
ReportUnits ReportUnitsOf(std::int32_t unitSystem);

// "pass" when both signal peaks lie in 5529 to 6757, both signal powers are at least 45 and no
// alarm bit is set (FaultBits all "0"); "fail" otherwise. The four values are taken as whole
// numbers (halves to even, so 44.50 is 44); nothing when one of them is no number or lies
// outside -32768 to 32767, with `error` saying which.
std::optional<std::string> FaultVerdict(const VerificationDataSet& data, std::string& error);

// Fills the record's own texts of a data set read from the converter: the unit texts with their
// brackets by data.UnitSystem and data.FlowUnitText (SpacingUnit included), ToolVersionText and
// VerdictText. False, with `error` from FaultVerdict and the verdict left empty, when the
// verdict cannot be taken.
bool ComposeRecordTexts(VerificationDataSet& data, const AppState& app, std::string& error);

}  // namespace qv
