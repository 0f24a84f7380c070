#include "foundation/whole_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CQoTools {

namespace {

QString KindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    return QStringLiteral("it is not a regular file");
}

QString ErrnoReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Looked at before it is opened, so that no device is opened at all, and again once open, in case the name
// was changed in between. Opened without blocking: a pipe without a writer would hold the open.
bool OpenFound(QFile& file, QString& error)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat status { };
    if (::stat(name.constData(), &status) != 0) {
        error = ErrnoReason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = KindReason(status.st_mode);
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoReason(errno);
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISREG(status.st_mode) ? ErrnoReason(errno) : KindReason(status.st_mode);
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

QString TooLongReason(qint64 limit) { return QStringLiteral("the file is longer than %1 MiB").arg(limit >> 20); }

bool OpenForReading(QFile& file, FileOrigin origin, QString& error)
{
    if (origin == FileOrigin::Found)
        return OpenFound(file, error);
    if (file.open(QIODevice::ReadOnly))
        return true;
    error = file.errorString();
    return false;
}

std::optional<QByteArray> ReadOpenFile(QFile& file, QString& error, qint64 limit)
{
    // A regular file says its size; a pipe or a device only by its end, so one byte past the bound is read.
    if (!file.isSequential() && file.size() > limit) {
        error = TooLongReason(limit);
        return std::nullopt;
    }
    constexpr qint64 kChunk = qint64(1) << 20;
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(std::min(kChunk, limit + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > limit) {
            error = TooLongReason(limit);
            return std::nullopt;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, FileOrigin origin, QString& error, qint64 limit)
{
    QFile file(path);
    if (!OpenForReading(file, origin, error))
        return std::nullopt;
    return ReadOpenFile(file, error, limit);
}

}  // namespace CQoTools
