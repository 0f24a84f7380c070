#pragma once
// Image files of a net: the formats by extension, the sizes the interactive and the script export choose, and
// the writer that draws the scene into a raster image or a metafile of that size.

#include "netkit/net_renderer.h"

#include "foundation/image_file.h"

#include <QSize>
#include <QString>

#include <optional>

namespace netplan {

using ImageFormat = CQoTools::PictureType;

// A script's extension, exactly in lower case; none when unsupported. The interactive export takes the
// file name's, in any letter case (CQoTools::PictureTypeOfPath).
std::optional<ImageFormat> ScriptImageFormat(const QString& extension);

// The largest side 6000, the other in proportion (a square net: 6000 x 6000); each side at least 1.
QSize InteractiveImageSize(const QSizeF& extent);
// The requested width with the height in proportion, both shrunk to a height of 6000; an empty size (the
// net's own size, 96 dpi and at most 6000) when the width is below 1.
QSize ScriptImageSize(const QSizeF& extent, int width);
// The net's own size at 96 dpi, the larger side at most 6000.
QSize OwnImageSize(const QSizeF& extent);

// Draws the whole scene fitted into an image of that size and writes it; false with the reason.
bool WriteNetImage(const netkit::NetScene& scene, const netkit::RenderOptions& options, ImageFormat format,
    const QSize& size, const QString& path, QString& error);

}  // namespace netplan
