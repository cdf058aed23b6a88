#pragma once
// The sensor-spacing calculator: the engineer enters the pipe, lining, fluid and sensor of an
// installation and gets the distance between the two sensors' marks. Offline: it sends
// nothing to the converter and keeps nothing once closed. The main window's menu shows it
// (cx.forms.Get<frmCalc>() loads it afresh or finds the open one).

#include <array>
#include <cstdint>
#include <string>

#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class frmCalc : public ui::Form {
public:
    explicit frmCalc(Context& cx);

    // Length, velocity, kinematic-viscosity and voltage unit names of a unit system
    // (0 metric, else inch).
    void SubGetUnitForm1(std::int16_t unitFlag);
    // Lower and upper bound of each entry as texts: outer diameter, sound velocity (pipe and
    // lining), wall thickness, fluid sound velocity, lining thickness.
    void SubGetUnitRange(std::int16_t unitFlag);

    std::array<std::string, 4> CalcUnitNames;
    std::array<std::string, 10> CalcInputRange;

    // Field names.
    ui::Label OUTER_DIAMETER{*this, "OUTER_DIAMETER"};
    ui::Label PIPE_MATERIAL{*this, "PIPE_MATERIAL"};
    ui::Label TRANS_FREQUENCY{*this, "TRANS_FREQUENCY"};  // the pipe sound velocity
    ui::Label WALL_THICKNESS{*this, "WALL_THICKNESS"};
    ui::Label SENSOR_MOUNT{*this, "SENSOR_MOUNT"};
    ui::Label SENSOR_TYPE{*this, "SENSOR_TYPE"};
    ui::Label LINING_MATERIAL{*this, "LINING_MATERIAL"};
    ui::Label LINING_S_V{*this, "LINING_S_V"};
    ui::Label LINING_THICKNESS{*this, "LINING_THICKNESS"};
    ui::Label KIND_OF_FLUID{*this, "KIND_OF_FLUID"};
    ui::Label FLUID_S_V{*this, "FLUID_S_V"};

    // Entries.
    ui::TextBox OUTER_DIAMETERText{*this, "OUTER_DIAMETERText"};
    ui::ComboBox PIPE_MATERIALCombo{*this, "PIPE_MATERIALCombo"};
    ui::TextBox TRANS_FREQUENCYText{*this, "TRANS_FREQUENCYText"};
    ui::TextBox WALL_THICKNESSText{*this, "WALL_THICKNESSText"};
    ui::ComboBox SENSOR_MOUNTCombo{*this, "SENSOR_MOUNTCombo"};
    ui::ComboBox SENSOR_TYPECombo{*this, "SENSOR_TYPECombo"};
    ui::ComboBox LINING_MATERIALCombo{*this, "LINING_MATERIALCombo"};
    ui::TextBox LINING_S_VText{*this, "LINING_S_VText"};
    ui::TextBox LINING_THICKNESSText{*this, "LINING_THICKNESSText"};
    ui::ComboBox KIND_OF_FLUIDCombo{*this, "KIND_OF_FLUIDCombo"};
    ui::TextBox FLUID_S_VText{*this, "FLUID_S_VText"};

    // Allowed range under each entry.
    ui::Label OUTER_DIAMETER_RANGE{*this, "OUTER_DIAMETER_RANGE"};
    ui::Label TRANS_FREQUENCY_RANGE{*this, "TRANS_FREQUENCY_RANGE"};
    ui::Label WALL_THICKNESS_RANGE{*this, "WALL_THICKNESS_RANGE"};
    ui::Label LINING_S_V_RANGE{*this, "LINING_S_V_RANGE"};
    ui::Label LINING_THICKNESS_RANGE{*this, "LINING_THICKNESS_RANGE"};
    ui::Label FLUID_S_V_RANGE{*this, "FLUID_S_V_RANGE"};

    // Units: Label8(0) outer diameter, Label12(0) pipe velocity, Label8(1) wall thickness,
    // Label1(0) lining velocity, Label2(0) lining thickness, Label1(1) fluid velocity.
    ui::ControlArray<ui::Label> Label8{*this, "Label8", {0, 1}};
    ui::ControlArray<ui::Label> Label12{*this, "Label12", {0}};
    ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1}};
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {0}};

    // Marks of the entries the current choices use: 0 outer diameter, 1 pipe material, 2 pipe
    // velocity, 3 wall thickness, 4 mounting method, 5 sensor type, 6 lining material,
    // 7 lining velocity, 8 lining thickness, 9 kind of fluid, 10 fluid velocity.
    ui::ControlArray<ui::Label> lblRequired{*this, "lblRequired", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    ui::Label lblInputRequired{*this, "lblInputRequired"};

    ui::Frame fraResult{*this, "fraResult"};
    ui::Label MOUNT_SIZE1{*this, "MOUNT_SIZE1", fraResult};
    ui::Label MOUNT_SIZE2{*this, "MOUNT_SIZE2", fraResult};
    ui::Label Label4{*this, "Label4", fraResult};
    ui::Label lblMount2Sensor{*this, "lblMount2Sensor", fraResult};
    ui::TextBox txtResult1Text{*this, "txtResult1Text"};  // spacing
    ui::TextBox txtResult2Text{*this, "txtResult2Text"};  // step count

    ui::CommandButton ExecuteCalc{*this, "ExecuteCalc"};

private:
    void Form_Load();
    void FillLists();
    void CheckEntry(ui::TextBox& box, int lowerBound);
    void PIPE_MATERIALCombo_Click();
    void LINING_MATERIALCombo_Click();
    void KIND_OF_FLUIDCombo_Click();
    void ExecuteCalc_Click();

    Context& cx_;
};

}  // namespace qv
