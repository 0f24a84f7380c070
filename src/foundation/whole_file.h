#pragma once
// Files read whole. One the program finds by itself (the settings, the code-page file, a connection or logon
// file) is read only where it is a regular file: a pipe in its place would hold the program for ever, and a
// device without end would fill the memory. One the user names (a script, a document) may be a pipe and is
// read as given. Both are refused past a bound far above any real file.

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace CQoTools {

enum class FileOrigin {
    Found,  // a file of the program's own choosing: a regular file or nothing
    Named,  // a file the user named: whatever it is
};

inline constexpr qint64 kWholeFileLimit = qint64(64) << 20;

// Opens the file for reading, a found one without waiting. False with the reason in `error`.
bool OpenForReading(QFile& file, FileOrigin origin, QString& error);
// The bytes of a file that is open for reading; none, with the reason, after a read error or past `limit`.
std::optional<QByteArray> ReadOpenFile(QFile& file, QString& error, qint64 limit = kWholeFileLimit);
// The file's bytes; none, with the reason, when it cannot be opened or read or holds more than `limit`.
std::optional<QByteArray> ReadWholeFile(
    const QString& path, FileOrigin origin, QString& error, qint64 limit = kWholeFileLimit);
// The reason that a file of `limit` bytes or more gets.
QString TooLongReason(qint64 limit = kWholeFileLimit);

}  // namespace CQoTools
