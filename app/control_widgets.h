#pragma once
// The Qt widgets that draw the controls Qt has no widget of its own for: a line, the up-down
// arrows, the status bar with its clock panel and the chart.

#include <QChartView>
#include <QFrame>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QLineSeries;
class QToolButton;
class QValueAxis;

namespace qv::ui {
class Chart;
class Line;
class StatusBar;
}  // namespace qv::ui

namespace qv::qt {

// Drawn between its two points; clicks go through to what lies below.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, const ui::Line& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ui::Line& line_;
};

class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent);
    QToolButton* up;
    QToolButton* down;
};

// Text panels and time panels; a time panel shows the clock by itself.
class StatusBarWidget : public QFrame {
public:
    explicit StatusBarWidget(QWidget* parent);
    void Sync(const ui::StatusBar& bar);

private:
    void Tick();
    QHBoxLayout* layout_;
    std::vector<QLabel*> panels_;
    std::vector<QLabel*> timePanels_;
};

class ChartWidget : public QChartView {
public:
    explicit ChartWidget(QWidget* parent);
    void Sync(const ui::Chart& chart);

private:
    void Add(QLineSeries* series);
    QValueAxis* axisX_;
    QValueAxis* axisY_;
};

}  // namespace qv::qt
