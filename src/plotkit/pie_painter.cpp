// Pies and doughnuts, flat or tilted with a rim. The rim of each segment is drawn only where it faces the
// reader, below the top; labels sit outside the pie, tied to their segment by a short line, as many as the
// pie's sides hold, and none where they would shrink the pie to less than half its size.
#include "plotkit/chart_parts.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace plotkit {

namespace {

struct Segment {
    double start = 0;  // degrees, counter-clockwise from three o'clock
    double span = 0;
    QPointF shift;
    QColor color;
    bool own = false;  // a configured colour, not the palette's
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

// Where the pie lies in the area, and its segments.
struct PieShape {
    QPointF centre;
    double rx = 0, ry = 0, thick = 0;
    double labelWidth = 0;
    std::vector<Segment> segments;  // the drawn ones, of a value above 0
    std::vector<Segment> labelled;  // every point with a label text, zero values included
};

std::optional<PieShape> ShapeOfPie(const QRectF& area, const Chart& chart, const Fonts& fonts)
{
    if (chart.series.empty())
        return std::nullopt;
    const Series& pie = chart.series.front();
    double total = 0;
    for (double v : pie.y)
        total += std::max(0.0, v);
    if (!(total > 0))
        return std::nullopt;
    PieShape shape;
    const QFontMetricsF metrics(fonts.label);
    for (const QString& label : pie.labels)
        shape.labelWidth = std::max(shape.labelWidth, metrics.horizontalAdvance(label));
    // Labels stand whole unless they are longer than a quarter of a wide chart; a pane too small for them
    // whole drops them below.
    shape.labelWidth = std::min(shape.labelWidth, std::max(area.width() / 4, metrics.averageCharWidth() * 16));
    // Any tilt: turned on past the top view the pie flattens again, down to its rim seen edge-on.
    const double tilt = chart.threeD ? chart.rotateX : 90;
    const double squash = std::fabs(std::sin(tilt * M_PI / 180));
    int maxExplosion = 0;
    for (int e : pie.explosion)
        maxExplosion = std::max(maxExplosion, e);
    const double grow = 1 + std::min(maxExplosion, 100) / 100.0;
    const double thickFactor = chart.threeD ? 0.12 * std::fabs(std::cos(tilt * M_PI / 180)) * 2 : 0;
    auto radius = [&](double labelWidth) {
        const double roomX = area.width() / 2 - (labelWidth > 0 ? labelWidth + metrics.height() : 0);
        const double roomY = area.height() / 2 - (labelWidth > 0 ? metrics.height() * 1.5 : 0);
        return std::max(4.0, std::min(roomX, roomY / (squash + thickFactor)) / grow);
    };
    shape.rx = radius(shape.labelWidth);
    // The pie is what the chart is for: labels that would leave it less than half its size give way.
    const bool labels = shape.labelWidth > 0 && shape.rx >= radius(0) / 2;
    if (!labels)
        shape.rx = radius(0);
    shape.ry = shape.rx * squash;
    shape.thick = shape.rx * thickFactor;
    shape.centre = QPointF(area.center().x(), area.center().y() - shape.thick / 2);
    double angle = 90 + chart.rotateY;
    for (int i = 0; i < int(pie.y.size()); ++i) {
        const double v = std::max(0.0, pie.y[size_t(i)]);
        Segment s;
        s.span = v / total * 360;
        s.start = angle - s.span;  // clockwise from the top, as a reader expects
        angle -= s.span;
        s.start = std::fmod(std::fmod(s.start, 360) + 360, 360);
        const double e = i < int(pie.explosion.size()) ? pie.explosion[size_t(i)] / 100.0 : 0;
        s.shift = OnEllipse(QPointF(), shape.rx * e, shape.ry * e, s.start + s.span / 2);
        s.color = PointColor(chart, pie, i);
        s.own = i < int(pie.pointColors.size()) && pie.pointColors[size_t(i)].isValid();
        s.label = i < pie.labels.size() ? pie.labels[i] : QString();
        if (v > 0)
            shape.segments.push_back(s);
        if (labels && !s.label.isEmpty())
            shape.labelled.push_back(s);
    }
    return shape;
}

struct PlacedLabel {
    QRectF box;
    QPointF rim;  // where its line leaves the segment
    QPointF out;  // the line's bend, straight out from the rim
    const Segment* segment = nullptr;
};

// Every label beside its segment; labels that would cover each other are moved apart up or down their side
// of the pie, keeping their order. Where a side cannot hold them all, the smallest segments' labels are left
// out rather than covered.
std::vector<PlacedLabel> PlaceLabels(const QRectF& area, const PieShape& shape, const QFontMetricsF& metrics)
{
    std::vector<PlacedLabel> placed;
    std::vector<size_t> sides[2];
    const double reach = metrics.height() * 0.8;
    for (const Segment& s : shape.labelled) {
        const double mid = s.start + s.span / 2;
        const QPointF down(0, std::sin(mid * M_PI / 180) < 0 ? shape.thick : 0);
        const QPointF centre = shape.centre + s.shift;
        PlacedLabel label;
        label.rim = OnEllipse(centre, shape.rx, shape.ry, mid) + down;
        label.out = OnEllipse(centre, shape.rx + reach, shape.ry + reach, mid) + down;
        const double w = std::min(metrics.horizontalAdvance(s.label), shape.labelWidth) + 6, h = metrics.height() + 2;
        const bool right = std::cos(mid * M_PI / 180) >= 0;
        label.box = QRectF(right ? label.out.x() : label.out.x() - w, label.out.y() - h / 2, w, h);
        label.segment = &s;
        sides[right ? 1 : 0].push_back(placed.size());
        placed.push_back(label);
    }
    std::vector<bool> leftOut(placed.size());
    for (int right = 0; right < 2; ++right) {
        std::vector<size_t>& side = sides[right];
        std::stable_sort(
            side.begin(), side.end(), [&](size_t a, size_t b) { return placed[a].box.top() < placed[b].box.top(); });
        // More than the side holds one under the other: the labels of its smallest segments give way.
        double height = 0;
        for (size_t i : side)
            height += placed[i].box.height();
        if (height > area.height()) {
            std::vector<size_t> smallest = side;
            std::stable_sort(smallest.begin(), smallest.end(),
                [&](size_t a, size_t b) { return placed[a].segment->span < placed[b].segment->span; });
            for (size_t k = 0; k < smallest.size() && height > area.height(); ++k) {
                height -= placed[smallest[k]].box.height();
                leftOut[smallest[k]] = true;
            }
            std::erase_if(side, [&](size_t i) { return leftOut[i]; });
        }
        double below = -1e300;
        for (size_t i : side) {
            QRectF& box = placed[i].box;
            box.moveTop(std::max(box.top(), below));
            below = box.bottom();
        }
        // Pushed past the bottom: back up as far as the labels above leave room.
        double above = area.bottom();
        for (auto it = side.rbegin(); it != side.rend(); ++it) {
            QRectF& box = placed[*it].box;
            if (box.bottom() <= above)
                break;
            box.moveBottom(above);
            above = box.top();
        }
        // A label moved up or down stays clear of the pie at its new height.
        for (size_t i : side) {
            QRectF& box = placed[i].box;
            const QPointF centre = shape.centre + placed[i].segment->shift;
            const double dy = box.bottom() < centre.y() ? centre.y() - box.bottom()
                : box.top() > centre.y() + shape.thick  ? box.top() - centre.y() - shape.thick
                                                        : 0;
            const double ry = shape.ry + reach;
            const double half = dy >= ry ? 0 : (shape.rx + reach) * std::sqrt(1 - dy * dy / (ry * ry));
            if (right)
                box.moveLeft(std::max(box.left(), centre.x() + half));
            else
                box.moveRight(std::min(box.right(), centre.x() - half));
        }
    }
    std::vector<PlacedLabel> kept;
    for (size_t i = 0; i < placed.size(); ++i)
        if (!leftOut[i])
            kept.push_back(placed[i]);
    return kept;
}

// From the rim straight out, then to the middle of the label's side that faces the pie.
QPolygonF LeaderLine(const PlacedLabel& label)
{
    const bool right = label.box.left() >= label.out.x() - 0.5;
    return QPolygonF(
        {label.rim, label.out, QPointF(right ? label.box.left() : label.box.right(), label.box.center().y())});
}

}  // namespace

std::vector<PieLabel> PieLabels(const QRectF& area, const Chart& chart, const Fonts& fonts)
{
    std::vector<PieLabel> labels;
    if (const std::optional<PieShape> shape = ShapeOfPie(area, chart, fonts))
        for (const PlacedLabel& label : PlaceLabels(area, *shape, QFontMetricsF(fonts.label)))
            labels.push_back({label.box, LeaderLine(label)});
    return labels;
}

void PaintPie(QPainter& painter, const QRectF& area, const Chart& chart, const Fonts& fonts)
{
    const std::optional<PieShape> shape = ShapeOfPie(area, chart, fonts);
    if (!shape)
        return;
    const QPointF c = shape->centre;
    const double rx = shape->rx, ry = shape->ry, thick = shape->thick;
    const double holeRatio = std::clamp(chart.holePercent, 10, 90) / 100.0;
    if (chart.threeD) {
        if (!chart.doughnut)
            DrawCutFaces(painter, c, rx, ry, thick, shape->segments);
        for (const Segment& s : shape->segments)
            DrawRim(painter, c + s.shift, rx, ry, thick, s);
    }
    for (const Segment& s : shape->segments) {
        const QPointF at = c + s.shift;
        const QRectF outer(at.x() - rx, at.y() - ry, 2 * rx, 2 * ry);
        const QRectF inner(at.x() - rx * holeRatio, at.y() - ry * holeRatio, 2 * rx * holeRatio, 2 * ry * holeRatio);
        // A segment of its own colour is outlined in it; the palette's are parted by the page's colour.
        painter.setPen(QPen(s.own ? s.color : chart.background, 1.5));
        painter.setBrush(s.color);
        painter.drawPath(SlicePath(outer, inner, s.start, s.span, chart.doughnut));
    }
    const QFontMetricsF metrics(fonts.label);
    painter.setFont(fonts.label);
    painter.setBrush(Qt::NoBrush);
    for (const PlacedLabel& label : PlaceLabels(area, *shape, metrics)) {
        const Segment& s = *label.segment;
        painter.setPen(QPen(s.own ? s.color : chart.text, 1));
        painter.drawPolyline(LeaderLine(label));
        painter.setPen(chart.text);
        painter.drawText(
            label.box, Qt::AlignCenter, metrics.elidedText(s.label, Qt::ElideRight, label.box.width() - 2));
    }
}

}  // namespace plotkit
