#include "netplan/net_export.h"

#include "foundation/image_file.h"
#include "netkit/metafile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace netplan {

namespace {

constexpr int kLargestSide = 6000;

QSize AtLeastOne(double width, double height)
{
    return QSize(std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height)));
}

}  // namespace

std::optional<ImageFormat> ScriptImageFormat(const QString& extension)
{
    if (extension != extension.toLower())
        return std::nullopt;
    return CQoTools::PictureTypeOfExtension(extension);
}

QSize InteractiveImageSize(const QSizeF& extent)
{
    const double a = extent.width(), b = extent.height();
    if (a <= 0 || b <= 0)
        return QSize(1, 1);
    if (a > b)
        return AtLeastOne(kLargestSide, b * kLargestSide / a + 0.5);
    if (a < b)
        return AtLeastOne(a * kLargestSide / b + 0.5, kLargestSide);
    return QSize(kLargestSide, kLargestSide);
}

QSize ScriptImageSize(const QSizeF& extent, int width)
{
    if (width < 1)
        return {};
    if (extent.width() <= 0 || extent.height() <= 0)
        return QSize(width, 1);
    const int height = static_cast<int>(extent.height() * width / extent.width() + 0.5);
    if (height > kLargestSide)
        return AtLeastOne(width * (static_cast<double>(kLargestSide) / height), kLargestSide);
    return AtLeastOne(width, height);
}

QSize OwnImageSize(const QSizeF& extent)
{
    // The scene counts 1/100 mm.
    const double w = extent.width() * 96 / 2540, h = extent.height() * 96 / 2540;
    const double scale = std::min(1.0, kLargestSide / std::max({w, h, 1.0}));
    return AtLeastOne(std::ceil(w * scale), std::ceil(h * scale));
}

bool WriteNetImage(const netkit::NetScene& scene, const netkit::RenderOptions& options, ImageFormat format,
    const QSize& size, const QString& path, QString& error)
{
    auto draw = [&](QPainter& painter) {
        painter.fillRect(QRect(QPoint(), size), options.background);
        if (!scene.extent.isEmpty()) {
            painter.setTransform(netkit::fitTransform(scene.extent, QRectF(QPointF(), QSizeF(size))));
            netkit::renderNet(painter, scene, options);
        }
    };
    if (format == ImageFormat::Wmf || format == ImageFormat::Emf) {
        netkit::MetafileDevice device(
            size, format == ImageFormat::Wmf ? netkit::MetafileFormat::Wmf : netkit::MetafileFormat::Emf);
        {
            QPainter painter(&device);
            draw(painter);
        }
        return device.save(path, &error);
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("Not enough memory for an image of %1 x %2 pixels").arg(size.width()).arg(size.height());
        return false;
    }
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
    }
    if (!CQoTools::ExportImage(image, path, format)) {
        error = QStringLiteral("Failed to write the image file: ") + path;
        return false;
    }
    return true;
}

}  // namespace netplan
