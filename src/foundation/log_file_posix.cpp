#include "foundation/log_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries this many times when a client that cleans up removes the file between its open and its lock.
constexpr int kClaimAttempts = 10;

bool SameFile(int fd, const QByteArray& name)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino;
}

}  // namespace

LogFile::~LogFile() { Close(); }

bool LogFile::Fail()
{
    m_error = QString::fromLocal8Bit(std::strerror(errno));
    ::close(m_fd);
    m_fd = -1;
    return false;
}

bool LogFile::Open(const QString& path)
{
    Close();
    m_error.clear();
    m_inUse = false;
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        // Not blocking: a pipe without a reader fails at once instead of holding the start.
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (m_fd < 0)
            return Fail();
        struct stat info { };
        if (::fstat(m_fd, &info) != 0)
            return Fail();
        if (S_ISREG(info.st_mode)) {
            // The lock lives as long as this open file; the lock of another client's open file refuses it.
            if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                m_inUse = true;
                ::close(m_fd);
                m_fd = -1;
                m_error = QStringLiteral("another running client writes it");
                return false;
            }
            if (!SameFile(m_fd, name)) {
                ::close(m_fd);
                m_fd = -1;
                continue;
            }
            if (::ftruncate(m_fd, 0) != 0)
                return Fail();
        }
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            return Fail();
        return true;
    }
    errno = EAGAIN;
    return Fail();
}

bool LogFile::Write(const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

void LogFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);  // a failed close is not the caller's to handle: the lines were written
    m_fd = -1;
}

bool RemoveUnlessWritten(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if (::lstat(name.constData(), &info) != 0)
        return false;
    // Only a regular file can be claimed; anything else is removed as it is, without opening it.
    int fd = -1;
    if (S_ISREG(info.st_mode)) {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            return false;
        }
    }
    // Removed while the lock is held, so that no client claims it in between.
    const bool removed = ::unlink(name.constData()) == 0;
    if (fd >= 0)
        ::close(fd);
    return removed;
}
