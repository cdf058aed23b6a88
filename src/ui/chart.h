#pragma once
// A chart of series of points (X and Y values) with an X and a Y axis. A point whose Y value
// equals the hole value is not drawn; of each series only the points from FirstShown to
// LastShown are drawn. Series and points count from 1. Changes made between BeginBatch and
// EndBatch reach the observer once, at EndBatch.
//
// A series stores only the points up to the last one written: the points after it are holes
// with X 0 and cost nothing, so a trend of two thousand million points holds only the samples
// it has plotted.

#include <span>
#include <string>
#include <vector>

#include "ui/control.h"

namespace qv::ui {

class Chart : public Control {
public:
    struct Axis {
        double min = 0;
        double max = 100;
        std::string title;
    };
    struct Marker {
        std::string name;
        double value = 0;
    };

    Chart(Form& form, std::string name, Place place = {});

    int SeriesCount() const { return static_cast<int>(series_.size()); }
    void SetSeriesCount(int count);
    // New points get X 0 and the hole value as Y. An error for a series that does not exist.
    int PointCount(int series) const;
    void SetPointCount(int series, int count);
    // Every point of the series becomes a hole (its X is kept), however many points it has.
    void SetAllHoles(int series);
    double X(int series, int point) const;
    double Y(int series, int point) const;
    void SetX(int series, int point, double x);
    void SetY(int series, int point, double y);
    // Every Y value of the series at once (the first values.size() points).
    void SetYValues(int series, std::span<const double> values);
    int FirstShown(int series) const;
    int LastShown(int series) const;  // 0: nothing shown
    void SetFirstShown(int series, int point);
    void SetLastShown(int series, int point);
    // Points from..from+count-1 (X and Y) become points to..to+count-1, in the same order.
    void MovePoints(int series, int from, int count, int to);
    // Extends the shown points by `count` (up to the last point).
    void Append(int series, int count);

    // A trend of a full series scrolls by dropping its oldest points in one block: the newest
    // `keep` points become points 1 to `keep`, the X axis moves on by the number of points
    // dropped and keeps its span of PointCount samples, and the shown points end at `keep`.
    // One change for the observer.
    void ScrollTrend(int series, int keep);
    // The points a full trend of `points` keeps when it scrolls: `points` less 2 % of them
    // rounded half to even, at least one dropped (50 keeps 49, 125 keeps 122, 1000 keeps 980).
    static int TrendKeepPoints(int points);
    Color LineColor(int series) const;
    void SetLineColor(int series, Color color);

    double HoleValue() const { return holeValue_; }
    void SetHoleValue(double value);
    const Axis& AxisX() const { return axisX_; }
    const Axis& AxisY() const { return axisY_; }
    void SetAxisX(double min, double max);
    void SetAxisY(double min, double max);
    void SetAxisYTitle(std::string title);

    // Markers count from 0 in the order they were added.
    int AddMarker(std::string name);
    const std::vector<Marker>& Markers() const { return markers_; }
    void SetMarkerValue(int marker, double value);

    void BeginBatch();
    void EndBatch();

private:
    struct Series {
        int count = 0;  // points 1 to count
        // Points 1 to x.size() as written; the points after them are X 0 and a hole.
        std::vector<double> x;
        std::vector<double> y;
        int firstShown = 1;
        int lastShown = 0;
        Color lineColor = Rgb(0, 0, 255);
    };
    Series& At(int series);
    const Series& At(int series) const;
    std::size_t PointAt(const Series& s, int point) const;
    // Makes point index i stored, with the points before it.
    void Store(Series& s, std::size_t i) const;
    // Lets go of the holes with X 0 at the end of what is stored.
    void Trim(Series& s) const;
    void ChartChanged();

    std::vector<Series> series_;
    double holeValue_ = 1e308;
    Axis axisX_;
    Axis axisY_;
    std::vector<Marker> markers_;
    int batch_ = 0;
    bool dirty_ = false;
};

}  // namespace qv::ui
