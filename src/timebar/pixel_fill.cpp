#include "timebar/pixel_fill.h"

#include <QPaintDevice>

#include <algorithm>

PixelFill::PixelFill(QPainter& painter, const QRect& deviceClip, const QRectF& clip) : m_painter(painter), m_clip(clip)
{
    QPaintDevice* device = painter.device();
    if (deviceClip.isEmpty() || !device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    const QTransform& transform = painter.worldTransform();
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
        transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0 ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    m_image = image;
    m_bits = image->bits();
    m_stride = image->bytesPerLine();
    m_device = deviceClip.intersected(image->rect());
    m_sx = transform.m11();
    m_sy = transform.m22();
    m_dx = transform.dx();
    m_dy = transform.dy();
}

void PixelFill::Fill(const QRectF& rect, const QColor& colour)
{
    if (!colour.isValid())
        return;
    // Cut to the clip by hand: a fill of a million-row picture costs a few dozen instructions, where the
    // rectangle's own intersection alone took more.
    const QRectF shape = rect.width() < 0 || rect.height() < 0 ? rect.normalized() : rect;
    const double x1 = std::max(shape.left(), m_clip.left()), x2 = std::min(shape.right(), m_clip.right());
    const double y1 = std::max(shape.top(), m_clip.top()), y2 = std::min(shape.bottom(), m_clip.bottom());
    if (!(x1 < x2) || !(y1 < y2))
        return;
    const QRgb rgba = colour.rgba();
    if (!m_image || qAlpha(rgba) != 255) {
        m_painter.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), colour);
        return;
    }
    // Edges to the nearest pixel boundary, as the painter rounds them: the pixels whose centres lie inside.
    const int left = std::max(m_device.left(), qRound(x1 * m_sx + m_dx));
    const int right = std::min(m_device.right() + 1, qRound(x2 * m_sx + m_dx));
    const int top = std::max(m_device.top(), qRound(y1 * m_sy + m_dy));
    const int bottom = std::min(m_device.bottom() + 1, qRound(y2 * m_sy + m_dy));
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(m_bits + y * m_stride);
        std::fill(line + left, line + right, uint32_t(rgba));
    }
}
