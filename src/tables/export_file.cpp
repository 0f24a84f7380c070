#include "tables/export_file.h"

namespace {

constexpr size_t kChunk = 1 << 20;

}  // namespace

ExportFile::ExportFile(const QString& path) : m_path(path), m_file(path.toLocal8Bit().toStdString())
{
    m_buffer.reserve(kChunk + 4096);
}

void ExportFile::Flush()
{
    if (!m_buffer.empty() && m_file.write(m_buffer))
        m_flushed += m_buffer.size();
    m_buffer.clear();
}

void ExportFile::Write(std::string_view bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kChunk)
        Flush();
}

void ExportFile::Line(std::string_view bytes)
{
    Write(bytes);
    Write("\r\n");
}

bool ExportFile::Truncate(size_t size)
{
    if (size > Size())
        return false;
    if (size >= m_flushed && !Failed()) {
        m_buffer.resize(size - m_flushed);
        return true;
    }
    // Bytes of a failed write that were still buffered never reached the file.
    if (size > m_flushed || !m_file.truncate(size))
        return false;
    m_buffer.clear();
    m_flushed = size;
    return true;
}

bool ExportFile::Settle()
{
    Flush();
    return !Failed();
}

bool ExportFile::Commit()
{
    Flush();
    return m_file.commit();
}

QString ExportFile::Error() const
{
    return m_file.failed() ? QString::fromLocal8Bit(m_file.error().c_str()) : QString();
}
