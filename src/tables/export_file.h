#pragma once
// The file a writer fills. Bytes are buffered and go through the safe-file writer: a temporary file beside
// the target, every write checked, flushed and renamed only when the writer commits. So a failed export or
// save leaves the old file as it was, and a full disk is an error, never a success.

#include "foundation/basekit/safe_file.h"

#include <QString>

#include <string>
#include <string_view>

class ExportFile {
public:
    explicit ExportFile(const QString& path);
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates the temporary file now, so a folder that takes no file is told apart from a failed write.
    bool Open() { return m_file.open(); }
    void Write(std::string_view bytes);
    // The bytes and a CR LF line end: text files are written with CR LF.
    void Line(std::string_view bytes);
    // Hands the buffered bytes to the file now, so that a full disk shows at the writer that filled it; false
    // when a write failed. Truncate() can then still take the file back to what was written before.
    bool Settle();
    // Flushes, syncs and replaces the target; false when anything on the way failed.
    bool Commit();
    // The bytes written so far, and a cut back to the first `size` of them; false where the target cannot
    // take bytes back (a pipe written in place), after a failure other than a write, or to a size beyond what a
    // failed write left on the disk.
    size_t Size() const { return m_flushed + m_buffer.size(); }
    bool Truncate(size_t size);
    bool Failed() const { return m_file.failed(); }
    // The reason of a failure, naming the file.
    QString Error() const;
    // The system's reason of a failure alone, naming no file.
    QString Reason() const { return QString::fromLocal8Bit(m_file.reason().c_str()); }
    const QString& Path() const { return m_path; }

private:
    void Flush();
    QString m_path;
    Tvl::SafeFile m_file;
    std::string m_buffer;
    size_t m_flushed = 0;
};
