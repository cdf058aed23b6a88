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
    {{kSensorSpacingItem, 0, " 1"}, "VU"},  // SENSOR SPACING 1
    {{kSensorSpacingItem, 0, " 2"}, "V"},
    {{kOuterDiameterItem}, "VU"},
    {{kPipeMaterialItem}, "V"},
    {{kPipeSvItem}, "VU"},
    {{kWallThicknessItem}, "VU"},
    {{kLiningMaterialItem}, "V"},
    {{kLiningSvItem}, "VU"},
    {{kLiningThicknessItem}, "VU"},
    {{kFluidItem}, "V"},
    {{kFluidSvItem}, "VU"},
    {{kViscosityItem}, "VU"},
    {{kSensorMountItem}, "V"},
    {{kSensorTypeItem}, "V"},
};

constexpr Line kRangeLines[] = {
    {{kRangeKindItem}, "V"},
    {{kRangeUnitItem}, "V"},
    {{kRangeTypeItem}, "V"},
    {{kFullScale1Item}, "VU"},
    {{kFullScale2Item}, "VU"},
    {{kHysteresisItem}, "VU"},
    {{kCurrentBurnoutItem}, "V"},
    {{kBurnoutTimerItem}, "VU"},
    {{kLimitHighItem}, "VU"},
    {{kLimitLowItem}, "VU"},
    {{kRateLimitItem}, "VU"},
    {{kRateLimitTimerItem}, "VU"},
    {{kDampingItem}, "VU"},
    {{kLowFlowCutItem}, "VU"},  // CUT OFF
    {{kZeroItem}, "VU"},
    {{kSpanItem}, "VU"},
    {{kOperationModeItem}, "V"},
};

constexpr Line kTotalLines[] = {
    {{kTotalModeItem}, "V"},
    {{kTotalUnitItem}, "V"},
    {{kTotalRateItem}, "VU"},
    {{kTotalPresetItem}, "VU"},
    {{kPulseWidthItem}, "VU"},
    {{kTotalBurnoutItem}, "V"},
    {{kBurnoutTimerItem}, "VU"},
};

// DO1 and DO2 ("DO1 ALARM", ...); "TOTAL SWITCH " ends in a blank of its own.
constexpr Line kStatusLines[] = {
    {{kDo1Item}, "V"},
    {{kDo1Text, kAlarmItem}, "V"},
    {{kDo1Text, kFlowSwitchItem}, "V"},
    {{kDo1Text, kFlowSwitchHighText}, "VU"},
    {{kDo1Text, kFlowSwitchLowText}, "VU"},
    {{kDo1Text, kTotalSwitchItem}, "VU"},
    {{kDo1ContactItem}, "V"},
    {{kDo2Item}, "V"},
    {{kDo2Text, kAlarmItem}, "V"},
    {{kDo2Text, kFlowSwitchItem}, "V"},
    {{kDo2Text, kFlowSwitchHighText}, "VU"},
    {{kDo2Text, kFlowSwitchLowText}, "VU"},
    {{kDo2Text, kTotalSwitchItem}, "VU"},
    {{kDo2ContactItem}, "V"},
};

constexpr Line kDisplayLines[] = {
    {{kDisplay1Text, kRowCaption}, "V"},
    {{kDisplay1Text, kDecimalPointItem}, "V"},
    {{kDisplay2Text, kRowCaption}, "V"},
    {{kDisplay2Text, kDecimalPointItem}, "V"},
    {{kBacklightItem}, "V"},
    {{kBacklightItem, kLightsOutTimeCaption}, "VU"},  // minutes
};

constexpr Line kSystemLines[] = {
    {{kLanguageItem}, "V"},
    {{kUnitSystemItem}, "V"},
    {{kVersionInfoCaption}, "VV"},  // the type, then the version
    {{kSpecItem}, "V"},
    {{kIdItem}, "V"},
};

constexpr Line kTdeltaLines[] = {
    {{kSendPatternItem}, "V"},
    {{kSendCountItem}, "V"},
    {{kMeasureMethodItem}, "V"},
    {{kSaturateLevelItem}, "V"},
    {{kReceiveBalanceItem}, "VU"},
    {{kSignalPeekItem}, "V"},
    {{kTriggerLevelItem}, "VVU"},     // auto or manual, the level
    {{kWindowControlItem}, "VVUVU"},  // auto or manual, both open times
    {{kAgcControlItem}, "VVUVU"},     // auto or manual, both gains
    {{kSendWaitTimeItem}, "VU"},
};

// The sections in the order of the file and of the listing's records.
constexpr Section kLayout[] = {
    {kProcessSettingCaption, kProcessLines}, {kRangeCaption, kRangeLines},     {kTotalCaption, kTotalLines},
    {kStatusCaption, kStatusLines},          {kDisplayCaption, kDisplayLines}, {kSystemCaption, kSystemLines},
    {kTransitTimeText, kTdeltaLines},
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
