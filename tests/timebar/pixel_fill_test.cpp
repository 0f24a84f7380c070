#include "timebar/pixel_fill.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <random>

namespace {

// The same fills through the painter and straight into the pixels, under one scale and shift.
struct Drawn {
    QImage painted, direct;
};

Drawn DrawBoth(const QTransform& transform, const std::vector<std::pair<QRectF, QColor>>& fills, bool clipped)
{
    Drawn drawn {QImage(120, 90, QImage::Format_RGB32), QImage(120, 90, QImage::Format_RGB32)};
    const QRect device = clipped ? QRect(7, 5, 90, 70) : QRect(0, 0, 120, 90);
    for (QImage* image : {&drawn.painted, &drawn.direct}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setClipRect(device);
        painter.setTransform(transform);
        PixelFill pixels(painter, image == &drawn.direct ? device : QRect(), QRectF(-1e6, -1e6, 2e6, 2e6));
        EXPECT_EQ(pixels.Direct(), image == &drawn.direct);
        for (const auto& [rect, colour] : fills)
            pixels.Fill(rect, colour);
    }
    return drawn;
}

}  // namespace

TEST(PixelFill, CoversThePixelsThePainterFills)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-20, 140), extent(0, 40), scale(0.05, 3);
    for (int round = 0; round < 200; ++round) {
        const QTransform transform = QTransform::fromTranslate(coordinate(random) / 4, coordinate(random) / 4)
                                         .scale(scale(random), scale(random));
        std::vector<std::pair<QRectF, QColor>> fills;
        for (int i = 0; i < 12; ++i)
            fills.push_back({QRectF(coordinate(random), coordinate(random), extent(random), extent(random)),
                QColor::fromHsv(int(random() % 360), 200, 200)});
        const Drawn drawn = DrawBoth(transform, fills, round % 2 == 1);
        ASSERT_EQ(drawn.painted, drawn.direct) << "round " << round;
    }
}

TEST(PixelFill, GoesToThePainterWhereItCannotWriteThePixels)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.rotate(30);
        PixelFill rotated(painter, image.rect(), QRectF(0, 0, 40, 40));
        EXPECT_FALSE(rotated.Direct());
        rotated.Fill(QRectF(5, 5, 10, 10), Qt::red);
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing);
        EXPECT_FALSE(PixelFill(painter, image.rect(), QRectF(0, 0, 40, 40)).Direct());
    }
    EXPECT_NE(image.pixel(4, 13), QColor(Qt::white).rgb());  // the square turned about the origin
    // A fill is cut to the clip it is given, in the painter's units.
    image.fill(Qt::white);
    QPainter painter(&image);
    PixelFill cut(painter, image.rect(), QRectF(0, 0, 20, 40));
    ASSERT_TRUE(cut.Direct());
    cut.Fill(QRectF(10, 10, 20, 5), Qt::blue);
    cut.Fill(QRectF(0, 30, 5, 5), QColor(0, 0, 0, 100));  // not opaque: the painter blends it
    painter.end();
    EXPECT_EQ(image.pixel(19, 12), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(20, 12), QColor(Qt::white).rgb());
    EXPECT_NE(image.pixel(2, 32), QColor(Qt::white).rgb());
    EXPECT_NE(image.pixel(2, 32), QColor(Qt::black).rgb());
}
