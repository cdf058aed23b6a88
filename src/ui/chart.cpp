#include "ui/chart.h"

#include <algorithm>
#include <stdexcept>

namespace qv::ui {

Chart::Chart(Form& form, std::string name, Place place) : Control(form, ControlKind::Chart, std::move(name), place)
{
    SetBackColor(kWindowBackground);
}

Chart::Series& Chart::At(int series)
{
    return const_cast<Series&>(static_cast<const Chart*>(this)->At(series));
}

const Chart::Series& Chart::At(int series) const
{
    if (series < 1 || series > SeriesCount())
        throw std::out_of_range(DisplayName() + ": no series " + std::to_string(series));
    return series_[static_cast<std::size_t>(series - 1)];
}

std::size_t Chart::PointAt(const Series& s, int point) const
{
    if (point < 1 || static_cast<std::size_t>(point) > s.y.size())
        throw std::out_of_range(DisplayName() + ": no point " + std::to_string(point));
    return static_cast<std::size_t>(point - 1);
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
    series_.resize(static_cast<std::size_t>(std::max(0, count)));
    ChartChanged();
}

int Chart::PointCount(int series) const { return static_cast<int>(At(series).y.size()); }

void Chart::SetPointCount(int series, int count)
{
    Series& s = At(series);
    const auto n = static_cast<std::size_t>(std::max(0, count));
    s.x.resize(n, 0.0);
    s.y.resize(n, holeValue_);
    s.lastShown = std::min(s.lastShown, count);
    ChartChanged();
}

double Chart::X(int series, int point) const
{
    const Series& s = At(series);
    return s.x[PointAt(s, point)];
}

double Chart::Y(int series, int point) const
{
    const Series& s = At(series);
    return s.y[PointAt(s, point)];
}

void Chart::SetX(int series, int point, double x)
{
    Series& s = At(series);
    s.x[PointAt(s, point)] = x;
    ChartChanged();
}

void Chart::SetY(int series, int point, double y)
{
    Series& s = At(series);
    s.y[PointAt(s, point)] = y;
    ChartChanged();
}

void Chart::SetYValues(int series, std::span<const double> values)
{
    Series& s = At(series);
    if (values.size() > s.y.size()) throw std::out_of_range(DisplayName() + ": more values than points");
    std::copy(values.begin(), values.end(), s.y.begin());
    ChartChanged();
}

int Chart::FirstShown(int series) const { return At(series).firstShown; }
int Chart::LastShown(int series) const { return At(series).lastShown; }

void Chart::SetFirstShown(int series, int point)
{
    At(series).firstShown = std::max(1, point);
    ChartChanged();
}

void Chart::SetLastShown(int series, int point)
{
    Series& s = At(series);
    s.lastShown = std::clamp(point, 0, static_cast<int>(s.y.size()));
    ChartChanged();
}

void Chart::MovePoints(int series, int from, int count, int to)
{
    Series& s = At(series);
    if (count <= 0) return;
    PointAt(s, from);
    PointAt(s, from + count - 1);
    PointAt(s, to);
    PointAt(s, to + count - 1);
    const auto f = static_cast<std::ptrdiff_t>(from - 1);
    const auto t = static_cast<std::ptrdiff_t>(to - 1);
    // Overlapping ranges move like memmove.
    std::vector<double> xs(s.x.begin() + f, s.x.begin() + f + count);
    std::vector<double> ys(s.y.begin() + f, s.y.begin() + f + count);
    std::copy(xs.begin(), xs.end(), s.x.begin() + t);
    std::copy(ys.begin(), ys.end(), s.y.begin() + t);
    ChartChanged();
}

void Chart::Append(int series, int count)
{
    Series& s = At(series);
    s.lastShown = std::clamp(s.lastShown + count, 0, static_cast<int>(s.y.size()));
    ChartChanged();
}

Color Chart::LineColor(int series) const { return At(series).lineColor; }

void Chart::SetLineColor(int series, Color color)
{
    At(series).lineColor = color;
    ChartChanged();
}

void Chart::SetHoleValue(double value)
{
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
    if (batch_ == 0) return;
    if (--batch_ == 0 && dirty_) {
        dirty_ = false;
        Changed();
    }
}

}  // namespace qv::ui
