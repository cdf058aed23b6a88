// The process-value run: Start with its checks and the stations' unit reads, the rounds paced by
// the cycle timer, one station read a station tick, the display and the log line of each round,
// and Stop, which lets the round in progress finish.

#include <cmath>

#include "context.h"
#include "desktop/port_failure.h"
#include "desktop/status_bar.h"
#include "desktop/wait_dialog.h"
#include "link/comm_frames.h"
#include "link/comm_port.h"
#include "link/unit_proc.h"
#include "monitor/log_choice.h"
#include "monitor/pv_log.h"
#include "monitor/pv_page.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

constexpr const char* kUnitReadMessage = "Wait ...... Get Unit";  // the same in both languages

constexpr int kCycleTickMs = 250;
constexpr int kStationTickMs = 100;
// A round is due this long before the cycle has fully elapsed.
constexpr int kRoundLeadMs = 400;
// Cycles this long or longer allow every station; shorter ones more than this per station.
constexpr int kAllStationsCycleMs = 16000;
constexpr double kStationShareMs = 500;

constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);
constexpr ui::Color kRed = ui::Rgb(255, 0, 0);

// The flag is set while the object lives, and cleared however its scope is left.
class BusyWhile {
public:
    explicit BusyWhile(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyWhile() { flag_ = false; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    bool& flag_;
};

}  // namespace

void Form12::cmdSaveCSV_Click()
{
    if (ChooseLogFile(cx_, cx_.monitor.pvLog)) SetPvButtons(1);
}

void Form12::GiveUp(std::string_view message)
{
    if (!message.empty()) cx_.dialogs.MsgBox(std::string(message), {.icon = ui::MsgIcon::Critical});
    EnablePvControls();
    cmdStop.SetEnabled(false);
}

void Form12::cmdStart_Click()
{
    cx_.monitor.gStopRequest = 0;
    PvLast = -1;
    PvBusy = false;
    ClearStatusLine(cx_);
    DisablePvControls();
    if (!PrepareRun()) return;

    PvKind1 = cmbDisp1.ListIndex();
    PvKind2 = cmbDisp2.ListIndex();
    ShowStatus(kShowingStartedText);
    PvRunning = 1;
    cx_.monitor.gWaitCancel = 0;
    if (!ReadStationUnits()) return;

    SetPvButtons(2);
    if (PvRunning != 1) return GiveUp();  // the page was closed during the unit reads
    cmdStop.SetEnabled(true);
    platform::RollingLog& log = cx_.monitor.pvLog;
    if (log.Path().empty()) return GiveUp(cx_.Text(kFileNameToSaveText));
    // A file an earlier run wrote is left as it is: this run goes to a newly stamped one.
    log.RenewIfUsed(cx_.loop.LocalNow());
    logNotice_.ClearNote();
    WriteLogHeader();

    ShowStatus(kShowingText);
    StartPvRound();
    PvTickSum = 0;
    CycleTimer.SetInterval(kCycleTickMs);
    CycleTimer.SetEnabled(true);
}

bool Form12::PrepareRun()
{
    if (cmbDisp1.ListIndex() < 0 && cmbDisp2.ListIndex() < 0) {
        GiveUp(cx_.Text(kNoDisplayText));
        return false;
    }
    table_.clear();
    for (int i = 0; i < kStations; ++i) {
        if (chkStationNo[i].Value() != 1) continue;
        PvStationRow row;
        row.station = i + 1;
        table_.push_back(row);
    }
    PvLast = static_cast<std::int32_t>(table_.size()) - 1;
    if (table_.empty()) {
        GiveUp(cx_.Text(kNoStationText));
        return false;
    }
    // A text that is no number (its check did not run) is no cycle at all.
    const double cycleMs = CycleSeconds().value_or(0) * 1000.0;
    const auto stations = static_cast<double>(table_.size());
    if (!(cycleMs >= kAllStationsCycleMs || stations < cycleMs / kStationShareMs)) {
        GiveUp(cx_.Text(kTooManyStationsText));
        return false;
    }
    PvRoundAfter = static_cast<std::int32_t>(cycleMs) - kRoundLeadMs;
    if (!OpenLinkPort(cx_.link)) {
        ReportPortFailure(cx_);
        GiveUp();
        return false;
    }
    for (int i = 0; i < kStations; ++i) {
        for (ui::TextBox* display : {&txtDisp1[i], &txtDisp2[i]}) {
            display->SetText("");
            display->SetTextAlign(ui::Alignment::Right);
            display->SetForeColor(kBlack);
        }
    }
    return true;
}

bool Form12::ReadStationUnits()
{
    auto& wait = cx_.forms.Get<frmWait>();
    wait.lblMssg.SetCaption(kUnitReadMessage);
    wait.pbWait.SetMax(static_cast<int>(table_.size()));
    wait.pbWait.SetMin(0);
    wait.Show(this);
    for (PvNext = 0; PvNext <= PvLast; ++PvNext) {
        PvStationRow& row = table_[static_cast<std::size_t>(PvNext)];
        row.unitSystem = ReadUnitSystemSt(cx_.link, row.station);
        platform::WaitMs(cx_.loop, 10);
        row.flowUnit = ReadRangeUnitSt(cx_.link, row.station);
        platform::WaitMs(cx_.loop, 10);
        row.totalUnit = ReadTotalUnitSt(cx_.link, row.station);
        platform::WaitMs(cx_.loop, 10);
        wait.pbWait.SetValue(PvNext + 1);
        if (cx_.monitor.gWaitCancel == 1) {
            wait.Unload();
            GiveUp();
            ShowStatus(kShowingEndedText);
            return false;
        }
        // Closing the page ends the run: the other stations' units are not wanted.
        if (PvRunning != 1) break;
    }
    wait.Unload();
    return true;
}

void Form12::cmdStop_Click()
{
    // Start and the log choice come back only when the run has ended: the round in progress
    // is still read, shown and logged first.
    cmdStop.SetEnabled(false);
    PvRunning = 0;
}

void Form12::EndRun()
{
    CycleTimer.SetEnabled(false);
    EnablePvControls();
    SetPvButtons(3);
    ShowStatus(kShowingEndedText);
    if (cx_.app.gAppAlive == 0) Unload();  // the main window is gone: the tool ends with this window
}

void Form12::CycleTimer_Timer()
{
    const bool inRound = FixTimer.Enabled();
    if (PvRunning != 1 && !inRound) return EndRun();
    PvTickSum += kCycleTickMs;
    if (PvTickSum >= PvRoundAfter && !inRound) {
        ShowStatus(kShowingText);
        StartPvRound();
        PvTickSum = 0;
    }
}

void Form12::StartPvRound()
{
    PvNext = 0;
    FixTimer_Timer();  // the first station at once
    FixTimer.SetInterval(kStationTickMs);
    FixTimer.SetEnabled(true);
}

void Form12::FixTimer_Timer()
{
    if (PvBusy) return;
    if (PvNext <= PvLast) return ReadStationPv();
    ShowPvValues();
    WriteLogLine();
    FixTimer.SetEnabled(false);
}

void Form12::ReadStationPv()
{
    const BusyWhile busy(PvBusy);
    const std::int32_t k = PvNext;
    PvStationRow& row = table_[static_cast<std::size_t>(k)];
    const auto read = ReadInstantValuesOf(cx_, row.station, CommModePvPoll);
    // The units read at Start stay: a station that misses one poll has not changed them.
    row.values = read ? CutToThreeDecimals(*read) : InstantValues{};
    row.failed = !read;
    PvNext = k + 1;
}

void Form12::ShowPvValues()
{
    const BusyWhile busy(PvBusy);
    const ui::Font text{cx_.app.gFontName, 10, false, false};
    for (const PvStationRow& row : table_) {
        const int i = row.station - 1;
        if (row.failed) {
            txtDisp1[i].SetTextAlign(ui::Alignment::Left);
            txtDisp1[i].SetForeColor(kRed);
            txtDisp1[i].SetFont(text);
            txtDisp1[i].SetText(cx_.Text(kCommErrorText));
            txtDisp2[i].SetText("");
            continue;
        }
        const ui::Color color = row.values.status != 0 ? kRed : kBlack;
        ShowKind(txtDisp1[i], row, PvKind1, color);
        ShowKind(txtDisp2[i], row, PvKind2, color);
    }
}

void Form12::ShowKind(ui::TextBox& box, const PvStationRow& row, std::int32_t kind, ui::Color color)
{
    box.SetForeColor(color);
    box.SetTextAlign(kind == kPvRasInfo ? ui::Alignment::Left : ui::Alignment::Right);
    if (kind == kPvNoKind) return;
    box.SetFont({cx_.app.gFontName, kind == kPvRasInfo ? 10.0 : 11.0, false, false});
    box.SetText(PvValueText(cx_, row, kind));
}

void Form12::WriteLogHeader()
{
    const auto header = [this] { return PvCsvHeader(cx_, table_, PvKind1, PvKind2); };
    logNotice_.Tell(cx_.monitor.pvLog.WriteHeader(header));
}

void Form12::WriteLogLine()
{
    const platform::LocalTime now = cx_.loop.LocalNow();
    const std::string line = PvCsvLine(cx_, now, table_, PvKind1, PvKind2);
    const auto header = [this] { return PvCsvHeader(cx_, table_, PvKind1, PvKind2); };
    // The round's status is on the line already: it is shown again with the note.
    if (logNotice_.Tell(cx_.monitor.pvLog.WriteLine(line, now, header))) ShowStatus(kShowingText);
}

}  // namespace qv
