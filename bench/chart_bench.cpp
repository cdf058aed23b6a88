// Drawing the chart model through the renderer, against a bare Qt Charts series fed the same
// points in the same run, on the offscreen platform.
//
// Reported per benchmark:
//   ours_ms  the model change, the renderer's update and Qt's processing of it, per operation
//   bare_ms  the same points handed to a bare QLineSeries in a chart view of the same size
//   ratio    ours_ms over bare_ms. Target: at most 2.
// The program exits with 1 when a target is missed.
// Benchmarks:
//   Replace_1024   a waveform capture: 1024 new Y values in one batched update (replace)
//   TrendStep_1000 a trend step at P = 1000 points: one point appended, every 20th step a
//                  scroll that drops the 20 oldest points (the mean over 1000 steps)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/virtual_event_loop.h"
#include "renderer.h"
#include "targets.h"
#include "ui/chart.h"
#include "ui/form_registry.h"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 2;

struct BenchCx {
    platform::VirtualEventLoop loop;
    ui::Application windows{loop};
    ui::FormRegistry<BenchCx> forms{*this, windows};
};

class ChartForm : public ui::Form {
public:
    explicit ChartForm(BenchCx& cx) : Form(cx.windows, "Form11")
    {
        Move(0, 0, 12000, 8000);
        Chart2D1.Move(120, 120, 11000, 7000);
    }
    ui::Chart Chart2D1{*this, "Chart2D1"};
};

// A chart view as the renderer makes one, with one series.
struct BareChart {
    QChartView view;
    QLineSeries* series = new QLineSeries;
    QValueAxis* axisX = new QValueAxis;
    QValueAxis* axisY = new QValueAxis;

    explicit BareChart(double xMax)
    {
        view.resize(733, 466);
        view.chart()->legend()->hide();
        view.chart()->addSeries(series);
        view.chart()->addAxis(axisX, Qt::AlignBottom);
        view.chart()->addAxis(axisY, Qt::AlignLeft);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        axisX->setRange(0, xMax);
        axisY->setRange(-1.5, 1.5);
        view.show();
    }
};

// The chart model of `points` points drawn by the renderer, and the bare chart beside it.
struct Rig {
    explicit Rig(int points) : bare(points)
    {
        chart.SetSeriesCount(1);
        chart.SetPointCount(1, points);
        chart.SetAxisX(0, points);
        chart.SetAxisY(-1.5, 1.5);
        form.Show();
    }
    BenchCx cx;
    ChartForm& form = cx.forms.Get<ChartForm>();
    qt::Renderer renderer{cx.windows};
    ui::Chart& chart = form.Chart2D1;
    BareChart bare;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs Qt's events until the update and the repaint it posts are done.
void Settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

template <class Step>
double TimeMs(Step step)
{
    const auto start = Clock::now();
    step();
    Settle();
    return Ms(Clock::now() - start);
}

void Report(benchmark::State& state, double ours, double bare)
{
    state.counters["ours_ms"] = ours;
    state.counters["bare_ms"] = bare;
    bench::Record(state, "ratio", ours / bare, bench::AtMost(kMaxRatio));
}

void BM_Replace_1024(benchmark::State& state)
{
    constexpr int kPoints = 1024;
    Rig rig(kPoints);
    ui::Chart& chart = rig.chart;
    for (int p = 1; p <= kPoints; ++p) chart.SetX(1, p, p - 1);
    chart.SetLastShown(1, kPoints);
    Settle();

    std::vector<double> samples(kPoints);
    QList<QPointF> points(kPoints);
    double ours = 0, theirs = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kPoints; ++i) {
            samples[static_cast<std::size_t>(i)] = std::sin(0.05 * i + round);
            points[i] = QPointF(i, samples[static_cast<std::size_t>(i)]);
        }
        ours += TimeMs([&] { chart.SetYValues(1, samples); });
        theirs += TimeMs([&] { rig.bare.series->replace(points); });
    }
    Report(state, ours / round, theirs / round);
}

void BM_TrendStep_1000(benchmark::State& state)
{
    constexpr int kPoints = 1000;
    constexpr int kKeep = 980;
    Rig rig(kPoints);
    ui::Chart& chart = rig.chart;
    BareChart& bare = rig.bare;
    Settle();

    int sample = 0;
    double xMin = 0;
    // One step as the measurement page makes it, and the same point for the bare series.
    const auto ourStep = [&] {
        if (chart.LastShown(1) >= kPoints) {
            chart.BeginBatch();
            chart.MovePoints(1, kPoints - kKeep + 1, kKeep, 1);
            chart.SetAxisX(chart.AxisX().min + (kPoints - kKeep), chart.AxisX().min + (kPoints - kKeep) + kPoints);
            chart.SetLastShown(1, kKeep);
            chart.EndBatch();
        }
        const int t = chart.LastShown(1) + 1;
        chart.SetX(1, t, sample);
        chart.SetY(1, t, std::sin(0.05 * sample));
        chart.Append(1, 1);
    };
    const auto bareStep = [&] {
        if (bare.series->count() >= kPoints) {
            bare.series->removePoints(0, kPoints - kKeep);
            xMin += kPoints - kKeep;
            bare.axisX->setRange(xMin, xMin + kPoints);
        }
        bare.series->append(sample, std::sin(0.05 * sample));
    };
    for (int i = 0; i < kPoints; ++i, ++sample) {  // a full trend to start from
        ourStep();
        bareStep();
    }
    Settle();

    double ours = 0, theirs = 0;
    int steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i, ++sample, ++steps) {
            ours += TimeMs(ourStep);
            theirs += TimeMs(bareStep);
        }
    }
    Report(state, ours / steps, theirs / steps);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Replace_1024", BM_Replace_1024)->Iterations(50)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TrendStep_1000", BM_TrendStep_1000)->Iterations(2)->Unit(benchmark::kMillisecond);
    return bench::RunBenchmarks();
}
