// Writing the CSV record of a verification.

#include <algorithm>
#include <stdexcept>

#include "context.h"
#include "link/number_text.h"
#include "platform/csv.h"
#include "platform/file_writer.h"
#include "resources/text_ids.h"
#include "verification/csv_record_layout.h"
#include "verification/report_texts.h"
#include "verification/verification_csv.h"

namespace qv {
namespace {

using namespace csv_record;

// A value as a record holds it: control characters as blanks (a line break would shift every
// later line), and no comma before a unit, which would move the unit into the value.
std::string RecordValue(std::string_view value, bool unitFollows)
{
    // A comma is replaced only where a unit follows, because the reader splits that line at its
    // first two commas. Other values take everything after the first comma, commas included.
    std::string text = platform::CsvField(value);
    if (unitFollows) std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

std::string SettingLine(const Line& line, const VerificationDataSet& data)
{
    // Every line starts with its label from the layout, and a section line is the label alone.
    std::string text(line.label);
    switch (line.kind) {
    case LineKind::Section: return text;
    case LineKind::Value: return text + "," + RecordValue(data.*line.value, false);
    case LineKind::ValueWithUnit:
        return text + "," + RecordValue(data.*line.value, true) + "," +
               (line.unit ? RecordValue(data.*line.unit, false) : std::string(line.fixedUnit));
    case LineKind::RangeKind:
        // The flow unit goes in brackets right after the range text, which is the form the reader
        // splits at "[" and "]".
        return text + "," + RecordValue(data.RangeKindText, false) + "[" + RecordValue(data.FlowUnitText, false) + "]";
    case LineKind::FaultBit: return text + "," + RecordValue(data.FaultBit[line.faultBit], false);
    }
    return text;
}

void AddWave(std::vector<std::string>& lines, const Context& cx, const std::optional<platform::LocalTime>& time,
             int waveText, const WaveSamples& wave, double level)
{
    // A wave without a capture time gets an empty field, which the reader takes back as no time.
    lines.push_back(cx.Text(kMeasurementTimeText) + "," + (time ? platform::DateTimeText(*time) : std::string()));
    lines.push_back(cx.Text(kKindText) + "," + cx.Text(waveText));
    // The level and its negation are formatted once and shared by every sample line. Samples are
    // numbered from 1.
    const std::string levels = "," + DoubleToText(level) + "," + DoubleToText(-level);
    for (std::size_t n = 0; n < wave.size(); ++n)
        lines.push_back(std::to_string(n + 1) + "," + std::to_string(wave[n]) + levels);
}

}  // namespace

std::vector<std::string> VerificationCsvLines(const Context& cx, const VerificationDataSet& data, int kind)
{
    // An unknown kind throws before any line is built.
    if (DataKindName(kind).empty()) throw std::invalid_argument("no data kind " + std::to_string(kind));
    std::vector<std::string> lines;
    lines.reserve(kLines);
    lines.push_back(std::string(kDataKindLabel) + "," + std::string(DataKindName(kind)));
    // The date and time are joined by a blank into one value.
    lines.push_back(cx.Text(kTimeText) + "," + RecordValue(data.RunDate + " " + data.RunTime, false));
    for (const Line& line : SettingLines()) lines.push_back(SettingLine(line, data));
    lines.push_back(std::string(kMeasurementSection));
    AddWave(lines, cx, data.WaveTimeUp, kUpWaveText, data.WaveUp, data.WaveLevelUp);
    AddWave(lines, cx, data.WaveTimeDown, kDownWaveText, data.WaveDown, data.WaveLevelDown);
    return lines;
}

bool WriteVerificationCsv(Context& cx, const VerificationDataSet& data, const std::string& path, int kind)
{
    VerificationDataSet record = data;
    std::string failure;
    // The texts are composed on a copy, so the caller's data set stays unchanged. A verdict that
    // cannot be taken stops the write before the file is touched.
    if (!ComposeRecordTexts(record, cx.app, failure)) {
        cx.dialogs.MsgBox(path + "\r\n" + failure, {.icon = ui::MsgIcon::Critical});
        return false;
    }
    // Any error from WriteWholeFile is shown with the path and its message.
    if (const std::error_code error = platform::WriteWholeFile(path, platform::CsvText(VerificationCsvLines(cx, record, kind)))) {
        cx.dialogs.MsgBox(path + "\r\n" + error.message(), {.icon = ui::MsgIcon::Critical});
        return false;
    }
    return true;
}

}  // namespace qv
