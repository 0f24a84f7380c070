// Pies and doughnuts, flat or tilted with a rim. The rim of each segment is drawn only where it faces the
// reader, below the top; labels sit outside the pie, tied to their segment by a short line.
#include "plotkit/chart_parts.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plotkit {

namespace {

struct Segment {
    double start = 0;  // degrees, counter-clockwise from three o'clock
    double span = 0;
    QPointF shift;
    QColor color;
    QString label;
};

QPointF OnEllipse(const QPointF& c, double rx, double ry, double degrees)
{
    const double a = degrees * M_PI / 180;
    return {c.x() + rx * std::cos(a), c.y() - ry * std::sin(a)};
}

QPainterPath SlicePath(const QRectF& outer, const QRectF& inner, double start, double span, bool hole)
{
    QPainterPath path;
    if (span >= 359.999) {
        path.addEllipse(outer);
    } else {
        path.moveTo(outer.center());
        path.arcTo(outer, start, span);
        path.closeSubpath();
    }
    if (hole) {
        QPainterPath gap;
        gap.addEllipse(inner);
        path = path.subtracted(gap);
    }
    return path;
}

// The rim of a slice between the angles where it faces the reader (the lower half on the screen).
void DrawRim(QPainter& painter, const QPointF& c, double rx, double ry, double thick, const Segment& s)
{
    for (double from : {180.0, 540.0}) {
        const double a0 = std::max(s.start, from), a1 = std::min(s.start + s.span, from + 180);
        const double b0 = std::max(s.start, from - 360), b1 = std::min(s.start + s.span, from - 180);
        for (auto [lo, hi] : {std::pair(a0, a1), std::pair(b0, b1)}) {
            if (hi <= lo)
                continue;
            QPainterPath wall;
            const int steps = std::max(2, int((hi - lo) / 4));
            for (int i = 0; i <= steps; ++i) {
                const QPointF p = OnEllipse(c, rx, ry, lo + (hi - lo) * i / steps);
                i == 0 ? wall.moveTo(p) : wall.lineTo(p);
            }
            for (int i = steps; i >= 0; --i)
                wall.lineTo(OnEllipse(c, rx, ry, lo + (hi - lo) * i / steps) + QPointF(0, thick));
            wall.closeSubpath();
            painter.setPen(QPen(s.color.darker(160), 1));
            painter.setBrush(s.color.darker(135));
            painter.drawPath(wall);
        }
    }
}

// The cut faces of the slices, from their centre to their rim, where they face the reader, farthest first. They
// show only where a slice stands out of the pie; elsewhere the next slice's rim and top cover them.
void DrawCutFaces(
    QPainter& painter, const QPointF& centre, double rx, double ry, double thick, const std::vector<Segment>& segments)
{
    struct Face {
        QPolygonF outline;
        QColor color;
        double depth;  // screen y of its rim end: lower lies nearer
    };
    std::vector<Face> faces;
    for (const Segment& s : segments) {
        if (s.span >= 359.999)
            continue;
        const QPointF c = centre + s.shift;
        const double end = s.start + s.span;
        for (const auto& [angle, visible] :
            {std::pair(s.start, std::cos(s.start * M_PI / 180) > 0), std::pair(end, std::cos(end * M_PI / 180) < 0)}) {
            if (!visible)
                continue;
            const QPointF edge = OnEllipse(c, rx, ry, angle);
            const QPointF down(0, thick);
            faces.push_back({QPolygonF({c, edge, edge + down, c + down}), s.color, (c.y() + edge.y()) / 2});
        }
    }
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    for (const Face& f : faces) {
        painter.setPen(QPen(f.color.darker(160), 1));
        painter.setBrush(f.color.darker(150));
        painter.drawPolygon(f.outline);
    }
}

}  // namespace

void PaintPie(QPainter& painter, const QRectF& area, const Chart& chart, const Fonts& fonts)
{
    if (chart.series.empty())
        return;
    const Series& pie = chart.series.front();
    double total = 0;
    for (double v : pie.y)
        total += std::max(0.0, v);
    if (!(total > 0))
        return;
    const QFontMetricsF metrics(fonts.label);
    double labelWidth = 0;
    for (const QString& label : pie.labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    labelWidth = std::min(labelWidth, area.width() / 4);
    // Any tilt: turned on past the top view the pie flattens again, down to its rim seen edge-on.
    const double tilt = chart.threeD ? chart.rotateX : 90;
    const double squash = std::fabs(std::sin(tilt * M_PI / 180));
    const double roomX = area.width() / 2 - (labelWidth > 0 ? labelWidth + metrics.height() : 0);
    const double roomY = area.height() / 2 - (labelWidth > 0 ? metrics.height() * 1.5 : 0);
    int maxExplosion = 0;
    for (int e : pie.explosion)
        maxExplosion = std::max(maxExplosion, e);
    const double grow = 1 + std::min(maxExplosion, 100) / 100.0;
    const double thickFactor = chart.threeD ? 0.12 * std::fabs(std::cos(tilt * M_PI / 180)) * 2 : 0;
    const double rx = std::max(4.0, std::min(roomX, roomY / (squash + thickFactor)) / grow);
    const double ry = rx * squash;
    const double thick = rx * thickFactor;
    const QPointF c(area.center().x(), area.center().y() - thick / 2);

    std::vector<Segment> segments;
    double angle = 90 + chart.rotateY;
    for (int i = 0; i < int(pie.y.size()); ++i) {
        const double v = std::max(0.0, pie.y[size_t(i)]);
        Segment s;
        s.span = v / total * 360;
        s.start = angle - s.span;  // clockwise from the top, as a reader expects
        angle -= s.span;
        s.start = std::fmod(std::fmod(s.start, 360) + 360, 360);
        const double e = i < int(pie.explosion.size()) ? pie.explosion[size_t(i)] / 100.0 : 0;
        const QPointF mid = OnEllipse(QPointF(), rx * e, ry * e, s.start + s.span / 2);
        s.shift = mid;
        s.color = PointColor(chart, pie, i);
        s.label = i < pie.labels.size() ? pie.labels[i] : QString();
        if (v > 0)
            segments.push_back(s);
    }
    const double holeRatio = std::clamp(chart.holePercent, 10, 90) / 100.0;
    if (chart.threeD) {
        if (!chart.doughnut)
            DrawCutFaces(painter, c, rx, ry, thick, segments);
        for (const Segment& s : segments)
            DrawRim(painter, c + s.shift, rx, ry, thick, s);
    }
    for (const Segment& s : segments) {
        const QPointF at = c + s.shift;
        const QRectF outer(at.x() - rx, at.y() - ry, 2 * rx, 2 * ry);
        const QRectF inner(at.x() - rx * holeRatio, at.y() - ry * holeRatio, 2 * rx * holeRatio, 2 * ry * holeRatio);
        painter.setPen(QPen(chart.background, 1.5));
        painter.setBrush(s.color);
        painter.drawPath(SlicePath(outer, inner, s.start, s.span, chart.doughnut));
    }
    LabelSpace space;
    painter.setFont(fonts.label);
    for (const Segment& s : segments) {
        if (s.label.isEmpty())
            continue;
        const double mid = s.start + s.span / 2;
        const QPointF rim =
            OnEllipse(c + s.shift, rx, ry, mid) + QPointF(0, std::sin(mid * M_PI / 180) < 0 ? thick : 0);
        const QPointF out = OnEllipse(c + s.shift, rx + metrics.height() * 0.8, ry + metrics.height() * 0.8, mid) +
            QPointF(0, std::sin(mid * M_PI / 180) < 0 ? thick : 0);
        const double w = std::min(metrics.horizontalAdvance(s.label), labelWidth) + 6, h = metrics.height() + 2;
        const bool right = std::cos(mid * M_PI / 180) >= 0;
        const QRectF box(right ? out.x() : out.x() - w, out.y() - h / 2, w, h);
        if (!space.Take(box))
            continue;
        painter.setPen(QPen(chart.text, 1));
        painter.drawLine(rim, out);
        painter.drawText(box, Qt::AlignCenter, metrics.elidedText(s.label, Qt::ElideRight, w - 2));
    }
}

}  // namespace plotkit
