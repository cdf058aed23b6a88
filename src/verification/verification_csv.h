#pragma once
// The CSV record of one data kind of a verification ("Benchmark.csv" ... "Verification3.csv"
// in the report's "CSVDATA" folder): written at the end of a verification run, read back by the
// CSV report window to make a report without a converter. The layout is csv_record_layout.h;
// records are UTF-8 text with a byte-order mark, CR LF after every line, fields joined by ","
// without quoting, numbers with "." whatever the locale.
//
//     if (CheckCsvDataKind(cx, path, Verification2) && ReadVerificationCsv(cx, path, data))
//         ... write data into the workbook ...

#include <string>
#include <vector>

#include "verification/verification_data_set.h"

namespace qv {

struct Context;

// The 2106 lines of the record of data kind `kind` (0 to 3), without line ends, from a data set
// whose record texts are composed (ComposeRecordTexts, report_texts.h). Values go out as they
// stand, except that CR and LF become blanks, and so does a comma in a value that a unit follows.
std::vector<std::string> VerificationCsvLines(const Context& cx, const VerificationDataSet& data, int kind);

// Writes the record of data kind `kind` (0 to 3) of a data set read from the converter to `path`,
// replacing a record there without asking. The verdict is taken first; the file is replaced only
// once the whole record is written, so a failure leaves a previous record as it was. False after
// a failure, which it has shown: the path and what went wrong, critical icon.
bool WriteVerificationCsv(Context& cx, const VerificationDataSet& data, const std::string& path, int kind);

// True when the first line of the record at `path` names data kind `kind` after its first comma
// (or is the name alone), letter case aside; a kind outside 0 to 3 takes any name. False for an
// empty name or file, and when the file cannot be read, which it shows.
bool CheckCsvDataKind(Context& cx, const std::string& path, int kind);

// Fills `data` from the record at `path`: the texts as stored (the unit texts with their
// brackets, the tool version and the verdict included), the nine alarm bits, the capture times
// to the second (none where the record has none), the samples and the level of each wave's last sample line. The unit system,
// flow unit index, range kind, method and FaultBits are not in a record and stay as they were;
// the labels are not compared, so a record of another data kind reads alike. False after a
// failure, which it has shown (critical icon): a missing file, one that cannot be read, fewer
// than 2106 lines ("Data is insufficient.") or more than 2110, each with `data` as it was; or a
// line without the commas or brackets its value needs or with a number that does not convert,
// named by its number, with the values of the lines above it taken.
bool ReadVerificationCsv(Context& cx, const std::string& path, VerificationDataSet& data);

}  // namespace qv
