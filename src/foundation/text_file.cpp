#include "foundation/text_file.h"

#include "foundation/basekit/safe_file.h"
#include "foundation/whole_file.h"

#include <QFile>

CStdioFileEx::CStdioFileEx() = default;

CStdioFileEx::~CStdioFileEx() { Close(); }

void CStdioFileEx::AdjustOpenFlags(unsigned& flags)
{
    m_utf16 = false;
    if ((flags & typeText) && m_in && m_in->peek(2) == QByteArray("\xff\xfe", 2)) {
        m_utf16 = true;
        flags = (flags & ~typeText) | typeBinary;
    }
    m_flags = flags;
}

bool CStdioFileEx::Open(const QString& path, unsigned flags)
{
    Close();
    m_error.clear();
    m_atStart = true;
    m_utf8 = false;
    m_written = 0;
    m_read = 0;
    m_utf16 = false;
    m_flags = flags;
    if (flags & (modeWrite | modeCreate)) {
        m_out = std::make_unique<Tvl::SafeFile>(path.toStdString());
        if (m_out->open())
            return true;
        m_error = QString::fromStdString(m_out->error());
        m_out.reset();
        return false;
    }
    m_in = std::make_unique<QFile>(path);
    if (CQoTools::OpenForReading(
            *m_in, flags & modeFound ? CQoTools::FileOrigin::Found : CQoTools::FileOrigin::Named, m_error)) {
        AdjustOpenFlags(flags);
        return true;
    }
    m_in.reset();
    return false;
}

bool CStdioFileEx::Close()
{
    m_in.reset();
    if (!m_out)
        return m_error.isEmpty();
    bool ok = m_out->commit();
    if (!ok && m_error.isEmpty())
        m_error = QString::fromStdString(m_out->error());
    m_out.reset();
    return ok;
}

bool CStdioFileEx::ReadFailed()
{
    if (m_in->error() != QFileDevice::NoError)
        m_error = m_in->errorString();
    return false;
}

bool CStdioFileEx::TooLong()
{
    m_error = CQoTools::TooLongReason();
    return false;
}

bool CStdioFileEx::ReadString(QString& line)
{
    if (!m_in)
        return false;
    if (m_utf16) {
        if (m_atStart)
            m_in->read(2);
        m_atStart = false;
        // Two bytes a unit up to and including the unit LF.
        QByteArray bytes;
        char unit[2];
        while (m_in->read(unit, 2) == 2) {
            bytes.append(unit, 2);
            if (unit[0] == '\n' && unit[1] == 0)
                break;
            if (m_read + bytes.size() > CQoTools::kWholeFileLimit)
                return TooLong();
        }
        if (bytes.isEmpty())
            return ReadFailed();
        m_read += bytes.size();
        line = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    } else {
        const bool first = m_atStart;
        m_atStart = false;
        // Even an empty line brings its line end: no bytes is the end or a read error. Taken in pieces of the
        // device's buffer, so that a line without end stops at the bound. No look at the end first: a pipe has
        // none until its writer closes it.
        constexpr qint64 kPiece = 1024;
        QByteArray bytes;
        for (;;) {
            const QByteArray piece = m_in->peek(kPiece);
            if (piece.isEmpty())
                break;
            const qsizetype end = piece.indexOf('\n');
            const qsizetype take = end < 0 ? piece.size() : end + 1;
            bytes += m_in->read(take);
            m_read += take;
            if (m_read > CQoTools::kWholeFileLimit)
                return TooLong();
            if (end >= 0)
                break;
        }
        if (bytes.isEmpty())
            return ReadFailed();
        // A UTF-8 mark says what the rest of the file is; it is no part of the first line.
        if (first && bytes.startsWith("\xef\xbb\xbf")) {
            m_utf8 = true;
            bytes.remove(0, 3);
        }
        line = m_utf8 ? QString::fromUtf8(bytes) : ToWide(bytes, m_codePage);
    }
    if (line.endsWith(QLatin1String("\r\n")))
        line.chop(2);
    else if (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    return true;
}

bool CStdioFileEx::WriteString(const QString& text)
{
    if (!m_out)
        return false;
    QByteArray bytes;
    if (m_flags & modeUnicode) {
        if (m_written == 0)
            bytes.append("\xff\xfe", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        QString converted = text;
        if (m_flags & typeText)
            converted.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        bytes = ToNarrow(converted, m_codePage);
    }
    m_written += bytes.size();
    if (m_out->write(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return true;
    m_error = QString::fromStdString(m_out->error());
    return false;
}
