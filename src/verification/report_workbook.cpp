#include "verification/report_workbook.h"

#include <stdexcept>

#include "context.h"
#include "platform/csv.h"
#include "platform/workbook.h"
#include "verification/report_cells.h"
#include "verification/report_texts.h"

namespace qv {
namespace {

using namespace report_cells;

// Shows a failure (the workbook layer's texts name the file); gives false.
bool Failed(Context& cx, const std::string& text)
{
    cx.dialogs.MsgBox(text, {.icon = ui::MsgIcon::Information});
    return false;
}
}  // namespace

bool WriteVerificationExcel(Context& cx, const VerificationDataSet& data, const std::string& path, int kind,
                            ReportSource source)
{
    if (DataKindName(kind).empty()) throw std::invalid_argument("no data kind " + std::to_string(kind));
    std::string error;
    const auto book = platform::Workbook::Open(path, error);
    if (!book) return Failed(cx, error);

    // A run's data set gets its units, version text and verdict here; a record brings its own.
    VerificationDataSet report = data;
    if (source == ReportSource::Run && !ComposeRecordTexts(report, cx.app, error)) return Failed(cx, path + "\r\n" + error);
    // The converter's text as its record holds it, so that a report made from the record holds
    // the same cells.
    report.SoftwareVersion = platform::CsvField(report.SoftwareVersion);

    for (const std::string_view name : {kPage1, kPage2, kGraphData}) {
        auto sheet = book->Sheet(name);
        if (!sheet) return Failed(cx, book->Error());
        if (name == kPage1) WritePage1(*sheet, report, kind);
        if (name == kPage2) WritePage2(*sheet, report, kind, source);
        if (name == kGraphData) WriteGraphData(*sheet, report, kind);
    }
    if (!book->Save()) return Failed(cx, book->Error());
    return true;
}

bool CheckWorkbookDataKinds(Context& cx, const std::string& path, DataKindFlags& flags)
{
    std::string error;
    const auto book = platform::Workbook::Open(path, error);
    if (!book) return Failed(cx, error);
    const auto sheet = book->Sheet(kGraphData);
    if (!sheet) return Failed(cx, book->Error());
    flags.fill(0);
    for (int kind = 0; kind < kDataKinds; ++kind) {
        // The forward capture time, or the first forward sample when that wave was not captured.
        for (const int row : {kCaptureTimeRow, kFirstSampleRow}) {
            const auto value = sheet->Value(row, WaveColumn(kind));
            if (!value) return Failed(cx, book->Error());
            // Anything but an empty cell or an empty text counts as data, a blank or a number included.
            const bool empty = value->kind == platform::CellValue::Kind::Empty ||
                               (value->kind == platform::CellValue::Kind::Text && value->text.empty());
            if (!empty) {
                flags[kind] = 1;
                break;
            }
        }
    }
    return true;
}

}  // namespace qv
