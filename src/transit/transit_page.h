#pragma once
// The transit-time page: a window of its own beside the main window with three tabs. The
// first holds the converter's ultrasonic signal parameters on the settings frame; the second
// collects received waveforms in a loop until stopped, charts each capture with its trigger
// level and keeps the run's captures for the waveform CSV; the third reads the converter's
// condition data into a grid and exports them.
//
// The page's code is split by tab: transit_page.cpp (the window, its life and layout),
// signal_fields.cpp (tab 0), collection_run.cpp (tab 1), condition_tab.cpp (tab 2) and
// transit_prepare.cpp (the main window's preparation).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_form.h"
#include "pages/settings_frame.h"
#include "transit/condition_data.h"
#include "transit/wave_capture.h"
#include "transit/wave_history.h"
#include "ui/chart.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class Form11 : public ui::Form, public PageForm {
public:
    explicit Form11(Context& cx);

    // Store to fields and fields to store ([TDELTA] of a user settings file).
    void SetteiHannei() override;
    void Taihi_FormN() override { Taihi_Form11(); }
    void Taihi_Form11();
    // "Check ON/OFF" follows with one or the other: the numeric entries that the ticked
    // fields allow, or none.
    void Text_Box_Enable();
    void Text_Box_Able();
    // The unit texts of the condition grid's velocity and angle rows.
    void SubGetUnitForm11(std::int16_t unitFlag, std::int16_t langFlag);
    // Enables the kinds of waveform that the measurement method allows.
    void Set_SyusyuSyubetu(std::int32_t method);
    // The measurement method the converter keeps: 0 to 2, 3 when the read failed, 0 when the
    // port does not open (after telling the user).
    std::int16_t Read_Houshiki();

    const std::string& VelocityUnit() const { return velocityUnit_; }
    const std::string& AngleUnit() const { return angleUnit_; }
    const WaveHistory& History() const { return history_; }
    const std::string& RunKind() const { return runKind_; }
    const std::vector<ConditionEntry>& ConditionTable() const { return conditionTable_; }
    int TriggerLevelMarker() const { return triggerLevelMarker_; }

    ui::TabStrip SSTab1{*this, "SSTab1"};

    // Tab 0: the signal parameters.
    ui::Frame Frame2{*this, "Frame2", ui::Place{SSTab1, 0}};
    ui::CheckBox SendPatternCheck{*this, "SendPatternCheck", Frame2};
    ui::ComboBox SendPatternCombo{*this, "SendPatternCombo", Frame2};
    ui::CheckBox SendCountCheck{*this, "SendCountCheck", Frame2};
    ui::ComboBox SendCountCombo{*this, "SendCountCombo", Frame2};
    ui::CheckBox MeasureMethodCheck{*this, "MeasureMethodCheck", Frame2};
    ui::ComboBox MeasureMethodCombo{*this, "MeasureMethodCombo", Frame2};
    ui::CheckBox SaturateLevelCheck{*this, "SaturateLevelCheck", Frame2};
    ui::TextBox SaturateLevelInput{*this, "SaturateLevelInput", Frame2};
    ui::UpDown SaturateLevelUpDown{*this, "SaturateLevelUpDown", Frame2};
    ui::CheckBox ReceiveBalanceCheck{*this, "ReceiveBalanceCheck", Frame2};
    ui::TextBox ReceiveBalanceInput{*this, "ReceiveBalanceInput", Frame2};
    ui::UpDown ReceiveBalanceUpDown{*this, "ReceiveBalanceUpDown", Frame2};
    ui::CheckBox ReceivePeakCheck{*this, "ReceivePeakCheck", Frame2};
    ui::ComboBox ReceivePeakCombo{*this, "ReceivePeakCombo", Frame2};

    ui::CheckBox TriggerLevelCheck{*this, "TriggerLevelCheck", Frame2};
    ui::PictureBox picTriggerCtl{*this, "picTriggerCtl", Frame2};
    ui::OptionButton TriggerLevelCtlAutoOption{*this, "TriggerLevelCtlAutoOption", picTriggerCtl};
    ui::OptionButton TriggerLevelCtlManualOption{*this, "TriggerLevelCtlManualOption", picTriggerCtl};
    ui::Label Label3{*this, "Label3", Frame2};
    ui::TextBox TriggerLevelInput{*this, "TriggerLevelInput", Frame2};
    ui::UpDown TriggerLevelUpDown{*this, "TriggerLevelUpDown", Frame2};

    ui::CheckBox WindowTimeCheck{*this, "WindowTimeCheck", Frame2};
    ui::PictureBox picWindowCtl{*this, "picWindowCtl", Frame2};
    ui::OptionButton WindowTimeCtlAutoOption{*this, "WindowTimeCtlAutoOption", picWindowCtl};
    ui::OptionButton WindowTimeCtlManualOption{*this, "WindowTimeCtlManualOption", picWindowCtl};
    ui::Label Label5{*this, "Label5", Frame2};
    ui::TextBox OpenTimeFInput{*this, "OpenTimeFInput", Frame2};
    ui::ControlArray<ui::Label> Label2{*this, "Label2", {0}, Frame2};
    ui::TextBox OpenTimeRInput{*this, "OpenTimeRInput", Frame2};

    ui::CheckBox AgcCheck{*this, "AgcCheck", Frame2};
    ui::PictureBox picAgcCtl{*this, "picAgcCtl", Frame2};
    ui::OptionButton AgcCtlAutoOption{*this, "AgcCtlAutoOption", picAgcCtl};
    ui::OptionButton AgcCtlManualOption{*this, "AgcCtlManualOption", picAgcCtl};
    ui::Label Label7{*this, "Label7", Frame2};
    ui::TextBox AgcForwardInput{*this, "AgcForwardInput", Frame2};
    ui::Label Label6{*this, "Label6", Frame2};
    ui::TextBox AgcReverseInput{*this, "AgcReverseInput", Frame2};

    ui::CheckBox chkTRWaitTim{*this, "chkTRWaitTim", Frame2};
    ui::TextBox txtTRWaitTim{*this, "txtTRWaitTim", Frame2};

    // Unit labels: Label1(0) trigger level, (2) and (3) open times, (4) receive balance;
    // lblGain the two AGC gains.
    ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 2, 3, 4}, Frame2};
    ui::ControlArray<ui::Label> lblGain{*this, "lblGain", {0, 1}, Frame2};
    ui::Label lblTRWaitTim{*this, "lblTRWaitTim", Frame2};

    ui::CheckBox chkCheck{*this, "chkCheck", ui::Place{SSTab1, 0}};
    ui::CommandButton SetParameter{*this, "SetParameter", ui::Place{SSTab1, 0}};
    ui::CommandButton ReadParameter{*this, "ReadParameter", ui::Place{SSTab1, 0}};
    ui::CommandButton SaveParameter{*this, "SaveParameter", ui::Place{SSTab1, 0}};

    // Tab 1: the received waveforms.
    ui::Frame Frame19{*this, "Frame19", ui::Place{SSTab1, 1}};
    ui::OptionButton ForwardReceiveOption{*this, "ForwardReceiveOption", Frame19};
    ui::OptionButton ReverseReceiveOption{*this, "ReverseReceiveOption", Frame19};
    ui::OptionButton ForwardFilterOption{*this, "ForwardFilterOption", Frame19};
    ui::OptionButton ReverseFilterOption{*this, "ReverseFilterOption", Frame19};
    ui::OptionButton CorrelationCalOption{*this, "CorrelationCalOption", Frame19};
    ui::CommandButton ProfileStartButton{*this, "ProfileStartButton", ui::Place{SSTab1, 1}};
    ui::CommandButton ProfileStopButton{*this, "ProfileStopButton", ui::Place{SSTab1, 1}};
    ui::CommandButton ProfileSaveButton{*this, "ProfileSaveButton", ui::Place{SSTab1, 1}};
    ui::PictureBox CorrelationChart2D{*this, "CorrelationChart2D", ui::Place{SSTab1, 1}};
    ui::Chart DeltaChart2D1{*this, "DeltaChart2D1", CorrelationChart2D};

    // Tab 2: the condition data.
    ui::Grid InfData1Grid{*this, "InfData1Grid", ui::Place{SSTab1, 2}};
    ui::CommandButton ReadInfButton{*this, "ReadInfButton", ui::Place{SSTab1, 2}};
    ui::CommandButton SaveInfButton{*this, "SaveInfButton", ui::Place{SSTab1, 2}};

    ui::StatusBar StatusBar2{*this, "StatusBar2"};

private:
    // transit_page.cpp
    void Layout();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    // The chart's one series of 1024 points at 0 to 1023; `clear` also makes every point a hole.
    void PrepareChart(bool clear);
    void ShowStatus(const std::string& text);

    // signal_fields.cpp
    void AddFields();
    void AddWrites();
    void BindStore();
    void PrepareFields();
    void ReadFields();
    void SendCountRefresh();
    void Set_SendKaisuList();
    void ControlRule(ui::CheckBox& box, ui::OptionButton& automatic, ui::OptionButton& manual,
                     std::initializer_list<ui::Control*> values);
    void ManualRule(ui::CheckBox& box, std::initializer_list<ui::Control*> values);
    void ShowNumber(ui::TextBox& text, ui::UpDown* upDown, std::int32_t value);
    void ShowChoice(ui::OptionButton& automatic, ui::OptionButton& manual, std::int32_t value);
    void ShowListValue(ui::ComboBox& list, std::int32_t value, int itemText);
    std::optional<std::int32_t> ReadMeasureMethod();

    // collection_run.cpp
    void ProfileStartButton_Click();
    void ProfileStopButton_Click();
    void ProfileSaveButton_Click();
    void Syusyu_Hakei();
    void StopRun(bool withStatus);
    void EnableRunControls(bool idle);
    void ShowCapture(const WaveSamples& samples);

    // condition_tab.cpp
    void ReadInfButton_Click();
    void SaveInfButton_Click();
    void LayOutGrid();
    // The export's file: the save dialog started in the folder of the last export; nothing
    // after Cancel or when the user chose the tool settings file (then told so).
    std::optional<std::string> ChooseCsvFile(int title, std::uint32_t flags);
    void WriteCsvFile(const std::string& path, const std::string& content);

    Context& cx_;
    SettingsFrame frame_;
    std::string velocityUnit_ = "m/s";
    std::string angleUnit_ = "deg";
    int triggerLevelMarker_ = -1;
    int rejectedItem_ = 0;  // the first list value of a read that its list could not show
    std::string rejectedValue_;

    WaveHistory history_;
    WaveCapture capture_;
    std::string runKind_ = "0";  // the kind code of the current or last run, "0" before the first
    std::int32_t runMethod_ = -1;

    std::vector<ConditionEntry> conditionTable_ = std::vector<ConditionEntry>(kConditionRows);
    std::string conditionTime_;
    bool conditionRead_ = false;
    std::string dialogFileName_;  // the export dialog keeps the name it returned last
};

// The main window's preparation of the transit-time page before it is shown: captions and
// fonts in the user-interface language. Loads the page first when it is not loaded.
Form11& C09_DENPAN_FrmInit(Context& cx);

}  // namespace qv
