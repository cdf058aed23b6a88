// The layout of the all-settings listing: the sections in file order, each line's label and
// columns, and the records they are printed from.

#include "pages/system/all_settings_listing.h"

#include <span>
#include <string_view>

#include "context.h"
#include "platform/csv.h"
#include "platform/local_time.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// A line's label: a text, a second text after a blank, then a fixed ending.
struct Label {
    int text = 0;
    int second = 0;
    std::string_view ending = {};
};

// A line: its label, then its columns, each "V" (the next value text of the section's record)
// or "U" (the next unit text). Every column is followed by a comma.
struct Line {
    Label label;
    std::string_view columns;
};

struct Section {
    int heading;
    std::span<const Line> lines;
};

constexpr Line kProcessLines[] = {
    {{1380, 0, " 1"}, "VU"},  // SENSOR SPACING 1
    {{1380, 0, " 2"}, "V"},
    {{1240}, "VU"},  // OUTER DIAMETER
    {{2060}, "V"},   // PIPE MATERIAL
    {{2050}, "VU"},  // PIPE S.V.
    {{2880}, "VU"},  // WALL THICKNESS
    {{1120}, "V"},   // LINING MATERIAL
    {{1100}, "VU"},  // LINING S.V.
    {{1110}, "VU"},  // LINING THICKNESS
    {{2210}, "V"},   // KIND OF FLUID
    {{2200}, "VU"},  // FLUID S.V.
    {{2020}, "VU"},  // VISCOSITY
    {{790}, "V"},    // SENSOR MOUNT
    {{800}, "V"},    // SENSOR TYPE
};

constexpr Line kRangeLines[] = {
    {{4964}, "V"},   // RANGE KIND
    {{1900}, "V"},   // RANGE UNIT
    {{820}, "V"},    // RANGE TYPE
    {{1030}, "VU"},  // FULL SCALE 1
    {{1040}, "VU"},  // FULL SCALE 2
    {{980}, "VU"},   // RANGE  HYS.
    {{911}, "V"},    // BURNOUT (CURRENT)
    {{920}, "VU"},   // BURNOUT TIMER
    {{1480}, "VU"},  // OUTPUT LIMIT HIGH
    {{1470}, "VU"},  // OUTPUT LIMIT LOW
    {{1140}, "VU"},  // RATE LIMIT
    {{1150}, "VU"},  // RATE LIMIT TIMER
    {{830}, "VU"},   // DAMPING
    {{1960}, "VU"},  // CUT OFF
    {{750}, "VU"},   // ZERO
    {{740}, "VU"},   // SPAN
    {{1961}, "V"},   // OPERATION MODE
};

constexpr Line kTotalLines[] = {
    {{1080}, "V"},   // TOTAL MODE
    {{2650}, "V"},   // TOTAL UNIT
    {{1980}, "VU"},  // TOTAL RATE
    {{390}, "VU"},   // TOTAL PRESET
    {{950}, "VU"},   // PULSE WIDTH
    {{912}, "V"},    // BURNOUT (TOTAL)
    {{920}, "VU"},   // BURNOUT TIMER
};

// DO1 and DO2 ("DO1 ALARM", ...); "TOTAL SWITCH " ends in a blank of its own.
constexpr Line kStatusLines[] = {
    {{200}, "V"},         {{2400, 242}, "V"},  {{2400, 243}, "V"},  {{2400, 2460}, "VU"}, {{2400, 2470}, "VU"},
    {{2400, 244}, "VU"},  {{190}, "V"},        {{220}, "V"},        {{2560, 242}, "V"},   {{2560, 243}, "V"},
    {{2560, 2460}, "VU"}, {{2560, 2470}, "VU"}, {{2560, 244}, "VU"}, {{210}, "V"},
};

constexpr Line kDisplayLines[] = {
    {{2100, 4670}, "V"},  // DISPLAY 1 ROW
    {{2100, 2240}, "V"},  // DISPLAY 1 DECIMAL POINT
    {{2110, 4670}, "V"},
    {{2110, 2240}, "V"},
    {{4961}, "V"},         // LCD BACKLIGHT
    {{4961, 4962}, "VU"},  // LCD BACKLIGHT LIGHTS-OUT TIME, minutes
};

constexpr Line kSystemLines[] = {
    {{2250}, "V"},   // LANGUAGE
    {{4680}, "V"},   // UNIT
    {{900}, "VV"},   // VERSION INFO.: the type, then the version
    {{1705}, "V"},   // SPECIFICATION
    {{661}, "V"},    // ID No. Setting
};

constexpr Line kTdeltaLines[] = {
    {{1730}, "V"},      // TRANS. PATTERN
    {{1750}, "V"},      // TRANS. COUNT
    {{1890}, "V"},      // MEAS. METHOD
    {{2170}, "V"},      // SATURATION
    {{3430}, "VU"},     // SIGNAL BALANCE
    {{1410}, "V"},      // SIGNAL PEEK
    {{870}, "VVU"},     // TRIGGER LEVEL: auto or manual, the level
    {{530}, "VVUVU"},   // WINDOW CONTROL: auto or manual, both open times
    {{170}, "VVUVU"},   // AGC GAIN: auto or manual, both gains
    {{4904}, "VU"},     // TRANS. WAIT TIME
};

// The sections in the order of the file and of the listing's records.
constexpr Section kLayout[] = {
    {1640, kProcessLines}, {1170, kRangeLines},   {1610, kTotalLines}, {720, kStatusLines},
    {2120, kDisplayLines}, {650, kSystemLines}, {2000, kTdeltaLines},
};

std::string LabelText(const Context& cx, const Label& label)
{
    std::string text = cx.Text(label.text);
    if (label.second != 0) text += " " + cx.Text(label.second);
    return text + std::string(label.ending);
}

}  // namespace

AllSettingsListing::AllSettingsListing()
{
    // Every text empty until the first read.
    static_assert(std::size(kLayout) == kSectionCount);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        for (const Line& line : kLayout[i].lines)
            for (const char column : line.columns) (column == 'V' ? record.values : record.units).emplace_back();
    }
}

std::vector<std::string> AllSettingsListing::Lines(const Context& cx) const
{
    std::vector<std::string> lines;
    const std::vector<std::string> title = {cx.Text(kReadAllSettingsText),
                                            "DATE:" + platform::DateTimeText(cx.loop.LocalNow()), ""};
    lines.push_back(platform::CsvLine(title));
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Section& section = kLayout[i];
        const Record& record = records_[i];
        lines.push_back("[" + cx.Text(section.heading) + "]");
        std::size_t value = 0, unit = 0;
        for (const Line& line : section.lines) {
            std::vector<std::string> fields = {LabelText(cx, line.label)};
            for (const char column : line.columns)
                fields.push_back(column == 'V' ? record.values.at(value++) : record.units.at(unit++));
            fields.emplace_back();  // the comma after the last column
            lines.push_back(platform::CsvLine(fields));
        }
    }
    return lines;
}

}  // namespace qv
