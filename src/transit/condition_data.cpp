#include "transit/condition_data.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "context.h"
#include "link/blocks/condition_block.h"
#include "link/number_text.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

enum class Unit { Velocity, Angle, Microseconds, Nanoseconds, Percent, None };

struct RowSpec {
    Field field;
    int decimals;
    Unit unit;
    int label;
    int labelSub = 0;       // a second text in brackets after the label
    int calBlanksEn = -1;   // blanks before "(CAL .)" in English and Japanese; -1 none
    int calBlanksJa = -1;
    int fileName = 0;       // the name in the file when it differs from the label
};

namespace B = ConditionDataBlock;
const std::array<RowSpec, kConditionRows> kRows = {{
    {B::WedgeSV, 0, Unit::Velocity, 4810, 0, 23, 13, 600},
    {B::WedgeAngle, 1, Unit::Angle, 3550, 0, 18, 11},
    {B::PipeSV, 0, Unit::Velocity, 4830, 0, 29, 13, 2050},
    {B::PipeAngle, 1, Unit::Angle, 3560, 0, 20, 11},
    {B::LiningSV, 0, Unit::Velocity, 4820, 0, 26, 11, 1100},
    {B::LiningAngle, 1, Unit::Angle, 3570, 0, 17, 9},
    {B::FluidSV, 0, Unit::Velocity, 4850, 0, 27, 13, 2200},
    {B::FluidAngle, 1, Unit::Angle, 3640, 0, 18, 11},
    {B::TotalTimeCal, 0, Unit::Microseconds, 3580, 3581, 14, 7},
    {B::WindowOpenCal, 0, Unit::Microseconds, 3590, 3591, 5, 3},
    {B::ForwardTime, 3, Unit::Microseconds, 3600, 3601},
    {B::ReverseTime, 3, Unit::Microseconds, 3610, 3611},
    {B::TotalTime, 3, Unit::Microseconds, 3580, 3582},
    {B::TransitTime, 4, Unit::Nanoseconds, 3620, 3621},
    {B::DelayTime, 3, Unit::Microseconds, 3630, 3631},
    {B::FluidAngleThf, 3, Unit::Angle, 3640, 3641},
    {B::FluidSVCf, 1, Unit::Velocity, 4850, 4851},
    {B::Reynolds, 0, Unit::None, 3650, 3651},
    {B::KFactor, 4, Unit::None, 4720, 4721},
    {B::Velocity, 3, Unit::Velocity, 4710, 4711},
    {B::AgcU, 2, Unit::Percent, 3660, 3661},
    {B::AgcD, 2, Unit::Percent, 3670, 3671},
    {B::PeakU, 0, Unit::None, 3700, 3701},
    {B::PeakD, 0, Unit::None, 3710, 3711},
    {B::TriggerU, 2, Unit::Percent, 3680, 3681},
    {B::TriggerD, 2, Unit::Percent, 3690, 3691},
}};

const RowSpec& Row(int row)
{
    if (row < 1 || row > kConditionRows) throw std::out_of_range("no condition row " + std::to_string(row));
    return kRows[static_cast<std::size_t>(row - 1)];
}

std::string Named(const Context& cx, int text, int sub)
{
    return sub == 0 ? cx.Text(text) : cx.Text(text) + "(" + cx.Text(sub) + ")";
}

}  // namespace

std::string ConditionLabel(const Context& cx, int row)
{
    const RowSpec& r = Row(row);
    std::string label = Named(cx, r.label, r.labelSub);
    if (r.calBlanksEn >= 0) {
        const int blanks = cx.app.gLangFlag != 0 ? r.calBlanksEn : r.calBlanksJa;
        label += std::string(static_cast<std::size_t>(blanks), ' ') + "(" + cx.Text(kCalText) + ")";
    }
    return label;
}

std::string ConditionFileName(const Context& cx, int row)
{
    const RowSpec& r = Row(row);
    return r.fileName != 0 ? cx.Text(r.fileName) : Named(cx, r.label, r.labelSub);
}

std::string ConditionUnit(const Context& cx, int row, const std::string& velocityUnit, const std::string& angleUnit)
{
    switch (Row(row).unit) {
    case Unit::Velocity: return "[" + velocityUnit + "]";
    case Unit::Angle: return "[" + angleUnit + "]";
    case Unit::Microseconds: return cx.Text(kMicrosecondsText);
    case Unit::Nanoseconds: return "[ns]";
    case Unit::Percent: return cx.Text(kPercentText);
    case Unit::None: return "";
    }
    return "";
}

bool ConditionUnitFollowsUnits(int row)
{
    const Unit unit = Row(row).unit;
    return unit == Unit::Velocity || unit == Unit::Angle;
}

std::string ConditionValue(const BlockData& block, int row)
{
    const RowSpec& r = Row(row);
    const double raw = block.Value(r.field);
    if (r.decimals == 0) return FormatNumber(raw, "0");
    return FormatNumber(raw / std::pow(10.0, r.decimals), "0." + std::string(static_cast<std::size_t>(r.decimals), '0'));
}

std::string ConditionCsv(const Context& cx, const std::vector<ConditionEntry>& rows, const std::string& readTime)
{
    std::vector<std::string> lines;
    lines.push_back("[" + platform::CsvField(cx.Text(kTransitTimeText)) + "]");
    lines.push_back(platform::CsvLine(std::vector<std::string>{"<" + cx.Text(kConditionText) + ">", readTime}));
    for (const ConditionEntry& row : rows)
        lines.push_back(platform::CsvLine(std::vector<std::string>{row.name, row.value, row.unit}));
    return platform::CsvText(lines);
}

}  // namespace qv
