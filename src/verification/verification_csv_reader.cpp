// Reading CSV records of a verification back: the data-kind check and the whole record.

#include <cmath>
#include <filesystem>
#include <limits>

#include "context.h"
#include "link/number_text.h"
#include "platform/csv.h"
#include "platform/file_read.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "verification/csv_record_layout.h"
#include "verification/verification_csv.h"

namespace qv {
namespace {

using namespace csv_record;

// A record is some 60 KB; a file far larger is none, and is refused before it is split in lines.
constexpr std::size_t kRecordFileMax = std::size_t{1} << 20;

// A record line the reader cannot take, and why.
struct RecordFault {
    // The 1-based record line number the failure is reported with.
    int line;
    std::string what;
};

std::string_view AfterFirstComma(std::string_view line)
{
    const auto comma = line.find(',');
    // Only the first comma splits, so a value keeps its own commas. A line without any comma is
    // returned whole.
    return comma == std::string_view::npos ? line : line.substr(comma + 1);
}

// The texts between the commas of `line`: the first `count` commas must be there, and the last
// text runs to the end of the line (so it may hold further commas).
std::vector<std::string_view> Fields(std::string_view line, std::size_t count, int number, const char* what)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto comma = line.find(',', start);
        // The views point into `line`, which must outlive them. With count 2, "L,1.5,[mm]" gives
        // "L", "1.5" and "[mm]".
        if (comma == std::string_view::npos) throw RecordFault{number, what};
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

double Real(std::string_view text, int number)
{
    const auto value = TextToDouble(text);
    if (!value) throw RecordFault{number, "\"" + std::string(text) + "\" is not a number."};
    return *value;
}

std::int32_t Whole32(std::string_view text, int number)
{
    // Under the default rounding mode "2.5" gives 2. The range is checked on the double so that no
    // out-of-range value reaches the cast.
    const double rounded = std::nearbyint(Real(text, number));  // halves to even
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw RecordFault{number, "\"" + std::string(text) + "\" lies outside the range of a sample."};
    return static_cast<std::int32_t>(rounded);
}

std::int16_t Whole16(std::string_view text, int number)
{
    // WholeNumber gives nothing both for a non-number and for one outside 16 bits, and both cases
    // get the same message.
    const auto value = WholeNumber(text);
    if (!value) throw RecordFault{number, "\"" + std::string(text) + "\" is not a whole number from -32768 to 32767."};
    return *value;
}

// The text from 1-based character `from` on, `count` characters at most ("" beyond the end).
std::string_view Mid(std::string_view text, std::size_t from, std::size_t count)
{
    // `from` is 1-based. From 0 wraps past the text's size and gives an empty view; substr clips
    // `count` at the end.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string_view();
}

// A capture time by its characters' places: "2012/11/05 09:07:03"; the characters between the
// numbers are not looked at. None for an empty text: a wave that was not captured.
std::optional<platform::LocalTime> CaptureTime(std::string_view stamp, int number)
{
    if (stamp.empty()) return std::nullopt;
    // Reads the year from characters 1 to 4, the month from 6 to 7, and so on, up to the second
    // from 18 to 19. "2012/11/05 09:07:03" gives 2012, 11, 5, 9, 7, 3. A part that is no whole
    // number throws with the time line's number.
    return platform::LocalTime{.year = Whole16(Mid(stamp, 1, 4), number),
                               .month = Whole16(Mid(stamp, 6, 2), number),
                               .day = Whole16(Mid(stamp, 9, 2), number),
                               .hour = Whole16(Mid(stamp, 12, 2), number),
                               .minute = Whole16(Mid(stamp, 15, 2), number),
                               .second = Whole16(Mid(stamp, 18, 2), number)};
}

// Reads the already split lines by the layout's line numbers into the data set. lines_ and data_
// are references, so both must outlive the reader. A RecordFault thrown midway leaves the values
// already written in place.
class RecordReader {
public:
    RecordReader(const std::vector<std::string_view>& lines, VerificationDataSet& data) : lines_(lines), data_(data) {}

    void Read()
    {
        // The setting lines follow one another from kFirstSettingLine, one per SettingLines entry,
        // so their order must match the writer's.
        int number = kFirstSettingLine;
        for (const Line& line : SettingLines()) ReadSetting(line, number++);
        ReadWave(kUpTimeLine, data_.WaveTimeUp, data_.WaveUp, data_.WaveLevelUp);
        ReadWave(kDownTimeLine, data_.WaveTimeDown, data_.WaveDown, data_.WaveLevelDown);
    }

private:
    // Line numbers are 1-based. ReadVerificationCsv refuses records shorter than kLines before any
    // read.
    std::string_view At(int number) const { return lines_[static_cast<std::size_t>(number - 1)]; }

    void ReadSetting(const Line& line, int number)
    {
        const std::string_view text = At(number);
        switch (line.kind) {
        case LineKind::Section: return;
        // Everything after the first comma, commas included, is stored.
        case LineKind::Value: data_.*line.value = AfterFirstComma(text); return;
        case LineKind::FaultBit: data_.FaultBit[line.faultBit] = AfterFirstComma(text); return;
        case LineKind::ValueWithUnit: {
            const auto fields = Fields(text, 2, number, "The value has no comma before its unit.");
            data_.*line.value = fields[1];
            // A layout line with a fixed unit has no unit member, and its third field is then
            // dropped.
            if (line.unit) data_.*line.unit = fields[2];
            return;
        }
        case LineKind::RangeKind: {
            const std::string_view value = AfterFirstComma(text);
            const auto open = value.find('[');
            // The closing bracket is searched only after the opening one. "Flow rate[m3/h]" gives
            // "Flow rate" and "m3/h", and any text after "]" is dropped.
            const auto close = open == std::string_view::npos ? open : value.find(']', open + 1);
            if (close == std::string_view::npos) throw RecordFault{number, "The flow unit is not in brackets."};
            data_.RangeKindText = value.substr(0, open);
            data_.FlowUnitText = value.substr(open + 1, close - open - 1);
            return;
        }
        }
    }

    void ReadWave(int timeLine, std::optional<platform::LocalTime>& time, WaveSamples& wave, double& level)
    {
        // An empty time field means that the wave was not captured.
        time = CaptureTime(AfterFirstComma(At(timeLine)), timeLine);
        // The samples start kSampleLinesAfterTime lines below the time line, past the wave's kind
        // line that the writer puts between them.
        const int first = timeLine + kSampleLinesAfterTime;
        for (std::size_t k = 0; k < wave.size(); ++k) {
            const int number = first + static_cast<int>(k);
            const auto fields = Fields(At(number), 3, number, "A sample line needs four fields.");
            wave[k] = Whole32(fields[1], number);
            // Every sample line overwrites the level, so the last line's level stays.
            level = Real(fields[2], number);
            Real(fields[3], number);  // the level turned over, made again when it is used
        }
    }

    const std::vector<std::string_view>& lines_;
    VerificationDataSet& data_;
};

void ShowFailure(Context& cx, const std::string& path, const std::string& what)
{
    cx.dialogs.MsgBox(path + "\r\n" + what, {.icon = ui::MsgIcon::Critical});
}

}  // namespace

bool CheckCsvDataKind(Context& cx, const std::string& path, int kind)
{
    std::string content;
    // A file above kRecordFileMax is refused here along with read errors, and the error's message
    // is shown.
    if (const std::error_code error = platform::ReadWholeFile(path, content, kRecordFileMax)) {
        ShowFailure(cx, path, error.message());
        return false;
    }
    const auto lines = platform::TextLines(content);
    // An empty file gives false without any message.
    if (lines.empty()) return false;
    const std::string_view name = AfterFirstComma(lines.front());
    if (name.empty()) return false;
    // A kind outside 0 to 3 has no name, so any non-empty first-line name passes.
    return DataKindName(kind).empty() || platform::SameName(name, DataKindName(kind));
}

bool ReadVerificationCsv(Context& cx, const std::string& path, VerificationDataSet& data)
{
    std::error_code missing;
    // An error from exists counts as a missing file and is shown with the no-file text.
    if (!std::filesystem::exists(path, missing)) {
        cx.dialogs.MsgBox(path + cx.Text(kNoFileText), {.icon = ui::MsgIcon::Critical});
        return false;
    }
    std::string content;
    if (const std::error_code error = platform::ReadWholeFile(path, content, kRecordFileMax)) {
        ShowFailure(cx, path, error.message());
        return false;
    }
    const auto lines = platform::TextLines(content);
    // Up to kMostLines lines are accepted, so a few lines beyond kLines do not fail the read.
    if (lines.size() > static_cast<std::size_t>(kMostLines)) {
        ShowFailure(cx, path, "The record has more than " + std::to_string(kMostLines) + " lines.");
        return false;
    }
    if (lines.size() < static_cast<std::size_t>(kLines)) {
        ShowFailure(cx, path, cx.Text(kInsufficientText));
        return false;
    }
    try {
        // RecordReader writes into `data` as it goes, so after a fault the lines above it are
        // already taken.
        RecordReader(lines, data).Read();
    } catch (const RecordFault& fault) {
        ShowFailure(cx, path, "Line " + std::to_string(fault.line) + ": " + fault.what);
        return false;
    }
    return true;
}

}  // namespace qv
