/*
 * Stores chart series sparsely and reports changes either at once or once per batch. Each Series
 * has a logical count and x/y vectors holding only the points up to the last one written. Store
 * grows them with X 0 and hole Y values, and Trim drops trailing points that are both X 0 and a
 * hole. Readers return 0 and the hole value past the stored part, so the short vectors read like
 * full ones. Every setter ends in ChartChanged, which leaves the report to EndBatch while batch_
 * is above zero.
 */
#include "ui/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace qv::ui {

Chart::Chart(Form& form, std::string name, Place place) : Control(form, ControlKind::Chart, std::move(name), place)
{
    // Replaces the base class's default back colour.
    SetBackColor(kWindowBackground);
}

Chart::Series& Chart::At(int series)
{
    // Forwards to the const overload so both share the range check; the cast only removes the
    // const it added.
    return const_cast<Series&>(static_cast<const Chart*>(this)->At(series));
}

const Chart::Series& Chart::At(int series) const
{
    // Series are 1-based: with two series, 0 and 3 both throw, naming the control.
    if (series < 1 || series > SeriesCount())
        throw std::out_of_range(DisplayName() + ": no series " + std::to_string(series));
    return series_[static_cast<std::size_t>(series - 1)];
}

std::size_t Chart::PointAt(const Series& s, int point) const
{
    // Checked against the logical count, not the stored size, so the index may lie past the stored
    // vectors.
    if (point < 1 || point > s.count) throw std::out_of_range(DisplayName() + ": no point " + std::to_string(point));
    return static_cast<std::size_t>(point - 1);
}

void Chart::Store(Series& s, std::size_t i) const
{
    // Example: stored size 2 and i 4 grows both vectors to 5, and indexes 2 to 4 get X 0 and the
    // hole value.
    if (i < s.x.size()) return;
    s.x.resize(i + 1, 0.0);
    s.y.resize(i + 1, holeValue_);
}

void Chart::Trim(Series& s) const
{
    // A trailing hole with a non-zero X is kept, since its X must still read back.
    while (!s.x.empty() && s.x.back() == 0.0 && s.y.back() == holeValue_) {
        s.x.pop_back();
        s.y.pop_back();
    }
}

void Chart::ChartChanged()
{
    if (batch_ > 0)
        dirty_ = true;
    else
        Changed();
}

void Chart::SetSeriesCount(int count)
{
    // A negative count gives no series; shrinking drops series from the end.
    series_.resize(static_cast<std::size_t>(std::max(0, count)));
    ChartChanged();
}

int Chart::PointCount(int series) const { return At(series).count; }

void Chart::SetPointCount(int series, int count)
{
    Series& s = At(series);
    s.count = std::max(0, count);
    // Growing the count stores nothing; shrinking cuts the stored vectors and pulls lastShown
    // back.
    if (s.x.size() > static_cast<std::size_t>(s.count)) {
        s.x.resize(static_cast<std::size_t>(s.count));
        s.y.resize(static_cast<std::size_t>(s.count));
    }
    s.lastShown = std::min(s.lastShown, s.count);
    ChartChanged();
}

void Chart::SetAllHoles(int series)
{
    Series& s = At(series);
    // Only the stored Y values need filling, since unstored points already read as holes; Trim
    // then lets go of the trailing ones whose X is 0.
    std::fill(s.y.begin(), s.y.end(), holeValue_);
    Trim(s);
    ChartChanged();
}

double Chart::X(int series, int point) const
{
    const Series& s = At(series);
    const std::size_t i = PointAt(s, point);
    return i < s.x.size() ? s.x[i] : 0.0;
}

double Chart::Y(int series, int point) const
{
    const Series& s = At(series);
    const std::size_t i = PointAt(s, point);
    return i < s.y.size() ? s.y[i] : holeValue_;
}

void Chart::SetX(int series, int point, double x)
{
    Series& s = At(series);
    const std::size_t i = PointAt(s, point);
    Store(s, i);
    s.x[i] = x;
    Trim(s);
    ChartChanged();
}

void Chart::SetY(int series, int point, double y)
{
    Series& s = At(series);
    const std::size_t i = PointAt(s, point);
    Store(s, i);
    s.y[i] = y;
    Trim(s);
    ChartChanged();
}

void Chart::SetYValues(int series, std::span<const double> values)
{
    Series& s = At(series);
    // Points newly stored by Store keep X 0; existing X values are untouched.
    if (values.size() > static_cast<std::size_t>(s.count)) throw std::out_of_range(DisplayName() + ": more values than points");
    if (!values.empty()) Store(s, values.size() - 1);
    std::copy(values.begin(), values.end(), s.y.begin());
    Trim(s);
    ChartChanged();
}

int Chart::FirstShown(int series) const { return At(series).firstShown; }
int Chart::LastShown(int series) const { return At(series).lastShown; }

void Chart::SetFirstShown(int series, int point)
{
    // Only the lower bound is clamped here.
    At(series).firstShown = std::max(1, point);
    ChartChanged();
}

void Chart::SetLastShown(int series, int point)
{
    Series& s = At(series);
    s.lastShown = std::clamp(point, 0, s.count);
    ChartChanged();
}

void Chart::MovePoints(int series, int from, int count, int to)
{
    Series& s = At(series);
    // The series is still checked first, so a bad series throws even with no points to move.
    if (count <= 0) return;
    // Computed in 64 bits so from + count - 1 cannot overflow int.
    const auto last = [](int first, int n) { return static_cast<std::int64_t>(first) + n - 1; };
    if (from < 1 || to < 1 || last(from, count) > s.count || last(to, count) > s.count)
        throw std::out_of_range(DisplayName() + ": no points " + std::to_string(from) + " to " +
                                std::to_string(last(from, count)) + " to move to " + std::to_string(to));
    // Only the stored points of the source can carry values; the rest of the target becomes
    // holes. Overlapping ranges move like memmove.
    const auto f = static_cast<std::size_t>(from - 1);
    const auto t = static_cast<std::size_t>(to - 1);
    const std::size_t stored = s.x.size();
    // Example: 10 stored, from 8, count 5: f is 7 and carried is min(5, 3) = 3.
    const std::size_t carried = f < stored ? std::min(static_cast<std::size_t>(count), stored - f) : 0;
    // The source is copied out before the target is cleared, which makes overlapping moves work.
    const std::vector<double> xs(s.x.begin() + static_cast<std::ptrdiff_t>(f),
                                 s.x.begin() + static_cast<std::ptrdiff_t>(f + carried));
    const std::vector<double> ys(s.y.begin() + static_cast<std::ptrdiff_t>(f),
                                 s.y.begin() + static_cast<std::ptrdiff_t>(f + carried));
    // The target past the stored part already reads as holes. With 10 stored, from 8, count 5, to
    // 1: indexes 0 to 4 are cleared, 3 values land at 0 to 2, and points 4 and 5 are holes.
    const std::size_t targetEnd = std::min(t + static_cast<std::size_t>(count), stored);
    for (std::size_t i = t; i < targetEnd; ++i) {
        s.x[i] = 0.0;
        s.y[i] = holeValue_;
    }
    if (carried > 0) Store(s, t + carried - 1);
    std::copy(xs.begin(), xs.end(), s.x.begin() + static_cast<std::ptrdiff_t>(t));
    std::copy(ys.begin(), ys.end(), s.y.begin() + static_cast<std::ptrdiff_t>(t));
    Trim(s);
    ChartChanged();
}

void Chart::Append(int series, int count)
{
    Series& s = At(series);
    // Summed in 64 bits before clamping to 0..count, so a large count cannot overflow; a negative
    // one shrinks the shown range.
    s.lastShown = static_cast<int>(std::clamp(static_cast<std::int64_t>(s.lastShown) + count, std::int64_t{0},
                                              static_cast<std::int64_t>(s.count)));
    ChartChanged();
}

void Chart::ScrollTrend(int series, int keep)
{
    const int points = PointCount(series);
    keep = std::clamp(keep, 0, points);
    BeginBatch();
    // Example: 50 points keeping 49 moves points 2 to 50 onto 1 to 49.
    if (keep > 0) MovePoints(series, points - keep + 1, keep, 1);
    // With axis min 0, 50 points and 49 kept, the axis becomes 1 to 51.
    const double xMin = axisX_.min + (points - keep);
    SetAxisX(xMin, xMin + points);
    SetLastShown(series, keep);
    EndBatch();
}

int Chart::TrendKeepPoints(int points)
{
    // 2 % of the points; twice the points is taken in 64 bits, so no count overflows.
    const double dropped = static_cast<double>(2 * static_cast<std::int64_t>(points)) / 100;
    // Fewer than 50 points drop exactly one: 49 points give 0.98 and keep 48.
    if (dropped < 1) return points - 1;
    // std::nearbyint rounds half to even under the default rounding mode: 125 gives 122.5 and
    // keeps 122.
    return static_cast<int>(std::nearbyint(points - dropped));  // halves to even
}

Color Chart::LineColor(int series) const { return At(series).lineColor; }

void Chart::SetLineColor(int series, Color color)
{
    At(series).lineColor = color;
    ChartChanged();
}

void Chart::SetHoleValue(double value)
{
    // Stored Y values are not rewritten: only values equal to the new hole value count as holes
    // afterwards, and unstored points read as the new value.
    holeValue_ = value;
    ChartChanged();
}

void Chart::SetAxisX(double min, double max)
{
    axisX_.min = min;
    axisX_.max = max;
    ChartChanged();
}

void Chart::SetAxisY(double min, double max)
{
    axisY_.min = min;
    axisY_.max = max;
    ChartChanged();
}

void Chart::SetAxisYTitle(std::string title)
{
    axisY_.title = std::move(title);
    ChartChanged();
}

int Chart::AddMarker(std::string name)
{
    // A new marker starts at value 0; the returned index is its 0-based position.
    markers_.push_back(Marker{std::move(name), 0});
    ChartChanged();
    return static_cast<int>(markers_.size()) - 1;
}

void Chart::SetMarkerValue(int marker, double value)
{
    if (marker < 0 || marker >= static_cast<int>(markers_.size()))
        throw std::out_of_range(DisplayName() + ": no marker " + std::to_string(marker));
    markers_[static_cast<std::size_t>(marker)].value = value;
    ChartChanged();
}

void Chart::BeginBatch() { ++batch_; }

void Chart::EndBatch()
{
    // An EndBatch without a matching BeginBatch is ignored.
    if (batch_ == 0) return;
    // Only the outermost EndBatch reports, and only when something changed inside the batch.
    if (--batch_ == 0 && dirty_) {
        dirty_ = false;
        Changed();
    }
}

}  // namespace qv::ui
