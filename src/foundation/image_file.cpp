#include "foundation/image_file.h"

#include "foundation/basekit/safe_file.h"
#include "foundation/log.h"
#include "foundation/png_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace CQoTools {

QString ImageFormatForPath(const QString& path)
{
    qsizetype dot = path.lastIndexOf(u'.');
    qsizetype slash = path.lastIndexOf(u'/');
    // A point that starts the name (".png") is no extension.
    QString extension = dot > 0 && dot > slash + 1 ? path.mid(dot + 1).toLower() : QString();
    if (extension == u"bmp")
        return QStringLiteral("bmp");
    if (extension == u"jpg" || extension == u"jpeg")
        return QStringLiteral("jpeg");
    // Only the short form is TIFF; ".tiff", as any other extension, writes PNG under the name given.
    if (extension == u"tif")
        return QStringLiteral("tiff");
    return QStringLiteral("png");
}

bool ExportImage(const QImage& image, const QString& path)
{
    QByteArray format = ImageFormatForPath(path).toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        QO_TRACE(QStringLiteral("Failed to get image encoder for: ") + path);
        return false;
    }
    QByteArray bytes;
    // Opaque pictures go through our own writer (see png_file.h); others through Qt's.
    if (format == "png" && CQoTools::EncodePng(image, bytes)) {
        const bool ok = Tvl::SafeFile::write_all(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
        QO_TRACE((ok ? QStringLiteral("Image saved successfully: ") : QStringLiteral("Failed to save image: ")) + path);
        return ok;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Best quality for JPEG. PNG at the library's default compression, as other programs write it (the
    // writer's quality would pick the zlib level, 100 turning compression off).
    if (format == "jpeg")
        writer.setQuality(100);
    // Uncompressed, a 6000 x 6000 TIFF is over 100 MB.
    if (format == "tiff")
        writer.setCompression(1);
    bool ok = !image.isNull() && writer.write(image) &&
        Tvl::SafeFile::write_all(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    QO_TRACE((ok ? QStringLiteral("Image saved successfully: ") : QStringLiteral("Failed to save image: ")) + path);
    return ok;
}

bool ImportImage(const QString& path, QImage& image)
{
    QImageReader reader(path);
    image = reader.read();
    bool ok = !image.isNull();
    QO_TRACE((ok ? QStringLiteral("Image opened successfully: ") : QStringLiteral("Failed to open image: ")) + path);
    return ok;
}

}  // namespace CQoTools
