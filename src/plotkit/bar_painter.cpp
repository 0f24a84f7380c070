// Bars upright or lying, clustered, stacked or stacked to 100 %, flat or as boxes. Boxes are drawn back to
// front: along the categories in the direction the depth leans away from, and up each stack.
#include "plotkit/chart_parts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace plotkit {

QPointF BarDepth(const Chart& chart, double slot)
{
    if (chart.kind != ChartKind::Bar || !chart.threeD)
        return {};
    // Any angle: past 90 degrees the depth swings back as the box turns on.
    const double turn = chart.rotateY * M_PI / 180;
    const double rise = chart.rotateX * M_PI / 180;
    return {slot * std::sin(turn), -slot * std::sin(rise)};
}

namespace {

struct Box {
    QRectF front;
    QColor color;
    QString label;
    int category = 0;
    int cluster = 0;  // place within a cluster
    int stack = 0;  // place up a stack
    bool positive = true;
};

void DrawBox(QPainter& painter, const Box& box, const QPointF& depth)
{
    const QRectF& r = box.front;
    painter.setPen(QPen(box.color.darker(135), 1));
    if (!depth.isNull()) {
        const QPointF top1 = depth.y() < 0 ? r.topLeft() : r.bottomLeft();
        const QPointF top2 = depth.y() < 0 ? r.topRight() : r.bottomRight();
        const QPointF lid[] = {top1, top2, top2 + depth, top1 + depth};
        painter.setBrush(box.color.lighter(125));
        painter.drawPolygon(lid, 4);
        const QPointF side1 = depth.x() > 0 ? r.topRight() : r.topLeft();
        const QPointF side2 = depth.x() > 0 ? r.bottomRight() : r.bottomLeft();
        const QPointF wall[] = {side1, side2, side2 + depth, side1 + depth};
        painter.setBrush(box.color.darker(130));
        painter.drawPolygon(wall, 4);
    }
    painter.setBrush(box.color);
    painter.drawRect(r);
}

struct Shape {
    std::vector<int> shown;  // visible series
    bool stacked = false;
    double groupWidth = 0.75;
    double barWidth = 0.75;
};

Shape ShapeOf(const Chart& chart)
{
    Shape shape;
    for (int s = 0; s < int(chart.series.size()); ++s)
        if (chart.series[size_t(s)].visible)
            shape.shown.push_back(s);
    shape.stacked = chart.stacking != Stacking::Cluster;
    shape.groupWidth = shape.stacked ? 0.6 : 0.75;
    shape.barWidth =
        shape.stacked || shape.shown.empty() ? shape.groupWidth : shape.groupWidth / double(shape.shown.size());
    return shape;
}

std::vector<Box> MakeBoxes(const Frame& frame, const Chart& chart, const Shape& shape)
{
    std::vector<Box> boxes;
    const int n = int(chart.categories.size());
    const int first = std::max(0, int(std::floor(frame.x0))), last = std::min(n - 1, int(std::ceil(frame.x1)));
    for (int c = first; c <= last; ++c) {
        double total = 0;
        if (chart.stacking == Stacking::Percent)
            for (int s : shape.shown)
                total += std::abs(c < int(chart.series[size_t(s)].y.size()) ? chart.series[size_t(s)].y[size_t(c)] : 0);
        double up = 0, down = 0;
        for (int k = 0; k < int(shape.shown.size()); ++k) {
            const Series& series = chart.series[size_t(shape.shown[size_t(k)])];
            double v = c < int(series.y.size()) ? series.y[size_t(c)] : 0;
            if (chart.stacking == Stacking::Percent)
                v = total > 0 ? v / total * 100 : 0;
            double base = 0;
            if (shape.stacked) {
                double& level = v >= 0 ? up : down;
                base = level;
                level += v;
            }
            const double left = shape.stacked ? c - shape.barWidth / 2 : c - shape.groupWidth / 2 + k * shape.barWidth;
            // Bars of a cluster keep a small gap on both sides, so that each stays centred in its place.
            const double inset = shape.stacked ? 0 : shape.barWidth * 0.04;
            Box box;
            box.front =
                QRectF(frame.At(left + inset, base), frame.At(left + shape.barWidth - inset, base + v)).normalized();
            box.color = SeriesColor(chart, shape.shown[size_t(k)]);
            box.label = c < series.labels.size() ? series.labels[c] : QString();
            box.category = c;
            box.cluster = k;
            box.stack = k;
            box.positive = v >= 0;
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Label boxes are the text's size with a margin; they stand off the bar's end by a gap, or sit on stacks. Both
// go by the font, so that a printer's fine pixels keep the screen's proportions.
QSizeF LabelSize(const QFontMetricsF& metrics, const QString& text)
{
    return {metrics.horizontalAdvance(text) + metrics.height() * 0.4, metrics.height() * 1.15};
}
double LabelGap(const QFontMetricsF& metrics) { return metrics.height() * 0.2; }

QRectF LabelRect(const Box& box, const Frame& frame, bool stacked, const QPointF& depth, const QFontMetricsF& metrics)
{
    const QSizeF size = LabelSize(metrics, box.label);
    const double w = size.width(), h = size.height();
    QPointF at;
    if (stacked)
        at = QPointF(box.front.center().x() - w / 2, box.front.center().y() - h / 2);
    else if (!frame.swap)
        at = box.positive ? QPointF(box.front.center().x() - w / 2, box.front.top() - h - LabelGap(metrics))
                          : QPointF(box.front.center().x() - w / 2, box.front.bottom() + LabelGap(metrics));
    else
        at = box.positive ? QPointF(box.front.right() + LabelGap(metrics), box.front.center().y() - h / 2)
                          : QPointF(box.front.left() - w - LabelGap(metrics), box.front.center().y() - h / 2);
    return QRectF(at + depth / 2, size);
}

// Where a box's value label stands, inside the plot; none where it has no room. A label on a stack that is
// broader across the bars than the stack's place on the axis would cover the stacks beside it.
std::optional<QRectF> BoxLabel(
    const Box& box, const Frame& frame, bool stacked, const QPointF& depth, const QFontMetricsF& metrics)
{
    const std::optional<QRectF> inside = LabelInside(LabelRect(box, frame, stacked, depth, metrics), frame.plot);
    if (inside && stacked && (frame.swap ? inside->height() : inside->width()) > frame.Slot())
        return std::nullopt;
    return inside;
}

}  // namespace

QPointF BarDepthIn(const Frame& frame, const Chart& chart)
{
    return BarDepth(chart, std::min(frame.Slot() * 0.35, std::min(frame.plot.width(), frame.plot.height()) / 12));
}

void FitBarLabels(Frame& frame, const Chart& chart, const Fonts& fonts)
{
    if (chart.kind != ChartKind::Bar || !chart.dataLabels || chart.stacking != Stacking::Cluster)
        return;
    const QPointF depth = BarDepthIn(frame, chart);
    const QFontMetricsF metrics(fonts.label);
    const double length = frame.swap ? frame.plot.width() : frame.plot.height();
    // Each label asks that its bar's end keep `share` of the axis free beyond it: y1 >= v + share × range
    // above, y0 <= v - share × range below.
    struct Need {
        double value;
        double share;
    };
    std::vector<Need> above, below;
    for (const Series& series : chart.series) {
        if (!series.visible)
            continue;
        for (size_t c = 0; c < series.y.size() && c < size_t(series.labels.size()); ++c) {
            const QString& text = series.labels[qsizetype(c)];
            if (text.isEmpty())
                continue;
            const QSizeF size = LabelSize(metrics, text);
            const double v = series.y[c];
            // The 3-D lid shifts labels by half the depth, right and up.
            const double pixels = frame.swap
                ? size.width() + LabelGap(metrics) + (v >= 0 ? depth.x() : -depth.x()) / 2
                : size.height() + LabelGap(metrics) + (v >= 0 ? -depth.y() : depth.y()) / 2;
            (v >= 0 ? above : below).push_back({v, std::max(0.0, pixels) / length});
        }
    }
    double most = 0;
    for (const Need& need : above)
        most = std::max(most, need.share);
    double mostBelow = 0;
    for (const Need& need : below)
        mostBelow = std::max(mostBelow, need.share);
    if (most + mostBelow >= 0.8)
        return;  // labels as wide as the plot: the bars keep their length rather than shrink to nothing
    double y0 = frame.y0, y1 = frame.y1;
    for (int round = 0; round < 20; ++round) {
        const double range = y1 - y0;
        double top = frame.y1, bottom = frame.y0;
        for (const Need& need : above)
            top = std::max(top, need.value + need.share * range);
        for (const Need& need : below)
            bottom = std::min(bottom, need.value - need.share * range);
        if (top == y1 && bottom == y0)
            break;
        y0 = bottom;
        y1 = top;
    }
    frame.y0 = y0;
    frame.y1 = y1;
}

std::vector<QRectF> BarLabelBoxes(const Frame& frame, const Chart& chart, const Fonts& fonts)
{
    std::vector<QRectF> rects;
    const Shape shape = ShapeOf(chart);
    if (chart.categories.isEmpty() || shape.shown.empty())
        return rects;
    const QPointF depth = BarDepthIn(frame, chart);
    const QFontMetricsF metrics(fonts.label);
    for (const Box& box : MakeBoxes(frame, chart, shape))
        if (!box.label.isEmpty())
            if (const auto label = BoxLabel(box, frame, shape.stacked, depth, metrics))
                rects.push_back(*label);
    return rects;
}

void PaintBars(QPainter& painter, const Frame& frame, const Chart& chart, const Fonts& fonts)
{
    const Shape shape = ShapeOf(chart);
    if (chart.categories.isEmpty() || shape.shown.empty())
        return;
    const QPointF depth = BarDepthIn(frame, chart);
    const bool stacked = shape.stacked;
    std::vector<Box> boxes = MakeBoxes(frame, chart, shape);
    // Back to front: the depth leans right and up, so what lies left and low is drawn first.
    const bool leansRight = depth.x() >= 0;
    std::stable_sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
        const double ax = a.front.center().x(), bx = b.front.center().x();
        const double ay = a.front.center().y(), by = b.front.center().y();
        if (!frame.swap) {
            if (a.category != b.category || (!stacked && a.cluster != b.cluster))
                return leansRight ? ax < bx : ax > bx;
            return ay > by;
        }
        if (a.category != b.category || (!stacked && a.cluster != b.cluster))
            return ay > by;
        return leansRight ? ax < bx : ax > bx;
    });
    for (const Box& box : boxes)
        DrawBox(painter, box, depth);
    if (!chart.dataLabels)
        return;
    LabelSpace space;
    painter.setFont(fonts.label);
    const QFontMetricsF metrics(fonts.label);
    for (const Box& box : boxes) {
        if (box.label.isEmpty())
            continue;
        const std::optional<QRectF> inside = BoxLabel(box, frame, stacked, depth, metrics);
        if (!inside || !space.Take(*inside))
            continue;
        const QRectF& label = *inside;
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.setBrush(QColor(0xDE, 0xDE, 0xDE));
        painter.drawRect(label);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter, box.label);
    }
}

}  // namespace plotkit
