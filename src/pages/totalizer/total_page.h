#pragma once
// The totalizer page: the totalizer's mode, total unit, rate, preset, pulse width and burnout.
// The unit, rate, preset and pulse width can be set only while the mode is STOP. Its read
// keeps the shared total unit current.

#include <cstdint>
#include <string>

#include "pages/settings_page.h"
#include "ui/control_array.h"

namespace qv {

class Form3 : public SettingsPage {
public:
    explicit Form3(Context& cx);

    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0}};

    // Left column.
    ui::CheckBox Mode{*this, "Mode", Frame8[0]};
    ui::ComboBox ModeCombo{*this, "ModeCombo", Frame8[0]};
    ui::CheckBox UNIT_SYSTEM{*this, "UNIT_SYSTEM", Frame8[0]};
    ui::ComboBox UNIT_SYSTEMCombo{*this, "UNIT_SYSTEMCombo", Frame8[0]};
    ui::CheckBox ConstantCheck{*this, "ConstantCheck", Frame8[0]};  // the total rate
    ui::TextBox ConstantCheckText{*this, "ConstantCheckText", Frame8[0]};
    ui::CheckBox F_TOTAL_PRESET{*this, "F_TOTAL_PRESET", Frame8[0]};
    ui::TextBox F_TOTAL_PRESETText{*this, "F_TOTAL_PRESETText", Frame8[0]};
    // Right column.
    ui::CheckBox PULSE_WIDTH_1{*this, "PULSE_WIDTH_1", Frame8[0]};
    ui::ComboBox PULSE_WIDTH_1Combo{*this, "PULSE_WIDTH_1Combo", Frame8[0]};
    ui::CheckBox OUTPUT_BURNOUT{*this, "OUTPUT_BURNOUT", Frame8[0]};
    ui::ComboBox OUTPUT_BURNOUTCombo{*this, "OUTPUT_BURNOUTCombo", Frame8[0]};
    ui::CheckBox BURNOUT_TIMER{*this, "BURNOUT_TIMER", Frame8[0]};
    ui::TextBox BURNOUT_TIMERText{*this, "BURNOUT_TIMERText", Frame8[0]};

    // Unit labels: the total unit Label2(10) (rate) and Label2(1) (preset), "[msec]" Label2(3),
    // "[sec]" Label3(0).
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {1, 3, 10}, Frame8[0]};
    ui::ControlArray<ui::Label> Label3{*this, "Label3", {0}, Frame8[0]};

    // The store into the controls; a kept total unit 8 is the first unit under metric units.
    void SetteiHannei() override;
    // The total units of `unitSystem` into the unit list, which is left disabled without a
    // choice; fills gTotalUnitNames first.
    void SubGetUnitForm3(std::int16_t unitSystem, const ui::Font& font);

private:
    void Form_Load();
    void Layout();
    void AddFields();
    void AddWrites();
    void BindStore();
    void KeepMetricTotalUnit();
    ui::Font ListFont() const;

    // STOP opens the unit, rate, preset and pulse width; any other mode, or none, closes them.
    void ModeRule();

    void Activated() override;

    // The read: the block, then the unit reads the labels still need.
    void ReadFields() override;
    void ShowBlock(const BlockData& data);
    void ShowTotalUnit(std::int32_t unit);
    // A double in the total unit; its label shows the unit and its kept caption goes.
    void ShowTotalValue(ui::TextBox& text, double x, ui::Label& label, std::string& storedUnit);

    // Which unit settings this read has fetched, so each unit read runs at most once.
    bool unitSystemFetched_ = false;
    bool totalUnitFetched_ = false;
};

// The main window's preparation of the totalizer page before it is shown: fonts, captions, the
// total-unit labels and input lengths. Loads the page first when it is not loaded.
Form3& C03_SEKISAN_FrmInit(Context& cx);

}  // namespace qv
