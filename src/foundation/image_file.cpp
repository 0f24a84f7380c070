#include "foundation/image_file.h"

#include "foundation/basekit/safe_file.h"
#include "foundation/log.h"
#include "foundation/png_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace CQoTools {

const QString kUnsupportedPictureFormat =
    QStringLiteral("You have selected an unsupported output format. Please check the filename extension.");

namespace {

struct TypeName {
    const char* extension;
    PictureType type;
};
const TypeName kTypes[] = {{"jpg", PictureType::Jpg}, {"jpeg", PictureType::Jpg}, {"png", PictureType::Png},
    {"bmp", PictureType::Bmp}, {"tif", PictureType::Tif}, {"tiff", PictureType::Tif}, {"wmf", PictureType::Wmf},
    {"emf", PictureType::Emf}};

// The writer's format names of the raster types.
const char* WriterFormat(PictureType type)
{
    switch (type) {
    case PictureType::Jpg:
        return "jpeg";
    case PictureType::Bmp:
        return "bmp";
    case PictureType::Tif:
        return "tiff";
    default:
        return "png";
    }
}

}  // namespace

std::optional<PictureType> PictureTypeOfExtension(const QString& extension)
{
    for (const TypeName& entry : kTypes)
        if (extension.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.type;
    return std::nullopt;
}

std::optional<PictureType> PictureTypeOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    // A point that starts the name (".png") is no extension.
    if (dot <= 0 || dot <= slash + 1)
        return std::nullopt;
    return PictureTypeOfExtension(path.mid(dot + 1));
}

bool IsRasterPicture(PictureType type) { return type != PictureType::Wmf && type != PictureType::Emf; }

std::optional<PictureType> RasterPictureTypeOfPath(const QString& path)
{
    const std::optional<PictureType> type = PictureTypeOfPath(path);
    return type && IsRasterPicture(*type) ? type : std::nullopt;
}

bool ExportImage(const QImage& image, const QString& path)
{
    return ExportImage(image, path, RasterPictureTypeOfPath(path).value_or(PictureType::Png));
}

bool ExportImage(const QImage& image, const QString& path, PictureType type)
{
    const QByteArray format = WriterFormat(type);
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
