#pragma once
// Where a data kind's values stand in the report workbook: the sheets and the columns of each
// data kind. The writer and the probe share them; the template has its labels around them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/workbook.h"
#include "verification/report_workbook.h"

namespace qv::report_cells {

inline constexpr std::string_view kPage1 = "Page1";
inline constexpr std::string_view kPage2 = "Page2";
inline constexpr std::string_view kGraphData = "GaphData";  // spelled as the templates spell it

// Page1: the value column of a data kind (O, R, U, X).
constexpr int ValueColumn(int kind) { return 15 + 3 * kind; }
// Page2: the left mark column of a data kind (S, U, W, Y); the right one follows it.
constexpr int MarkColumn(int kind) { return 19 + 2 * kind; }
// GaphData: the first of a data kind's six columns (B, H, N, T).
constexpr int WaveColumn(int kind) { return 6 * kind + 2; }
// GaphData: the row of the capture times (empty for a wave that was not captured) and the first
// row of the samples, which every data kind written fills. The probe tests the forward ones, in
// WaveColumn.
inline constexpr int kCaptureTimeRow = 3;
inline constexpr int kFirstSampleRow = 5;

// Each fills the cells of data kind `kind` of one sheet from a data set whose record texts (units
// with their brackets, tool version, verdict) are composed.
void WritePage1(platform::Worksheet& sheet, const VerificationDataSet& data, int kind);
void WritePage2(platform::Worksheet& sheet, const VerificationDataSet& data, int kind, ReportSource source);
void WriteGraphData(platform::Worksheet& sheet, const VerificationDataSet& data, int kind);

// "2012/11/5 9:3:7": no leading zeros; "" for a wave that was not captured.
std::string CaptureTimeText(const std::optional<platform::LocalTime>& time);

}  // namespace qv::report_cells
