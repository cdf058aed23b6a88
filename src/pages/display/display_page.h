#pragma once
// The display page: what the converter's own display shows on its two lines (the quantity and
// its decimal point) and its LCD backlight (always on, or off after a lights-out time). A line's
// decimal point is offered only for the quantities that have one; the lights-out time only
// while the backlight goes out.

#include <string>
#include <vector>

#include "pages/settings_page.h"
#include "ui/control_array.h"

namespace qv {

class Form5 : public SettingsPage {
public:
    explicit Form5(Context& cx);

    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0, 1, 2}};

    // Display line 1 (Frame8(0)) and line 2 (Frame8(1)): the quantity and the decimal point.
    ui::CheckBox Selection1{*this, "Selection1", Frame8[0]};
    ui::ComboBox Selection1Combo{*this, "Selection1Combo", Frame8[0]};
    ui::CheckBox Flow_Unit1{*this, "Flow_Unit1", Frame8[0]};
    ui::ComboBox Flow_Unit1Combo{*this, "Flow_Unit1Combo", Frame8[0]};
    ui::CheckBox Selection2{*this, "Selection2", Frame8[1]};
    ui::ComboBox Selection2Combo{*this, "Selection2Combo", Frame8[1]};
    ui::CheckBox Flow_Unit2{*this, "Flow_Unit2", Frame8[1]};
    ui::ComboBox Flow_Unit2Combo{*this, "Flow_Unit2Combo", Frame8[1]};

    // The backlight (Frame8(2), its box on the frame's top edge): ON or OFF, and the minutes
    // after which OFF puts it out.
    ui::CheckBox LCD_Check{*this, "LCD_Check", Frame8[2]};
    ui::ControlArray<ui::OptionButton> optLCD{*this, "optLCD", {0, 1}, Frame8[2]};
    ui::Label lblLCD_Time{*this, "lblLCD_Time", Frame8[2]};
    ui::ComboBox cmbLCD_Time{*this, "cmbLCD_Time", Frame8[2]};
    ui::Label lblTimeUnit{*this, "lblTimeUnit", Frame8[2]};

    // The store into the controls; the lights-out time follows the mode restored.
    void SetteiHannei() override;

    // The list texts of the page: the display lines' quantities in the interface language,
    // and the decimal-point patterns.
    void SubGetSelectForm5();
    void SubGetUnitForm5();

private:
    void Form_Load();
    void Layout();
    void AddFields();
    void AddWrites();
    void BindStore();

    // A quantity without a decimal point closes its line's decimal-point field.
    void SelectionRule(const ui::ComboBox& selection, ui::CheckBox& decimalBox, ui::ComboBox& decimalList);
    // The box opens the options; the lights-out time opens with OFF while the box is ticked.
    void BacklightRule();
    void LightsOutTimeRule();

    void ReadFields() override;

    std::vector<std::string> selectTexts_;
    std::vector<std::string> decimalPointTexts_;
};

// The main window's preparation of the display page before it is shown: fonts and captions.
// Loads the page first when it is not loaded.
Form5& C04_HYOJI_FrmInit(Context& cx);

}  // namespace qv
