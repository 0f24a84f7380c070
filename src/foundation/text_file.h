#pragma once
// Text files read and written line by line: UTF-16 files (FF FE at the start) are recognised on reading,
// 8-bit lines are converted with a code page the owner chooses (-1: the ANSI code page of the settings).
// Lines come back whole, without their CR LF, CR or LF; past the bound of files read whole the reading
// stops with its error. Files opened for writing are replaced only when Close() succeeds, so a failed write
// leaves the old file.
// The three conversion functions also serve the conversion of received texts.

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
namespace Tvl {
class SafeFile;
}

class CStdioFileEx {
public:
    enum OpenFlag : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        modeUnicode = 0x20000,  // WriteString writes UTF-16 with a byte-order mark
        modeFound = 0x40000,  // a file the program found: read only where it is a regular file
    };

    CStdioFileEx();
    virtual ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    virtual bool Open(const QString& path, unsigned flags);
    virtual bool WriteString(const QString& text);
    // False at the end of the file and on a read error (then Error() says what failed).
    virtual bool ReadString(QString& line);
    // Commits a file opened for writing; false when any write failed (the old file then stays).
    bool Close();

    bool IsUtf16() const { return m_utf16; }
    unsigned Flags() const { return m_flags; }
    QString Error() const { return m_error; }
    int m_codePage = -1;

    // Code-page conversion; -1 is the ANSI code page. Unknown pages give the empty result and *ok false.
    // ToNarrow composes characters first and writes "#" for a character the page lacks (not for UTF-8).
    static QString ToWide(const QByteArray& bytes, int codePage, bool* ok = nullptr);
    static QByteArray ToNarrow(const QString& text, int codePage, bool* ok = nullptr);
    // Bytes that ToNarrow gives, the terminator included.
    static int NarrowLength(const QString& text, int codePage);

private:
    // A file read in text mode that begins with FF FE is read as UTF-16; the mark is looked at in the open
    // file, so that a pipe gives up no byte to it.
    void AdjustOpenFlags(unsigned& flags);
    // The end of the input; a read error is kept in Error().
    bool ReadFailed();
    // Past the bound of files read whole.
    bool TooLong();

    bool m_utf16 = false;
    bool m_atStart = true;
    bool m_utf8 = false;  // the file began with a UTF-8 mark
    unsigned m_flags = 0;
    QString m_error;
    std::unique_ptr<QFile> m_in;
    std::unique_ptr<Tvl::SafeFile> m_out;
    qint64 m_written = 0;
    qint64 m_read = 0;
};
