#include "timebar/bar_renderer.h"

#include "timebar/bar_ruler.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

using namespace timebar;
using Info = CBarTab::CTabCreateInfo;

namespace {

Qt::Alignment AlignOf(int format)
{
    const Qt::Alignment h = format == 38 ? Qt::AlignRight : format == 37 ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

Qt::PenStyle PenOf(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

}  // namespace

QColor CBarRenderer::Colour(int value)
{
    if (value < 0)
        return {};
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont CBarRenderer::FontOf(const CBarTab::FontSpec& spec, double dpi, double scale, int minPixels)
{
    QFont font(spec.face);
    font.setPixelSize(std::max(std::max(1, minPixels), int(std::lround(spec.points * dpi / 72.0 * scale))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

int CBarRenderer::LineHeight(const CBarTab::FontSpec& spec, double dpi)
{
    return int(QFontMetrics(FontOf(spec, dpi)).height() * 1.5);
}

int CBarRenderer::UpperBandHeight(const CBarArea::CAreaCreateInfo& area, double dpi)
{
    CBarTab::FontSpec top = area.topFont;
    top.points = int(top.points * 1.1 + 0.5);
    return QFontMetrics(FontOf(top, dpi)).height();
}

int CBarRenderer::RulerHeight(const CBarArea::CAreaCreateInfo& area, double dpi)
{
    CBarTab::FontSpec bottom = area.bottomFont;
    bottom.points = int(bottom.points * 1.8 + 0.5);
    return UpperBandHeight(area, dpi) + QFontMetrics(FontOf(bottom, dpi)).height() + 3 * area.rulerPenWidth;
}

void CBarRenderer::PaintTable(QPainter& painter, const QRect& target, QPoint scroll) const
{
    const Info* info = m_ctrl.Table();
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, info ? Background(info->bgcolor) : canvas);
    if (!info) {
        painter.restore();
        return;
    }
    const int dx = target.left() - scroll.x(), dy = target.top() - scroll.y();
    const int header = m_layout.HeaderHeight();
    const auto [first, last] = m_layout.RowsIn(scroll.y() + header + 1, scroll.y() + target.height());
    painter.save();
    const QRect below(target.left(), target.top() + header + 1, target.width(), target.height());
    painter.setClipRect(below, Qt::IntersectClip);
    const auto& rows = m_layout.Rows();
    PixelFill fills(painter, deviceClip, QRectF(below.intersected(target)));
    for (int at = first; at < last; ++at) {
        const CBarTab::Row& row = rows[at];
        if (row.line < 0) {
            PaintGroup(painter, row, QRect(dx, dy + row.top, m_layout.ContentWidth(), row.height));
            continue;
        }
        // The data lines that follow on each other in one group show its colour between them: one fill.
        int end = at + 1;
        while (end < last && rows[end].line >= 0 && rows[end].group == row.group &&
            rows[end].top == rows[end - 1].top + rows[end - 1].height + 1)
            ++end;
        PaintDataLines(fills, at, end, dx, dy);
        at = end - 1;
    }
    PaintCellTexts(painter, below.intersected(target), first, last, dx, dy);
    painter.restore();

    if (!header) {
        painter.restore();
        return;
    }
    // The header stays on top; one pixel of line colour under the captions and between the columns.
    const int margin = int(m_dpi / 25.4 + 0.5);
    painter.fillRect(QRect(dx, target.top(), m_layout.ContentWidth(), header + 1), Colour(info->headerLncolor));
    for (size_t i = 0; i < info->headerFields.size(); ++i) {
        const Info::CCIHeaderField& field = info->headerFields[i];
        const QRect cell(dx + m_layout.ColumnLeft(int(i)), target.top(), field.width, header);
        painter.fillRect(cell, Colour(field.bgcolor));
        painter.setPen(Colour(field.txcolor));
        painter.setFont(Font(field.font));
        painter.drawText(cell.adjusted(margin, 0, -margin, 0), AlignOf(field.format), field.label);
    }
    painter.restore();
}

void CBarRenderer::PaintGroup(QPainter& painter, const CBarTab::Row& row, QRect rect) const
{
    const Info::CCIGroup& group = m_ctrl.Table()->groups[row.group];
    if (row.height <= 0 || !group.groupStyle)
        return;
    const Info::CCIGroupStyle& style = *group.groupStyle;
    painter.fillRect(rect, Colour(style.bgcolor));
    const bool box = !print && style.expandable;
    painter.setPen(Colour(style.txcolor));
    painter.setFont(Font(style.font));
    painter.drawText(rect.adjusted(row.height / 4 + (box ? 13 : 0), 0, 0, 0), AlignOf(style.format), group.title);
    if (!box)
        return;
    const QRect square(rect.left() + 5, rect.top() + (row.height - 8) / 2, 8, 8);
    painter.setPen(QPen(Colour(style.txcolor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
    const int mid = square.top() + 4;
    painter.drawLine(square.left() + 2, mid, square.right() - 1, mid);
    if (!group.expanded)
        painter.drawLine(square.left() + 4, square.top() + 2, square.left() + 4, square.bottom() - 1);
}

void CBarRenderer::PaintDataLines(PixelFill& fills, int first, int end, int left, int dy) const
{
    const Info& info = *m_ctrl.Table();
    const auto& rows = m_layout.Rows();
    const CBarTab::Row& top = rows[first];
    const CBarTab::Row& bottom = rows[end - 1];
    const Info::CCIGroup& group = info.groups[top.group];
    // The group's colour shows between the cells and in the line under each row.
    fills.Fill(QRectF(left, dy + top.top, m_layout.ContentWidth(), bottom.top + bottom.height + 1 - top.top),
        group.groupStyle ? Colour(group.groupStyle->bgcolor) : Background(info.bgcolor));
    const size_t cells = std::min(info.headerFields.size(), info.cellColumns.size());
    for (size_t i = 0; i < cells; ++i) {
        const int x = left + m_layout.ColumnLeft(int(i));
        const int width = info.headerFields[i].width;
        const Info::CCIDataLineStyle* shown = nullptr;
        QColor colour;
        for (int at = first; at < end; ++at) {
            const Info::CCIDataLineStyle* style = group.lines[rows[at].line].style;
            if (!style)
                continue;
            if (style != shown) {
                shown = style;
                colour = Colour(style->bgcolor);
            }
            fills.Fill(QRectF(x, dy + rows[at].top, width, rows[at].height), colour);
        }
    }
}

void CBarRenderer::PaintCellTexts(QPainter& painter, const QRect& below, int first, int last, int dx, int dy) const
{
    // Column by column under one clip each: the painter makes a new clip for every clip it is given, at a cost
    // that follows the device's height, so a clip per cell made a tall image's cost grow with the square of its
    // rows.
    const Info& info = *m_ctrl.Table();
    const int margin = int(m_dpi / 25.4 + 0.5);
    const double deviceScale = std::abs(painter.worldTransform().m22());
    const size_t cells = std::min(info.headerFields.size(), info.cellColumns.size());
    for (size_t i = 0; i < cells; ++i) {
        const Info::CCIHeaderField& field = info.headerFields[i];
        const int cellLeft = dx + m_layout.ColumnLeft(int(i));
        painter.save();
        const QRect column(cellLeft, below.top(), field.width, below.height());
        painter.setClipRect(column, Qt::IntersectClip);
        PixelFill fills(painter, deviceClip, QRectF(column.intersected(below)));
        const Info::CCIDataLineStyle* shown = nullptr;
        std::optional<Greeked> greeked;
        CBarCtrl::CellFormatter cellText(m_ctrl, int(i));
        for (int at = first; at < last; ++at) {
            const CBarTab::Row& row = m_layout.Rows()[at];
            if (row.line < 0)
                continue;
            const Info::CCIDataLine& line = info.groups[row.group].lines[row.line];
            if (!line.style)
                continue;
            if (line.style != shown) {
                shown = line.style;
                const QFont font = Font(shown->font);
                greeked = GreekedOf(font, Colour(shown->txcolor), Colour(shown->bgcolor), deviceScale);
                painter.setFont(font);
                painter.setPen(Colour(shown->txcolor));
            }
            const QRect cell = QRect(cellLeft, dy + row.top, field.width, row.height).adjusted(margin, 0, -margin, 0);
            if (greeked)
                PaintGreeked(fills, *greeked, cell, AlignOf(field.format), cellText.Length(line.user.row));
            else
                painter.drawText(cell, AlignOf(field.format), cellText.Text(line.user.row));
        }
        painter.restore();
    }
}

std::optional<CBarRenderer::Greeked> CBarRenderer::GreekedOf(
    const QFont& font, const QColor& text, const QColor& background, double deviceScale)
{
    if (font.pixelSize() * deviceScale >= kLegiblePixels)
        return std::nullopt;
    // Half way between the text's and the cell's colour, as glyphs of a pixel or two come out.
    const QColor under = background.isValid() ? background : QColor(Qt::white);
    const QColor mixed(
        (text.red() + under.red()) / 2, (text.green() + under.green()) / 2, (text.blue() + under.blue()) / 2);
    // Half the text's height, but at least a device pixel, so that no line's bar falls between two pixels.
    return Greeked {mixed, QFontMetricsF(font).averageCharWidth(), std::max(font.pixelSize() / 2.0, 1 / deviceScale)};
}

void CBarRenderer::PaintGreeked(
    PixelFill& fills, const Greeked& greeked, const QRect& cell, Qt::Alignment align, qsizetype length)
{
    if (length <= 0 || cell.width() <= 0)
        return;
    const double width = std::min<double>(cell.width(), double(length) * greeked.charWidth);
    const double left = align & Qt::AlignRight ? cell.right() + 1 - width
        : align & Qt::AlignHCenter             ? cell.left() + (cell.width() - width) / 2
                                               : cell.left();
    fills.Fill(QRectF(left, cell.top() + (cell.height() - greeked.height) / 2, width, greeked.height), greeked.colour);
}

bool CBarRenderer::BarExtent(int rowAt, int bar, int64_t& left, int64_t& right, int& top, int& bottom) const
{
    const Info* info = m_ctrl.Table();
    const auto* area = m_ctrl.Area();
    if (!info || !area || rowAt < 0 || rowAt >= int(m_layout.Rows().size()))
        return false;
    const CBarTab::Row& row = m_layout.Rows()[rowAt];
    const Info::CCIGroup& group = info->groups[row.group];
    const Info::CCIBarStyle* style = nullptr;
    BarTime start, end;
    if (bar == -2) {
        if (row.line >= 0 || !group.summaryBar || !group.barStyle || group.summaryStart == NoStartYet() ||
            group.summaryEnd == NoEndYet())
            return false;
        style = group.barStyle;
        start = group.summaryStart;
        end = group.summaryEnd;
    } else {
        if (row.line < 0 || bar < 0 || uint32_t(bar) >= group.BarCount(group.lines[row.line]))
            return false;
        const Info::CCIBar& item = group.BarsOf(group.lines[row.line])[bar];
        style = item.style;
        start = item.user.Start();
        end = item.user.End();
    }
    if (!style || !start.valid || !end.valid)
        return false;
    left = area->scale.TimeToX(start);
    right = std::max(area->scale.TimeToX(end), left + 1);
    const int h = std::max(1, int(row.height / 100.0 * style->percentHeight + 0.5));
    top = row.top + (row.height - h) / 2;
    bottom = top + h;
    return true;
}

int CBarRenderer::BarAt(int row, int64_t x, int y) const
{
    int64_t left = 0, right = 0;
    int top = 0, bottom = 0;
    if (row < 0 || row >= int(m_layout.Rows().size()))
        return -1;
    const CBarTab::Row& shown = m_layout.Rows()[row];
    if (shown.line < 0)
        return BarExtent(row, -2, left, right, top, bottom) && x >= left && x < right && y >= top && y < bottom ? -2
                                                                                                                : -1;
    const auto& group = m_ctrl.Table()->groups[shown.group];
    for (int bar = int(group.BarCount(group.lines[shown.line])) - 1; bar >= 0; --bar)
        if (BarExtent(row, bar, left, right, top, bottom) && x >= left && x < right && y >= top && y < bottom)
            return bar;
    return -1;
}

void CBarRenderer::PaintBar(QPainter& painter, PixelFill& fills, const Info::CCIBarStyle& style, QRect rect,
    const QString& title, StyleCache& cache) const
{
    // A bar under three device pixels across or high is covered by its frame: one fill of the frame's colour
    // draws it, as pages and images of a large chart have a hundred thousand of them.
    const QTransform& transform = painter.worldTransform();
    if (transform.type() <= QTransform::TxScale &&
        (rect.width() * std::abs(transform.m11()) < 3 || rect.height() * std::abs(transform.m22()) < 3)) {
        const QColor colour = Colour(style.lncolor).isValid() ? Colour(style.lncolor) : Colour(style.bgcolor);
        if (!colour.isValid())
            return;
        // At least one device pixel each way, as the frame's hairlines would be.
        const double w = std::max<double>(rect.width(), 1 / std::abs(transform.m11()));
        const double h = std::max<double>(rect.height(), 1 / std::abs(transform.m22()));
        fills.Fill(QRectF(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h), colour);
        return;
    }
    auto [tools, added] = cache.try_emplace(&style);
    if (added) {
        const QColor line = Colour(style.lncolor), fill = Colour(style.bgcolor);
        tools->second.pen = line.isValid() ? QPen(line, style.penWidth, PenOf(style.penStyle)) : QPen(Qt::NoPen);
        tools->second.brush = fill.isValid() ? QBrush(fill) : QBrush();
    }
    painter.setPen(tools->second.pen);
    painter.setBrush(tools->second.brush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (title.isEmpty() || rect.width() < 4)
        return;
    painter.setPen(Colour(style.txcolor));
    painter.setFont(Font(style.font));
    const int inset = rect.height() / 4;
    painter.drawText(rect.adjusted(inset, 0, -inset, 0), AlignOf(style.format) | Qt::TextSingleLine, title);
}
