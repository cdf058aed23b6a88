#pragma once
// The process-value page: a window of its own beside the main window that polls up to 31
// stations of an RS-485 line in turn, one station a station tick, a round every cycle, shows
// two chosen values of each and logs every round (monitor/pv_log.h). A run holds the
// user-interface lock from Start until it has ended, with Stop left usable.

#include <cstdint>
#include <optional>
#include <string_view>

#include "monitor/log_notice.h"
#include "monitor/pv_station.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class Form12 : public ui::Form {
public:
    explicit Form12(Context& cx);

    // The cycle box enabled or disabled.
    void Text_Box_Enable();
    void Text_Box_Able();

    // The stations of the current or last run, as the log writes them.
    const PvStationTable& StationTable() const { return table_; }

    ui::StatusBar StatusBar2{*this, "StatusBar2"};
    ui::Frame frmSetting{*this, "frmSetting"};
    ui::Label lblDisp1{*this, "lblDisp1", frmSetting};
    ui::ComboBox cmbDisp1{*this, "cmbDisp1", frmSetting};
    ui::Label lblDisp2{*this, "lblDisp2", frmSetting};
    ui::ComboBox cmbDisp2{*this, "cmbDisp2", frmSetting};
    ui::Label lblCycle{*this, "lblCycle", frmSetting};
    ui::TextBox txtCycle{*this, "txtCycle", frmSetting};  // whole seconds, 1 to 60
    ui::Label lblSec{*this, "lblSec", frmSetting};
    ui::CommandButton cmdStart{*this, "cmdStart"};
    ui::CommandButton cmdStop{*this, "cmdStop"};
    ui::CommandButton cmdSaveCSV{*this, "cmdSaveCSV"};
    // A plate without a function behind "Check ON/OFF".
    ui::CommandButton cmdBase_Bttn{*this, "cmdBase_Bttn"};
    ui::CheckBox chkCheck{*this, "chkCheck"};
    // Element i is station i + 1.
    ui::ControlArray<ui::CheckBox> chkStationNo{*this, "chkStationNo", kStations};
    ui::ControlArray<ui::TextBox> txtDisp1{*this, "txtDisp1", kStations};
    ui::ControlArray<ui::TextBox> txtDisp2{*this, "txtDisp2", kStations};
    ui::Timer CycleTimer{*this, "CycleTimer"};  // 250 ms while a run is armed
    ui::Timer FixTimer{*this, "FixTimer"};      // 100 ms while a round is in progress

    static constexpr int kStations = 31;

private:
    void Layout();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void chkCheck_Click();
    void txtCycle_LostFocus();
    // The cycle's whole seconds as the text gives them (the fraction cut); nothing for a text
    // that is no number.
    std::optional<std::int32_t> CycleSeconds() const;

    // 0, 1 and 3: Start and the log choice usable, Stop not; 2 the other way round.
    void SetPvButtons(int mode);
    // The lock and the page's inputs: a run takes the lock and marks the line busy
    // (gMeasureRunning) until it gives both back.
    void DisablePvControls();
    void EnablePvControls();
    void SetPvControlsEnabled(bool enabled);

    // pv_run.cpp: the run.
    void cmdStart_Click();
    // False when the run does not start; the reason was told.
    bool PrepareRun();
    // The three unit reads of every station under the wait dialog. False when CANCEL or the
    // page's unload ended them.
    bool ReadStationUnits();
    void GiveUp(std::string_view message = {});
    void cmdStop_Click();
    void EndRun();
    void cmdSaveCSV_Click();
    void CycleTimer_Timer();
    void FixTimer_Timer();
    void StartPvRound();
    void ReadStationPv();
    void ShowPvValues();
    void ShowKind(ui::TextBox& box, const PvStationRow& row, std::int32_t kind, ui::Color color);
    void WriteLogHeader();
    void WriteLogLine();
    void ShowStatus(int text);

    Context& cx_;
    LogNotice logNotice_{cx_};
    PvStationTable table_;
    std::int32_t PvRunning = 0;     // 1 from Start until Stop or the unload
    std::int32_t PvLast = -1;       // the last index of the station table
    std::int32_t PvNext = 0;        // the station of the round (or of the unit reads) to read next
    bool PvBusy = false;            // a station read or the display of a round is running
    std::int32_t PvRoundAfter = 0;  // the cycle in ms less 400: a round is due after that many
    std::int32_t PvTickSum = 0;     // ms of cycle ticks since the last round began
    std::int32_t PvKind1 = kPvNoKind;  // the display kinds, fixed at Start
    std::int32_t PvKind2 = kPvNoKind;
    bool holdsRun_ = false;  // the run holds the lock and the line and has not given them back
};

}  // namespace qv
