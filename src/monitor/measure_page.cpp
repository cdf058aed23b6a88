// The measurement page's window: its layout and localisation, the scale inputs, the page store,
// and the run from Start to Stop. The trend and the poll are in measure_trend.cpp.

#include "monitor/measure_page.h"

#include <cmath>
#include <optional>

#include "context.h"
#include "desktop/captions.h"
#include "desktop/converter_units.h"
#include "desktop/entry_refusal.h"
#include "desktop/page_checks.h"
#include "desktop/port_failure.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "desktop/window_table.h"
#include "link/check_proc.h"
#include "link/comm_port.h"
#include "link/number_text.h"
#include "link/unit_proc.h"
#include "monitor/log_choice.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "ui/utf8.h"

namespace qv {
namespace {

// Geometry in twips: the trend on the left, the values and the buttons on the right, the scales
// below the trend.
constexpr int kValueTop = 300;
constexpr int kValueStep = 480;
constexpr int kValueHeight = 390;

void PlaceValue(int row, ui::Label& label, ui::TextBox& text, ui::Label* unit)
{
    const int top = kValueTop + row * kValueStep;
    label.Move(120, top + 60, 2100, 300);
    text.Move(2280, top, 1800, kValueHeight);
    if (unit) unit->Move(4140, top + 75, 900, 255);
}

// The number a scale box holds, as its check reads it; nothing for a text that is no number.
std::optional<double> ScaleNumber(std::string_view text)
{
    if (CheckNumText(text, ui::CharCount(text)) < 0) return std::nullopt;
    return TextToDouble(text);
}

// What follows the value boxes' texts: "[m/s]" under the metric unit system, else "[ft/s]".
std::string VelocityUnitCaption(const Context& ctx) { return ctx.app.gUnitFlag == 0 ? "[m/s]" : "[ft/s]"; }
std::string FlowUnitCaption(const Context& ctx) { return "[" + UnitName(ctx.units.gFlowUnitNames, ctx.units.gRangeUnit) + "]"; }
std::string TotalUnitCaption(const Context& ctx) { return "[" + UnitName(ctx.units.gTotalUnitNames, ctx.units.gTotalUnit) + "]"; }

}  // namespace

Form9::Form9(Context& cx) : Form(cx.windows, "Form9"), cx_(cx)
{
    Layout();
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onDeactivate = [this] { ResetPageButton(cx_, *this); };
    onUnload = [this](bool&) { Form_Unload(); };  // never refused
    Start.onClick = [this] { Start_Click(); };
    Stop.onClick = [this] { Stop_Click(); };
    SaveCSV.onClick = [this] { SaveCSV_Click(); };
    CycleTimer.onTimer = [this] { CycleTimer_Timer(); };
    for (const ScaleRule* rule : scales_)
        rule->box->onLostFocus = [this, rule] { CheckScale(*rule); };
}

void Form9::Layout()
{
    Move(0, 0, 15120, 9480);  // centred on the screen when first shown

    Chart2D1.Move(120, 120, 9480, 6840);

    Frame5.Move(9720, 60, 5160, 5940);
    PlaceValue(0, lblRyuryo, txtRyuryo, &lblRyuryoUnit);
    PlaceValue(1, lblRyuryoPer, txtRyuryoPer, &lblPerUnit);
    PlaceValue(2, lblRyusoku, txtRyusoku, &lblRyusokuUnit);
    PlaceValue(3, lblRAS, txtRAS, nullptr);
    txtRAS.Move(2280, kValueTop + 3 * kValueStep, 2760, kValueHeight);
    PlaceValue(4, lblPlusSekisan, txtPlusSekisan, &lblSekisanUnit[0]);
    PlaceValue(5, lblPlusSekisanPulse, txtPlusSekisanPulse, &lblPulseUnit[0]);
    PlaceValue(6, lblMinusSekisan, txtMinusSekisan, &lblSekisanUnit[1]);
    PlaceValue(7, lblMinusSekisanPulse, txtMinusSekisanPulse, &lblPulseUnit[1]);
    for (ui::TextBox* value : {&txtRyuryo, &txtRyuryoPer, &txtRyusoku, &txtRAS, &txtPlusSekisan, &txtPlusSekisanPulse,
                               &txtMinusSekisan, &txtMinusSekisanPulse}) {
        value->SetLocked(true);
        if (value != &txtRAS) value->SetTextAlign(ui::Alignment::Right);
    }
    Frame6.Move(120, 4260, 4920, 1560);
    for (int i = 0; i < 3; ++i) InstantValueOption[i].Move(240, 360 + i * 360, 4560, 330);

    Start.Move(9720, 6120, 2520, 615);
    Stop.Move(12360, 6120, 2520, 615);
    SaveCSV.Move(9720, 6840, 5160, 615);

    Frame4.Move(120, 7080, 9480, 1320);
    Label11.Move(120, 345, 1080, 255);
    Label12.Move(1320, 345, 720, 255);
    Max.Move(2100, 270, 1800, kValueHeight);
    Label13.Move(4080, 345, 720, 255);
    Min.Move(4860, 270, 1800, kValueHeight);
    Label14.Move(120, 825, 1080, 255);
    Label15.Move(1320, 825, 720, 255);
    Cycle.Move(2100, 750, 900, kValueHeight);
    Label16.Move(3060, 825, 720, 255);
    Label5.Move(4080, 825, 720, 255);
    PointText.Move(4860, 750, 1800, kValueHeight);
    for (const ScaleRule* rule : scales_)
        rule->box->SetTextAlign(ui::Alignment::Right);
    Max.SetMaxLength(11);
    Min.SetMaxLength(11);
    Cycle.SetMaxLength(4);
    PointText.SetMaxLength(9);

    StatusBar2.AddPanel(ui::PanelStyle::Text, 11100);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1395);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1440);
    CycleTimer.SetEnabled(false);
}

Form9& C07_KEISOKU_FrmInit(Context& cx)
{
    Form9& page = cx.forms.Get<Form9>();
    const std::string& name = cx.app.gFontName;
    const ui::Font command{name, 12, true, false};
    const ui::Font value{name, 10, false, false};
    const ui::Font small{name, 8, false, false};
    SetCaptions(cx,
                {{&page.Stop, kStopText},
                 {&page.Start, kStartText},
                 {&page.SaveCSV, kSaveCsvText},
                 {&page.Frame6, kMomentValueText}},
                command);
    SetCaptions(cx,
                {{&page.InstantValueOption[0], kFlowRateText},
                 {&page.InstantValueOption[1], kVelocityText},
                 {&page.InstantValueOption[2], kFlowPercentText},
                 {&page.Frame4, kScaleText},
                 {&page.lblRyuryo, kFlowRateText},
                 {&page.lblRyuryoPer, kFlowPercentText},
                 {&page.lblRyusoku, kVelocityText},
                 {&page.lblRAS, kRasInfoText},
                 {&page.lblPlusSekisan, kPlusTotalText},
                 {&page.lblPlusSekisanPulse, kPlusPulseText},
                 {&page.lblMinusSekisan, kMinusTotalText},
                 {&page.lblMinusSekisanPulse, kMinusPulseText}},
                value);
    page.SetCaption(cx.Text(kMeasureCaption));
    page.SetFont(small);
    SetCaptions(cx,
                {{&page.Label5, kPointText},
                 {&page.Label16, kSecondsText},
                 {&page.Label15, kCycleText},
                 {&page.Label14, kXScaleText},
                 {&page.Label13, kMinText},
                 {&page.Label12, kMaxText},
                 {&page.Label11, kYScaleText}},
                small);

    SetFlowUnitTable(cx, cx.app.gUnitFlag);
    SetTotalUnitTable(cx, cx.app.gUnitFlag);
    for (ui::Label* unit : {&page.lblRyusokuUnit, &page.lblPerUnit, &page.lblPulseUnit[0], &page.lblPulseUnit[1],
                            &page.lblSekisanUnit[0], &page.lblSekisanUnit[1], &page.lblRyuryoUnit})
        unit->SetFont(small);
    page.lblRyusokuUnit.SetCaption(VelocityUnitCaption(cx));
    page.lblPerUnit.SetCaption(cx.Text(kPercentText));
    page.lblPulseUnit[0].SetCaption(cx.Text(kPulseUnitText));
    page.lblPulseUnit[1].SetCaption(cx.Text(kPulseUnitText));
    page.lblSekisanUnit[0].SetCaption(TotalUnitCaption(cx));
    page.lblSekisanUnit[1].SetCaption(TotalUnitCaption(cx));
    page.lblRyuryoUnit.SetCaption(FlowUnitCaption(cx));
    return page;
}

void Form9::Form_Load()
{
    const std::string& name = cx_.app.gFontName;
    for (ui::TextBox* box : {&txtRyuryo, &txtRyuryoPer, &txtRyusoku, &txtPlusSekisan, &txtPlusSekisanPulse,
                             &txtMinusSekisan, &txtMinusSekisanPulse, &Max, &Min, &Cycle, &PointText})
        box->SetFont({name, 12, false, false});
    txtRAS.SetFont({name, 10, false, false});

    SetMeasureButtons(0);
    InstantValueOption[0].SetValue(true);
    for (const ScaleRule* rule : scales_)
        rule->box->SetText(std::string(rule->defaultText));
    Text_Box_Enable();
    CycleTimer.SetEnabled(false);

    ShowConverterLanguage(cx_, StatusBar2);
    ShowUnitSystem(cx_, StatusBar2);
    StatusBar2.SetFont({name, 10, true, false});

    // A new page has chosen no log file yet.
    cx_.monitor.measureLog.SetPath("");
    SetteiHannei_Form9();
    TrendReset();
}

void Form9::Form_Activate()
{
    // While the lock is held the line is not asked about.
    const bool free = cx_.app.gBusy == 0 && IsCommFree(cx_, *this);
    Start.SetEnabled(free);
    SaveCSV.SetEnabled(free);
    HoldStartInFlight();
}

void Form9::AfterUnlock(Context&, ui::Form& window)
{
    if (auto* page = dynamic_cast<Form9*>(&window)) page->HoldStartInFlight();
}

void Form9::Form_Unload()
{
    Start.SetEnabled(true);
    SaveCSV.SetEnabled(true);
    Frame6.SetEnabled(true);
    m_Running = 0;
    CycleTimer.SetEnabled(false);
    InstantValueOption[0].SetValue(true);
    Text_Box_Enable();
    Stop_Click();
    if (IsCommFree(cx_, *this)) cx_.monitor.gStopRequest = 1;
    Taihi_Form9();
    ClearStatusLine(cx_);
    ResetPageButton(cx_, *this);
}

// --- Page store and scale inputs ------------------------------------------------------------

void Form9::Taihi_Form9()
{
    MeasureStore& s = cx_.gMeasureStore;
    s.YScaleMax = platform::Trim(Max.Text());
    s.YScaleMin = platform::Trim(Min.Text());
    s.XScaleCycle = platform::Trim(Cycle.Text());
    s.XScalePoint = platform::Trim(PointText.Text());
}

void Form9::SetteiHannei_Form9()
{
    const MeasureStore& s = cx_.gMeasureStore;
    // A stored text the box would refuse (a hand-edited file) leaves the box's default.
    const auto restore = [](const ScaleRule& rule, const std::string& stored) {
        if (rule.Accepts(ScaleNumber(stored))) rule.box->SetText(stored);
    };
    restore(maxRule_, s.YScaleMax);
    restore(minRule_, s.YScaleMin);
    restore(cycleRule_, s.XScaleCycle);
    restore(pointRule_, s.XScalePoint);
}

void Form9::Text_Box_Enable()
{
    for (const ScaleRule* rule : scales_) rule->box->SetEnabled(true);
}

void Form9::Text_Box_Able()
{
    for (const ScaleRule* rule : scales_) rule->box->SetEnabled(false);
}

void Form9::CheckScale(const ScaleRule& rule)
{
    ui::TextBox& box = *rule.box;
    if (platform::Trim(box.Text()).empty()) {
        RefuseEntry(cx_, box, kNotNumberText, {.selectText = false});
        return;
    }
    const auto value = ScaleNumber(box.Text());
    if (!value)
        RefuseEntry(cx_, box, kNotNumberText);
    else if (!rule.Accepts(value))
        RefuseEntry(cx_, box, kOutOfRangeText, {.icon = ui::MsgIcon::Critical, .selectText = rule.selectsOutOfRange});
}

double Form9::ScaleValue(const ScaleRule& rule) const
{
    const auto value = ScaleNumber(rule.box->Text());
    return rule.Accepts(value) ? *value : *ScaleNumber(rule.defaultText);
}

int Form9::PointsWanted() const { return static_cast<int>(std::trunc(ScaleValue(pointRule_))); }

// --- Buttons ----------------------------------------------------------------------------------

void Form9::SetMeasureButtons(int mode)
{
    if (mode < 0 || mode > 3) return;
    const bool running = mode == 2;
    Start.SetEnabled(!running);
    Stop.SetEnabled(running);
    SaveCSV.SetEnabled(!running);
}

void Form9::EnableChoices(bool enabled)
{
    // The value boxes' frame stays enabled: its boxes are read-only anyway, and a disabled frame
    // would grey the live values while they matter most.
    Frame6.SetEnabled(enabled);
    Frame4.SetEnabled(enabled);
}

void Form9::SaveCSV_Click()
{
    if (ChooseLogFile(cx_, cx_.monitor.measureLog)) SetMeasureButtons(1);
}

void Form9::HoldStartInFlight()
{
    if (!inFlight_) return;
    Start.SetEnabled(false);
    SaveCSV.SetEnabled(false);
}

void Form9::EndFlight()
{
    inFlight_ = false;
    // Another window's transaction that holds the lock gets them back at its unlock.
    if (m_Running != 1 && cx_.app.gBusy == 0) SetMeasureButtons(3);
}

void Form9::Start_Click()
{
    if (inFlight_) return;  // the step of the last run still waits for its reply
    cx_.monitor.gStopRequest = 0;
    platform::RollingLog& log = cx_.monitor.measureLog;
    if (log.Path().empty()) {
        cx_.dialogs.MsgBox(cx_.Text(kFileNameToSaveText), {.icon = ui::MsgIcon::Critical});
        SetMeasureButtons(0);
        return;
    }
    // A file an earlier run wrote is left as it is: this run goes to a newly stamped one.
    log.RenewIfUsed(cx_.loop.LocalNow());
    if (!OpenLinkPort(cx_.link)) {
        ReportPortFailure(cx_);
        return;
    }

    Form_Enable(cx_, *this, 0);
    holdsLock_ = true;
    const Flight flight(*this);
    // Running from here on, so a Stop pressed while the set-up below waits for the converter
    // ends the run before its first step.
    m_Running = 1;
    SetMeasureButtons(2);
    EnableChoices(false);
    Stop.SetEnabled(true);
    Text_Box_Able();
    TrendSetup();

    // The units as the converter has them now; a read that fails leaves the unit as it was.
    ReadUnitSystem(cx_);
    ClearLengthUnitLabels(cx_);
    ReadRangeUnit(cx_);
    SetFlowUnitTable(cx_, cx_.app.gUnitFlag);
    ClearRangeUnitLabels(cx_);
    ReadTotalUnit(cx_);
    SetTotalUnitTable(cx_, cx_.app.gUnitFlag);
    ClearTotalUnitLabels(cx_);
    lblRyuryoUnit.SetCaption(FlowUnitCaption(cx_));
    lblRyusokuUnit.SetCaption(VelocityUnitCaption(cx_));
    lblSekisanUnit[0].SetCaption(TotalUnitCaption(cx_));
    lblSekisanUnit[1].SetCaption(TotalUnitCaption(cx_));
    Chart2D1.SetAxisYTitle(YAxisTitle());
    // The header names the units just read, which the run's lines are in.
    logNotice_.ClearNote();
    logNotice_.Tell(log.WriteHeader([this] { return LogHeader(); }));

    ShowStatus(cx_.Text(kShowingStartedText));
    if (m_Running == 1) MeasureTick();
    m_TickCount = 0;
    m_CycleTicks = static_cast<std::int16_t>(std::nearbyint(ScaleValue(cycleRule_)));  // halves to even
    CycleTimer.SetInterval(1000);
    CycleTimer.SetEnabled(true);
}

void Form9::Stop_Click()
{
    if (cx_.monitor.gMeasureRunning == 0) cx_.monitor.gStopRequest = 1;
    m_Running = 0;
    // Only the lock the run took is given back: closing an idle page must not release the lock
    // of a transaction that another page runs.
    if (holdsLock_) {
        Form_Enable(cx_, *this, -1);
        holdsLock_ = false;
    }
    EnableChoices(true);
    Text_Box_Enable();
    SetMeasureButtons(3);
    HoldStartInFlight();
    EndRun();
}

void Form9::EndRun() { ShowStatus(cx_.Text(kShowingEndedText) + " " + cx_.link.state.gCommErrMsg); }

void Form9::CycleTimer_Timer()
{
    if (m_Running == 1) {
        if (++m_TickCount >= m_CycleTicks) {
            MeasureTick();
            m_TickCount = 0;
        }
        return;
    }
    // The tick after Stop ends the run.
    CycleTimer.SetEnabled(false);
    EndRun();
    if (cx_.app.gAppAlive == 0) Unload();  // the main window is gone: the tool ends with this window
}

void Form9::ShowStatus(std::string_view text) { ShowStatusLine(cx_, StatusBar2, logNotice_.WithNote(text)); }

}  // namespace qv
