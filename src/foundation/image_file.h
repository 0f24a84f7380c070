#pragma once
// Image files of charts, time bars, nets and script reports. A file's extension names its picture type; the
// interactive exports refuse a name of no type they write, with kUnsupportedPictureFormat. The outcome of a
// write goes to the trace log and the flag, the callers tell the user.

#include <QImage>
#include <QString>

#include <optional>

namespace CQoTools {

enum class PictureType { Jpg, Png, Bmp, Tif, Wmf, Emf };

// The message of a name whose extension names no picture type the export writes (304).
extern const QString kUnsupportedPictureFormat;

// By extension in any letter case: jpg or jpeg, png, bmp, tif or tiff, wmf, emf; none for another.
std::optional<PictureType> PictureTypeOfExtension(const QString& extension);
// By the extension of the file name (a point that starts the name is none).
std::optional<PictureType> PictureTypeOfPath(const QString& path);
// The types written from pixels; wmf and emf are drawings, which only a net makes.
bool IsRasterPicture(PictureType type);
// The path's type when it is a raster one the writer knows.
std::optional<PictureType> RasterPictureTypeOfPath(const QString& path);

// Writes the path's raster type, or PNG for a name of none: the windows refuse such a name.
bool ExportImage(const QImage& image, const QString& path);
// Writes `type` whatever the name says: a script's statement names the type of a file named otherwise. A
// drawing type is written as PNG.
bool ExportImage(const QImage& image, const QString& path, PictureType type);
// On failure image is left null.
bool ImportImage(const QString& path, QImage& image);

}  // namespace CQoTools
