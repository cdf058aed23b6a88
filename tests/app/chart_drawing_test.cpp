// The renderer hands the big controls over incrementally: the changes a handler makes to a
// chart reach Qt as one update, a run of points that grew at its end gets only its new points,
// a changed run is replaced whole, and a grid touches only the cells that changed.

#include <gtest/gtest.h>

#include <QChart>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <vector>

#include "control_widgets.h"
#include "platform/virtual_event_loop.h"
#include "qt_app.h"
#include "renderer.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace qv::qt {
namespace {

struct TestCx {
    platform::VirtualEventLoop loop;
    ui::Application windows{loop};
    ui::FormRegistry<TestCx> forms{*this, windows};
};

class ChartForm : public ui::Form {
public:
    explicit ChartForm(TestCx& cx) : Form(cx.windows, "Form9")
    {
        Move(0, 0, 9000, 6000);
        Chart2D1.Move(120, 120, 8000, 4000);
        Chart2D1.SetSeriesCount(1);
        Chart2D1.SetPointCount(1, 10);
        Chart2D1.SetAxisX(0, 10);
        Grid.Move(120, 4200, 4000, 1200);
        Grid.SetSize(3, 2);
    }
    ui::Chart Chart2D1{*this, "Chart2D1"};
    ui::Grid Grid{*this, "InfData1Grid"};
};

std::vector<QLineSeries*> LinesOf(Renderer& renderer, const ui::Chart& chart)
{
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : static_cast<ChartWidget*>(renderer.WidgetOf(chart))->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line != nullptr && line->count() > 0) lines.push_back(line);
    return lines;
}

TEST(ChartDrawing, ATrendStepAppendsOnePointAndAScrollReplacesTheRunOnce)
{
    TestCx cx;
    ChartForm& form = cx.forms.Get<ChartForm>();
    Renderer renderer(cx.windows);
    form.Show();
    ui::Chart& chart = form.Chart2D1;
    for (int p = 1; p <= 3; ++p) {
        chart.SetX(1, p, p - 1);
        chart.SetY(1, p, p * 10);
        chart.Append(1, 1);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(LinesOf(renderer, chart).size(), 1u);
    QLineSeries* line = LinesOf(renderer, chart).front();
    QSignalSpy added(line, &QXYSeries::pointAdded);
    QSignalSpy replaced(line, &QXYSeries::pointsReplaced);

    chart.SetX(1, 4, 3);  // one step, three changes: one update that adds one point
    chart.SetY(1, 4, 40);
    chart.Append(1, 1);
    EXPECT_EQ(line->count(), 3);  // nothing drawn before the handler is done
    QCoreApplication::processEvents();
    EXPECT_EQ(line->count(), 4);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(replaced.count(), 0);

    chart.BeginBatch();  // a scroll: the kept points move to the front
    chart.MovePoints(1, 3, 2, 1);
    chart.SetLastShown(1, 2);
    chart.EndBatch();
    QCoreApplication::processEvents();
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(line->points(), (QList<QPointF>{{2, 30}, {3, 40}}));
    EXPECT_EQ(LinesOf(renderer, chart), std::vector<QLineSeries*>{line});  // the same series
}

TEST(ChartDrawing, AWaveformIsHandedOverWholeAndAHoleBreaksTheLine)
{
    TestCx cx;
    ChartForm& form = cx.forms.Get<ChartForm>();
    Renderer renderer(cx.windows);
    form.Show();
    ui::Chart& chart = form.Chart2D1;
    for (int p = 1; p <= 10; ++p) chart.SetX(1, p, p - 1);
    chart.SetLastShown(1, 10);
    std::vector<double> samples(10, 5.0);
    samples[4] = chart.HoleValue();
    chart.SetYValues(1, samples);
    QCoreApplication::processEvents();
    const auto runs = LinesOf(renderer, chart);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->count(), 4);
    EXPECT_EQ(runs[1]->count(), 5);

    samples.assign(10, 7.0);
    chart.SetYValues(1, samples);
    QCoreApplication::processEvents();
    ASSERT_EQ(LinesOf(renderer, chart).size(), 1u);
    EXPECT_EQ(LinesOf(renderer, chart).front()->count(), 10);
}

TEST(ChartDrawing, AGridTouchesOnlyTheCellThatChanged)
{
    TestCx cx;
    ChartForm& form = cx.forms.Get<ChartForm>();
    Renderer renderer(cx.windows);
    form.Show();
    form.Grid.SetTextMatrix(1, 1, "2650");
    QCoreApplication::processEvents();
    auto* table = static_cast<QTableWidget*>(renderer.WidgetOf(form.Grid));
    EXPECT_EQ(table->item(1, 1)->text(), "2650");
    QSignalSpy changed(table, &QTableWidget::itemChanged);
    form.Grid.SetTextMatrix(2, 1, "1480");
    form.Grid.SetTextMatrix(2, 1, "1481");
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(table->item(2, 1)->text(), "1481");
}

}  // namespace
}  // namespace qv::qt
