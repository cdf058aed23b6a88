#pragma once
// The status-output page: the converter's two digital outputs DO1 and DO2, each with its kind,
// the one parameter the kind takes (the alarm kind; the flow-switch side and the limit of that
// side; the total-switch value) and its contact action. One box covers an output's kind and its
// parameter: the kind chosen opens the parameter's controls and decides what Set writes. Its
// read keeps the shared range kind, flow-rate unit and total unit current.

#include <array>
#include <string>

#include "link/blocks/status_block.h"
#include "pages/settings_page.h"
#include "ui/control_array.h"

namespace qv {

class Form4 : public SettingsPage {
public:
    explicit Form4(Context& cx);

    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0}};

    // DO1 on the left: its box and kind, its parameters in Frame1, its contact action.
    ui::CheckBox OUTPUT_DO_1{*this, "OUTPUT_DO_1", Frame8[0]};
    ui::ComboBox OUTPUT_DO_1Combo{*this, "OUTPUT_DO_1Combo", Frame8[0]};
    ui::Frame Frame1{*this, "Frame1", Frame8[0]};
    ui::CheckBox MODE_DO_1{*this, "MODE_DO_1", Frame8[0]};
    ui::ComboBox MODE_DO_1Combo{*this, "MODE_DO_1Combo", Frame8[0]};
    // DO2 on the right, the same in Frame2.
    ui::CheckBox OUTPUT_DO_2{*this, "OUTPUT_DO_2", Frame8[0]};
    ui::ComboBox OUTPUT_DO_2Combo{*this, "OUTPUT_DO_2Combo", Frame8[0]};
    ui::Frame Frame2{*this, "Frame2", Frame8[0]};
    ui::CheckBox MODE_DO_2{*this, "MODE_DO_2", Frame8[0]};
    ui::ComboBox MODE_DO_2Combo{*this, "MODE_DO_2Combo", Frame8[0]};

    // The parameters. The captions and unit labels are arrays across both outputs: element 0
    // (unit labels 0 and 1) is DO1's in Frame1, element 1 (unit labels 2 and 3) DO2's in Frame2.
    ui::ControlArray<ui::Label> LabelAlarm{*this, "LabelAlarm", {0, 1}, Frame1};
    ui::ComboBox DO1_AlarmCombo{*this, "DO1_AlarmCombo", Frame1};
    ui::ComboBox DO2_AlarmCombo{*this, "DO2_AlarmCombo", Frame2};
    ui::ControlArray<ui::Label> LabelRyuryoSW{*this, "LabelRyuryoSW", {0, 1}, Frame1};
    ui::OptionButton optDO1FlowSWHigh{*this, "optDO1FlowSWHigh", Frame1};
    ui::OptionButton optDO1FlowSWLow{*this, "optDO1FlowSWLow", Frame1};
    ui::OptionButton optDO2FlowSwHigh{*this, "optDO2FlowSwHigh", Frame2};
    ui::OptionButton optDO2FlowSWLow{*this, "optDO2FlowSWLow", Frame2};
    ui::ControlArray<ui::TextBox> DO1_RyuryoText{*this, "DO1_RyuryoText", {0, 1}, Frame1};  // high, low limit
    ui::ControlArray<ui::TextBox> DO2_RyuryoText{*this, "DO2_RyuryoText", {0, 1}, Frame2};
    ui::ControlArray<ui::Label> LabelRyuryoUnit{*this, "LabelRyuryoUnit", {0, 1, 2, 3}, Frame1};
    ui::ControlArray<ui::Label> LabelSekisanSW{*this, "LabelSekisanSW", {0, 1}, Frame1};
    ui::TextBox DO1_SekisanText{*this, "DO1_SekisanText", Frame1};
    ui::TextBox DO2_SekisanText{*this, "DO2_SekisanText", Frame2};
    ui::ControlArray<ui::Label> LabelSekisanUnit{*this, "LabelSekisanUnit", {0, 1}, Frame1};

private:
    // One output's controls, block fields, store fields and item texts: both outputs follow
    // the same rules, writes and read.
    struct Output {
        ui::CheckBox& box;
        ui::ComboBox& kind;
        ui::Label& alarmCaption;
        ui::ComboBox& alarm;
        ui::Label& flowCaption;
        ui::OptionButton& high;
        ui::TextBox& highText;
        ui::Label& highUnit;
        ui::OptionButton& low;
        ui::TextBox& lowText;
        ui::Label& lowUnit;
        ui::Label& totalCaption;
        ui::TextBox& totalText;
        ui::Label& totalUnit;
        const StatusSettingBlock::Output& fields;
        int item;  // names the output in messages
        std::string& storedHighUnit;
        std::string& storedLowUnit;
        std::string& storedTotalUnit;
    };

    void Form_Load();
    void Layout();
    void PlaceOutput(const Output& output, ui::Frame& frame, int left, ui::CheckBox& contactBox,
                     ui::ComboBox& contactList);
    void AddFields();
    void AddWrites(const Output& output);
    void BindStore();

    // The twelve controls of an output's parameters, in the order the rules close them.
    static std::array<ui::Control*, 12> Parameters(const Output& output);
    // The output's box: ticked opens the kind list and what the kind opens; unticked closes
    // the list and every parameter control.
    void OutputBoxRule(const Output& output);
    // While the output's box is ticked, the kind opens its parameter's controls and closes the
    // others; of the two limits only the set side's.
    void KindRule(const Output& output);
    // For the flow switch of a ticked output: the side set opens its own limit, closes the other.
    void SideRule(const Output& output);

    void Activated() override;

    // The read (status_read.cpp): the block, the unit reads, the ticked outputs shown.
    void ReadFields() override;
    void ShowOutput(const Output& output, const BlockData& data);
    void ShowValue(ui::TextBox& text, double x, ui::Label& label, const std::string& unit, std::string& storedUnit);

    std::array<Output, 2> outputs_;
};

// The main window's preparation of the status-output page before it is shown: the unit tables,
// fonts, captions, unit labels and input lengths. Loads the page first when it is not loaded.
Form4& C05_STATUS_FrmInit(Context& cx);

}  // namespace qv
