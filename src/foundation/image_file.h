#pragma once
// Image files of charts, time bars and script reports. The format follows the file's extension (bmp, jpg or
// jpeg, tif or tiff, anything else png); the outcome goes to the trace log and the flag, the callers tell
// the user.

#include <QImage>
#include <QString>

namespace CQoTools {

bool ExportImage(const QImage& image, const QString& path);
// On failure image is left null.
bool ImportImage(const QString& path, QImage& image);
// The writer's format name for a path: "png", "bmp", "jpeg" or "tiff".
QString ImageFormatForPath(const QString& path);

}  // namespace CQoTools
