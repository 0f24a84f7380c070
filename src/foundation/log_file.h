#pragma once
// The log files of a run: each write goes straight to the system in one call, so a line is on disk, for any
// reader, when the call returns. No buffer of its own: the log flushes every line anyway.
// An open log is claimed with a lock held for as long as it is open, so that another client of the same home
// neither empties nor deletes it; that client writes a file of its own instead.

#include <QDateTime>
#include <QString>

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates or empties the file for writing and claims it; false with the reason in Error(), and InUse()
    // when a running client writes it. A pipe or a device is written as it is and never waited for.
    bool Open(const QString& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool InUse() const { return m_inUse; }
    // All bytes or false with the reason in Error().
    bool Write(const char* bytes, qsizetype size);
    void Close();
    const QString& Error() const { return m_error; }

private:
    bool Fail();
    int m_fd = -1;
    bool m_inUse = false;
    QString m_error;
};

// Removes a log unless a running client holds it open; false when it stays.
bool RemoveUnlessWritten(const QString& path);

// Opens `path`, or `own` when a running client writes `path`; gives the path that was opened or tried last.
QString OpenOwnLog(LogFile& file, const QString& path, const QString& own);

// The log of a run in `folder` (ending with a separator): prefix + ".log" without a keep time, else the dated
// name of the run's start and run number, which is also the run's own name when the undated one is in use.
QString RunLogName(const QString& prefix, int keepHours, const QDateTime& startTime, const QString& runNumber);
QString OpenRunLog(LogFile& file, const QString& folder, const QString& prefix, int keepHours,
    const QDateTime& startTime, const QString& runNumber);
