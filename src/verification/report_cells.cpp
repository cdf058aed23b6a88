/*
 * Writes one verification data set into the report workbook's three sheets, at the columns of one
 * data kind. Each MappedCell table pairs a cell with a member pointer into VerificationDataSet, so
 * WriteCells can fill any table from any data set; a column of 0 becomes the kind's value column.
 * WritePage1 fills Page1 from three tables plus the combined range cell. WritePage2 first clears
 * the kind's mark columns and then stars each fault line, reading the alarm bits from a run or a
 * record according to ReportSource. WriteGraphData writes the capture times and one row for each
 * sample at the kind's WaveColumn.
 */
#include "verification/report_cells.h"

#include <array>

namespace qv::report_cells {
namespace {

using Member = std::string VerificationDataSet::*;
using VDS = VerificationDataSet;

// A plain text keeps the value as it is; a marked text stays text in the cell even when it reads
// as a number, as an entry that begins with an apostrophe does.
enum class Form { Plain, Marked };

// A target cell whose value is read through a member pointer, so one table serves every data set
// and every data kind.
struct MappedCell {
    int row;
    // Only kBlockCells use 0; the heading and range tables give fixed columns, so the column that
    // WriteCells receives matters only for the block.
    int column;  // 0: the data kind's value column
    Member value;
    Form form;
};

// Every data kind writes its block's units into this one column, so the kind written last leaves
// its unit there.
constexpr int kUnitColumn = 13;  // M

// Page1's heading rows, shared by every data kind; U9 (range kind with flow unit) is written
// between H16 and U10.
constexpr std::array kHeadingCells = {
    MappedCell{6, 8, &VDS::SoftwareVersion, Form::Plain},
    MappedCell{6, 23, &VDS::ToolVersionText, Form::Plain},
    MappedCell{9, 8, &VDS::OuterDiameter, Form::Marked},
    MappedCell{9, 12, &VDS::OuterDiameterUnit, Form::Plain},
    MappedCell{10, 8, &VDS::PipeMaterialText, Form::Plain},
    MappedCell{11, 8, &VDS::WallThickness, Form::Marked},
    MappedCell{11, 12, &VDS::WallThicknessUnit, Form::Plain},
    MappedCell{12, 8, &VDS::LiningMaterialText, Form::Plain},
    MappedCell{13, 8, &VDS::LiningThickness, Form::Marked},
    MappedCell{13, 12, &VDS::LiningThicknessUnit, Form::Plain},
    MappedCell{14, 8, &VDS::FluidKindText, Form::Plain},
    MappedCell{15, 8, &VDS::FluidSoundVelocity, Form::Marked},
    MappedCell{15, 12, &VDS::FluidSoundVelocityUnit, Form::Plain},
    MappedCell{16, 8, &VDS::Viscosity, Form::Marked},
    MappedCell{16, 12, &VDS::ViscosityUnit, Form::Plain},
};
// U9 joins the range kind and the flow unit, e.g. RangeKindText "A" and FlowUnitText "m3/h" give
// "A [m3/h]".
constexpr int kRangeKindRow = 9;
constexpr int kRangeColumn = 21;  // U
constexpr std::array kRangeCells = {
    MappedCell{10, 21, &VDS::Damping, Form::Marked},
    MappedCell{11, 21, &VDS::RangeTypeText, Form::Plain},
    MappedCell{12, 21, &VDS::FullScale1, Form::Marked},
    MappedCell{12, 25, &VDS::FullScale1Unit, Form::Plain},
    MappedCell{13, 21, &VDS::FullScale2, Form::Marked},
    MappedCell{13, 25, &VDS::FullScale2Unit, Form::Plain},
    MappedCell{14, 21, &VDS::Hysteresis, Form::Marked},
    MappedCell{15, 21, &VDS::BurnoutText, Form::Plain},
    MappedCell{16, 21, &VDS::BurnoutTimer, Form::Marked},
};

// A data kind's block; rows 22, 39 and 40 stay the template's.
constexpr std::array kBlockCells = {
    MappedCell{19, 0, &VDS::RunDate, Form::Plain},
    MappedCell{20, 0, &VDS::RunTime, Form::Plain},
    MappedCell{21, kUnitColumn, &VDS::SpacingUnit, Form::Plain},
    MappedCell{21, 0, &VDS::SensorSpacing, Form::Marked},
    MappedCell{23, 0, &VDS::MeasMethodText, Form::Plain},
    MappedCell{24, 0, &VDS::TriggerControlText, Form::Plain},
    MappedCell{25, 0, &VDS::TriggerLevelUp, Form::Marked},
    MappedCell{26, 0, &VDS::TriggerLevelDown, Form::Marked},
    MappedCell{27, kUnitColumn, &VDS::MeasuredSoundVelocityUnit, Form::Plain},
    MappedCell{27, 0, &VDS::MeasuredSoundVelocity, Form::Marked},
    MappedCell{28, 0, &VDS::TransitTimeT0C, Form::Marked},
    MappedCell{29, 0, &VDS::TransitTimeT1, Form::Marked},
    MappedCell{30, 0, &VDS::TransitTimeT2, Form::Marked},
    MappedCell{31, 0, &VDS::TransitTimeT0, Form::Marked},
    MappedCell{32, 0, &VDS::TransitTimeDiff, Form::Marked},
    MappedCell{33, 0, &VDS::ReynoldsNumber, Form::Marked},
    MappedCell{34, kUnitColumn, &VDS::FlowVelocityUnit, Form::Plain},
    MappedCell{34, 0, &VDS::FlowVelocity, Form::Marked},
    MappedCell{35, 0, &VDS::SignalPowerUp, Form::Marked},
    MappedCell{36, 0, &VDS::SignalPowerDown, Form::Marked},
    MappedCell{37, 0, &VDS::SignalPeakUp, Form::Marked},
    MappedCell{38, 0, &VDS::SignalPeakDown, Form::Marked},
    MappedCell{41, 0, &VDS::VerdictText, Form::Plain},
};

// Page2's fault lines: the alarm-status bit (its FaultBit index) and its row. Rows 18 and 20 are
// only cleared.
struct FaultLine {
    // The index into FaultBit (for a record) or into the FaultBits string (for a run).
    std::size_t bit;
    int row;
};
// Bits 0 to 7 fill rows 11 to 17 and 19, and bit 14 fills row 21; no bit is mapped to rows 18 or
// 20.
constexpr std::array kFaultLines = {FaultLine{0, 11}, FaultLine{1, 12}, FaultLine{2, 13}, FaultLine{3, 14},
                                    FaultLine{4, 15}, FaultLine{5, 16}, FaultLine{6, 17}, FaultLine{7, 19},
                                    FaultLine{14, 21}};
// The clearing runs over rows 11 to 21 inclusive, so marks left in the template or by an earlier
// write are removed before new stars are set.
constexpr int kFirstMarkRow = 11;
constexpr int kLastMarkRow = 21;

template <std::size_t N>
void WriteCells(platform::Worksheet& sheet, const std::array<MappedCell, N>& cells, const VerificationDataSet& data,
                int valueColumn)
{
    for (const MappedCell& cell : cells) {
        // For kind 2, ValueColumn gives 21 (U), so a block cell with column 0 goes to U, while
        // kUnitColumn stays at 13 (M).
        const int column = cell.column == 0 ? valueColumn : cell.column;
        if (cell.form == Form::Marked)
            sheet.SetMarkedText(cell.row, column, data.*cell.value);
        else
            sheet.SetText(cell.row, column, data.*cell.value);
    }
}

// The character of alarm-status bit `bit`: a run's data set has it in FaultBits (which may be
// empty when its read failed), a record's in FaultBit.
std::string_view FaultCharacter(const VerificationDataSet& data, std::size_t bit, ReportSource source)
{
    if (source == ReportSource::Record) return data.FaultBit[bit];
    // A bit beyond the end of FaultBits gives an empty view. That differs from "0", so WritePage2
    // puts the star in the right column; e.g. with FaultBits "01", bit 14 is starred on the right.
    return bit < data.FaultBits.size() ? std::string_view(data.FaultBits).substr(bit, 1) : std::string_view();
}

}  // namespace

std::string CaptureTimeText(const std::optional<platform::LocalTime>& captured)
{
    if (!captured) return {};
    const platform::LocalTime& time = *captured;
    return std::to_string(time.year) + "/" + std::to_string(time.month) + "/" + std::to_string(time.day) + " " +
           std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" + std::to_string(time.second);
}

void WritePage1(platform::Worksheet& sheet, const VerificationDataSet& data, int kind)
{
    // The heading and range cells do not depend on the kind, so each kind that is written replaces
    // them with its own data set's values.
    WriteCells(sheet, kHeadingCells, data, 0);
    sheet.SetText(kRangeKindRow, kRangeColumn, data.RangeKindText + " [" + data.FlowUnitText + "]");
    WriteCells(sheet, kRangeCells, data, 0);
    WriteCells(sheet, kBlockCells, data, ValueColumn(kind));
}

void WritePage2(platform::Worksheet& sheet, const VerificationDataSet& data, int kind, ReportSource source)
{
    sheet.SetText(5, 8, data.SoftwareVersion);
    sheet.SetText(5, 23, data.ToolVersionText);
    // For kind 1, the left mark column is 21 (U) and the right one is 22 (V).
    const int left = MarkColumn(kind);
    for (int row = kFirstMarkRow; row <= kLastMarkRow; ++row) {
        sheet.SetText(row, left, "");
        sheet.SetText(row, left + 1, "");
    }
    // A run whose alarm-status read failed has no marks to give.
    if (source == ReportSource::Run && data.FaultBits.empty()) return;
    for (const FaultLine& line : kFaultLines)
        sheet.SetText(line.row, FaultCharacter(data, line.bit, source) == "0" ? left : left + 1, "*");
}

void WriteGraphData(platform::Worksheet& sheet, const VerificationDataSet& data, int kind)
{
    // For kind 3, c is 20 (T). The six columns hold the up samples, the up level and its negation,
    // then the down samples, the down level and its negation.
    const int c = WaveColumn(kind);
    sheet.SetText(kCaptureTimeRow, c, CaptureTimeText(data.WaveTimeUp));
    sheet.SetText(kCaptureTimeRow, c + 3, CaptureTimeText(data.WaveTimeDown));
    // The row count comes from WaveUp alone, and WaveDown is read at the same indices, so WaveDown
    // must hold at least as many samples as WaveUp.
    for (std::size_t j = 0; j < data.WaveUp.size(); ++j) {
        const int row = kFirstSampleRow + static_cast<int>(j);
        sheet.SetInteger(row, c, data.WaveUp[j]);
        sheet.SetInteger(row, c + 3, data.WaveDown[j]);
        // Every sample row repeats the level and its negation; a level of 0.5 writes 0.5 and -0.5
        // on each row.
        sheet.SetReal(row, c + 1, data.WaveLevelUp);
        sheet.SetReal(row, c + 2, -data.WaveLevelUp);
        sheet.SetReal(row, c + 4, data.WaveLevelDown);
        sheet.SetReal(row, c + 5, -data.WaveLevelDown);
    }
}

}  // namespace qv::report_cells
