// The transit-time page's second tab: the collection run that captures one waveform after
// another until stopped, charts each with its trigger level, keeps them in the history, and
// the history's export.

#include <algorithm>
#include <cmath>
#include <vector>

#include "context.h"
#include "desktop/program_end.h"
#include "desktop/ui_lock.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "resources/text_ids.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

// The names of the kinds of waveform, by kind code 1 to 5.
constexpr int kKindTexts[] = {kUpWaveText, kDownWaveText, kUpFilterText, kDownFilterText, kCorrelationText};

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `v`: the chart's Y
// axis shows a capture whole, whatever the scale of its samples.
double AxisLimit(double v)
{
    if (!(v > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= v) return m * power;
    return 10 * power;
}

}  // namespace

void Form11::ProfileStartButton_Click()
{
    MonitorState& m = cx_.monitor;
    m.gStopRequest = 0;
    capture_.ForgetRequest();
    m.gMeasureRunning = -1;

    // The kind is fixed here, before the measurement method may move the choice.
    const ui::OptionButton* kinds[] = {&ForwardReceiveOption, &ReverseReceiveOption, &ForwardFilterOption,
                                       &ReverseFilterOption, &CorrelationCalOption};
    const auto chosen = std::find_if(std::begin(kinds), std::end(kinds), [](auto* o) { return o->Value(); });
    const int code = chosen == std::end(kinds) ? 1 : static_cast<int>(chosen - std::begin(kinds)) + 1;
    runKind_ = std::to_string(code);
    const std::string kindName = cx_.Text(kKindTexts[code - 1]);

    history_.Clear();
    PrepareChart(false);
    Form_Enable(cx_, *this, 0);
    EnableRunControls(false);

    if (!OpenLinkPort(cx_.link)) {
        cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
        ShowStatus(cx_.Text(kPortErrorText));
    } else {
        if (const auto method = ReadMeasureMethod()) {
            runMethod_ = *method;
            MeasureMethodCombo.SetListIndex(runMethod_ >= 0 && runMethod_ < MeasureMethodCombo.ListCount() ? runMethod_ : -1);
            Set_SyusyuSyubetu(runMethod_);
        } else {
            runMethod_ = -1;
            cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
            ShowStatus(cx_.Text(kPortErrorText));
            m.gStopRequest = 1;
        }
        if (runMethod_ != -1) {
            ShowStatus(kindName + " " + cx_.Text(kShowingStartedText));
            m.gStopRequest = 0;
            do {
                cx_.loop.DoEvents();
                Syusyu_Hakei();
            } while (m.gStopRequest != 1);
        }
        if (capture_.Requested()) capture_.Release();
    }

    capture_.ForgetRequest();
    m.gMeasureRunning = 0;
    Form_Enable(cx_, *this, -1);
    EnableRunControls(true);
    ShowStatus(cx_.Text(kShowingEndedText) + " " + cx_.link.state.gCommErrMsg);
    EndProgramIfMainWindowClosed(cx_);
}

void Form11::ProfileStopButton_Click() { cx_.monitor.gStopRequest = 1; }

void Form11::EnableRunControls(bool idle)
{
    ProfileStartButton.SetEnabled(idle);
    ProfileStopButton.SetEnabled(!idle);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&ProfileSaveButton, &Frame2, &Frame19, &SetParameter,
                                                                    &ReadParameter, &SaveParameter, &ReadInfButton,
                                                                    &SaveInfButton})
        control->SetEnabled(idle);
}

void Form11::Syusyu_Hakei()
{
    const auto kind = static_cast<WaveKind>(std::stoi(runKind_));
    // The converter gives no peak for the correlation, nor for the received waves under
    // methods 2 and 3.
    const bool received = kind == WaveKind::ForwardReceived || kind == WaveKind::ReverseReceived;
    const bool preRead = kind != WaveKind::Correlation && !(received && (runMethod_ == 1 || runMethod_ == 2));
    // The samples go into the history only once all of them have arrived.
    WaveSamples samples{};
    const CaptureOutcome outcome =
        capture_.Capture(kind, preRead, samples, [this] { return cx_.monitor.gStopRequest == 1; });
    switch (outcome) {
    case CaptureOutcome::Complete:
        history_.Store(samples, cx_.loop.LocalNow());
        ShowCapture(samples);
        ShowStatus(cx_.Text(kShowingText) + " " + cx_.link.state.gCommErrMsg);
        return;
    case CaptureOutcome::Refused:
    case CaptureOutcome::Abandoned:
        ProfileStopButton_Click();
        SetLastFailure(cx_.link.state, {FailureKind::NoResponse});
        return;
    case CaptureOutcome::BlockReadFailed:
        // Released, the converter takes the next request and the run goes on; a Stop pressed
        // meanwhile still ends it.
        if (!capture_.Release()) ProfileStopButton_Click();
        return;
    default:
        ProfileStopButton_Click();
        ShowStatus(cx_.Text(kShowingEndedText) + " " + cx_.link.state.gCommErrMsg);
        return;
    }
}

void Form11::ShowCapture(const WaveSamples& samples)
{
    const std::vector<double> values(samples.begin(), samples.end());
    const double line = capture_.Level() ? capture_.Level()->Line() : 0;
    double largest = std::abs(line);
    for (const double v : values) largest = std::max(largest, std::abs(v));
    const double limit = AxisLimit(largest * 1.05);  // the peaks clear of the frame

    ui::Chart& chart = DeltaChart2D1;
    chart.BeginBatch();
    chart.SetYValues(1, values);
    chart.SetMarkerValue(triggerLevelMarker_, line);
    chart.SetAxisY(-limit, limit);
    chart.EndBatch();
}

void Form11::ProfileSaveButton_Click()
{
    if (!history_.HistoryFilled()) {
        cx_.dialogs.MsgBox(cx_.Text(kNoDataText), {.icon = ui::MsgIcon::Critical});
        return;
    }
    const auto path = ChooseCsvFile(kSavingFileNameText, ui::kOverwritePrompt);
    if (!path) return;
    const int code = std::clamp(std::stoi(runKind_), 1, 5);
    WriteCsvFile(*path, WaveformCsv(history_, cx_, cx_.Text(kKindTexts[code - 1])));
}

}  // namespace qv
