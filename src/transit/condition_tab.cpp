// The transit-time page's third tab: the converter's condition data read into the grid and
// kept for their export.

#include "context.h"
#include "desktop/converter_units.h"
#include "desktop/port_failure.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "link/blocks/condition_block.h"
#include "link/comm_port.h"
#include "resources/text_ids.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

constexpr int kLabelColumn = 0;
constexpr int kUnitColumn = 1;
constexpr int kValueColumn = 2;

}  // namespace

void Form11::LayOutGrid()
{
    ui::Grid& grid = InfData1Grid;
    grid.SetSize(kConditionRows + 1, 3);
    grid.SetFixed(1, 2);
    grid.Move(grid.Left(), grid.Top(), 7060, 8300);
    grid.SetColWidth(kLabelColumn, 4200);
    grid.SetColWidth(kUnitColumn, 1000);
    grid.SetColWidth(kValueColumn, 1770);
    grid.SetTextMatrix(0, kLabelColumn, cx_.Text(kCollectionItemText));
    grid.SetTextMatrix(0, kUnitColumn, cx_.Text(kUnitText));
    for (int row = 1; row <= kConditionRows; ++row) {
        ConditionEntry& entry = conditionTable_[static_cast<std::size_t>(row - 1)];
        entry.name = ConditionFileName(cx_, row);
        entry.unit = ConditionUnit(cx_, row, velocityUnit_, angleUnit_);
        grid.SetTextMatrix(row, kLabelColumn, ConditionLabel(cx_, row));
        grid.SetTextMatrix(row, kUnitColumn, entry.unit);
    }
}

void Form11::ReadInfButton_Click()
{
    Form_Enable(cx_, *this, 0);
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    ShowStatus(cx_.Text(kConditionReadStartText));
    if (!OpenLinkPort(cx_.link)) {
        ReportPortFailure(cx_, {.unlock = this});
        return;
    }
    // A failed read keeps what the grid showed; the status names the failure.
    if (const auto block = ReadBlock(cx_.link, ConditionDataBlock::kBlock)) {
        // The units may have changed on the converter since the page was loaded; a unit read
        // that fails keeps the units the tool last knew.
        ReadUnitSystem(cx_);
        ClearLengthUnitLabels(cx_);
        ReadRangeUnit(cx_);
        ReadTotalUnit(cx_);
        ClearRangeUnitLabels(cx_);
        ClearTotalUnitLabels(cx_);
        SubGetUnitForm11(cx_.app.gUnitFlag, cx_.app.gLangFlag);
        for (int row = 1; row <= kConditionRows; ++row) {
            ConditionEntry& entry = conditionTable_[static_cast<std::size_t>(row - 1)];
            if (ConditionUnitFollowsUnits(row)) {
                entry.unit = ConditionUnit(cx_, row, velocityUnit_, angleUnit_);
                InfData1Grid.SetTextMatrix(row, kUnitColumn, entry.unit);
            }
            entry.value = ConditionValue(*block, row);
            InfData1Grid.SetTextMatrix(row, kValueColumn, entry.value);
        }
        conditionTime_ = NowText(cx_);
    }
    Form_Enable(cx_, *this, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatus(cx_.Text(kConditionReadEndText) + " " + cx_.link.state.gCommErrMsg);
    conditionRead_ = true;
}

void Form11::SaveInfButton_Click()
{
    if (!conditionRead_) {
        cx_.dialogs.MsgBox(cx_.Text(kConditionText) + " " + cx_.Text(kDataNotReadText));
        return;
    }
    // The dialog asks before it creates a file, not before it replaces one.
    const auto path = ChooseCsvFile(kFileNameToSaveText, ui::kCreatePrompt);
    if (!path) return;
    WriteCsvFile(*path, ConditionCsv(cx_, conditionTable_, conditionTime_));
}

}  // namespace qv
