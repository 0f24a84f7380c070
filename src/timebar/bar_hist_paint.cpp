#include "timebar/bar_hist_paint.h"

#include "timebar/bar_renderer.h"
#include "timebar/bar_ruler.h"

#include <algorithm>
#include <cmath>

namespace timebar {

namespace {

using Info = CBarHistInfo;
constexpr int kSampleAbove = 5000;  // change times from which the screen samples a curve per pixel column
const QString kCurrentValues = QStringLiteral("Current values:");

QColor ColourOf(int value) { return CBarRenderer::Colour(value); }

QBrush BrushOf(const Info::CurveStyle& style)
{
    return style.fill == -1 ? QBrush(Qt::NoBrush) : QBrush(ColourOf(style.fill));
}

// A legend sample: the square, and for a line-only curve its two diagonals.
void PaintSample(QPainter& painter, const Info::CurveStyle& style, const QRect& square)
{
    painter.setPen(QPen(ColourOf(style.line), 1));
    painter.setBrush(BrushOf(style));
    painter.drawRect(square);
    if (style.fill == -1) {
        painter.drawLine(square.topLeft(), square.bottomRight());
        painter.drawLine(square.bottomLeft() - QPoint(0, 1), square.topRight() - QPoint(0, 1));
    }
}

int Px(double value, double valuePerPixel) { return int(value / valuePerPixel + 0.5); }

}  // namespace

ValueSteps StepsFor(double maximum, int usableHeight, int lineHeight)
{
    ValueSteps steps;
    if (usableHeight <= 0)
        return steps;
    steps.valuePerPixel = maximum / usableHeight;
    const int64_t g = int64_t(steps.valuePerPixel * lineHeight);
    steps.major = 1;
    if (g >= 1 && g < 1000000000)
        for (int64_t p = 100000000; p >= 1; p /= 10)
            if (g / p >= 1) {
                steps.major = 5.0 * double(p);
                break;
            }
    if (2.0 * lineHeight > steps.major / steps.valuePerPixel)
        steps.major *= 2;
    steps.minor = steps.major / 5;
    return steps;
}

QFont CBarHistRenderer::Font(const CBarTab::FontSpec& spec) const
{
    return CBarRenderer::FontOf(spec, m_dpi, m_scale, minFontPixels);
}

int CBarHistRenderer::BarHeight() const { return std::max(1, int(m_info.height * m_dpi / 96.0 * m_scale)); }

void CBarHistRenderer::PartsOf(int graph, const QRect& target, int split, int scrollY, QRect& left, QRect& right) const
{
    const int top = target.top() + graph * BarHeight() - scrollY;
    left = QRect(target.left(), top, std::max(0, split - target.left()), BarHeight());
    right = QRect(split, top, std::max(0, target.right() + 1 - split), BarHeight());
}

HistLayout CBarHistRenderer::LayoutOf(int index, const QRect& left, const QRect& right) const
{
    const Info::Graph& graph = *m_info.graphs[index];
    HistLayout layout;
    layout.curves = right;
    const CBarTab::FontSpec graphSpec = graph.style ? graph.style->graphFont : CBarTab::FontSpec();
    const CBarTab::FontSpec legendSpec = graph.style ? graph.style->legendFont : CBarTab::FontSpec();
    const QFontMetrics graphMetrics(Font(graphSpec)), legendMetrics(Font(legendSpec));
    int y = right.bottom() + 1 - legendMetrics.height();
    const int lineHeight = int(1.2 * (legendMetrics.height() + legendMetrics.leading()));
    const int x0 = right.left() + int(legendSpec.points * m_scale * m_dpi / 96.0);
    for (const auto& curve : graph.curves) {
        if (!curve->style || curve->style->legend.isEmpty() || layout.legend.count(curve->style->id))
            continue;
        const int d = lineHeight;
        const QRect sample(QPoint(x0, y - d - int(-0.2 * d)), QPoint(x0 + (d - 2 * int(0.2 * d)), y - int(0.2 * d)));
        const QRect text(
            QPoint(x0, y - d), QPoint(x0 + d + (int(curve->style->legend.size()) + 2) * legendMetrics.maxWidth(), y));
        layout.legend[curve->style->id] = {sample, text};
        y -= d;
    }
    layout.axisY = std::max(right.top(), y - int(2.4 * (graphMetrics.height() + graphMetrics.leading())));
    layout.curves.setBottom(layout.axisY);
    layout.labels = QRect(QPoint(left.left(), right.top()), QPoint(left.right(), layout.axisY));
    for (const auto& curve : graph.curves)
        layout.maximum = std::max(layout.maximum, curve->maximum);
    int usable = layout.axisY - right.top() - graphMetrics.height();
    if (usable < 0)
        usable = layout.axisY - right.top();
    layout.steps = StepsFor(layout.maximum, usable, graphMetrics.height() + graphMetrics.leading());
    return layout;
}

void CBarHistRenderer::Paint(QPainter& painter, const QRect& target, int split, int64_t scrollX, int scrollY) const
{
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, m_info.background == -1 ? canvas : ColourOf(m_info.background));
    if (const auto& selection = m_ctrl.m_selection; selection && m_ctrl.Area()) {
        const auto& scale = m_ctrl.Area()->scale;
        const int64_t a = scale.TimeToX(selection->start), b = scale.TimeToX(selection->end);
        const int from = ClampToInt(split + std::min(a, b) - scrollX),
                  to = ClampToInt(split + std::max(a, b) - scrollX);
        painter.fillRect(QRect(QPoint(std::max(from, split), target.top()), QPoint(to, target.bottom())),
            ColourOf(m_info.selection));
    }
    for (int graph = 0; graph < int(m_info.graphs.size()); ++graph) {
        QRect left, right;
        PartsOf(graph, target, split, scrollY, left, right);
        if (right.bottom() < target.top() || right.top() > target.bottom())
            continue;
        PaintBar(painter, graph, left, right, scrollX);
    }
    painter.restore();
}

void CBarHistRenderer::PaintBar(
    QPainter& painter, int index, const QRect& left, const QRect& right, int64_t scrollX) const
{
    const Info::Graph& graph = *m_info.graphs[index];
    if (graph.style && graph.style->background != -1) {
        painter.fillRect(left, ColourOf(graph.style->background));
        painter.fillRect(right, ColourOf(graph.style->background));
    }
    const HistLayout layout = LayoutOf(index, left, right);
    const QColor line = ColourOf(graph.style ? graph.style->line : 0);
    painter.save();
    painter.setClipRect(left, Qt::IntersectClip);
    painter.setPen(QPen(line, 1));
    painter.drawLine(layout.labels.right(), right.top(), layout.labels.right(), layout.axisY + 1);
    PaintValueScale(painter, graph, layout);
    PaintTitleBox(painter, graph, layout);
    painter.restore();

    painter.save();
    painter.setClipRect(right, Qt::IntersectClip);
    PaintLegend(painter, index, layout);
    // Filled curves first, then the line-only ones over them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (bool filled : {true, false})
        for (const auto& curve : graph.curves) {
            if (!curve->style || (curve->style->fill != -1) != filled)
                continue;
            const QPolygon outline = Outline(*curve, layout, scrollX);
            if (outline.size() < 4)
                continue;
            painter.setPen(QPen(ColourOf(curve->style->line), 1));
            painter.setBrush(BrushOf(*curve->style));
            if (filled)
                painter.drawPolygon(outline);
            else
                painter.drawPolyline(outline);
        }
    painter.setPen(QPen(line, 1));
    painter.drawLine(right.left(), layout.axisY, right.right(), layout.axisY);
    PaintTimeScale(painter, graph, layout, scrollX);
    painter.restore();
    if (timeLine && !print)
        PaintCurrentValues(painter, graph, layout, left);
}

QPolygon CBarHistRenderer::Outline(const Info::Curve& curve, const HistLayout& layout, int64_t scrollX) const
{
    QPolygon points;
    const auto* area = m_ctrl.Area();
    const double vpp = layout.steps.valuePerPixel;
    if (!area || curve.load.empty() || vpp <= 0)
        return points;
    const TimeScale& scale = area->scale;
    const int left = layout.curves.left(), base = layout.axisY, width = layout.curves.width();
    const BarTime first = scale.XToTime(scrollX), last = scale.XToTime(scrollX + width);
    const int atLeft = Px(curve.ValueAt(first), vpp), beforeLeft = Px(curve.ValueAt(scale.XToTime(scrollX - 1)), vpp);
    if (atLeft < 1 || beforeLeft < 1) {
        points << QPoint(left, base);
    } else {
        points << QPoint(left - 1, base) << QPoint(left - 1, base - beforeLeft);
    }
    auto add = [&](int x, int y) {
        if (x != points.back().x())
            points << QPoint(x, points.back().y());
        if (y != points.back().y())
            points << QPoint(x, y);
    };
    if (!print && curve.load.size() > kSampleAbove) {
        for (int column = 0; column <= width; ++column)
            add(left + column, base - Px(curve.ValueAt(scale.XToTime(scrollX + column)), vpp));
        if (points.back().y() != base)
            points << QPoint(left + width, points.back().y()) << QPoint(left + width, base);
    } else {
        const auto before = [](const std::pair<int64_t, double>& change, int64_t ms) { return change.first < ms; };
        auto from = std::lower_bound(curve.load.begin(), curve.load.end(), first.ms, before);
        if (from != curve.load.begin())
            --from;
        auto to = std::upper_bound(curve.load.begin(), curve.load.end(), last.ms,
            [](int64_t ms, const std::pair<int64_t, double>& change) { return ms < change.first; });
        if (to != curve.load.end())
            ++to;
        for (auto change = from; change != to; ++change)
            add(ClampToInt(left + scale.TimeToX(BarTime::At(change->first)) - scrollX), base - Px(change->second, vpp));
        if (points.back().y() != base)
            points << QPoint(points.back().x(), base);
    }
    if (points.size() < 4)
        points.clear();
    return points;
}

void CBarHistRenderer::PaintValueScale(QPainter& painter, const Info::Graph& graph, const HistLayout& layout) const
{
    const auto& steps = layout.steps;
    if (steps.major <= 0)
        return;
    const QFont font = Font(graph.style ? graph.style->graphFont : CBarTab::FontSpec());
    const QFontMetrics metrics(font);
    const int a = metrics.averageCharWidth(), right = layout.labels.right();
    painter.setFont(font);
    auto yOf = [&](double v) { return layout.axisY - Px(v, steps.valuePerPixel); };
    for (double v = 0; v <= layout.maximum + 1e-9; v += steps.minor)
        painter.drawLine(right - int(0.8 * a), yOf(v), right, yOf(v));
    for (double v = 0; v <= layout.maximum + 1e-9; v += steps.major) {
        const int y = yOf(v);
        painter.setPen(ColourOf(graph.style ? graph.style->line : 0));
        painter.drawLine(right - 2 * a, y, right, y);
        painter.setPen(ColourOf(graph.style ? graph.style->text : 0));
        painter.drawText(QRect(QPoint(layout.labels.left(), y - metrics.height()),
                             QPoint(right - int(2.4 * a), y + metrics.height())),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(int64_t(v)));
    }
}

void CBarHistRenderer::PaintTitleBox(QPainter& painter, const Info::Graph& graph, const HistLayout& layout) const
{
    if (graph.groupName.isEmpty() || !graph.style)
        return;
    const QFont font = Font(graph.style->legendFont);
    const QFontMetrics metrics(font);
    const int c = metrics.averageCharWidth(), lift = int(3 * m_scale + 0.5);
    const int bottom = layout.axisY - lift;
    const QRect box(QPoint(layout.labels.left() + c, bottom - 2 * (metrics.height() + metrics.leading())),
        QPoint(layout.labels.right() - 9 * c, bottom));
    if (box.width() < 0)
        return;
    painter.setPen(QPen(ColourOf(graph.style->line), 1));
    painter.setBrush(ColourOf(graph.style->boxShade));
    painter.drawRect(box.translated(lift, lift));
    int fill = graph.style->box;
    if (fill == -1)
        fill = graph.style->background != -1 ? graph.style->background : m_info.background;
    painter.setBrush(fill == -1 ? canvas : ColourOf(fill));
    painter.drawRect(box);
    painter.setPen(ColourOf(graph.style->boxText));
    painter.setFont(font);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(QLatin1Char(' ') + graph.groupName, Qt::ElideRight, box.width()));
}

void CBarHistRenderer::PaintLegend(QPainter& painter, int index, const HistLayout& layout) const
{
    const Info::Graph& graph = *m_info.graphs[index];
    const QFont font = Font(graph.style ? graph.style->legendFont : CBarTab::FontSpec());
    painter.setFont(font);
    for (const auto& curve : graph.curves) {
        const auto entry = curve->style ? layout.legend.find(curve->style->id) : layout.legend.end();
        if (entry == layout.legend.end())
            continue;
        const bool isHovered = hovered.first == index && hovered.second == curve->style->id;
        if (isHovered) {
            painter.setPen(QPen(ColourOf(curve->style->line), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(entry->second.sample.adjusted(-2, -2, 2, 2));
        }
        PaintSample(
            painter, *curve->style, isHovered ? entry->second.sample.adjusted(-1, -1, 1, 1) : entry->second.sample);
        painter.setPen(ColourOf(graph.style ? graph.style->legend : 0));
        const QRect text = entry->second.text.adjusted(int(1.2 * entry->second.text.height()), 0, 0, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, curve->style->legend);
    }
}

void CBarHistRenderer::PaintTimeScale(
    QPainter& painter, const Info::Graph& graph, const HistLayout& layout, int64_t scrollX) const
{
    const auto* area = m_ctrl.Area();
    if (!area)
        return;
    const CBarTab::FontSpec spec = graph.style ? graph.style->graphFont : CBarTab::FontSpec();
    const QFont font = Font(spec);
    const QFontMetrics metrics(font);
    const int th = metrics.height(), left = layout.curves.left(), axis = layout.axisY;
    painter.setFont(font);
    // The ruler's own walk: the histogram's ticks stand under the ruler's, and end where the ruler ends.
    const int64_t end = area->scale.Width();
    for (const RulerMark& mark :
        RulerMarks(area->scale, scrollX, scrollX + layout.curves.width(), spec.points, spec.points)) {
        if (mark.upper)
            continue;
        const int x = ClampToInt(left + mark.x - scrollX);
        if (mark.tick != RulerMark::NoTick && x <= layout.curves.right() && mark.x <= end) {
            painter.setPen(ColourOf(graph.style ? graph.style->line : 0));
            const bool longTick = mark.tick == RulerMark::Long || mark.tick == RulerMark::Full;
            painter.drawLine(x, axis, x, axis + int((longTick ? 0.6 : 0.3) * th));
        }
        if (mark.label.isEmpty() || (mark.centred ? mark.x : mark.cellLeft) >= end)
            continue;
        painter.setPen(ColourOf(graph.style ? graph.style->text : 0));
        const int half = metrics.horizontalAdvance(mark.label) / 2 + 2;
        const int centre = mark.centred ? x : ClampToInt(left + (mark.cellLeft + mark.cellRight) / 2 - scrollX);
        painter.drawText(QRect(QPoint(centre - half, axis + int(0.6 * th)), QPoint(centre + half, axis + 2 * th)),
            Qt::AlignCenter | Qt::TextSingleLine, mark.label);
    }
}

void CBarHistRenderer::PaintCurrentValues(
    QPainter& painter, const Info::Graph& graph, const HistLayout& layout, const QRect& left) const
{
    painter.save();
    painter.setPen(QPen(ColourOf(graph.style ? graph.style->line : 0), 1));
    if (timeLine->first >= layout.curves.left())
        painter.drawLine(timeLine->first, layout.curves.top(), timeLine->first, layout.axisY);
    const QFont legendFont = Font(graph.style ? graph.style->legendFont : CBarTab::FontSpec());
    const QFontMetrics legend(legendFont);
    const int c = legend.averageCharWidth();
    if (layout.legend.empty() || left.width() <= 12 * c) {
        painter.restore();
        return;
    }
    painter.setClipRect(left, Qt::IntersectClip);
    QRect row(QPoint(layout.labels.left() + c, layout.labels.top() + legend.height() / 2),
        QPoint(layout.labels.right() - 5 * c,
            layout.labels.top() + legend.height() / 2 + legend.height() + legend.leading()));
    painter.setFont(legendFont);
    painter.setPen(ColourOf(graph.style ? graph.style->legend : 0));
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kCurrentValues);
    const auto& first = layout.legend.begin()->second;
    const int step = first.text.height();
    row.translate(0, int(1.5 * (legend.height() + legend.leading())));
    painter.setFont(Font(graph.style ? graph.style->graphFont : CBarTab::FontSpec()));
    for (const auto& curve : graph.curves) {
        if (!curve->style)
            continue;
        QRect square(QPoint(0, 0), first.sample.size());
        square.moveCenter(QPoint(row.left() + square.width() / 2, row.center().y()));
        PaintSample(painter, *curve->style, square);
        painter.setPen(ColourOf(graph.style ? graph.style->text : 0));
        painter.drawText(row.adjusted(step, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QString::number(int64_t(curve->ValueAt(timeLine->second))));
        row.translate(0, step);
    }
    painter.restore();
}

}  // namespace timebar
