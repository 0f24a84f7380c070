// Ranges, ticks, the palette and the small drawing helpers every chart kind uses.
#include "plotkit/chart_parts.h"
#include "plotkit/chart_renderer.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotkit {

QColor PaletteColor(int index)
{
    static const QColor colors[] = {QColor(0x2E, 0x6D, 0xB4), QColor(0xE3, 0x7B, 0x22), QColor(0x3C, 0x9A, 0x4A),
        QColor(0xC8, 0x3A, 0x3A), QColor(0x86, 0x5F, 0xB0), QColor(0x8C, 0x5A, 0x48), QColor(0xD4, 0x6F, 0xB4),
        QColor(0x6E, 0x6E, 0x6E), QColor(0xB5, 0xB0, 0x24), QColor(0x1F, 0xAE, 0xC0), QColor(0x9E, 0xC3, 0xE8),
        QColor(0xF3, 0xB3, 0x72)};
    const int count = int(std::size(colors));
    return colors[((index % count) + count) % count];
}

QColor SeriesColor(const Chart& chart, int series)
{
    const QColor& own = chart.series[size_t(series)].color;
    return own.isValid() ? own : PaletteColor(series);
}

QColor PointColor(const Chart&, const Series& series, int point)
{
    if (point < int(series.pointColors.size()) && series.pointColors[size_t(point)].isValid())
        return series.pointColors[size_t(point)];
    return PaletteColor(point);
}

namespace {

std::pair<double, double> DataRange(const Chart& chart, bool xAxis)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Series& series : chart.series) {
        if (!series.visible)
            continue;
        const std::vector<double>& values = xAxis ? series.x : series.y;
        for (double v : values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo > hi)
        return {0, 1};
    if (lo == hi)
        return {lo - 1, hi + 1};
    if (xAxis)
        return {lo, hi};
    const double margin = (hi - lo) * 0.05;
    return {lo < 0 ? lo - margin : lo, hi + margin};
}

}  // namespace

std::pair<double, double> BarValueRange(const Chart& chart)
{
    if (chart.stacking == Stacking::Percent)
        return {0, 100};
    double lo = 0, hi = 0;
    const size_t n = size_t(chart.categories.size());
    for (size_t c = 0; c < n; ++c) {
        double up = 0, down = 0;
        for (const Series& series : chart.series) {
            const double v = c < series.y.size() ? series.y[c] : 0;
            if (chart.stacking == Stacking::Stacked)
                (v >= 0 ? up : down) += v;
            else {
                up = std::max(up, v);
                down = std::min(down, v);
            }
        }
        hi = std::max(hi, up);
        lo = std::min(lo, down);
    }
    if (hi == lo)
        hi = lo + 1;
    return {lo < 0 ? lo * 1.05 : lo, hi > 0 ? hi * 1.05 : hi};
}

std::pair<double, double> shownRange(const Chart& chart, bool xAxis)
{
    const Axis& axis = xAxis ? chart.x : chart.y;
    if (axis.view && axis.view->second > axis.view->first)
        return *axis.view;
    if (axis.fixed && axis.max > axis.min)
        return {axis.min, axis.max};
    if (chart.kind == ChartKind::Bar)
        return xAxis ? std::pair<double, double>(-0.5, std::max<qsizetype>(1, chart.categories.size()) - 0.5)
                     : BarValueRange(chart);
    return DataRange(chart, xAxis);
}

std::vector<double> TickValues(double lo, double hi, double major, int count)
{
    std::vector<double> ticks;
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi))
        return ticks;
    double step = major;
    if (step <= 0) {
        const double raw = (hi - lo) / std::max(1, count);
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        const double unit = raw / power;
        step = (unit <= 1 ? 1 : unit <= 2 ? 2 : unit <= 5 ? 5 : 10) * power;
    }
    // A fixed unit far too fine for the range is coarsened, so that a zoomed-out axis stays readable.
    while ((hi - lo) / step > 200)
        step *= 2;
    // Counted from the first tick, and ended where a step no longer moves the value: an axis zoomed in
    // below the precision of its numbers gets the one tick it can show.
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (int i = 0;; ++i) {
        const double t = first + i * step;
        if (t > hi + step * 1e-9 || (!ticks.empty() && t <= ticks.back()))
            break;
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    }
    return ticks;
}

QString PlainNumber(double value)
{
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
        return QString::number(qint64(std::llround(value)));
    return QString::number(value, 'g', 6);
}

QString AxisText(const Axis& axis, double value) { return axis.label ? axis.label(value) : PlainNumber(value); }

std::optional<QRectF> LabelInside(QRectF label, const QRectF& plot)
{
    if (label.width() > plot.width() || label.height() > plot.height())
        return std::nullopt;
    label.moveLeft(std::clamp(label.left(), plot.left(), plot.right() - label.width()));
    label.moveTop(std::clamp(label.top(), plot.top(), plot.bottom() - label.height()));
    return label;
}

bool LabelSpace::Take(const QRectF& rect)
{
    const long long cx0 = (long long)std::floor(rect.left() / m_cell),
                    cx1 = (long long)std::floor(rect.right() / m_cell);
    const long long cy0 = (long long)std::floor(rect.top() / m_cell),
                    cy1 = (long long)std::floor(rect.bottom() / m_cell);
    auto key = [](long long x, long long y) {
        return (long long)((static_cast<unsigned long long>(x) << 24) ^ (y & 0xFFFFFF));
    };
    for (long long x = cx0 - 1; x <= cx1 + 1; ++x)
        for (long long y = cy0 - 1; y <= cy1 + 1; ++y) {
            const long long k = key(x, y);
            auto it = std::lower_bound(m_boxes.begin(), m_boxes.end(), k,
                [](const std::pair<long long, QRectF>& e, long long v) { return e.first < v; });
            for (; it != m_boxes.end() && it->first == k; ++it)
                if (it->second.intersects(rect))
                    return false;
        }
    const long long k = key(cx0, cy0);
    auto at = std::upper_bound(m_boxes.begin(), m_boxes.end(), k,
        [](long long v, const std::pair<long long, QRectF>& e) { return v < e.first; });
    m_boxes.insert(at, {k, rect});
    return true;
}

Qt::PenStyle PenStyleOf(Dash dash)
{
    switch (dash) {
    case Dash::Dashed:
        return Qt::DashLine;
    case Dash::Dotted:
        return Qt::DotLine;
    case Dash::DashDot:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPen LinePen(const QColor& color, double width, Dash dash)
{
    QPen pen(color, std::max(0.5, width), PenStyleOf(dash), dash == Dash::Dotted ? Qt::RoundCap : Qt::FlatCap,
        Qt::RoundJoin);
    return pen;
}

void DrawMarker(QPainter& painter, const QPointF& at, Marker marker, double size, const QColor& color)
{
    if (marker == Marker::None || size < 1)
        return;
    const double r = size / 2;
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(color);
    switch (marker) {
    case Marker::Circle:
        painter.drawEllipse(at, r, r);
        break;
    case Marker::Rectangle:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size));
        break;
    case Marker::Rhombus: {
        const QPointF p[] = {{at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}};
        painter.drawPolygon(p, 4);
        break;
    }
    case Marker::Triangle: {
        const QPointF p[] = {{at.x(), at.y() - r}, {at.x() + r, at.y() + r}, {at.x() - r, at.y() + r}};
        painter.drawPolygon(p, 3);
        break;
    }
    default:
        break;
    }
}

}  // namespace plotkit
