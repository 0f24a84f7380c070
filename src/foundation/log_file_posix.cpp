#include "foundation/log_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

LogFile::~LogFile() { Close(); }

bool LogFile::Fail()
{
    m_error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool LogFile::Open(const QString& path)
{
    Close();
    m_error.clear();
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_fd >= 0 || Fail();
}

bool LogFile::Write(const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail();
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
