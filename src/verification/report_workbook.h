#pragma once
// The report workbook of a verification: up to four data kinds side by side in one workbook made
// from a report template (report_choice.h). WriteVerificationExcel writes one data kind's values
// into it; CheckWorkbookDataKinds tells which data kinds it already holds, so that the callers
// can ask before overwriting one.
//
//     DataKindFlags held{};
//     CheckWorkbookDataKinds(cx, path, held);
//     if (!held[kind] || ...the user agrees...) WriteVerificationExcel(cx, data, path, kind, ReportSource::Run);
//
// Every text goes in as a literal text cell, never as a formula, whatever it looks like. A
// failure is shown in an information box with the reason and leaves the workbook file as it was.

#include <array>
#include <cstdint>
#include <string>

#include "verification/verification_data_set.h"

namespace qv {

struct Context;

// Where a data set comes from, which decides the tool version, unit, verdict and mark cells.
enum class ReportSource {
    // Read from the converter by a verification run: the tool's own version text, the units by
    // the unit system and flow unit, the verdict taken here, the marks only when FaultBits was read.
    Run,
    // Loaded from a CSV record: the version, unit and verdict texts as stored, the marks always,
    // from the record's nine FaultBit characters.
    Record,
};

// Writes data kind `kind` (0 to 3) of `data` into the workbook at `path`, which must exist, and
// saves it in place. The shared cells (Page1's heading rows, Page2's version cells and Page1's
// M-column units) take this data set's values; the other data kinds' columns are left as they
// are. False after a failure, which it has shown: a file that is no workbook, a missing sheet, a
// verdict that cannot be taken (Run), a save that fails. The file then keeps its previous content.
bool WriteVerificationExcel(Context& cx, const VerificationDataSet& data, const std::string& path, int kind,
                            ReportSource source);

// One flag per data kind: 1 when the workbook holds the data kind, 0 when it does not.
using DataKindFlags = std::array<std::uint8_t, kDataKinds>;

// Sets flags[k] to 1 for each data kind k whose forward capture time or first forward sample on
// "GaphData" holds anything (a written kind fills the sample, and the time when that wave was
// captured), and to 0 for the others. Only reads: the file is never changed.
// False after a failure, which it has shown; flags then keep what they held (the caller passes
// them all 0).
bool CheckWorkbookDataKinds(Context& cx, const std::string& path, DataKindFlags& flags);

}  // namespace qv
