#pragma once
// The port-settings dialog: serial port, transmission method, station, speed, parity, stop
// bits and retries. Setting takes the choices into the link settings, reopens the port with
// them, proves the link by reading the converter's unit system and display language, refreshes
// its units and keeps the choices in the [COMM] section of "QVN.ini". The main window stays
// disabled while the dialog is open.

#include <string>

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class FrmCSet : public ui::Form {
public:
    explicit FrmCSet(Context& cx);

    // Fills the lists, selects the current link settings and puts gStationNo into the station
    // box; the up-down arrows get the range 0 to 31.
    void table_setup();
    // Reads the converter's unit system and display language (two words at 256) into gUnitFlag
    // and gConvLang and shows them in the status bar. False when the converter did not answer;
    // nothing changes then.
    bool ReadSytem();

    ui::Label Label1{*this, "Label1"};
    ui::ComboBox PortNo{*this, "PortNo"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label10{*this, "Label10", Frame1};
    ui::ComboBox TransMethod{*this, "TransMethod", Frame1};
    ui::Label Label11{*this, "Label11", Frame1};
    ui::TextBox StaitionNo{*this, "StaitionNo", Frame1};
    ui::UpDown StaitionNoUpDown{*this, "StaitionNoUpDown", Frame1};
    ui::Label Label12{*this, "Label12", Frame1};
    ui::ComboBox Speed{*this, "Speed", Frame1};
    ui::Label Label13{*this, "Label13", Frame1};
    ui::ComboBox Parity{*this, "Parity", Frame1};
    ui::Label Label14{*this, "Label14", Frame1};
    ui::ComboBox StopBit{*this, "StopBit", Frame1};
    ui::Label Label8{*this, "Label8"};
    ui::ComboBox RetryNo{*this, "RetryNo"};
    ui::CommandButton Command1{*this, "Command1"};  // Setting
    ui::CommandButton Command2{*this, "Command2"};  // Cancel

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload(bool& cancel);
    void Command1_Click();
    void TransMethod_Click();
    void StaitionNo_LostFocus();
    void StaitionNoUpDown_UpClick();
    void StaitionNoUpDown_DownClick();
    // Selects the list's entry equal to its text; when there is none, says `message` and
    // selects the first entry.
    void CheckInList(ui::ComboBox& list, const char* message);
    // Station box and arrows: "00" and disabled under RS232C.
    void ApplyStationRule(const std::string& rs485Station);
    void SetStationBoxEnabled(bool enabled);
    void StoreChoices();
    void SettingFailed();

    Context& cx_;
};

}  // namespace qv
