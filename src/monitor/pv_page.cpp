// The process-value page's window: its layout and texts, activation and unload, the station
// boxes, the cycle input and the button states. The run is in pv_run.cpp.

#include "monitor/pv_page.h"

#include <cmath>

#include "context.h"
#include "desktop/captions.h"
#include "desktop/entry_refusal.h"
#include "desktop/page_checks.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "desktop/window_table.h"
#include "link/check_proc.h"
#include "link/number_text.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "ui/utf8.h"

namespace qv {
namespace {

// The list texts of the display kinds, in kind order.
constexpr int kKindTexts[kPvKindCount] = {kVelocityText,  kFlowRateText,   kFlowPercentText, kPlusTotalText,
                                          kPlusPulseText, kMinusTotalText, kMinusPulseText,  kRasInfoText};

// Geometry in twips: the settings, the buttons and "Check ON/OFF" in a column on the left, the
// stations in a grid of four a row on the right, each box above its two displays.
constexpr int kLeft = 120;
constexpr int kColumnWidth = 3360;
constexpr int kGridLeft = 3600;
constexpr int kCellWidth = 2910;
constexpr int kCellHeight = 1170;
constexpr int kStationsPerRow = 4;

}  // namespace

Form12::Form12(Context& cx) : Form(cx.windows, "Form12"), cx_(cx)
{
    Layout();
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onDeactivate = [this] { ResetPageButton(cx_, *this); };
    onUnload = [this](bool&) { Form_Unload(); };  // never refused
    chkCheck.onClick = [this] { chkCheck_Click(); };
    cmdStart.onClick = [this] { cmdStart_Click(); };
    cmdStop.onClick = [this] { cmdStop_Click(); };
    cmdSaveCSV.onClick = [this] { cmdSaveCSV_Click(); };
    txtCycle.onLostFocus = [this] { txtCycle_LostFocus(); };
    CycleTimer.onTimer = [this] { CycleTimer_Timer(); };
    FixTimer.onTimer = [this] { FixTimer_Timer(); };
}

void Form12::Layout()
{
    Move(0, 0, 15360, 10320);  // centred on the screen when first shown

    frmSetting.Move(kLeft, 120, kColumnWidth, 3000);
    lblDisp1.Move(240, 330, 2880, 300);
    cmbDisp1.Move(240, 660, 2880, 360);
    lblDisp2.Move(240, 1170, 2880, 300);
    cmbDisp2.Move(240, 1500, 2880, 360);
    lblCycle.Move(240, 2250, 1140, 300);
    txtCycle.Move(1440, 2190, 720, 390);
    lblSec.Move(2220, 2280, 960, 270);

    cmdStart.Move(kLeft, 3300, kColumnWidth, 615);
    cmdStop.Move(kLeft, 4020, kColumnWidth, 615);
    cmdSaveCSV.Move(kLeft, 4740, kColumnWidth, 615);
    cmdBase_Bttn.Move(kLeft, 5580, kColumnWidth, 495);
    chkCheck.Move(kLeft + 120, 5640, kColumnWidth - 240, 375);

    for (int i = 0; i < kStations; ++i) {
        const int left = kGridLeft + (i % kStationsPerRow) * kCellWidth;
        const int top = 120 + (i / kStationsPerRow) * kCellHeight;
        chkStationNo[i].Move(left, top, kCellWidth - 120, 330);
        txtDisp1[i].Move(left, top + 360, kCellWidth - 120, 360);
        txtDisp2[i].Move(left, top + 750, kCellWidth - 120, 360);
    }

    txtCycle.SetMaxLength(2);
    txtCycle.SetTextAlign(ui::Alignment::Right);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 11760);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1680);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1680);
    CycleTimer.SetEnabled(false);
    FixTimer.SetEnabled(false);
}

void Form12::Form_Load()
{
    const std::string& fontName = cx_.app.gFontName;
    const ui::Font heading{fontName, 12, true, false};
    const ui::Font label{fontName, 12, false, false};
    const ui::Font station{fontName, 10, true, false};
    const ui::Font small{fontName, 10, false, false};
    SetCaption(cx_.Text(kPvCaption));
    SetCaptions(cx_,
                {{&frmSetting, kSettingText}, {&cmdStart, kStartText}, {&cmdStop, kStopText},
                 {&cmdSaveCSV, kSaveCsvText}},
                heading);
    chkCheck.SetCaption("Check ON/OFF");  // the same in both languages
    chkCheck.SetFont(heading);
    SetCaptions(cx_, {{&lblDisp1, kDisplay1Text}, {&lblDisp2, kDisplay2Text}, {&lblCycle, kCycleText}}, label);
    SetCaptions(cx_, {{&lblSec, kSecondsText}}, small);
    for (int i = 0; i < kStations; ++i) {
        chkStationNo[i].SetCaption("ST" + std::to_string(i + 1));
        chkStationNo[i].SetFont(station);
        for (ui::TextBox* display : {&txtDisp1[i], &txtDisp2[i]}) {
            display->SetLocked(true);
            display->SetFont(small);
        }
    }
    for (ui::ComboBox* list : {&cmbDisp1, &cmbDisp2}) {
        list->SetFont(label);
        for (const int text : kKindTexts) list->AddItem(cx_.Text(text));
    }
    txtCycle.SetFont(label);
    txtCycle.SetText("1");
    cmdBase_Bttn.SetEnabled(false);

    SetPvButtons(0);
    CycleTimer.SetEnabled(false);
    ShowConverterLanguage(cx_, StatusBar2);
    ShowUnitSystem(cx_, StatusBar2);
    StatusBar2.SetFont({fontName, 10, true, false});
    // A new page has chosen no log file yet.
    cx_.monitor.pvLog.SetPath("");
}

void Form12::Form_Activate()
{
    // While the lock is held the line is not asked about.
    const bool free = cx_.app.gBusy == 0 && IsCommFree(cx_, *this);
    cmdStart.SetEnabled(free);
    cmdSaveCSV.SetEnabled(free);
    chkCheck.SetEnabled(free);
}

void Form12::Form_Unload()
{
    PvRunning = 0;
    cmdStop_Click();
    // The timers go with the window, so no later tick would end the run: it ends here.
    CycleTimer.SetEnabled(false);
    FixTimer.SetEnabled(false);
    EnablePvControls();
    ClearStatusLine(cx_);
    ResetPageButton(cx_, *this);
}

void Form12::chkCheck_Click()
{
    const int tick = chkCheck.Value() == 1 ? 1 : 0;
    for (int i = 0; i < kStations; ++i) chkStationNo[i].SetValue(tick);
}

void Form12::Text_Box_Enable() { txtCycle.SetEnabled(true); }
void Form12::Text_Box_Able() { txtCycle.SetEnabled(false); }

std::optional<std::int32_t> Form12::CycleSeconds() const
{
    const auto value = TextToDouble(platform::Trim(txtCycle.Text()));
    if (!value || !(std::abs(*value) < 1e6)) return std::nullopt;  // far beyond any cycle, and its ms fit
    return static_cast<std::int32_t>(std::trunc(*value));
}

void Form12::txtCycle_LostFocus()
{
    const std::string& text = txtCycle.Text();
    if (platform::Trim(text).empty()) {
        RefuseEntry(cx_, txtCycle, kNotNumberText, {.selectText = false});
        return;
    }
    const auto seconds = CycleSeconds();
    if (CheckNumText(text, ui::CharCount(text)) < 0 || !seconds)
        RefuseEntry(cx_, txtCycle, kNotNumberText);
    else if (*seconds < 1 || *seconds > 60)
        RefuseEntry(cx_, txtCycle, kOutOfRangeText, {.icon = ui::MsgIcon::Critical});
}

void Form12::SetPvButtons(int mode)
{
    if (mode < 0 || mode > 3) return;
    const bool polling = mode == 2;
    cmdStart.SetEnabled(!polling);
    cmdStop.SetEnabled(polling);
    cmdSaveCSV.SetEnabled(!polling);
}

void Form12::DisablePvControls()
{
    cx_.monitor.gMeasureRunning = -1;
    Form_Enable(cx_, *this, 0);
    holdsRun_ = true;
    SetPvControlsEnabled(false);
}

void Form12::EnablePvControls()
{
    // Only what the run took is given back: closing an idle page must not release the lock of
    // a transaction that another page runs.
    if (holdsRun_) {
        Form_Enable(cx_, *this, -1);
        cx_.monitor.gMeasureRunning = 0;
        holdsRun_ = false;
    }
    SetPvControlsEnabled(true);
}

void Form12::SetPvControlsEnabled(bool enabled)
{
    for (ui::Control* control : std::initializer_list<ui::Control*>{&cmdStart, &cmdStop, &cmdSaveCSV, &chkCheck,
                                                                    &frmSetting, &cmbDisp1, &cmbDisp2, &txtCycle})
        control->SetEnabled(enabled);
    for (int i = 0; i < kStations; ++i) chkStationNo[i].SetEnabled(enabled);
}

void Form12::ShowStatus(int text) { ShowStatusLine(cx_, StatusBar2, logNotice_.WithNote(cx_.Text(text))); }

}  // namespace qv
