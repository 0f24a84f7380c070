// Painting the bar area: background and time selection, the bars of the shown rows clipped below the ruler,
// grid lines, the ruler on top and the time line.

#include "timebar/bar_renderer.h"
#include "timebar/bar_ruler.h"

#include <QFontMetrics>

#include <algorithm>

using namespace timebar;
using Info = CBarTab::CTabCreateInfo;

void CBarRenderer::PaintArea(QPainter& painter, const QRect& target, int64_t scrollX, int scrollY) const
{
    const auto* area = m_ctrl.Area();
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, area ? Background(area->bgcolor) : canvas);
    if (!area || !m_ctrl.Table()) {
        painter.restore();
        return;
    }
    const int64_t dx = target.left() - scrollX;
    if (const auto& selection = m_ctrl.m_selection) {
        const int64_t a = area->scale.TimeToX(selection->start) + dx, b = area->scale.TimeToX(selection->end) + dx;
        const int left = ClampToInt(std::min(a, b)), right = ClampToInt(std::max(a, b));
        painter.fillRect(QRect(QPoint(left, target.top()), QPoint(right, target.bottom())), Colour(area->selColor));
    }
    PaintBars(painter, target, scrollX, scrollY);
    if (header)
        PaintRuler(painter, target, scrollX);
    if (timeLine && !print) {
        const int x = ClampToInt(timeLine->x + dx);
        painter.setPen(QPen(Colour(area->rulerLncolor), 1));
        painter.drawLine(x, target.top(), x, target.bottom());
        const QFont font = Font(area->bottomFont);
        const QString text = FormatDateTime(timeLine->time);
        const int half = QFontMetrics(font).horizontalAdvance(text) / 2 + 6;
        const int height = QFontMetrics(font).height() + 6;
        QRect box(x - half, target.top() + timeLine->y - 2 * height, 2 * half, height);
        // Inside the pane and below the ruler.
        box.moveLeft(std::clamp(box.left(), target.left(), std::max(target.left(), target.right() - box.width())));
        const int below = target.top() + m_layout.HeaderHeight() + 1;
        box.moveTop(std::clamp(box.top(), below, std::max(below, target.bottom() - box.height())));
        painter.setBrush(Colour(area->bottomBgcolor));
        painter.drawRect(box);
        painter.setPen(Colour(area->bottomTxcolor));
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

void CBarRenderer::PaintBars(QPainter& painter, const QRect& target, int64_t scrollX, int scrollY) const
{
    const Info& info = *m_ctrl.Table();
    const auto* area = m_ctrl.Area();
    const int header = m_layout.HeaderHeight();
    const int64_t dx = target.left() - scrollX;
    const int dy = target.top() - scrollY;
    const int64_t visibleLeft = scrollX, visibleRight = scrollX + target.width();
    painter.save();
    // Rows scrolled under the ruler are cut there.
    const QRect below(target.left(), target.top() + header, target.width(), target.height() - header);
    painter.setClipRect(below, Qt::IntersectClip);
    PixelFill fills(painter, deviceClip, QRectF(below.intersected(target)));
    const QPen grid(Colour(area->gridLncolor), area->gridPenWidth,
        area->gridPenStyle == 1       ? Qt::DashLine
            : area->gridPenStyle == 2 ? Qt::DotLine
            : area->gridPenStyle == 3 ? Qt::DashDotLine
                                      : Qt::SolidLine);
    const int64_t width = area->scale.Width();
    StyleCache styles;
    const auto [first, last] = m_layout.RowsIn(scrollY + header, scrollY + target.height());
    for (int at = first; at < last; ++at) {
        const CBarTab::Row& row = m_layout.Rows()[at];
        const Info::CCIGroup& group = info.groups[row.group];
        const int count = row.line < 0 ? 1 : int(group.BarCount(group.lines[row.line]));
        // A group row without its summary bar draws no grid line either.
        bool gridLine = row.line >= 0;
        for (int bar = 0; bar < count; ++bar) {
            int64_t left = 0, right = 0;
            int top = 0, bottom = 0;
            if (!BarExtent(at, row.line < 0 ? -2 : bar, left, right, top, bottom))
                continue;
            gridLine = true;
            if (right < visibleLeft || left > visibleRight)
                continue;
            const QRect rect(
                QPoint(ClampToInt(left + dx), top + dy), QPoint(ClampToInt(right + dx) - 1, bottom + dy - 1));
            if (row.line < 0)
                PaintBar(painter, fills, *group.barStyle, rect, group.barTitle, styles);
            else {
                const uint32_t index = group.lines[row.line].firstBar + uint32_t(bar);
                PaintBar(painter, fills, *group.bars[index].style, rect, group.BarTitle(index), styles);
            }
        }
        if (gridLine && area->gridPenStyle >= 0 && row.height > 0 && row.top - scrollY > header) {
            painter.setPen(grid);
            painter.drawLine(target.left(), row.top + dy - 1, ClampToInt(std::min(width + dx, int64_t(target.right()))),
                row.top + dy - 1);
        }
    }
    painter.restore();
}

void CBarRenderer::PaintRuler(QPainter& painter, const QRect& target, int64_t scrollX) const
{
    const auto* area = m_ctrl.Area();
    const int64_t dx = target.left() - scrollX;
    const int height = m_layout.HeaderHeight();
    const int split = target.top() + UpperBandHeight(*area, m_dpi);
    const int right = ClampToInt(std::min(area->scale.Width() + dx, int64_t(target.right())));
    const QRect upper(QPoint(target.left(), target.top()), QPoint(right, split - 1));
    const QRect lower(QPoint(target.left(), split), QPoint(right, target.top() + height - 1));
    painter.fillRect(upper, Colour(area->topBgcolor));
    painter.fillRect(lower, Colour(area->bottomBgcolor));
    painter.setPen(QPen(Colour(area->rulerLncolor), area->rulerPenWidth));
    for (int y : {target.top(), split, target.top() + height - 1})
        painter.drawLine(target.left(), y, right, y);

    // Labels of cells that run past the scale's end are cut at it.
    painter.save();
    painter.setClipRect(
        QRect(QPoint(target.left(), target.top()), QPoint(right, target.top() + height)), Qt::IntersectClip);
    const int T = lower.top(), B = lower.bottom(), H = lower.height();
    const QFont bottomFont = Font(area->bottomFont), topFont = Font(area->topFont);
    const int64_t end = area->scale.Width();
    for (const RulerMark& mark :
        RulerMarks(area->scale, scrollX, scrollX + target.width(), area->bottomFont.points, area->topFont.points)) {
        const int x = ClampToInt(mark.x + dx);
        if (mark.tick != RulerMark::NoTick && mark.x <= end) {
            const int from = mark.tick == RulerMark::Short ? T + int(H * 5 / 6.0 + 0.5)
                : mark.tick == RulerMark::Long             ? T + int(H / 1.7 + 0.5)
                : mark.tick == RulerMark::Lower            ? T
                                                           : target.top();
            painter.setPen(QPen(Colour(area->rulerLncolor), area->rulerPenWidth));
            painter.drawLine(x, from, x, B);
        }
        // Labels stand on the ruler, not past its end.
        if (mark.label.isEmpty() || (mark.centred ? mark.x : mark.cellLeft) >= end)
            continue;
        painter.setFont(mark.upper ? topFont : bottomFont);
        painter.setPen(Colour(mark.upper ? area->topTxcolor : area->bottomTxcolor));
        const QRect band = mark.upper ? upper : lower;
        const int top = mark.upper ? band.top() : T + int(H / 20.0 + 0.5);
        if (mark.leftAligned) {
            const int left = ClampToInt(mark.cellLeft + dx);
            painter.drawText(QRect(QPoint(left, top), QPoint(ClampToInt(mark.cellRight + dx), band.bottom())),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mark.label);
            continue;
        }
        const int centre = mark.centred ? x : ClampToInt((mark.cellLeft + mark.cellRight) / 2 + dx);
        const int half = QFontMetrics(painter.font()).horizontalAdvance(mark.label) / 2 + 2;
        painter.drawText(QRect(QPoint(centre - half, top), QPoint(centre + half, band.bottom())),
            Qt::AlignCenter | Qt::TextSingleLine, mark.label);
    }
    painter.restore();
}
