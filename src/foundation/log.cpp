#include "foundation/log.h"

#include "foundation/catalogue.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/log_sink.h"
#include "foundation/secret_text.h"

#include <QCoreApplication>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const QString kRule(60, QLatin1Char('*'));
const QString kMaker = QStringLiteral("Talvora");

CLog& DefaultLog()
{
    static CLog log;
    return log;
}

std::atomic<CLog*> g_process = nullptr;

// The part after the last folder separator of a compile-time path.
QString BaseName(const char* path)
{
    QString name = QString::fromUtf8(path ? path : "");
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return cut >= 0 ? name.mid(cut + 1) : name;
}

// The named log of a run whose name another client's log has: the process number, which no other running
// client has, before the file's extension.
QString OwnName(const QString& path)
{
    const QString number = QString::number(QCoreApplication::applicationPid());
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash + 1 ? dot : path.size();
    return path.left(at) + QLatin1Char('-') + number + path.mid(at);
}

// The line as it goes to the file, in buffers that live with the file: a scan's million lines make no
// allocation on their way out. UTF-8 first, then text mode: every bare line feed gets its CR.
void TextModeBytes(const QString& line, QByteArray& utf8, QByteArray& out)
{
    thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    utf8.resize(encoder.requiredSpace(line.size()));
    const char* at = utf8.constData();
    const char* const end = encoder.appendToBuffer(utf8.data(), line);
    out.resize((end - at) * 2);
    char* to = out.data();
    while (const char* const stop = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))) {
        std::memcpy(to, at, size_t(stop - at));
        to += stop - at;
        if (stop == utf8.constData() || stop[-1] != '\r')
            *to++ = '\r';
        *to++ = '\n';
        at = stop + 1;
    }
    std::memcpy(to, at, size_t(end - at));
    out.resize(to + (end - at) - out.data());
}

}  // namespace

CLog::CLog() : m_file(std::make_unique<LogFile>()) { }

CLog::~CLog() = default;

CLog& CLog::Process()
{
    CLog* log = g_process.load();
    return log ? *log : DefaultLog();
}

void CLog::SetProcess(CLog* log) { g_process = log; }

QString CLog::FileName(int keepHours, const QDateTime& startTime, const QString& runNumber)
{
    return RunLogName(QStringLiteral("Qorin"), keepHours, startTime, runNumber);
}

void CLog::Open(const QString& folder, int messageLevel, int traceLevel, int protocolLevel, int keepHours,
    const QDateTime& startTime, const QString& runNumber)
{
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    SetLevels(messageLevel, traceLevel, protocolLevel);
    m_output = nullptr;
    CQoTools::DeleteOldLogFiles(dir, QStringLiteral("Qorin"), keepHours);
    std::lock_guard lock(m_lock);
    m_writeFailed = false;
    m_path = OpenRunLog(*m_file, dir, QStringLiteral("Qorin"), keepHours, startTime, runNumber);
    if (!m_file->IsOpen())
        ReportUnwritable(m_file->Error());
}

void CLog::OpenFile(const QString& path, int messageLevel, int traceLevel, int protocolLevel)
{
    SetLevels(messageLevel, traceLevel, protocolLevel);
    m_output = nullptr;
    std::lock_guard lock(m_lock);
    m_writeFailed = false;
    m_path = OpenOwnLog(*m_file, path, OwnName(path));
    if (m_path != path)
        std::fprintf(stderr, "Qorin: the log file %s is written by another running client; this run writes %s\n",
            qUtf8Printable(path), qUtf8Printable(m_path));
    if (!m_file->IsOpen())
        ReportUnwritable(m_file->Error());
}

void CLog::ReportUnwritable(const QString& reason)
{
    // Said once, where an unattended run's caller still sees it.
    if (m_writeFailed)
        return;
    m_writeFailed = true;
    std::fprintf(
        stderr, "Qorin: the log file %s cannot be written: %s\n", qUtf8Printable(m_path), qUtf8Printable(reason));
}

bool CLog::IsOpen() const
{
    std::lock_guard lock(m_lock);
    return m_file->IsOpen();
}

bool CLog::WriteFailed() const
{
    std::lock_guard lock(m_lock);
    return m_writeFailed;
}

QString CLog::Path() const
{
    std::lock_guard lock(m_lock);
    return m_path;
}

void CLog::SetLevels(int messageLevel, int traceLevel, int protocolLevel)
{
    m_messageLevel = messageLevel;
    m_traceLevel = traceLevel;
    m_protocolLevel = protocolLevel;
}

QString CLog::GetTimeStamp()
{
    // Made once a second: the local time looks up the time zone, a file check, and a scan logs many lines a second.
    thread_local qint64 second = -1;
    thread_local QString stamp;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        second = now;
        stamp = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return stamp;
}

void CLog::WriteFile(const QString& line)
{
    std::lock_guard lock(m_lock);
    if (!m_file->IsOpen())
        return;
    // A full disk or a vanished file must not take the caller down with it; it is said on the error stream.
    TextModeBytes(line, m_utf8, m_bytes);
    if (!m_file->Write(m_bytes.constData(), m_bytes.size()))
        ReportUnwritable(m_file->Error());
}

QString CLog::Finish(const QString& line, char colour, char kind, bool write)
{
    if (!write)
        return line;
    if (CLogSink* sink = m_output.load())
        sink->OutputLine(colour, kind, line);
    WriteFile(line);
    return line;
}

QString CLog::Message(char letter, int number, const QString& text, bool raw, char colour, bool write)
{
    QString line = raw ? text
                       : QStringLiteral("%1 %2 %3 %4")
                             .arg(GetTimeStamp(), QChar::fromLatin1(letter))
                             .arg(number, 5, 10, QLatin1Char('0'))
                             .arg(text);
    if (!raw && !line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    return Finish(line, colour, 'L', write);
}

QString CLog::Error(const QString& text, int number, bool raw)
{
    return m_messageLevel > 0 ? Message('E', number, text, raw, 'R') : QString();
}

QString CLog::Warning(const QString& text, int number, bool raw)
{
    return m_messageLevel > 1 ? Message('W', number, text, raw, 'B') : QString();
}

QString CLog::Info(const QString& text, int number, bool raw, bool write)
{
    return m_messageLevel > 2 ? Message('I', number, text, raw, 'K', write) : QString();
}

QString CLog::ErrorF(const QString& format, const QString& argument, int number)
{
    return Error(FillMessageText(format, {argument}), number);
}

QString CLog::WarningF(const QString& format, const QString& argument, int number)
{
    return Warning(FillMessageText(format, {argument}), number);
}

QString CLog::InfoF(const QString& format, const QString& argument, int number)
{
    return Info(FillMessageText(format, {argument}), number);
}

QString CLog::Trace(const QString& text, const char* sourceFile, const char* function, int line, bool raw)
{
    if (m_traceLevel < 1)
        return {};
    // What a lower layer traces for a script's statement (a request, a file it names) hides its secrets.
    QString finished = TracedSecrets::Masked(text);
    if (!raw) {
        const QString file = BaseName(sourceFile);
        const QString name = QString::fromUtf8(function ? function : "");
        const QString number = line > 0 ? QStringLiteral("%1").arg(line, 5, 10, QLatin1Char('0')) : QString(5, ' ');
        finished = QStringLiteral("%1 T %2 %3 %4 %5")
                       .arg(GetTimeStamp(), file.leftJustified(25), name.leftJustified(40), number, finished);
        if (!finished.endsWith(QLatin1Char('\n')))
            finished += QLatin1Char('\n');
    }
    return Finish(finished, 'K', 'T');
}

QString CLog::Net(const QString& text, int direction)
{
    if (m_protocolLevel < 1)
        return {};
    QString line;
    char colour = 'G';
    if (direction == -1) {
        line = QStringLiteral("%1 N %2").arg(GetTimeStamp(), text);
    } else {
        colour = direction == 0 ? 'K' : 'B';
        line = QStringLiteral("%1 N %2 %3").arg(GetTimeStamp(), direction == 0 ? "RCV " : "SEND", text);
    }
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    return Finish(line, colour, 'N');
}

QString CLog::Status(const QString& text, char kind)
{
    // Put together by hand: a scan writes two of these a row.
    const QString stamp = GetTimeStamp();
    QString line;
    line.reserve(stamp.size() + text.size() + 4);
    line += stamp;
    line += QLatin1String(" S ");
    line += text;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    return Finish(line, kind == 'E' ? 'R' : kind == 'W' ? 'B' : 'K', 'S');
}

void CLog::ClearOutputBar()
{
    if (CLogSink* sink = m_output.load())
        sink->ClearStatusPage();
}

void CLog::WriteStartBanner(const QString& title, const QString& build)
{
    if (!IsOpen())
        return;
    const QString time = GetTimeStamp();
    const QString text =
        QStringLiteral("%1 %2\n%1 %3\n%1 %4\n%1 Compiled: %5\n%1 %2\n").arg(time, kRule, kMaker, title, build);
    WriteFile(text);
    if (CLogSink* sink = m_output.load())
        sink->OutputLine('K', 'L', text);
}

void CLog::WriteEndBanner(int exitCode)
{
    if (!IsOpen())
        return;
    const QString time = GetTimeStamp();
    const QString text = QStringLiteral("%1 %2\n%1 Ended with RC=%3\n%1 %2\n").arg(time, kRule).arg(exitCode);
    WriteFile(text);
    if (CLogSink* sink = m_output.load())
        sink->OutputLine('K', 'L', text);
}
