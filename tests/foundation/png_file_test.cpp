#include "foundation/png_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

namespace {

// Flat colours in stripes and blocks; `noise` adds a different colour to every pixel of one column.
QImage Picture(int width, int height, int colours, bool noise)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((x / 7 + y / 5) % 3 == 0) {
                const int k = (x + y) % colours;
                line[x] = qRgb(k * 255 / std::max(1, colours - 1), 40, 200 - k % 100);
            }
        if (noise)
            line[0] = qRgb(y & 0xFF, (y >> 8) & 0xFF, 7);
    }
    return image;
}

QImage Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "png");
    QImageReader::setAllocationLimit(0);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST(PngFile, ReadsBackTheSamePixelsWithAPaletteWhenItFits)
{
    const struct {
        int width, height, colours;
        bool noise;
        int colourType;  // 3 palette, 2 RGB
    } cases[] = {
        {1, 1, 1, false, 3},
        {300, 200, 2, false, 3},
        {300, 200, 250, false, 3},
        {300, 1000, 40, true, 2},
        // Large enough to be deflated in parts on several threads.
        {1000, 9000, 16, false, 3},
        {1000, 9000, 16, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.width << "x" << c.height << " colours " << c.colours << " noise " << c.noise);
        const QImage image = Picture(c.width, c.height, c.colours, c.noise);
        QByteArray bytes;
        ASSERT_TRUE(CQoTools::EncodePng(image, bytes));
        ASSERT_GT(bytes.size(), 33);
        EXPECT_EQ(int(bytes[25]), c.colourType);
        const QImage read = Read(bytes);
        ASSERT_EQ(read.size(), image.size());
        EXPECT_TRUE(read == image);
    }
}

TEST(PngFile, LeavesPicturesWithAlphaAndNullOnesToOthers)
{
    QByteArray bytes;
    QImage alpha(10, 10, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    EXPECT_FALSE(CQoTools::EncodePng(alpha, bytes));
    EXPECT_FALSE(CQoTools::EncodePng(QImage(), bytes));
    // Other opaque formats are converted.
    QImage rgb(20, 3, QImage::Format_RGB888);
    rgb.fill(QColor(10, 20, 30));
    ASSERT_TRUE(CQoTools::EncodePng(rgb, bytes));
    EXPECT_TRUE(Read(bytes) == rgb.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
