// The range page's read: the whole block in one request, the ticked fields shown, the shared
// unit state kept current and the range-unit labels set, with the unit reads the labels still
// need after the block (each at most once per read).

#include "context.h"
#include "desktop/converter_units.h"
#include "link/blocks/range_block.h"
#include "link/range_lists.h"
#include "pages/range/range_page.h"

namespace qv {
namespace {

// Doubles keep eight characters of digits and sign; the full scales and the zero give a
// negative value one decimal less.
int SignedDigits(double x) { return x < 0 ? 7 : 8; }
constexpr int kDigits = 8;

}  // namespace

void Form2::ReadFields()
{
    kindFetched_ = unitSystemFetched_ = flowUnitFetched_ = false;
    if (const auto block = frame_.ReadBlock(RangeSettingBlock::kBlock)) ShowBlock(*block);
}

void Form2::ShowBlock(const BlockData& data)
{
    namespace B = RangeSettingBlock;
    RangeStore& s = cx_.gRangeStore;
    UnitState& units = cx_.units;
    const auto whole = [&data](const Field& field) { return std::to_string(data.Int(field)); };
    // Ticked fields in address order; a ticked box counts even while the range type closes it.
    if (Ticked(DAMPING)) DAMPINGText.SetText(data.ScaledText(B::DUMPING));
    if (Ticked(chkKind)) ShowRangeKind(data.Int(B::RANGE_KIND));
    if (Ticked(UNIT_SYSTEM)) ShowFlowUnit(data.Int(B::RANGE_UNIT));
    if (Ticked(TypeCheck)) frame_.ShowChoice(TypeCheckCombo, data.Int(B::RANGE_TYPE));
    if (Ticked(FULL_SCALE1)) {
        const double x = data.Dbl(B::FULL_SCALE1);
        ShowRangeValue(FULL_SCALE1Text, x, SignedDigits(x), Label2[7], s.FullScale1Unit);
    }
    if (Ticked(FULL_SCALE2)) {
        const double x = data.Dbl(B::FULL_SCALE2);
        ShowRangeValue(FULL_SCALE2Text, x, SignedDigits(x), Label2[6], s.FullScale2Unit);
    }
    if (Ticked(HYSTERISIS)) HYSTERISISText.SetText(data.ScaledText(B::RANGE_HYSTERISIS));
    if (Ticked(OUTPUT_BURNOUT)) frame_.ShowChoice(OUTPUT_BURNOUTCombo, data.Int(B::OUTPUT_BURNOUT));
    if (Ticked(BURNOUT_TIMER)) BURNOUT_TIMERText.SetText(whole(B::RANGE_BURNOUT_TIMER));
    if (Ticked(OUTPUT_LIMIT_Low)) OUTPUT_LIMIT_LowText.SetText(whole(B::OUTPUT_LIMIT_Low));
    if (Ticked(OUTPUT_LIMIT_High)) OUTPUT_LIMIT_HighText.SetText(whole(B::OUTPUT_LIMIT_High));
    if (Ticked(RATE_LIMIT_TIMER)) RATE_LIMIT_TIMERText.SetText(whole(B::RATE_LIMIT_TIMER));
    if (Ticked(RATE_LIMIT)) ShowRangeValue(RATE_LIMITText, data.Dbl(B::RATE_LIMIT), kDigits, Label2[8], s.RateLimitUnit);
    if (Ticked(LOW_FLOW_OUTPUT_CUT))
        ShowRangeValue(LOW_FLOW_OUTPUT_CUTText, data.Dbl(B::LOW_FLOW_OUTPUT_CUT), kDigits, Label2[9],
                       s.LowFlowOutputCutUnit);
    if (Ticked(ZERO)) {
        const double x = data.Dbl(B::ZERO);
        ShowRangeValue(ZEROText, x, SignedDigits(x), Label2[12], s.ZeroUnit);
    }
    if (Ticked(SPAN)) SPANText.SetText(data.ScaledText(B::SPAN));
    if (Ticked(chkOpeMode)) frame_.ShowChoice(cmbOpeMode, data.Int(B::OPERATION_MODE), &units.gOpMode);
}

void Form2::ShowRangeKind(std::int32_t kind)
{
    frame_.ShowChoice(cmbKind, kind, &cx_.units.gRangeKind);
    kindFetched_ = true;
    if (kind != VelocityRangeKind && kind != FlowRangeKind) return;
    frame_.ReadUnit(UnitWord::UnitSystem, unitSystemFetched_);
    if (kind == FlowRangeKind) {
        frame_.ReadUnit(UnitWord::RangeUnit, flowUnitFetched_);
        SetFlowUnitTable(cx_, cx_.app.gUnitFlag);
    }
    LabelRangeUnits(false);
}

void Form2::ShowFlowUnit(std::int32_t unit)
{
    // The unit system is read again even when the range kind's read has just read it.
    frame_.ReadUnit(UnitWord::UnitSystem, unitSystemFetched_);
    SetFlowUnitTable(cx_, cx_.app.gUnitFlag);
    FillFlowUnits();
    frame_.ShowChoice(UNIT_SYSTEMCombo, unit, &cx_.units.gRangeUnit);
    flowUnitFetched_ = true;
    frame_.ReadUnitOnce(UnitWord::RangeKind, kindFetched_);
    LabelRangeUnits(true);
}

void Form2::ShowRangeValue(ui::TextBox& text, double x, int digits, ui::Label& label, std::string& storedUnit)
{
    text.SetText(CutDoubleText(x, digits));
    frame_.ReadUnitOnce(UnitWord::RangeKind, kindFetched_);
    frame_.ReadUnitOnce(UnitWord::UnitSystem, unitSystemFetched_);
    if (!flowUnitFetched_) {
        frame_.ReadUnit(UnitWord::RangeUnit, flowUnitFetched_);
        SetFlowUnitTable(cx_, cx_.app.gUnitFlag);
    }
    frame_.ShowUnit(label, RangeUnitName(cx_), storedUnit);
}

void Form2::LabelRangeUnits(bool withLowFlowCut)
{
    // Velocity shows its unit bare, without brackets, and never on the low-flow cut.
    std::string caption;
    if (cx_.units.gRangeKind == FlowRangeKind) {
        caption = "[" + FlowUnitName(cx_) + "]";
    } else if (cx_.units.gRangeKind == VelocityRangeKind) {
        caption = VelocityUnitName(cx_);
        withLowFlowCut = false;
    } else {
        return;
    }
    for (ui::Label* label : {&Label2[7], &Label2[6], &Label2[8], &Label2[12]}) label->SetCaption(caption);
    if (withLowFlowCut) Label2[9].SetCaption(caption);
    ClearRangeUnitLabels(cx_);
}

}  // namespace qv
