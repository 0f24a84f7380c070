// picture-colours: what a picture holds, for the picture benches to check both sides drew what was asked.
// Usage: picture-colours FILE [RRGGBB ...]; prints "WIDTH HEIGHT COUNT ..." with the pixels of each colour
// (exact match, alpha ignored), or exits 1 when the file is no picture.
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture-colours FILE [RRGGBB ...]\n");
        return 2;
    }
    // A time-bar picture may hold 64,000,000 pixels, above the reader's default limit.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage read = reader.read();
    if (read.isNull()) {
        std::fprintf(stderr, "picture-colours: %s: %s\n", argv[1], reader.errorString().toLocal8Bit().constData());
        return 1;
    }
    const QImage image = read.format() == QImage::Format_RGB32 || read.format() == QImage::Format_ARGB32
        ? read
        : read.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> wanted;
    for (int i = 2; i < argc; ++i)
        wanted.push_back(QRgb(std::strtoul(argv[i], nullptr, 16)) & 0xFFFFFF);
    std::vector<long long> counts(wanted.size());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x] & 0xFFFFFF;
            for (size_t c = 0; c < wanted.size(); ++c)
                counts[c] += pixel == wanted[c];
        }
    }
    std::printf("%d %d", image.width(), image.height());
    for (long long count : counts)
        std::printf(" %lld", count);
    std::printf("\n");
    return 0;
}
