#include "toolkit/page_thumbnails.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kShadow = 3, kGap = 6;

}  // namespace

std::vector<QRect> LayoutThumbnails(const QRect& area, int across, int down, double proportion, int shadow, int gap)
{
    std::vector<QRect> rects;
    if (across < 1 || down < 1 || proportion <= 0)
        return rects;
    const int left = area.left(), right = area.left() + area.width();
    const int top = area.top(), bottom = area.top() + area.height();
    const int cw = static_cast<int>(double(right - left) / across + 0.5);
    const int ch = static_cast<int>(double(bottom - top) / down + 0.5);
    const int w0 = std::max(1, cw - 2 * shadow), h0 = std::max(1, ch - 2 * shadow);
    int tw = w0, th = h0;
    const double room = double(w0) / h0;
    if (room > proportion)
        tw = w0 - 2 * static_cast<int>((w0 - h0 * proportion) / 2);
    else if (room < proportion)
        th = h0 - 2 * static_cast<int>((h0 - w0 / proportion) / 2);
    tw = std::max(1, tw);
    th = std::max(1, th);
    const int gw = tw * across + (across - 1) * gap, gh = th * down + (down - 1) * gap;
    const int x0 = left + (right - gw - left) / 2, y0 = top + (bottom - gh - top) / 2;
    rects.reserve(size_t(across) * down);
    for (int i = 1; i <= down; ++i)
        for (int j = 1; j <= across; ++j)
            rects.emplace_back(x0 + (j - 1) * (tw + gap), y0 + (i - 1) * (th + gap), tw, th);
    return rects;
}

QComboBox* PageCountList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    for (int n = 1; n <= 25; ++n)
        list->addItem(QString::number(n));
    return list;
}

PageThumbnailArea::PageThumbnailArea(Render render, QWidget* parent) : QWidget(parent), m_render(std::move(render))
{
    setMinimumSize(360, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PageThumbnailArea::SetPages(
    int across, int down, double proportion, const std::function<bool(int row, int column)>& hasContent)
{
    m_across = across;
    m_down = down;
    m_proportion = proportion;
    m_thumbnails.clear();
    for (int row = 1; row <= down; ++row)
        for (int column = 1; column <= across; ++column) {
            PageThumbnail& thumbnail = m_thumbnails.emplace_back();
            thumbnail.row = row;
            thumbnail.column = column;
            thumbnail.hasContent = hasContent(row, column);
            thumbnail.selected = thumbnail.hasContent;
        }
    Place();
    update();
    emit choiceChanged();
}

void PageThumbnailArea::Clear()
{
    m_thumbnails.clear();
    update();
    emit choiceChanged();
}

void PageThumbnailArea::Place()
{
    const std::vector<QRect> rects = LayoutThumbnails(rect(), m_across, m_down, m_proportion, kShadow, kGap);
    for (size_t i = 0; i < m_thumbnails.size() && i < rects.size(); ++i) {
        if (m_thumbnails[i].rect.size() != rects[i].size())
            m_thumbnails[i].bitmap = QImage();
        m_thumbnails[i].rect = rects[i];
    }
}

void PageThumbnailArea::resizeEvent(QResizeEvent*) { Place(); }

void PageThumbnailArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ClickAt(event->position().toPoint());
}

void PageThumbnailArea::ClickAt(const QPoint& point)
{
    for (PageThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.rect.contains(point)) {
            if (!thumbnail.hasContent)
                return;
            thumbnail.selected = !thumbnail.selected;
            update(thumbnail.rect.adjusted(0, 0, kShadow, kShadow));
            emit choiceChanged();
            return;
        }
}

int PageThumbnailArea::UsedPages() const
{
    return int(std::count_if(
        m_thumbnails.begin(), m_thumbnails.end(), [](const PageThumbnail& t) { return t.hasContent && t.selected; }));
}

std::vector<std::pair<int, int>> PageThumbnailArea::ChosenPages() const
{
    std::vector<std::pair<int, int>> pages;
    for (const PageThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.hasContent && thumbnail.selected)
            pages.emplace_back(thumbnail.row, thumbnail.column);
    return pages;
}

void PageThumbnailArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (PageThumbnail& thumbnail : m_thumbnails) {
        const QRect& r = thumbnail.rect;
        if (!event->rect().intersects(r.adjusted(0, 0, kShadow, kShadow)))
            continue;
        // A two-pixel shadow along the right and the bottom edge.
        painter.fillRect(QRect(r.right() + 1, r.top() + 2, 2, r.height()), Qt::black);
        painter.fillRect(QRect(r.left() + 2, r.bottom() + 1, r.width(), 2), Qt::black);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(thumbnail.hasContent ? QColor(Qt::white) : QColor(222, 222, 222));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (!thumbnail.hasContent) {
            painter.setPen(QPen(QColor(176, 176, 176), 1));
            painter.drawLine(r.topLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomLeft());
            continue;
        }
        // Rendered at the screen's pixels, so that a scaled screen shows the page sharp.
        if (thumbnail.bitmap.isNull() && m_render) {
            const qreal ratio = devicePixelRatioF();
            thumbnail.bitmap = m_render(thumbnail, (QSizeF(r.size()) * ratio).toSize());
            thumbnail.bitmap.setDevicePixelRatio(ratio);
        }
        const QSize free = r.size() - thumbnail.bitmap.deviceIndependentSize().toSize();
        painter.drawImage(r.topLeft() + QPoint(free.width() / 2, free.height() / 2), thumbnail.bitmap);
        if (!thumbnail.selected) {
            painter.setPen(QPen(Qt::red, 2));
            painter.drawLine(r.topLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomLeft());
        }
    }
}
