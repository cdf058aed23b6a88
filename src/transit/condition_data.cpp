#include "transit/condition_data.h"

#include <array>
#include <stdexcept>

#include "context.h"
#include "link/blocks/condition_block.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

enum class Unit { Velocity, Angle, Microseconds, Nanoseconds, Percent, None };

struct RowSpec {
    Field field;  // shown in its scale
    Unit unit;
    int label;
    int labelSub = 0;       // a second text in brackets after the label
    int calBlanksEn = -1;   // blanks before "(CAL .)" in English and Japanese; -1 none
    int calBlanksJa = -1;
    int fileName = 0;       // the name in the file when it differs from the label
};

namespace B = ConditionDataBlock;
const std::array<RowSpec, kConditionRows> kRows = {{
    {B::WedgeSV, Unit::Velocity, 4810, 0, 23, 13, 600},
    {B::WedgeAngle, Unit::Angle, 3550, 0, 18, 11},
    {B::PipeSV, Unit::Velocity, 4830, 0, 29, 13, 2050},
    {B::PipeAngle, Unit::Angle, 3560, 0, 20, 11},
    {B::LiningSV, Unit::Velocity, 4820, 0, 26, 11, 1100},
    {B::LiningAngle, Unit::Angle, 3570, 0, 17, 9},
    {B::FluidSV, Unit::Velocity, 4850, 0, 27, 13, 2200},
    {B::FluidAngle, Unit::Angle, 3640, 0, 18, 11},
    {B::TotalTimeCal, Unit::Microseconds, 3580, 3581, 14, 7},
    {B::WindowOpenCal, Unit::Microseconds, 3590, 3591, 5, 3},
    {B::ForwardTime, Unit::Microseconds, 3600, 3601},
    {B::ReverseTime, Unit::Microseconds, 3610, 3611},
    {B::TotalTime, Unit::Microseconds, 3580, 3582},
    {B::TransitTime, Unit::Nanoseconds, 3620, 3621},
    {B::DelayTime, Unit::Microseconds, 3630, 3631},
    {B::FluidAngleThf, Unit::Angle, 3640, 3641},
    {B::FluidSVCf, Unit::Velocity, 4850, 4851},
    {B::Reynolds, Unit::None, 3650, 3651},
    {B::KFactor, Unit::None, 4720, 4721},
    {B::Velocity, Unit::Velocity, 4710, 4711},
    {B::AgcU, Unit::Percent, 3660, 3661},
    {B::AgcD, Unit::Percent, 3670, 3671},
    {B::PeakU, Unit::None, 3700, 3701},
    {B::PeakD, Unit::None, 3710, 3711},
    {B::TriggerU, Unit::Percent, 3680, 3681},
    {B::TriggerD, Unit::Percent, 3690, 3691},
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
    return block.ScaledText(Row(row).field);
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
