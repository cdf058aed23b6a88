// The measurement page's trend and poll: the chart when the page loads and when a run starts,
// one measurement step, and the poll of the converter with its display and its log line.

#include <cmath>

#include "context.h"
#include "desktop/ras_status.h"
#include "monitor/measure_page.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

constexpr int kSeries = 1;
constexpr double kHoleValue = 1e308;
constexpr ui::Color kTrendColor = ui::Rgb(0, 0, 255);

enum Quantity { kFlowRate = 0, kVelocity = 1, kFlowPercent = 2 };

}  // namespace

void Form9::SizeTrend()
{
    m_SampleNo = 0;
    m_Points = PointsWanted();
    m_KeepPoints = ui::Chart::TrendKeepPoints(m_Points);
    Chart2D1.SetSeriesCount(1);
    Chart2D1.SetPointCount(kSeries, m_Points);
}

void Form9::TrendReset()
{
    ui::Chart& chart = Chart2D1;
    chart.BeginBatch();
    SizeTrend();
    chart.SetHoleValue(kHoleValue);
    chart.SetAllHoles(kSeries);
    chart.SetAxisY(ScaleValue(minRule_), ScaleValue(maxRule_));
    chart.SetAxisYTitle("[   ]");
    chart.EndBatch();
}

void Form9::TrendSetup()
{
    ui::Chart& chart = Chart2D1;
    chart.BeginBatch();
    SizeTrend();
    chart.SetAxisX(0, m_Points);
    // What an earlier run left in the points stays there, none of it shown.
    chart.SetFirstShown(kSeries, 1);
    chart.SetLastShown(kSeries, 0);
    chart.SetAxisY(ScaleValue(minRule_), ScaleValue(maxRule_));
    chart.EndBatch();
}

std::string Form9::YAxisTitle() const
{
    if (InstantValueOption[kFlowRate].Value()) return lblRyuryoUnit.Caption();
    if (InstantValueOption[kVelocity].Value()) return lblRyusokuUnit.Caption();
    if (InstantValueOption[kFlowPercent].Value()) return "[%]";
    return "";
}

void Form9::MeasureTick()
{
    const Flight flight(*this);
    ui::Chart& chart = Chart2D1;
    int target = chart.LastShown(kSeries) + 1;
    if (target > chart.PointCount(kSeries)) {
        chart.ScrollTrend(kSeries, m_KeepPoints);
        target = m_KeepPoints + 1;
    }

    const bool good = PollInstantValues();
    // A failed poll leaves a gap: the point would otherwise show what it held from an earlier
    // pass through the series as if it were current. So does a value that is no number.
    double y = chart.HoleValue();
    if (good) {
        chart.SetX(kSeries, target, m_SampleNo);
        if (std::isfinite(m_ChartValue)) y = m_ChartValue;
    }
    chart.SetY(kSeries, target, y);
    ++m_SampleNo;
    chart.Append(kSeries, 1);

    std::string status = cx_.Text(kShowingText);
    if (!good) status += " " + cx_.link.state.gCommErrMsg;
    ShowStatus(status);
}

bool Form9::PollInstantValues()
{
    const auto read = ReadInstantValues(cx_);
    const MeasureRecord record = read ? RecordOf(CutToThreeDecimals(*read)) : FailedRecord();
    // After a failed poll the boxes keep the last good values.
    if (read) ShowValues(*read, record);
    WriteLogLine(record);
    return read.has_value();
}

void Form9::ShowValues(const InstantValues& read, const MeasureRecord& record)
{
    txtRyusoku.SetText(record.velocity);
    txtRyuryo.SetText(record.flowRate);
    txtRyuryoPer.SetText(record.flowPercent);
    txtPlusSekisan.SetText(record.plusTotal);
    txtMinusSekisan.SetText(record.minusTotal);
    txtPlusSekisanPulse.SetText(record.plusPulse);
    txtMinusSekisanPulse.SetText(record.minusPulse);
    txtRAS.SetText(RasSummary(cx_, record.rasBits));

    // The trend plots the value as read, before the cut.
    const std::pair<Quantity, float> charted[] = {
        {kFlowRate, read.flowRate}, {kVelocity, read.velocity}, {kFlowPercent, read.flowPercent}};
    for (const auto& [quantity, value] : charted) {
        if (!InstantValueOption[quantity].Value()) continue;
        m_ChartValue = value;
        Chart2D1.SetLineColor(kSeries, kTrendColor);
    }
}

void Form9::WriteLogLine(const MeasureRecord& record)
{
    const platform::LocalTime now = cx_.loop.LocalNow();
    const std::string line = MeasureCsvLine(now, record, cx_.link.state.gCommErrMsg);
    // The step's status, shown next, carries the note of lines lost.
    logNotice_.Tell(cx_.monitor.measureLog.WriteLine(line, now, [this] { return LogHeader(); }));
}

MeasureUnitCaptions Form9::UnitCaptions() const
{
    return {.velocity = lblRyusokuUnit.Caption(),
            .flowRate = lblRyuryoUnit.Caption(),
            .flowPercent = lblPerUnit.Caption(),
            .plusTotal = lblSekisanUnit[0].Caption(),
            .minusTotal = lblSekisanUnit[1].Caption(),
            .plusPulse = lblPulseUnit[0].Caption(),
            .minusPulse = lblPulseUnit[1].Caption()};
}

std::vector<std::string> Form9::LogHeader() const { return MeasureCsvHeader(cx_, UnitCaptions()); }

}  // namespace qv
