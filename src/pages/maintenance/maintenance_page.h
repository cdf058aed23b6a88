#pragma once
// The maintenance page: calibrates the 4 mA and 20 mA points of the current output, drives the
// current, contact and pulse outputs for tests, switches the test mode and releases it all.
//
// A settings page only in part: one box per group (AO, DO, test mode) and no "Check ON/OFF",
// single-word writes confirmed by their echo, Set also without a tick when both test-mode texts
// are filled, a fourth button that releases the test outputs, and entries kept in the page's
// own state (Context::maintenance) instead of a page store.

#include "pages/settings_frame.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;
struct MaintenanceState;

class Form7 : public ui::Form {
public:
    explicit Form7(Context& cx);

    ui::CommandButton SetParameter{*this, "SetParameter"};
    ui::CommandButton ReadParameter{*this, "ReadParameter"};
    ui::CommandButton SaveParameter{*this, "SaveParameter"};
    ui::CommandButton ReleaseParameter{*this, "ReleaseParameter"};

    // Current output (AO): calibration of a point, or a check at a percentage.
    ui::Frame fraAO{*this, "fraAO"};
    ui::CheckBox AO_Check{*this, "AO_Check", fraAO};
    ui::OptionButton ADJUSTMENT{*this, "ADJUSTMENT", fraAO};
    ui::ComboBox ADJUSTMENTCombo{*this, "ADJUSTMENTCombo", fraAO};
    ui::Label Label2{*this, "Label2", fraAO};
    ui::TextBox ADJUSTMENText{*this, "ADJUSTMENText", fraAO};
    ui::UpDown UpDown1{*this, "UpDown1", fraAO};
    ui::OptionButton AO_DEFINITIONCheck{*this, "AO_DEFINITIONCheck", fraAO};
    ui::TextBox AO_DEFINITIONText{*this, "AO_DEFINITIONText", fraAO};
    ui::UpDown UpDown2{*this, "UpDown2", fraAO};
    ui::Label Label3{*this, "Label3", fraAO};

    // Contact output (DO): the contact on or off, or total pulses at a rate.
    ui::Frame fraDO{*this, "fraDO"};
    ui::CheckBox chkDO{*this, "chkDO", fraDO};
    ui::OptionButton OUTPUT_DOOption{*this, "OUTPUT_DOOption", fraDO};
    ui::ComboBox OUTPUT_DOCombo{*this, "OUTPUT_DOCombo", fraDO};
    ui::OptionButton SEKISAN_PULSEOption{*this, "SEKISAN_PULSEOption", fraDO};
    ui::TextBox SEKISAN_PULSEText{*this, "SEKISAN_PULSEText", fraDO};
    ui::Label lblPulseUnit{*this, "lblPulseUnit", fraDO};

    // Test mode: its input value and tracking time.
    ui::Frame fraTest{*this, "fraTest"};
    ui::CheckBox TEST_MODECheck{*this, "TEST_MODECheck", fraTest};
    ui::ControlArray<ui::Label> Label8{*this, "Label8", {5, 6, 7, 8}, fraTest};
    ui::TextBox INPUT_DATAText{*this, "INPUT_DATAText", fraTest};
    ui::TextBox TRACKING_TIMEText{*this, "TRACKING_TIMEText", fraTest};

    // Enable or disable the five entries.
    void Text_Box_Enable();
    void Text_Box_Able();

private:
    // The calibration points in ADJUSTMENTCombo.
    static constexpr int k4mAPoint = 0;
    static constexpr int k20mAPoint = 1;

    void Layout();
    void AddWrites();
    void BindKeep();
    void Form_Load();

    // The enabling rules of the groups.
    void AO_Check_Click();
    void ADJUSTMENT_Click();
    void AO_DEFINITIONCheck_Click();
    void ADJUSTMENTCombo_Click();
    void Adjustment_Enable();
    void chkDO_Click();
    void OUTPUT_DOOption_Click();
    void SEKISAN_PULSEOption_Click();
    void TEST_MODECheck_Click();
    void UpDown1_Click();
    void UpDown2_Click();

    bool AdjustmentDue() const;
    bool DoCheckDue() const;
    void ReadFields();
    void ReleaseParameter_Click();

    Context& cx_;
    MaintenanceState& state_;
    SettingsFrame frame_;
};

// The main window's preparation of the maintenance page before it is shown: captions and fonts
// in the user-interface language. Loads the page first when it is not loaded.
Form7& C11_MENTE_FrmInit(Context& cx);

}  // namespace qv
