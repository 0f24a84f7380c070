#pragma once
// The trace log's file: each write goes straight to the system in one call, so a line is on disk, for any
// reader, when the call returns. No buffer of its own: the log flushes every line anyway.

#include <QString>

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates or empties the file for writing; false with the reason in Error().
    bool Open(const QString& path);
    bool IsOpen() const { return m_fd >= 0; }
    // All bytes or false with the reason in Error().
    bool Write(const char* bytes, qsizetype size);
    void Close();
    const QString& Error() const { return m_error; }

private:
    bool Fail();
    int m_fd = -1;
    QString m_error;
};
