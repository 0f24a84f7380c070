#pragma once
// The program's one trace log: error, warning, information, trace, protocol and status lines to a file and,
// at the same moment, to an output window. Every line-writing call returns the finished line (empty when the
// level suppresses it). Lines from the window thread and the one request worker never interleave in the file;
// the sink is called outside the file lock, so a sink that waits for its window thread cannot dead-lock a
// window-thread caller. A file that cannot be opened or written is said once on the error stream; the line
// is still mirrored and returned.

#include <QDateTime>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class CLogSink;
class LogFile;

class CLog {
public:
    CLog();
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Opens folder + "Qorin.log" (keep time 0) or the dated name built from the program's start time and run
    // number, after deleting the dated files older than the keep time. A "Qorin.log" that a running client
    // writes is left to it; this run then writes its dated name. A failure leaves the file closed.
    void Open(const QString& folder, int messageLevel, int traceLevel, int protocolLevel, int keepHours,
        const QDateTime& startTime, const QString& runNumber);
    // The "log=" road: exactly that file, no dated name, nothing deleted. When a running client writes it, this
    // run writes the name with its process number before the extension, and says so on the error stream.
    void OpenFile(const QString& path, int messageLevel, int traceLevel, int protocolLevel);
    bool IsOpen() const;
    // Since the last open: the file could not be opened, or a line did not reach it whole.
    bool WriteFailed() const;
    QString Path() const;
    // The file name of a run: "Qorin.log" without a keep time, else the dated name.
    static QString FileName(int keepHours, const QDateTime& startTime, const QString& runNumber);

    static QString GetTimeStamp();
    void WriteStartBanner(const QString& title, const QString& build);
    void WriteEndBanner(int exitCode);

    QString Error(const QString& text, int number = 0, bool raw = false);
    QString Warning(const QString& text, int number = 0, bool raw = false);
    QString Info(const QString& text, int number = 0, bool raw = false, bool write = true);
    QString ErrorF(const QString& format, const QString& argument, int number = 0);
    QString WarningF(const QString& format, const QString& argument, int number = 0);
    QString InfoF(const QString& format, const QString& argument, int number = 0);
    QString Trace(const QString& text, const char* sourceFile, const char* function, int line, bool raw = false);
    // direction: 0 received, -1 none, anything else sent.
    QString Net(const QString& text, int direction);
    // kind 'E' red, 'W' blue, anything else black; status lines are written at every level.
    QString Status(const QString& text, char kind);
    void ClearOutputBar();

    void SetOutputWindow(CLogSink* sink) { m_output = sink; }
    CLogSink* OutputWindow() const { return m_output; }
    void SetLevels(int messageLevel, int traceLevel, int protocolLevel);
    int MessageLevel() const { return m_messageLevel; }
    int TraceLevel() const { return m_traceLevel; }
    int ProtocolLevel() const { return m_protocolLevel; }

    // The process's log, which the application registers at start; until then a log that writes no file.
    static CLog& Process();
    static void SetProcess(CLog* log);

private:
    QString Message(char letter, int number, const QString& text, bool raw, char colour, bool write = true);
    QString Finish(const QString& line, char colour, char kind, bool write = true);
    void WriteFile(const QString& line);
    void ReportUnwritable(const QString& reason);
    std::atomic<CLogSink*> m_output = nullptr;
    std::unique_ptr<LogFile> m_file;  // one write per line, no buffer between
    QByteArray m_utf8, m_bytes;  // the line being written, encoded and as it goes to the file
    QString m_path;
    bool m_writeFailed = false;  // told on the error stream once per file
    std::atomic<int> m_messageLevel = 3;
    std::atomic<int> m_traceLevel = 0;
    std::atomic<int> m_protocolLevel = 0;
    mutable std::mutex m_lock;
};

// A trace line with the caller's file, function and line.
#define QO_TRACE(text) CLog::Process().Trace((text), __FILE__, __func__, __LINE__)
