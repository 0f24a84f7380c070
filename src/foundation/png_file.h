#pragma once
// PNG files of opaque pictures: charts, nets and time bars are flat colours, so a picture of at most 256
// colours is written with a palette (one byte a pixel, nothing lost), any other as 8-bit RGB. The rows are
// deflated at zlib's default level in parts on several threads; the parts join into one zlib stream. A picture
// of a million rows is 64,000,000 pixels, and a general writer's row filters took seconds on it.

#include <QByteArray>
#include <QImage>

namespace CQoTools {

// False for a null image or one with an alpha channel, which this writer does not handle.
bool EncodePng(const QImage& image, QByteArray& out);

}  // namespace CQoTools
