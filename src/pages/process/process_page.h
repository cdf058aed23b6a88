#pragma once
// The process page: the pipe, lining, fluid and sensor settings of the converter, the sensor
// spacing it works out (read only) and its zero adjustment.

#include <cstdint>
#include <string>

#include "pages/settings_page.h"
#include "ui/control_array.h"

namespace qv {

class Form1 : public SettingsPage {
public:
    explicit Form1(Context& cx);

    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0, 3}};
    ui::Frame fraSensor{*this, "fraSensor"};

    // Pipe, lining and fluid (Frame8(0)), left column.
    ui::CheckBox SENSOR_SPACINGCheck{*this, "SENSOR_SPACINGCheck", Frame8[0]};
    ui::TextBox SENSOR_SPACINGText{*this, "SENSOR_SPACINGText", Frame8[0]};
    ui::TextBox SENSOR_SPACING2Text{*this, "SENSOR_SPACING2Text", Frame8[0]};
    ui::CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER", Frame8[0]};
    ui::TextBox OUTER_DIAMETERText{*this, "OUTER_DIAMETERText", Frame8[0]};
    ui::CheckBox PIPE_MATERIAL{*this, "PIPE_MATERIAL", Frame8[0]};
    ui::ComboBox PIPE_MATERIALCombo{*this, "PIPE_MATERIALCombo", Frame8[0]};
    ui::CheckBox TRANS_FREQUENCY{*this, "TRANS_FREQUENCY", Frame8[0]};  // pipe sound velocity
    ui::TextBox TRANS_FREQUENCYText{*this, "TRANS_FREQUENCYText", Frame8[0]};
    ui::CheckBox WALL_THICKNESS{*this, "WALL_THICKNESS", Frame8[0]};
    ui::TextBox WALL_THICKNESSText{*this, "WALL_THICKNESSText", Frame8[0]};
    // Right column.
    ui::CheckBox LINING_MATERIAL{*this, "LINING_MATERIAL", Frame8[0]};
    ui::ComboBox LINING_MATERIALCombo{*this, "LINING_MATERIALCombo", Frame8[0]};
    ui::CheckBox LINING_S_V{*this, "LINING_S_V", Frame8[0]};
    ui::TextBox LINING_S_VText{*this, "LINING_S_VText", Frame8[0]};
    ui::CheckBox LINING_THICKNESS{*this, "LINING_THICKNESS", Frame8[0]};
    ui::TextBox LINING_THICKNESSText{*this, "LINING_THICKNESSText", Frame8[0]};
    ui::CheckBox KIND_OF_FLUID{*this, "KIND_OF_FLUID", Frame8[0]};
    ui::ComboBox KIND_OF_FLUIDCombo{*this, "KIND_OF_FLUIDCombo", Frame8[0]};
    ui::CheckBox FLUID_S_V{*this, "FLUID_S_V", Frame8[0]};
    ui::TextBox FLUID_S_VText{*this, "FLUID_S_VText", Frame8[0]};
    ui::CheckBox VISCOSITY{*this, "VISCOSITY", Frame8[0]};
    ui::TextBox VISCOSITYText{*this, "VISCOSITYText", Frame8[0]};

    // Sensor (fraSensor); the transmit-voltage field is never shown.
    ui::CheckBox SENSOR_MOUNT{*this, "SENSOR_MOUNT", fraSensor};
    ui::ComboBox SENSOR_MOUNTCombo{*this, "SENSOR_MOUNTCombo", fraSensor};
    ui::CheckBox SENSOR_TYPE{*this, "SENSOR_TYPE", fraSensor};
    ui::ComboBox SENSOR_TYPECombo{*this, "SENSOR_TYPECombo", fraSensor};
    ui::CheckBox TRANS_VOLTAGE{*this, "TRANS_VOLTAGE", fraSensor};
    ui::ComboBox TRANS_VOLTAGECombo{*this, "TRANS_VOLTAGECombo", fraSensor};

    // Unit labels: length Label5(0), Label8(0), Label8(1), Label2(0); velocity Label12(0),
    // Label1(0), Label1(1); viscosity Label3(0); Label8(2) the hidden voltage.
    ui::ControlArray<ui::Label> Label5{*this, "Label5", {0}, Frame8[0]};
    ui::ControlArray<ui::Label> Label8{*this, "Label8", {0, 1, 2}, Frame8[0]};
    ui::ControlArray<ui::Label> Label12{*this, "Label12", {0}, Frame8[0]};
    ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1}, Frame8[0]};
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {0}, Frame8[0]};
    ui::ControlArray<ui::Label> Label3{*this, "Label3", {0}, Frame8[0]};

    // Zero adjustment (Frame8(3)).
    ui::CommandButton CmdBtnClear{*this, "CmdBtnClear", Frame8[3]};
    ui::CommandButton CmdBtnAdjust{*this, "CmdBtnAdjust", Frame8[3]};

private:
    void Form_Load();
    void Layout();
    void AddFields();
    void AddWrites();
    void BindStore();
    void BuildLists();

    // The list rules: a choice enables or disables the box (and entry) whose value it needs.
    void PipeMaterialRule();
    void KindOfFluidRule();
    void LiningMaterialRule();

    void ReadFields() override;
    void Activated() override;
    void ShowBlock(const BlockData& data);
    void ShowSpacing(const BlockData& data);
    // Reads the converter's unit system once per read, before the first value with a unit.
    void UseUnits();
    // A value with a unit was shown: its label shows the unit read and its kept caption goes.
    void ShowUnit(ui::Label& label, int unitKind, std::string& storedUnit);
    void ShowLength(ui::TextBox& text, const BlockData& data, const Field& field, ui::Label& label,
                    std::string& storedUnit);
    void ShowVelocity(ui::TextBox& text, std::int32_t velocity, ui::Label& label, std::string& storedUnit);

    // Clear (0) or set (1) the converter's zero after the user confirmed it.
    void ZeroAdjust(int confirmText, std::uint8_t command);

    std::string UnitOf(int unitKind) const;

    bool unitsRead_ = false;
};

// The main window's preparation of the process page before it is shown: fonts, captions, unit
// labels and input lengths by the unit system. Loads the page first when it is not loaded.
Form1& C01_SECHI_FrmInit(Context& cx);

}  // namespace qv
