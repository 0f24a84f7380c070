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
    const double turn = std::clamp(chart.rotateY, -90, 90) * M_PI / 180;
    const double rise = std::clamp(chart.rotateX, -90, 90) * M_PI / 180;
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

}  // namespace

void PaintBars(QPainter& painter, const Frame& frame, const Chart& chart, const Fonts& fonts)
{
    const int n = int(chart.categories.size());
    std::vector<int> shown;
    for (int s = 0; s < int(chart.series.size()); ++s)
        if (chart.series[size_t(s)].visible)
            shown.push_back(s);
    if (n == 0 || shown.empty())
        return;
    const double slotPixels = (frame.swap ? frame.plot.height() : frame.plot.width()) / (frame.x1 - frame.x0);
    const QPointF depth =
        BarDepth(chart, std::min(slotPixels * 0.35, std::min(frame.plot.width(), frame.plot.height()) / 12));
    const bool stacked = chart.stacking != Stacking::Cluster;
    const double groupWidth = stacked ? 0.6 : 0.75;
    const double barWidth = stacked ? groupWidth : groupWidth / double(shown.size());
    std::vector<Box> boxes;
    const int first = std::max(0, int(std::floor(frame.x0))), last = std::min(n - 1, int(std::ceil(frame.x1)));
    for (int c = first; c <= last; ++c) {
        double total = 0;
        if (chart.stacking == Stacking::Percent)
            for (int s : shown)
                total += std::abs(c < int(chart.series[size_t(s)].y.size()) ? chart.series[size_t(s)].y[size_t(c)] : 0);
        double up = 0, down = 0;
        for (int k = 0; k < int(shown.size()); ++k) {
            const Series& series = chart.series[size_t(shown[size_t(k)])];
            double v = c < int(series.y.size()) ? series.y[size_t(c)] : 0;
            if (chart.stacking == Stacking::Percent)
                v = total > 0 ? v / total * 100 : 0;
            double base = 0;
            if (stacked) {
                double& level = v >= 0 ? up : down;
                base = level;
                level += v;
            }
            const double left = stacked ? c - barWidth / 2 : c - groupWidth / 2 + k * barWidth;
            Box box;
            box.front =
                QRectF(frame.At(left, base), frame.At(left + barWidth * (stacked ? 1 : 0.92), base + v)).normalized();
            box.color = SeriesColor(chart, shown[size_t(k)]);
            box.label = c < series.labels.size() ? series.labels[c] : QString();
            box.category = c;
            box.cluster = k;
            box.stack = k;
            box.positive = v >= 0;
            boxes.push_back(box);
        }
    }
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
        const double w = metrics.horizontalAdvance(box.label) + 6, h = metrics.height() + 2;
        QPointF at;
        if (!frame.swap)
            at = box.positive ? QPointF(box.front.center().x() - w / 2, box.front.top() - h - 2)
                              : QPointF(box.front.center().x() - w / 2, box.front.bottom() + 2);
        else
            at = box.positive ? QPointF(box.front.right() + 3, box.front.center().y() - h / 2)
                              : QPointF(box.front.left() - w - 3, box.front.center().y() - h / 2);
        if (stacked)
            at = QPointF(box.front.center().x() - w / 2, box.front.center().y() - h / 2);
        const QRectF label(at + depth / 2, QSizeF(w, h));
        if (!space.Take(label))
            continue;
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.setBrush(QColor(0xDE, 0xDE, 0xDE));
        painter.drawRect(label);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter, box.label);
    }
}

}  // namespace plotkit
