#pragma once
// The range page: the range of the converter's current output (kind, flow-rate unit, type,
// full scales, hysteresis), its burnout and limits, the rate limit, damping, low-flow cut,
// zero and span correction, and the operation mode. Its read keeps the shared range kind,
// flow-rate unit and operation mode current.

#include <cstdint>
#include <string>

#include "pages/settings_page.h"
#include "ui/control_array.h"

namespace qv {

class Form2 : public SettingsPage {
public:
    explicit Form2(Context& cx);

    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0, 1, 2, 4}};
    ui::Frame fraOpeMode{*this, "fraOpeMode"};

    // Range (Frame8(0)), left column.
    ui::CheckBox chkKind{*this, "chkKind", Frame8[0]};
    ui::ComboBox cmbKind{*this, "cmbKind", Frame8[0]};
    ui::CheckBox UNIT_SYSTEM{*this, "UNIT_SYSTEM", Frame8[0]};
    ui::ComboBox UNIT_SYSTEMCombo{*this, "UNIT_SYSTEMCombo", Frame8[0]};
    ui::CheckBox TypeCheck{*this, "TypeCheck", Frame8[0]};
    ui::ComboBox TypeCheckCombo{*this, "TypeCheckCombo", Frame8[0]};
    ui::CheckBox FULL_SCALE1{*this, "FULL_SCALE1", Frame8[0]};
    ui::TextBox FULL_SCALE1Text{*this, "FULL_SCALE1Text", Frame8[0]};
    ui::CheckBox FULL_SCALE2{*this, "FULL_SCALE2", Frame8[0]};
    ui::TextBox FULL_SCALE2Text{*this, "FULL_SCALE2Text", Frame8[0]};
    ui::CheckBox HYSTERISIS{*this, "HYSTERISIS", Frame8[0]};
    ui::TextBox HYSTERISISText{*this, "HYSTERISISText", Frame8[0]};
    // Right column.
    ui::CheckBox OUTPUT_BURNOUT{*this, "OUTPUT_BURNOUT", Frame8[0]};
    ui::ComboBox OUTPUT_BURNOUTCombo{*this, "OUTPUT_BURNOUTCombo", Frame8[0]};
    ui::CheckBox BURNOUT_TIMER{*this, "BURNOUT_TIMER", Frame8[0]};
    ui::TextBox BURNOUT_TIMERText{*this, "BURNOUT_TIMERText", Frame8[0]};
    ui::CheckBox OUTPUT_LIMIT_High{*this, "OUTPUT_LIMIT_High", Frame8[0]};
    ui::TextBox OUTPUT_LIMIT_HighText{*this, "OUTPUT_LIMIT_HighText", Frame8[0]};
    ui::CheckBox OUTPUT_LIMIT_Low{*this, "OUTPUT_LIMIT_Low", Frame8[0]};
    ui::TextBox OUTPUT_LIMIT_LowText{*this, "OUTPUT_LIMIT_LowText", Frame8[0]};
    ui::CheckBox RATE_LIMIT{*this, "RATE_LIMIT", Frame8[0]};
    ui::TextBox RATE_LIMITText{*this, "RATE_LIMITText", Frame8[0]};
    ui::CheckBox RATE_LIMIT_TIMER{*this, "RATE_LIMIT_TIMER", Frame8[0]};
    ui::TextBox RATE_LIMIT_TIMERText{*this, "RATE_LIMIT_TIMERText", Frame8[0]};

    // Damping (Frame8(1)), low-flow cut (Frame8(2)), zero and span (Frame8(4)).
    ui::CheckBox DAMPING{*this, "DAMPING", Frame8[1]};
    ui::TextBox DAMPINGText{*this, "DAMPINGText", Frame8[1]};
    ui::CheckBox LOW_FLOW_OUTPUT_CUT{*this, "LOW_FLOW_OUTPUT_CUT", Frame8[2]};
    ui::TextBox LOW_FLOW_OUTPUT_CUTText{*this, "LOW_FLOW_OUTPUT_CUTText", Frame8[2]};
    ui::CheckBox ZERO{*this, "ZERO", Frame8[4]};
    ui::TextBox ZEROText{*this, "ZEROText", Frame8[4]};
    ui::CheckBox SPAN{*this, "SPAN", Frame8[4]};
    ui::TextBox SPANText{*this, "SPANText", Frame8[4]};

    // Operation mode: the box in fraOpeMode, the list over the frame.
    ui::CheckBox chkOpeMode{*this, "chkOpeMode", fraOpeMode};
    ui::ComboBox cmbOpeMode{*this, "cmbOpeMode"};

    // Unit labels: "[%]" Label2(0) to (3); the range unit Label2(6), (7), (8), (9), (12);
    // "[sec]" Label3(0) to (2). Their frames are set in the layout.
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2, 3, 6, 7, 8, 9, 12}, Frame8[0]};
    ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1, 2}, Frame8[0]};

private:
    void Form_Load();
    void Layout();
    void AddFields();
    void AddWrites();
    void BindStore();
    void FillFlowUnits();

    // SINGLE closes the second full scale and the hysteresis; the other types open them.
    void RangeTypeRule();

    void Activated() override;

    // The read (range_read.cpp): the block, then the unit reads the labels still need.
    void ReadFields() override;
    void ShowBlock(const BlockData& data);
    void ShowRangeKind(std::int32_t kind);
    void ShowFlowUnit(std::int32_t unit);
    // A double in the range unit; its label shows the unit and its kept caption goes.
    void ShowRangeValue(ui::TextBox& text, double x, int digits, ui::Label& label, std::string& storedUnit);
    // The range-unit labels after the range kind or flow unit was read (the flow unit's read
    // labels the low-flow cut too); the kept captions go.
    void LabelRangeUnits(bool withLowFlowCut);

    // Which unit settings this read has fetched, so each unit read runs at most once.
    bool kindFetched_ = false;
    bool unitSystemFetched_ = false;
    bool flowUnitFetched_ = false;
};

// The main window's preparation of the range page before it is shown: fonts, captions, the
// range-unit labels and input lengths. Loads the page first when it is not loaded.
Form2& C02_RANGE_FrmInit(Context& cx);

}  // namespace qv
