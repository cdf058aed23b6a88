/*
 * Draws the model's controls that Qt has no widget for, each reading its model object again
 * whenever it is painted or synced. LineWidget paints a ui::Line inside its own box. SpinBoxWidget
 * turns Qt's step requests into clicks on the model's up-down control and greys an arrow at the
 * end of the range. StatusBarWidget grows its labels to the bar's panel count and refreshes date
 * and time panels from a one-second timer. ChartWidget keeps a pool of Qt series for each model
 * series and each marker, and hands Qt only the points that changed.
 */
#include "control_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QDateTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cstdlib>

#include "to_qt.h"
#include "ui/chart.h"
#include "ui/controls.h"

namespace qv::qt {

// Keeps a reference to the model line, so the line must outlive the widget.
LineWidget::LineWidget(QWidget* parent, const ui::Line& line) : QWidget(parent), line_(line)
{
    // Clicks pass through to the control underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ToQColor(line_.ForeColor()), line_.BorderWidth()));
    // The widget spans the line's box and its pen; where it stands (a tab's page shifts it down
    // by the tab bar) does not move the line within it.
    const int left = Px(std::min(line_.X1(), line_.X2())) - line_.BorderWidth();
    // Shifts the points into widget coordinates. For example, with Px(X1)=100, Px(X2)=40 and a
    // border of 2, left is 38, so the line runs from x 62 to x 2.
    const int top = Px(std::min(line_.Y1(), line_.Y2())) - line_.BorderWidth();
    p.drawLine(Px(line_.X1()) - left, Px(line_.Y1()) - top, Px(line_.X2()) - left, Px(line_.Y2()) - top);
}

// The two arrow buttons share the widget's height equally, with no margins or gap between them.
UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
}

// The up-down control is looked up on every call rather than stored; when the lookup gives null,
// no step is taken.
SpinBoxWidget::SpinBoxWidget(QWidget* parent, std::function<ui::UpDown*()> upDown)
    : QAbstractSpinBox(parent), upDown_(std::move(upDown))
{
    setFocusPolicy(Qt::StrongFocus);  // the wheel steps a number, it does not take the focus
}

void SpinBoxWidget::stepBy(int steps)
{
    // One step of the model at a time: each raises the page's UpClick or DownClick, which may
    // change the range or disable the control before the next.
    for (int i = 0; i < std::abs(steps); ++i) {
        ui::UpDown* upDown = upDown_();
        // Stops at the first click the model refuses, or when the control is gone. For example,
        // steps=-3 makes at most three UserDown calls.
        if (upDown == nullptr || !(steps > 0 ? upDown->UserUp() : upDown->UserDown())) return;
    }
}

QAbstractSpinBox::StepEnabled SpinBoxWidget::stepEnabled() const
{
    const ui::UpDown* upDown = upDown_();
    if (upDown == nullptr || !upDown->Enabled() || isReadOnly()) return StepNone;
    const int position = upDown->Position();
    StepEnabled enabled = StepNone;
    // Min and Max may come in either order. With Min=10, Max=0 and position 0, up is enabled
    // (0<10) and down is not (0 is not above 0).
    if (position < std::max(upDown->Min(), upDown->Max())) enabled |= StepUpEnabled;
    if (position > std::min(upDown->Min(), upDown->Max())) enabled |= StepDownEnabled;
    return enabled;
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { Tick(); });
    // Tick runs every 1000 ms to keep the date and time panels current.
    clock->start(1000);
}

void StatusBarWidget::Sync(const ui::StatusBar& bar)
{
    // Labels are only ever added here. The first one gets stretch 1, so it takes the spare width.
    while (static_cast<int>(panels_.size()) < bar.PanelCount()) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        layout_->addWidget(label, panels_.empty() ? 1 : 0);
        panels_.push_back(label);
    }
    // Rebuilt on each sync, so a panel whose style changed joins or leaves the clock list.
    clockPanels_.clear();
    for (int i = 1; i <= bar.PanelCount(); ++i) {
        // Model panels are numbered from 1; panels_ is indexed from 0.
        QLabel* label = panels_[static_cast<std::size_t>(i - 1)];
        label->setMinimumWidth(Px(bar.PanelWidth(i)));
        label->setFont(ToQFont(bar.GetFont()));
        if (const ui::PanelStyle style = bar.GetPanelStyle(i); style != ui::PanelStyle::Text)
            clockPanels_.emplace_back(label, style);
        else
            label->setText(Q(bar.PanelText(i)));
    }
    // New clock panels show the time at once instead of at the next timer tick.
    Tick();
}

void StatusBarWidget::Tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [label, style] : clockPanels_)
        label->setText(style == ui::PanelStyle::Date ? now.toString("yyyy/MM/dd") : now.toString("H:mm"));
}

// Once added with addAxis, the two axes belong to the chart.
ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent), axisX_(new QValueAxis), axisY_(new QValueAxis)
{
    chart()->legend()->hide();
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    chart()->setMargins(QMargins(2, 2, 2, 2));
}

void ChartWidget::Sync(const ui::Chart& c)
{
    // The range is set only when it differs, so an unchanged chart is not redrawn.
    if (axisX_->min() != c.AxisX().min || axisX_->max() != c.AxisX().max) axisX_->setRange(c.AxisX().min, c.AxisX().max);
    if (axisY_->min() != c.AxisY().min || axisY_->max() != c.AxisY().max) axisY_->setRange(c.AxisY().min, c.AxisY().max);
    if (axisY_->titleText() != Q(c.AxisY().title)) axisY_->setTitleText(Q(c.AxisY().title));

    // The pool never shrinks. Model series past SeriesCount get no runs, which empties their Qt
    // series.
    series_.resize(std::max(series_.size(), static_cast<std::size_t>(c.SeriesCount())));
    for (std::size_t s = 0; s < series_.size(); ++s) {
        std::vector<QList<QPointF>> runs;
        if (static_cast<int>(s) < c.SeriesCount()) {
            const int series = static_cast<int>(s) + 1;
            QList<QPointF>* run = nullptr;
            // Points start at index 1 at the earliest. A Y equal to HoleValue ends the current
            // run; for example, Y values 3, hole, 5, 6 give the runs {3} and {5,6}.
            for (int p = std::max(1, c.FirstShown(series)); p <= c.LastShown(series); ++p) {
                const double y = c.Y(series, p);
                if (y == c.HoleValue()) {
                    run = nullptr;
                    continue;
                }
                if (run == nullptr) run = &runs.emplace_back();
                run->append(QPointF(c.X(series, p), y));
            }
        }
        // Series beyond the model's count are empty, so colour 0 only keeps the pen defined.
        const QPen pen(ToQColor(static_cast<int>(s) < c.SeriesCount() ? c.LineColor(static_cast<int>(s) + 1) : 0));
        SyncRuns(series_[s], runs, pen);
    }

    // Each marker becomes a horizontal line at its value, spanning the X axis range.
    std::vector<QList<QPointF>> lines;
    for (const ui::Chart::Marker& m : c.Markers())
        lines.push_back({QPointF(c.AxisX().min, m.value), QPointF(c.AxisX().max, m.value)});
    while (markers_.size() < lines.size()) {
        QLineSeries* line = AddSeries();
        // The name is set only when the marker's series is first created.
        line->setName(Q(c.Markers()[markers_.size()].name));
        line->setPen(QPen(Qt::red, 1, Qt::DashLine));
        markers_.push_back(line);
    }
    // Qt is given a marker's points only when they differ from what is drawn.
    for (std::size_t m = 0; m < lines.size(); ++m)
        if (markers_[m]->points() != lines[m]) markers_[m]->replace(lines[m]);
}

// Grows the pool to at least one Qt series per run. Pool entries past the runs are compared
// against an empty list and cleared.
void ChartWidget::SyncRuns(std::vector<QLineSeries*>& pool, const std::vector<QList<QPointF>>& runs, const QPen& pen)
{
    while (pool.size() < runs.size()) pool.push_back(AddSeries());
    for (std::size_t i = 0; i < pool.size(); ++i) {
        QLineSeries* series = pool[i];
        // The colour is compared first, so the pen is only reset when it actually changes.
        if (series->pen().color() != pen.color()) series->setColor(pen.color());
        const QList<QPointF> drawn = series->points();
        const QList<QPointF> wanted = i < runs.size() ? runs[i] : QList<QPointF>();
        if (drawn == wanted) continue;
        // Qt redraws the whole line for every point appended, so only a single new point (a
        // trend step) is appended; anything else goes over in one replace.
        if (wanted.size() == drawn.size() + 1 && std::equal(drawn.begin(), drawn.end(), wanted.begin()))
            series->append(wanted.back());
        else
            series->replace(wanted);
    }
}

QLineSeries* ChartWidget::AddSeries()
{
    auto* series = new QLineSeries;
    // The series must be in the chart before attachAxis, so that it scales to the shared axes.
    chart()->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
    return series;
}

}  // namespace qv::qt
