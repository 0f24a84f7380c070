#pragma once
// Solid fills written straight into an image's pixels. A picture of a million rows makes millions of small
// fills, and each of the painter's cost several hundred instructions. A fill covers the pixels whose centres its
// rectangle holds, as the painter's own fills do. Where that cannot be matched (no image, a rotation or mirror,
// antialiasing, a colour that is not opaque) every fill goes to the painter.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

class PixelFill {
public:
    // `deviceClip`: the device pixels the fills may touch; empty sends every fill to the painter. `clip`: the
    // painter's clip in its own units, which each fill is cut to.
    PixelFill(QPainter& painter, const QRect& deviceClip, const QRectF& clip);

    void Fill(const QRectF& rect, const QColor& colour);
    bool Direct() const { return m_image != nullptr; }

private:
    QPainter& m_painter;
    QImage* m_image = nullptr;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRect m_device;
    QRectF m_clip;
    double m_sx = 1, m_sy = 1, m_dx = 0, m_dy = 0;
};
