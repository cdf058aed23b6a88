#pragma once
// The measurement page: a window of its own beside the main window that polls one converter
// every cycle, shows its live values, plots one of them on a scrolling trend and logs every
// poll (monitor/measure_log.h). A run holds the user-interface lock from Start to Stop, with
// Stop left usable.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/instant_values.h"
#include "monitor/log_notice.h"
#include "monitor/measure_log.h"
#include "pages/page_form.h"
#include "ui/chart.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class Form9 : public ui::Form, public PageForm {
public:
    explicit Form9(Context& cx);

    // The four scale texts, trimmed, into gMeasureStore.
    void Taihi_Form9();
    // The scale boxes enabled or disabled.
    void Text_Box_Enable();
    void Text_Box_Able();
    // The store reaches the boxes only when the page loads; saving all pages asks for Taihi.
    void SetteiHannei() override { SetteiHannei_Form9(); }
    void Taihi_FormN() override { Taihi_Form9(); }
    // After another window's unlock has enabled every button: Start and the log choice stay off
    // while a step is under way.
    static void AfterUnlock(Context& cx, ui::Form& window);

    ui::CommandButton Start{*this, "Start"};
    ui::CommandButton Stop{*this, "Stop"};
    ui::CommandButton SaveCSV{*this, "SaveCSV"};

    ui::Frame Frame5{*this, "Frame5"};
    ui::Label lblRyuryo{*this, "lblRyuryo", Frame5};
    ui::TextBox txtRyuryo{*this, "txtRyuryo", Frame5};
    ui::Label lblRyuryoUnit{*this, "lblRyuryoUnit", Frame5};
    ui::Label lblRyuryoPer{*this, "lblRyuryoPer", Frame5};
    ui::TextBox txtRyuryoPer{*this, "txtRyuryoPer", Frame5};
    ui::Label lblPerUnit{*this, "lblPerUnit", Frame5};
    ui::Label lblRyusoku{*this, "lblRyusoku", Frame5};
    ui::TextBox txtRyusoku{*this, "txtRyusoku", Frame5};
    ui::Label lblRyusokuUnit{*this, "lblRyusokuUnit", Frame5};
    ui::Label lblRAS{*this, "lblRAS", Frame5};
    ui::TextBox txtRAS{*this, "txtRAS", Frame5};
    ui::Label lblPlusSekisan{*this, "lblPlusSekisan", Frame5};
    ui::TextBox txtPlusSekisan{*this, "txtPlusSekisan", Frame5};
    ui::Label lblPlusSekisanPulse{*this, "lblPlusSekisanPulse", Frame5};
    ui::TextBox txtPlusSekisanPulse{*this, "txtPlusSekisanPulse", Frame5};
    ui::Label lblMinusSekisan{*this, "lblMinusSekisan", Frame5};
    ui::TextBox txtMinusSekisan{*this, "txtMinusSekisan", Frame5};
    ui::Label lblMinusSekisanPulse{*this, "lblMinusSekisanPulse", Frame5};
    ui::TextBox txtMinusSekisanPulse{*this, "txtMinusSekisanPulse", Frame5};
    // Item 0 the positive total's, item 1 the negative's.
    ui::ControlArray<ui::Label> lblSekisanUnit{*this, "lblSekisanUnit", {0, 1}, Frame5};
    ui::ControlArray<ui::Label> lblPulseUnit{*this, "lblPulseUnit", {0, 1}, Frame5};
    // The charted quantity: 0 flow rate, 1 velocity, 2 flow rate in percent.
    ui::Frame Frame6{*this, "Frame6", Frame5};
    ui::ControlArray<ui::OptionButton> InstantValueOption{*this, "InstantValueOption", {0, 1, 2}, Frame6};

    ui::Frame Frame4{*this, "Frame4"};
    ui::Label Label11{*this, "Label11", Frame4};  // "Y:Scale"
    ui::Label Label12{*this, "Label12", Frame4};  // "Max."
    ui::TextBox Max{*this, "Max", Frame4};
    ui::Label Label13{*this, "Label13", Frame4};  // "Min."
    ui::TextBox Min{*this, "Min", Frame4};
    ui::Label Label14{*this, "Label14", Frame4};  // "X:Scale"
    ui::Label Label15{*this, "Label15", Frame4};  // "Cycle"
    ui::TextBox Cycle{*this, "Cycle", Frame4};    // seconds
    ui::Label Label16{*this, "Label16", Frame4};  // "[sec]"
    ui::Label Label5{*this, "Label5", Frame4};    // "Point"
    ui::TextBox PointText{*this, "PointText", Frame4};

    ui::Chart Chart2D1{*this, "Chart2D1"};
    ui::Timer CycleTimer{*this, "CycleTimer"};
    ui::StatusBar StatusBar2{*this, "StatusBar2"};

private:
    // What a scale box accepts: a number from `min` to `max`; `selectsOutOfRange` selects the
    // text before the range message.
    struct ScaleRule {
        ui::TextBox* box;
        std::string_view defaultText;
        double min;
        double max;
        bool selectsOutOfRange;
        bool Accepts(std::optional<double> value) const { return value && *value >= min && *value <= max; }
    };

    void Layout();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void SetteiHannei_Form9();
    // 0, 1 and 3 make Start and SaveCSV usable and Stop not, 2 the other way round.
    void SetMeasureButtons(int mode);
    // The chart quantity and the scales: fixed during a run.
    void EnableChoices(bool enabled);
    void CheckScale(const ScaleRule& rule);
    // The number in a scale box, or its default when the box holds none (a hand-edited file).
    double ScaleValue(const ScaleRule& rule) const;
    int PointsWanted() const;

    // Marks the run's set-up or one of its steps as under way while it lives: they pump while
    // they wait for the converter, and a run started meanwhile would overlap them.
    class Flight {
    public:
        explicit Flight(Form9& page) : page_(page), nested_(page.inFlight_) { page.inFlight_ = true; }
        ~Flight()
        {
            if (!nested_) page_.EndFlight();
        }
        Flight(const Flight&) = delete;
        Flight& operator=(const Flight&) = delete;

    private:
        Form9& page_;
        bool nested_;
    };
    // Start and the log choice back once the last step of a stopped run has ended.
    void EndFlight();
    // Start and the log choice off while a step is under way.
    void HoldStartInFlight();

    void Start_Click();
    void Stop_Click();
    void EndRun();
    void CycleTimer_Timer();
    void SaveCSV_Click();

    // The trend: its state when the page loads, when a run starts, and one step of a run.
    void TrendReset();
    void TrendSetup();
    // P from PointText, the points kept by a scroll, the samples numbered from 0 again.
    void SizeTrend();
    void MeasureTick();
    // One poll of the converter: its values on the page, its line in the log. False when the
    // transaction failed.
    bool PollInstantValues();
    void ShowValues(const InstantValues& read, const MeasureRecord& record);
    void WriteLogLine(const MeasureRecord& record);
    std::string YAxisTitle() const;
    MeasureUnitCaptions UnitCaptions() const;
    std::vector<std::string> LogHeader() const;
    void ShowStatus(std::string_view text);

    Context& cx_;
    LogNotice logNotice_{cx_};
    const ScaleRule maxRule_{&Max, "1000", -2147483648.0, 2147483647.0, false};
    const ScaleRule minRule_{&Min, "-1000", -2147483648.0, 2147483647.0, false};
    const ScaleRule cycleRule_{&Cycle, "1", 1, 3600, true};
    const ScaleRule pointRule_{&PointText, "50", 1, 2147483647.0, true};
    const std::array<const ScaleRule*, 4> scales_{&maxRule_, &minRule_, &cycleRule_, &pointRule_};

    std::int32_t m_Running = 0;     // 1 while a run is active
    std::int16_t m_CycleTicks = 1;  // the poll cycle in ticks of the cycle timer
    std::int16_t m_TickCount = 0;   // ticks since the last step
    bool holdsLock_ = false;        // the run took the user-interface lock and has not given it back
    bool inFlight_ = false;         // the run's set-up or a step is under way (Flight)

    float m_ChartValue = 0;     // the last good poll's charted quantity, as read
    std::int32_t m_Points = 0;  // points of the trend
    std::int32_t m_KeepPoints = 0;
    std::int32_t m_SampleNo = 0;  // the X value of the next sample
};

// The main window's preparation of the measurement page before it is shown: fonts, captions,
// the unit-name tables and the unit labels. Loads the page first when it is not loaded.
Form9& C07_KEISOKU_FrmInit(Context& cx);

}  // namespace qv
