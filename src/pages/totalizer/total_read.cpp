// The totalizer page's read: the whole block in one request, the ticked fields shown, the
// shared total unit kept current and the total-unit labels set, with the unit reads the labels
// still need after the block (each at most once per read).

#include "context.h"
#include "desktop/converter_units.h"
#include "link/blocks/total_block.h"
#include "link/unit_proc.h"
#include "pages/totalizer/total_page.h"

namespace qv {
namespace {

constexpr int kDigits = 8;  // digits and sign a rate or preset keeps

}  // namespace

void Form3::ReadFields()
{
    unitSystemFetched_ = totalUnitFetched_ = false;
    if (const auto block = frame_.ReadBlock(TotalSettingBlock::kBlock)) ShowBlock(*block);
}

void Form3::ShowBlock(const BlockData& data)
{
    namespace B = TotalSettingBlock;
    TotalStore& s = cx_.gTotalStore;
    // Ticked fields, whether the mode closes them or not; the mode's choice runs its rule.
    if (Ticked(UNIT_SYSTEM)) ShowTotalUnit(data.Int(B::TOTAL_UNIT));
    if (Ticked(Mode)) frame_.ShowChoice(ModeCombo, data.Int(B::TOTAL_MODE));
    if (Ticked(ConstantCheck)) ShowTotalValue(ConstantCheckText, data.Dbl(B::TOTAL_RATE), Label2[10], s.TotalRateUnit);
    if (Ticked(F_TOTAL_PRESET))
        ShowTotalValue(F_TOTAL_PRESETText, data.Dbl(B::F_TOTAL_PRESET), Label2[1], s.FTotalPresetUnit);
    if (Ticked(PULSE_WIDTH_1)) frame_.ShowChoice(PULSE_WIDTH_1Combo, data.Int(B::TOTAL_PULSE_WIDTH1));
    if (Ticked(OUTPUT_BURNOUT)) frame_.ShowChoice(OUTPUT_BURNOUTCombo, data.Int(B::TOTAL_BURNOUT));
    if (Ticked(BURNOUT_TIMER)) BURNOUT_TIMERText.SetText(std::to_string(data.Int(B::TOTAL_BURNOUT_TIMER)));
}

void Form3::ShowTotalUnit(std::int32_t unit)
{
    frame_.ReadUnit(UnitWord::UnitSystem, unitSystemFetched_);
    SubGetUnitForm3(cx_.app.gUnitFlag, ListFont());
    if (Ticked(UNIT_SYSTEM) && UNIT_SYSTEM.Enabled()) UNIT_SYSTEMCombo.SetEnabled(true);
    frame_.ShowChoice(UNIT_SYSTEMCombo, MetricTotalUnitRule(cx_.app.gUnitFlag, unit), &cx_.units.gTotalUnit);
    totalUnitFetched_ = true;
    for (ui::Label* label : {&Label2[10], &Label2[1]}) label->SetCaption("[" + TotalUnitName(cx_) + "]");
    ClearTotalUnitLabels(cx_);
}

void Form3::ShowTotalValue(ui::TextBox& text, double x, ui::Label& label, std::string& storedUnit)
{
    text.SetText(CutDoubleText(x, kDigits));
    frame_.ReadUnitOnce(UnitWord::UnitSystem, unitSystemFetched_);
    if (!totalUnitFetched_) {
        frame_.ReadUnit(UnitWord::TotalUnit, totalUnitFetched_);
        SetTotalUnitTable(cx_, cx_.app.gUnitFlag);
    }
    frame_.ShowUnit(label, TotalUnitName(cx_), storedUnit);
}

}  // namespace qv
