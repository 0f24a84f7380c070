#include "timebar/bar_print.h"

#include "timebar/bar_hist_paint.h"
#include "timebar/bar_renderer.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace timebar;

namespace {

enum Pane { TablePane, AreaPane, HistPane };

int Clamped(int64_t value) { return int(std::clamp<int64_t>(value, 0, INT_MAX / 2)); }

QRect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return QRect(int(left), int(top), int(std::max<int64_t>(0, right - left)), int(std::max<int64_t>(0, bottom - top)));
}

}  // namespace

namespace timebar {

BarContent ContentOf(const CBarCtrl& ctrl)
{
    BarContent content;
    if (!ctrl.IsInitialized() || !ctrl.HasTableAndArea())
        return content;
    content.tableWidth = ctrl.TableLayout().ContentWidth();
    content.areaWidth = ctrl.Area()->scale.Width();
    content.tableHeight = ctrl.TableLayout().ContentHeight();
    if (const auto* info = static_cast<const CBarHistInfo*>(ctrl.HistInfo())) {
        content.histogram = true;
        content.histHeight = CBarHistRenderer(ctrl, *info, ctrl.LayoutDpi()).ContentHeight();
    }
    return content;
}

}  // namespace timebar

CBarPrintLayout::CBarPrintLayout(const CBarCtrl& ctrl, int columns, int rows, QSize page, QPointF resolution)
    : m_ctrl(ctrl),
      m_content(ContentOf(ctrl)),
      m_dpi(ctrl.LayoutDpi()),
      m_columns(std::max(1, columns)),
      m_rows(std::max(1, rows)),
      m_page(page)
{
    const double width = double(m_content.Width()), height = double(m_content.Height());
    if (width <= 0 || height <= 0 || page.isEmpty() || resolution.x() <= 0 || resolution.y() <= 0)
        return;
    m_valid = true;
    // The largest rectangle of the content's shape in physical size, centred in the canvas.
    int64_t left = 0, top = 0, right = int64_t(page.width()) * m_columns, bottom = int64_t(page.height()) * m_rows;
    const double aspect = width / height;
    const double v = right / resolution.x(), u = bottom / resolution.y();
    if (aspect > v / u) {
        const int64_t cut = int64_t((u - v / aspect) * resolution.y() * 0.5 + 0.5);
        top += cut;
        bottom -= cut;
    } else {
        const int64_t cut = int64_t((v - aspect * u) * resolution.x() * 0.5 + 0.5);
        left += cut;
        right -= cut;
    }
    m_fitted = FromEdges(left, top, right, bottom);
    const int64_t tableRight = left + int64_t((right - left) / width * double(m_content.tableWidth) + 0.5);
    const int64_t tableBottom = top + int64_t((bottom - top) / height * double(m_content.tableHeight) + 0.5);
    m_table = FromEdges(left, top, tableRight, tableBottom);
    m_area = FromEdges(tableRight, top, right, tableBottom);
    if (m_content.histogram)
        m_hist = FromEdges(left, tableBottom, right, bottom);
}

bool CBarPrintLayout::HasContent(int column, int row) const
{
    if (!m_valid || column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return false;
    const QRect page(column * m_page.width(), row * m_page.height(), m_page.width(), m_page.height());
    return page.intersects(m_table) || page.intersects(m_area) || page.intersects(m_hist);
}

bool CBarPrintLayout::PaintPage(
    QPainter& painter, const QRect& target, int column, int row, bool label, const QRect& band) const
{
    if (!HasContent(column, row) || target.isEmpty())
        return false;
    for (int pane : {TablePane, AreaPane, HistPane})
        PaintPane(painter, target, column, row, pane, band.isNull() ? target : band);
    if (!label)
        return true;
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, target.width() / 60));
    painter.setFont(font);
    const QString text = QStringLiteral("%1.%2").arg(row + 1).arg(column + 1);
    const QFontMetrics metrics(font);
    const QString measured = QStringLiteral("xx") + text;
    const int h = int(1.5 * metrics.height());
    const QRect box(
        target.left() + h / 2, target.top() + target.height() - h / 2 - h, metrics.horizontalAdvance(measured), h);
    painter.setClipping(false);
    painter.fillRect(box, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
    return true;
}

void CBarPrintLayout::PaintPane(
    QPainter& painter, const QRect& target, int column, int row, int pane, const QRect& band) const
{
    const QRect rect = pane == TablePane ? m_table : pane == AreaPane ? m_area : m_hist;
    const QRect page(column * m_page.width(), row * m_page.height(), m_page.width(), m_page.height());
    const QRect clip = page.intersected(rect);
    const int64_t contentWidth = pane == TablePane ? m_content.tableWidth
        : pane == AreaPane                         ? m_content.areaWidth
                                                   : m_content.Width();
    const int64_t contentHeight = pane == HistPane ? m_content.histHeight : m_content.tableHeight;
    if (clip.isEmpty() || contentWidth <= 0 || contentHeight <= 0)
        return;
    // Content pixels -> canvas -> this page's device units.
    const double kx = double(target.width()) / m_page.width(), ky = double(target.height()) / m_page.height();
    const double sx = double(rect.width()) / double(contentWidth), sy = double(rect.height()) / double(contentHeight);
    const QTransform toDevice(sx * kx, 0, 0, sy * ky, target.left() + (rect.left() - page.left()) * kx,
        target.top() + (rect.top() - page.top()) * ky);
    // The pane's part of the page in whole device pixels (neighbouring panes share their edges), within the band.
    auto round = [](double v) { return int(std::floor(v + 0.5)); };
    const QRect device = QRect(QPoint(round(target.left() + (clip.left() - page.left()) * kx),
                                   round(target.top() + (clip.top() - page.top()) * ky)),
        QPoint(round(target.left() + (clip.left() + clip.width() - page.left()) * kx) - 1,
            round(target.top() + (clip.top() + clip.height() - page.top()) * ky) - 1))
                             .intersected(band);
    if (device.isEmpty())
        return;
    painter.save();
    painter.setClipRect(device, Qt::IntersectClip);
    // The pane's pixels when the page is an image band, for the fills that write them directly.
    const QRect pixels =
        painter.worldTransform().type() <= QTransform::TxTranslate ? painter.worldTransform().mapRect(device) : QRect();
    painter.setTransform(toDevice, true);
    // Text shrinks with the chart, but to no less than one device pixel.
    const int minFont = int(std::min(1e6, std::ceil(1.0 / (sy * ky) - 1e-9)));
    // The part of the content inside it, one pixel more on each side, and above and below as much as such a
    // least text may stand out of a row that is lower than it.
    const QRectF shown = toDevice.inverted().mapRect(QRectF(device));
    const int64_t x0 = std::max<int64_t>(0, int64_t(std::floor(shown.left())) - 1);
    const int64_t x1 = int64_t(std::ceil(shown.right())) + 1;
    const int64_t y0 = std::max<int64_t>(0, int64_t(std::floor(shown.top())) - minFont);
    const int64_t y1 = int64_t(std::ceil(shown.bottom())) + minFont;
    if (pane == HistPane) {
        CBarHistRenderer renderer(m_ctrl, *static_cast<const CBarHistInfo*>(m_ctrl.HistInfo()), m_dpi);
        renderer.print = true;
        renderer.minFontPixels = minFont;
        renderer.Paint(painter, QRect(0, 0, Clamped(m_content.Width()), Clamped(m_content.histHeight)),
            Clamped(m_content.tableWidth), 0, 0);
    } else {
        CBarRenderer renderer(m_ctrl, m_ctrl.TableLayout(), m_dpi);
        renderer.print = true;
        renderer.minFontPixels = minFont;
        renderer.deviceClip = pixels;
        // The header and the ruler stand at the target's top: start them above the page unless it shows them.
        const int top = Clamped(std::max<int64_t>(0, y0 - m_ctrl.TableLayout().HeaderHeight() - 1));
        renderer.header = top == 0;
        const int height = Clamped(y1 - top);
        if (pane == TablePane)
            renderer.PaintTable(painter, QRect(0, top, Clamped(m_content.tableWidth), height), QPoint(0, top));
        else
            renderer.PaintArea(painter, QRect(Clamped(x0), top, Clamped(x1 - x0), height), Clamped(x0), top);
    }
    painter.restore();
}
