/*
 * Builds the transit-time page's condition-data rows from a fixed table of 26 row specs. Each spec
 * ties a condition-block field to a unit kind, a label text with an optional bracketed symbol,
 * optional blank counts before a CAL suffix, and an optional separate file name. Each public
 * function takes a 1-based row, looks it up through Row, and derives that row's grid label, file
 * name, unit text or scaled value. ConditionCsv then joins the page's kept entries into the
 * export. Text ids are resolved through the context at each call, so the results follow the
 * current language.
 */
#include "transit/condition_data.h"

#include <array>
#include <stdexcept>

#include "context.h"
#include "link/blocks/condition_block.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// The unit kind chooses the unit text. Only Velocity and Angle take their text from the page's
// unit strings, which is what ConditionUnitFollowsUnits reports.
enum class Unit { Velocity, Angle, Microseconds, Nanoseconds, Percent, None };

// A zero in labelSub or fileName means there is none. A calBlanksEn below 0 means no CAL suffix.
// calBlanksJa is consulted only when calBlanksEn is 0 or more.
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
// Entry i is grid row i + 1. Only the first ten entries carry blank counts, so only rows 1 to 10
// get the CAL suffix. Rows 1, 3, 5 and 7 export under a separate file-name text instead of their
// label.
const std::array<RowSpec, kConditionRows> kRows = {{
    {B::WedgeSV, Unit::Velocity, kConditionWedgeSvText, 0, 23, 13, kWedgeSoundVelocityText},
    {B::WedgeAngle, Unit::Angle, kWedgeAngleText, 0, 18, 11},
    {B::PipeSV, Unit::Velocity, kConditionPipeSvText, 0, 29, 13, kPipeSvItem},
    {B::PipeAngle, Unit::Angle, kPipeAngleText, 0, 20, 11},
    {B::LiningSV, Unit::Velocity, kConditionLiningSvText, 0, 26, 11, kLiningSvItem},
    {B::LiningAngle, Unit::Angle, kLiningAngleText, 0, 17, 9},
    {B::FluidSV, Unit::Velocity, kConditionFluidSvText, 0, 27, 13, kFluidSvItem},
    {B::FluidAngle, Unit::Angle, kFluidAngleText, 0, 18, 11},
    {B::TotalTimeCal, Unit::Microseconds, kTotalTimeText, kT0CalSymbol, 14, 7},
    {B::WindowOpenCal, Unit::Microseconds, kWindowOpenText, kWinCalSymbol, 5, 3},
    {B::ForwardTime, Unit::Microseconds, kForwardTimeText, kT1Symbol},
    {B::ReverseTime, Unit::Microseconds, kReverseTimeText, kT2Symbol},
    {B::TotalTime, Unit::Microseconds, kTotalTimeText, kT0Symbol},
    {B::TransitTime, Unit::Nanoseconds, kTimeDifferenceText, kDtSymbol},
    {B::DelayTime, Unit::Microseconds, kDelayTimeText, kTaSymbol},
    {B::FluidAngleThf, Unit::Angle, kFluidAngleText, kThfSymbol},
    {B::FluidSVCf, Unit::Velocity, kConditionFluidSvText, kCfSymbol},
    {B::Reynolds, Unit::None, kReynoldsText, kReSymbol},
    {B::KFactor, Unit::None, kProfileFactorText, kKSymbol},
    {B::Velocity, Unit::Velocity, kConditionVelocityText, kVSymbol},
    {B::AgcU, Unit::Percent, kUSignalPowerText, kAgcUSymbol},
    {B::AgcD, Unit::Percent, kDSignalPowerText, kAgcDSymbol},
    {B::PeakU, Unit::None, kUSignalPeekText, kPhUSymbol},
    {B::PeakD, Unit::None, kDSignalPeekText, kPhDSymbol},
    {B::TriggerU, Unit::Percent, kUTriggerLevelText, kTrgUSymbol},
    {B::TriggerD, Unit::Percent, kDTriggerLevelText, kTrgDSymbol},
}};

// Row 1 maps to kRows[0] and row 26 to kRows[25]. A row of 0 or 27 throws std::out_of_range, so
// callers loop from 1 to kConditionRows.
const RowSpec& Row(int row)
{
    if (row < 1 || row > kConditionRows) throw std::out_of_range("no condition row " + std::to_string(row));
    return kRows[static_cast<std::size_t>(row - 1)];
}

std::string Named(const Context& cx, int text, int sub)
{
    // A sub of 0 gives the text alone. Otherwise the sub text follows in brackets with no space
    // between, as in "label(sub)".
    return sub == 0 ? cx.Text(text) : cx.Text(text) + "(" + cx.Text(sub) + ")";
}

}  // namespace

std::string ConditionLabel(const Context& cx, int row)
{
    const RowSpec& r = Row(row);
    std::string label = Named(cx, r.label, r.labelSub);
    if (r.calBlanksEn >= 0) {
        // A nonzero gLangFlag picks the English count and zero picks the Japanese one. For
        // example, row 1 pads with 23 blanks in English and 13 otherwise before the bracketed CAL
        // text.
        const int blanks = cx.app.gLangFlag != 0 ? r.calBlanksEn : r.calBlanksJa;
        label += std::string(static_cast<std::size_t>(blanks), ' ') + "(" + cx.Text(kCalText) + ")";
    }
    return label;
}

std::string ConditionFileName(const Context& cx, int row)
{
    const RowSpec& r = Row(row);
    // The file name never carries the CAL padding. For example, row 9 has no fileName, so it
    // exports as its label text with kT0CalSymbol in brackets.
    return r.fileName != 0 ? cx.Text(r.fileName) : Named(cx, r.label, r.labelSub);
}

std::string ConditionUnit(const Context& cx, int row, const std::string& velocityUnit, const std::string& angleUnit)
{
    // Velocity and angle texts get their brackets here. The microsecond and percent texts are
    // taken whole from the resources, and None gives "".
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
    // Only these rows change with the unit system, and the page rewrites just their unit cells
    // after each read.
    return unit == Unit::Velocity || unit == Unit::Angle;
}

std::string ConditionValue(const BlockData& block, int row)
{
    // The number of decimals comes from the field's own scaling.
    return block.ScaledText(Row(row).field);
}

std::string ConditionCsv(const Context& cx, const std::vector<ConditionEntry>& rows, const std::string& readTime)
{
    std::vector<std::string> lines;
    // The page title is CSV-escaped before the square brackets are added around it.
    lines.push_back("[" + platform::CsvField(cx.Text(kTransitTimeText)) + "]");
    lines.push_back(platform::CsvLine(std::vector<std::string>{"<" + cx.Text(kConditionText) + ">", readTime}));
    // Entries are written in vector order. An empty vector still yields the title line and the
    // kind/time line.
    for (const ConditionEntry& row : rows)
        lines.push_back(platform::CsvLine(std::vector<std::string>{row.name, row.value, row.unit}));
    return platform::CsvText(lines);
}

}  // namespace qv
