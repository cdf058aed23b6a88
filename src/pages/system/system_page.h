#pragma once
// The system page: the converter's display language, unit system, ID number and, in service
// mode, its spec code; its software version and type; the initialisation of its
// memory; the all-settings listing after a read; the two verification buttons.
//
// A settings page with rules of its own: "Check ON/OFF" ticks the version box too, leaves the
// listing box alone when ticking and clears it when unticking, and ticks the SPEC
// code only in service mode (outside it the code's frame is hidden). Read always reads the
// system block; a memory-initialising code is asked about before Set starts and ends Set when
// the converter restarts without a reply.

#include <cstdint>
#include <string>

#include "pages/settings_page.h"
#include "pages/system/all_settings_listing.h"
#include "ui/control_array.h"

namespace qv {

class Form6 : public SettingsPage {
public:
    explicit Form6(Context& cx);

    ui::CheckBox LANGUAGE{*this, "LANGUAGE"};
    ui::ComboBox LANGUAGECombo{*this, "LANGUAGECombo"};
    ui::CheckBox UNIT_SYSTEM{*this, "UNIT_SYSTEM"};
    ui::ComboBox UNIT_SYSTEMCombo{*this, "UNIT_SYSTEMCombo"};
    ui::CheckBox IDNUM_CONFIGCheck{*this, "IDNUM_CONFIGCheck"};
    ui::TextBox IDNUM_CONFIGText{*this, "IDNUM_CONFIGText"};
    ui::CheckBox chkVersionInfo{*this, "chkVersionInfo"};
    ui::TextBox CONTROL_BOARDText{*this, "CONTROL_BOARDText"};  // the software version
    ui::TextBox txtType{*this, "txtType"};

    // The spec code, in its frame (hidden outside service mode).
    ui::ControlArray<ui::Frame> FrameSiyou{*this, "FrameSiyou", {7}};
    ui::CheckBox SPEC{*this, "SPEC", FrameSiyou[7]};
    ui::ComboBox SPEC_Combo{*this, "SPEC_Combo", FrameSiyou[7]};

    // The all-settings listing after a read, into the file named in FileName.
    ui::CheckBox Read_All_Set_Data{*this, "Read_All_Set_Data"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox FileName{*this, "FileName"};
    ui::CommandButton Save_As{*this, "Save_As"};

    ui::Label LabelMemoryInit{*this, "LabelMemoryInit"};
    ui::CommandButton CommandMemoryInit{*this, "CommandMemoryInit"};

    // Open the verification windows (their rows in the window table); a button whose window
    // the tool does not have does nothing.
    ui::Frame fraVeri{*this, "fraVeri"};
    ui::CommandButton cmdVeri{*this, "cmdVeri", fraVeri};
    ui::CommandButton cmdVeriCsv{*this, "cmdVeriCsv", fraVeri};

    // Never shown, read or written.
    ui::Frame fraSystemMode{*this, "fraSystemMode"};
    ui::CheckBox SYSTEM_MODECheck{*this, "SYSTEM_MODECheck", fraSystemMode};
    ui::ComboBox SYSTEM_MODECombo{*this, "SYSTEM_MODECombo", fraSystemMode};

    // The ID number's entry and the listing's file name.
    void Text_Box_Enable();
    void Text_Box_Able();

    // Writes the all-settings listing as it stands to `path`; reports a failure itself and
    // returns its text in brackets, as the link gives a failure ("" when the file was written).
    std::string ALL_FileSave(const std::string& path);

private:
    void Layout();
    void AddFields();
    void AddWrites();
    void BindStore();
    void Form_Load();

    void chkCheck_Click();
    void Read_All_Set_Data_Click();
    void SetParameter_Click();
    void CommandMemoryInit_Click();
    void Save_As_Click();

    bool InServiceMode() const;
    // The code chosen in SPEC_Combo, 0 for none.
    std::int32_t ChosenSpecCode() const;
    // The spec code's write: a memory-initialising code without a reply ends Set.
    WriteOutcome WriteSpecCode();

    // The read (system_read.cpp): the system block always, then the ticked extras, then the
    // listing when it is asked for and this is not the read-back.
    void ReadFields() override;
    void ShowSystemBlock(const BlockData& data);
    void ReadSpecCode();
    void ReadVersionTexts();
    void RunListing();

    AllSettingsListing listing_;  // the sections of the last listing while the page is loaded
    std::string lastListingFile_;  // the save dialog opens on the name chosen last
};

// The main window's preparation of the system page before it is shown: captions and fonts.
// Loads the page first when it is not loaded.
Form6& C06_SYSTEM_FrmInit(Context& cx);

}  // namespace qv
