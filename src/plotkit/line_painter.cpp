// Curves, fills between curves and vertical marks. A curve of a hundred thousand points is cut to the part in
// view and then to at most four points per pixel column (first, lowest, highest, last), which looks the same;
// it is stroked as single segments carrying the dash offset, because one long wide antialiased polyline is
// slow beyond use.
#include "plotkit/chart_parts.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plotkit {

namespace {

// The indexes [first, last) of the points that matter for the X range shown, one beyond each side included.
std::pair<size_t, size_t> InView(const Series& series, double lo, double hi)
{
    const auto begin = series.x.begin(), end = series.x.end();
    size_t first = size_t(std::lower_bound(begin, end, lo) - begin);
    size_t last = size_t(std::upper_bound(begin, end, hi) - begin);
    if (first > 0)
        --first;
    if (last < series.x.size())
        ++last;
    return {first, std::min(last, series.y.size())};
}

// A curve on the device: its points, or where it has more points than pixel columns, the band each column's
// points span, drawn as one filled outline, since dashes and joins can no longer be told apart there.
struct DeviceCurve {
    std::vector<QPointF> points;
    struct Column {
        int x;
        double top, bottom;  // device y of the highest and lowest point, the previous column's last included
        QPointF first, last;  // where the curve enters and leaves the column
    };
    std::vector<Column> columns;  // dense curves only
};

DeviceCurve DevicePoints(const Frame& frame, const Series& series)
{
    const auto [first, last] = InView(series, frame.x0, frame.x1);
    DeviceCurve curve;
    std::vector<QPointF>& points = curve.points;
    if (first >= last)
        return curve;
    const size_t count = last - first;
    const bool reduce = count > size_t(frame.plot.width() * 2);
    if (!reduce) {
        points.reserve(count);
        for (size_t i = first; i < last; ++i)
            points.emplace_back(frame.Px(series.x[i]), frame.Py(series.y[i]));
    } else {
        points.reserve(size_t(frame.plot.width() * 4) + 8);
        long long column = 0;
        bool open = false;
        QPointF firstP, lowP, highP, lastP;
        double previousLast = 0;
        auto flush = [&] {
            if (!open)
                return;
            double top = highP.y(), bottom = lowP.y();
            // From the column next door the curve rises or falls in this one; over a gap a line leads here.
            if (!curve.columns.empty() && column - curve.columns.back().x <= 1) {
                top = std::min(top, previousLast);
                bottom = std::max(bottom, previousLast);
            }
            curve.columns.push_back({int(column), top, bottom, firstP, lastP});
            previousLast = lastP.y();
        };
        for (size_t i = first; i < last; ++i) {
            const QPointF p(frame.Px(series.x[i]), frame.Py(series.y[i]));
            const long long c = (long long)std::floor(p.x());
            if (!open || c != column) {
                flush();
                column = c;
                open = true;
                firstP = lowP = highP = lastP = p;
                continue;
            }
            if (p.y() > lowP.y())
                lowP = p;  // lower on the device
            if (p.y() < highP.y())
                highP = p;
            lastP = p;
        }
        flush();
    }
    return curve;
}

std::vector<QPointF> Stepped(const std::vector<QPointF>& points, bool reversed)
{
    std::vector<QPointF> out;
    out.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out.push_back(
                reversed ? QPointF(points[i - 1].x(), points[i].y()) : QPointF(points[i].x(), points[i - 1].y()));
        out.push_back(points[i]);
    }
    return out;
}

// Strokes segment by segment; a dashed pattern runs on over the joins.
void StrokeSegments(QPainter& painter, const std::vector<QPointF>& points, QPen pen)
{
    if (points.size() < 2)
        return;
    if (pen.style() == Qt::SolidLine) {
        std::vector<QLineF> lines;
        lines.reserve(points.size());
        for (size_t i = 1; i < points.size(); ++i)
            lines.emplace_back(points[i - 1], points[i]);
        painter.setPen(pen);
        painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    const QList<qreal> pattern = pen.dashPattern();
    double period = 0;
    for (qreal part : pattern)
        period += part;
    const double width = std::max<qreal>(1, pen.widthF());
    double offset = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const QLineF line(points[i - 1], points[i]);
        pen.setDashOffset(offset);
        painter.setPen(pen);
        painter.drawLine(line);
        offset = std::fmod(offset + line.length() / width, period > 0 ? period : 1);
    }
}

void StrokeSpline(QPainter& painter, const std::vector<QPointF>& p, const QPen& pen)
{
    QPainterPath path(p.front());
    for (size_t i = 1; i < p.size(); ++i) {
        const QPointF& a = p[i > 1 ? i - 2 : 0];
        const QPointF& b = p[i - 1];
        const QPointF& c = p[i];
        const QPointF& d = p[i + 1 < p.size() ? i + 1 : i];
        path.cubicTo(b + (c - a) / 6, c - (d - b) / 6, c);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// One pixel column at a time, without antialiasing: solid spans are the quickest thing a raster can draw.
void DrawBand(QPainter& painter, const DeviceCurve& curve, const QPen& pen, const QPointF& shift)
{
    const double half = std::max<qreal>(0.5, pen.widthF() / 2);
    // Where the points leave columns empty, the curve crosses them as a line.
    painter.setPen(pen);
    for (size_t i = 1; i < curve.columns.size(); ++i)
        if (curve.columns[i].x - curve.columns[i - 1].x > 1)
            painter.drawLine(curve.columns[i - 1].last + shift, curve.columns[i].first + shift);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor color = pen.color();
    for (const DeviceCurve::Column& c : curve.columns) {
        const int top = int(std::floor(c.top + shift.y() - half));
        const int bottom = int(std::ceil(c.bottom + shift.y() + half));
        painter.fillRect(QRect(c.x + int(shift.x()), top, 1, std::max(1, bottom - top)), color);
    }
    painter.restore();
}

void DrawCurve(QPainter& painter, const DeviceCurve& curve, const Series& series, const QPen& pen,
    const QPointF& shift = QPointF())
{
    if (!curve.columns.empty()) {
        DrawBand(painter, curve, pen, shift);
        return;
    }
    std::vector<QPointF> points = curve.points;
    for (QPointF& p : points)
        p += shift;
    if (series.curve == Curve::Spline && points.size() > 2 && points.size() < 2000)
        StrokeSpline(painter, points, pen);
    else if (series.curve == Curve::Step || series.curve == Curve::ReversedStep)
        StrokeSegments(painter, Stepped(points, series.curve == Curve::ReversedStep), pen);
    else
        StrokeSegments(painter, points, pen);
}

double Interpolate(const Series& s, size_t& at, double x)
{
    while (at + 1 < s.x.size() && s.x[at + 1] < x)
        ++at;
    if (at + 1 >= s.x.size())
        return s.y[at];
    const double x0 = s.x[at], x1 = s.x[at + 1];
    return x1 > x0 ? s.y[at] + (s.y[at + 1] - s.y[at]) * (x - x0) / (x1 - x0) : s.y[at + 1];
}

}  // namespace

void PaintLines(QPainter& painter, const Frame& frame, const Chart& chart, const Fonts& fonts)
{
    LabelSpace labels;
    const QFontMetricsF metrics(fonts.label);
    for (int i = 0; i < int(chart.series.size()); ++i) {
        const Series& series = chart.series[size_t(i)];
        if (!series.visible || series.x.empty())
            continue;
        const QColor color = SeriesColor(chart, i);
        const DeviceCurve points = DevicePoints(frame, series);
        if (series.shadow)
            DrawCurve(painter, points, series, LinePen(QColor(0, 0, 0, 60), series.width, series.dash), QPointF(3, 3));
        DrawCurve(painter, points, series, LinePen(color, series.width, series.dash));
        const bool markers = series.marker != Marker::None && series.markerSize >= 1;
        if (!markers && !chart.dataLabels)
            continue;
        // Markers and labels go on the real points in view; one landing on a drawn one is skipped.
        const auto [first, last] = InView(series, frame.x0, frame.x1);
        const double cell = std::max(2.0, double(series.markerSize));
        std::vector<bool> taken;
        const int columns = int(frame.plot.width() / cell) + 3, rows = int(frame.plot.height() / cell) + 3;
        taken.assign(size_t(columns) * size_t(rows), false);
        const QColor markerColor = series.markerColor.isValid() ? series.markerColor : color;
        painter.setFont(fonts.label);
        for (size_t k = first; k < last; ++k) {
            const QPointF p(frame.Px(series.x[k]), frame.Py(series.y[k]));
            const int cx = int((p.x() - frame.plot.left()) / cell) + 1, cy = int((p.y() - frame.plot.top()) / cell) + 1;
            if (cx < 0 || cy < 0 || cx >= columns || cy >= rows)
                continue;
            const size_t slot = size_t(cy) * size_t(columns) + size_t(cx);
            if (taken[slot])
                continue;
            taken[slot] = true;
            if (markers)
                DrawMarker(painter, p, series.marker, series.markerSize, markerColor);
            if (chart.dataLabels) {
                const QString text = k < size_t(series.labels.size()) && !series.labels[qsizetype(k)].isEmpty()
                    ? series.labels[qsizetype(k)]
                    : AxisText(chart.y, series.y[k]);
                const double w = metrics.horizontalAdvance(text) + 6;
                const std::optional<QRectF> inside = LabelInside(
                    QRectF(p.x() - w / 2, p.y() - metrics.height() - 4 - series.markerSize / 2.0, w, metrics.height()),
                    frame.plot);
                if (inside && labels.Take(*inside)) {
                    const QRectF& box = *inside;
                    painter.setPen(QPen(chart.grid.darker(150), 1));
                    painter.setBrush(QColor(0xDE, 0xDE, 0xDE));
                    painter.drawRect(box);
                    painter.setPen(Qt::black);
                    painter.drawText(box, Qt::AlignCenter, text);
                }
            }
        }
    }
}

void PaintFills(QPainter& painter, const Frame& frame, const Chart& chart)
{
    for (const Fill& fill : chart.fills) {
        if (fill.upper < 0 || fill.lower < 0 || size_t(fill.upper) >= chart.series.size() ||
            size_t(fill.lower) >= chart.series.size())
            continue;
        const Series& a = chart.series[size_t(fill.upper)];
        const Series& b = chart.series[size_t(fill.lower)];
        if (a.x.empty() || b.x.empty())
            continue;
        const double lo = std::max({a.x.front(), b.x.front(), frame.x0});
        const double hi = std::min({a.x.back(), b.x.back(), frame.x1});
        if (!(hi >= lo))
            continue;
        // One column of a pixel at a time: where a lies above b, the span between them is filled.
        size_t ia = 0, ib = 0;
        const int c0 = int(std::floor(frame.Px(lo))), c1 = int(std::ceil(frame.Px(hi)));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int c = c0; c < c1; ++c) {
            const double x = std::clamp(frame.Xof(c + 0.5), lo, hi);
            const double ya = Interpolate(a, ia, x), yb = Interpolate(b, ib, x);
            if (ya <= yb)
                continue;
            const double top = frame.Py(ya), bottom = frame.Py(yb);
            painter.fillRect(QRectF(c, top, 1, bottom - top), fill.color);
        }
        painter.restore();
    }
}

void PaintMarks(QPainter& painter, const Frame& frame, const Chart& chart)
{
    for (const VerticalMark& mark : chart.marks) {
        if (!mark.color.isValid() || mark.color.alpha() == 0)
            continue;
        const double reach = mark.band ? std::max(0.0, mark.width) : 0;
        // The first repetition that can reach the view, then on by whole pixel columns at least.
        double k = 0;
        if (mark.every > 0)
            k = std::ceil((frame.x0 - reach - mark.position) / mark.every);
        else if (mark.position + reach < frame.x0 || mark.position > frame.x1)
            continue;
        double lastColumn = -1e300;
        const QPen pen = LinePen(mark.color, mark.thickness, mark.dash);
        for (int drawn = 0; drawn < 100000; ++drawn) {
            const double p = mark.position + k * mark.every;
            if (p > frame.x1)
                break;
            const double px = frame.Px(p);
            if (mark.band) {
                const double right = frame.Px(p + reach);
                painter.fillRect(
                    QRectF(QPointF(std::max(px, frame.plot.left()), frame.plot.top()),
                        QPointF(std::min(std::max(right, px + 1), frame.plot.right()), frame.plot.bottom())),
                    mark.color);
            } else if (std::floor(px) != lastColumn) {
                painter.setPen(pen);
                painter.drawLine(QPointF(px, frame.plot.top()), QPointF(px, frame.plot.bottom()));
            }
            lastColumn = std::floor(px);
            if (mark.every <= 0)
                break;
            const double next = std::ceil((frame.Xof(std::floor(px) + 1) - mark.position) / mark.every);
            k = std::max(k + 1, next);
        }
    }
}

}  // namespace plotkit
