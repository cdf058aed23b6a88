// The status-output page's read: the whole block in one request, the shared range kind,
// flow-rate unit and total unit read anew, then every field of the ticked outputs shown
// whatever their kind, with the unit labels of their values.

#include "context.h"
#include "desktop/converter_units.h"
#include "link/blocks/status_block.h"
#include "link/status_lists.h"
#include "pages/status/status_page.h"

namespace qv {
namespace {

constexpr int kDigits = 8;  // digits and sign a limit or total-switch value keeps

}  // namespace

void Form4::ReadFields()
{
    namespace B = StatusSettingBlock;
    const auto block = frame_.ReadBlock(B::kBlock);
    if (!block) return;
    frame_.ReadUnit(UnitWord::RangeKind);
    frame_.ReadUnit(UnitWord::RangeUnit);
    frame_.ReadUnit(UnitWord::TotalUnit);
    if (Ticked(OUTPUT_DO_1)) ShowOutput(outputs_[0], *block);
    if (Ticked(MODE_DO_1)) frame_.ShowChoice(MODE_DO_1Combo, block->Int(B::DO1_CONTACT_ACTION));
    if (Ticked(OUTPUT_DO_2)) ShowOutput(outputs_[1], *block);
    if (Ticked(MODE_DO_2)) frame_.ShowChoice(MODE_DO_2Combo, block->Int(B::DO2_CONTACT_ACTION));
}

void Form4::ShowOutput(const Output& o, const BlockData& data)
{
    // The choices run the kind rule and the side rule, as the user's would.
    frame_.ShowChoice(o.kind, data.Int(o.fields.OUTPUT));
    frame_.ShowChoice(o.alarm, data.Int(o.fields.ALARM));
    (data.Int(o.fields.FLOW_SW) == HighFlowSwitchSide ? o.high : o.low).SetValue(true);
    const std::string rangeUnit = RangeUnitName(cx_);
    ShowValue(o.highText, data.Dbl(o.fields.FLOW_SW_HIGH), o.highUnit, rangeUnit, o.storedHighUnit);
    ShowValue(o.lowText, data.Dbl(o.fields.FLOW_SW_LOW), o.lowUnit, rangeUnit, o.storedLowUnit);
    ShowValue(o.totalText, data.Dbl(o.fields.TOTAL_SW), o.totalUnit, TotalUnitName(cx_), o.storedTotalUnit);
}

void Form4::ShowValue(ui::TextBox& text, double x, ui::Label& label, const std::string& unit, std::string& storedUnit)
{
    text.SetText(CutDoubleText(x, kDigits));
    frame_.ShowUnit(label, unit, storedUnit);
}

}  // namespace qv
