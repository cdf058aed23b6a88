#include "control_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "to_qt.h"
#include "ui/chart.h"
#include "ui/controls.h"

namespace qv::qt {

LineWidget::LineWidget(QWidget* parent, const ui::Line& line) : QWidget(parent), line_(line)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ToQColor(line_.ForeColor()), line_.BorderWidth()));
    p.drawLine(Px(line_.X1()) - x(), Px(line_.Y1()) - y(), Px(line_.X2()) - x(), Px(line_.Y2()) - y());
}

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { Tick(); });
    clock->start(1000);
}

void StatusBarWidget::Sync(const ui::StatusBar& bar)
{
    while (static_cast<int>(panels_.size()) < bar.PanelCount()) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        layout_->addWidget(label, panels_.empty() ? 1 : 0);
        panels_.push_back(label);
    }
    timePanels_.clear();
    for (int i = 1; i <= bar.PanelCount(); ++i) {
        QLabel* label = panels_[static_cast<std::size_t>(i - 1)];
        label->setMinimumWidth(Px(bar.PanelWidth(i)));
        label->setFont(ToQFont(bar.GetFont()));
        if (bar.GetPanelStyle(i) == ui::PanelStyle::Time)
            timePanels_.push_back(label);
        else
            label->setText(Q(bar.PanelText(i)));
    }
    Tick();
}

void StatusBarWidget::Tick()
{
    for (QLabel* l : timePanels_) l->setText(QTime::currentTime().toString("H:mm"));
}

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent), axisX_(new QValueAxis), axisY_(new QValueAxis)
{
    chart()->legend()->hide();
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    chart()->setMargins(QMargins(2, 2, 2, 2));
}

void ChartWidget::Sync(const ui::Chart& c)
{
    chart()->removeAllSeries();
    axisX_->setRange(c.AxisX().min, c.AxisX().max);
    axisY_->setRange(c.AxisY().min, c.AxisY().max);
    axisY_->setTitleText(Q(c.AxisY().title));
    for (int s = 1; s <= c.SeriesCount(); ++s) {
        // A hole breaks the line, so each run of drawn points is a series of its own.
        QLineSeries* run = nullptr;
        for (int p = std::max(1, c.FirstShown(s)); p <= c.LastShown(s); ++p) {
            if (c.Y(s, p) == c.HoleValue()) {
                run = nullptr;
                continue;
            }
            if (run == nullptr) {
                run = new QLineSeries;
                run->setColor(ToQColor(c.LineColor(s)));
                Add(run);
            }
            run->append(c.X(s, p), c.Y(s, p));
        }
    }
    for (const ui::Chart::Marker& m : c.Markers()) {
        auto* line = new QLineSeries;
        line->setName(Q(m.name));
        line->setPen(QPen(Qt::red, 1, Qt::DashLine));
        line->append(c.AxisX().min, m.value);
        line->append(c.AxisX().max, m.value);
        Add(line);
    }
}

void ChartWidget::Add(QLineSeries* series)
{
    chart()->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
}

}  // namespace qv::qt
