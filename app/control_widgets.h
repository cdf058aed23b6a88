#pragma once
// The Qt widgets that draw the controls Qt has no widget of its own for: a line, the up-down
// arrows, a text box with its up-down as one spin box, the status bar with its clock panel and
// the chart.

#include <QAbstractSpinBox>
#include <QChartView>
#include <QFrame>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "ui/controls.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QLineSeries;
class QToolButton;
class QValueAxis;

namespace qv::ui {
class Chart;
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

// A text box and the up-down control whose buddy it is, drawn as one spin box. The line edit is
// the text box and takes any text (the page checks it); the arrows, the arrow keys, Page Up and
// Down and the wheel step through the up-down control of the model, which writes the new number
// into the text box. An arrow is greyed while the number stands at its end of the range.
class SpinBoxWidget : public QAbstractSpinBox {
public:
    // `upDown` gives the up-down control of the text box as it is now.
    SpinBoxWidget(QWidget* parent, std::function<ui::UpDown*()> upDown);
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    std::function<ui::UpDown*()> upDown_;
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
    std::vector<std::pair<QLabel*, ui::PanelStyle>> clockPanels_;  // the date and time panels
};

// Draws each series of the model as its runs of drawn points (a hole breaks the line), one Qt
// series per run. A sync hands Qt only what changed: nothing for an unchanged run, the one new
// point of a run that grew by one (a trend step), the whole run in one replace otherwise (a
// capture, a scroll).
class ChartWidget : public QChartView {
public:
    explicit ChartWidget(QWidget* parent);
    void Sync(const ui::Chart& chart);

private:
    QLineSeries* AddSeries();
    // Brings the pool of Qt series up to the runs; series left over are emptied.
    void SyncRuns(std::vector<QLineSeries*>& pool, const std::vector<QList<QPointF>>& runs, const QPen& pen);
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    std::vector<std::vector<QLineSeries*>> series_;  // per model series, a series per run
    std::vector<QLineSeries*> markers_;              // per marker, one series of two points
};

}  // namespace qv::qt
