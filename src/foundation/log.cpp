#include "foundation/log.h"

#include "foundation/catalogue.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/log_sink.h"

#include <algorithm>
#include <cstdio>
#include <utility>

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

// Text mode: every bare line feed gets its CR. Units are narrowed a run at a time, so the copy between two line
// feeds is one simple loop.
template <class Unit> char* WithCrLf(const Unit* at, const Unit* const end, char* to)
{
    const Unit* const begin = at;
    while (at < end) {
        const Unit* const stop = std::find(at, end, Unit('\n'));
        for (; at < stop; ++at)
            *to++ = char(*at);
        if (stop == end)
            break;
        if (stop == begin || stop[-1] != Unit('\r'))
            *to++ = '\r';
        *to++ = '\n';
        ++at;
    }
    return to;
}

// The line as it goes to the file, in a buffer that lives with the file: a scan's million lines make no
// allocation on their way out. ASCII, the common case, needs no conversion.
void TextModeBytes(const QString& line, QByteArray& out)
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(line.constData());
    const char16_t* const end = begin + line.size();
    char16_t any = 0;
    for (const char16_t* at = begin; at < end; ++at)
        any |= *at;
    if (any < 0x80) {
        out.resize(line.size() * 2);
        out.resize(WithCrLf(begin, end, out.data()) - out.data());
        return;
    }
    const QByteArray bytes = line.toUtf8();
    out.resize(bytes.size() * 2);
    out.resize(WithCrLf(bytes.constData(), bytes.constData() + bytes.size(), out.data()) - out.data());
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
    if (keepHours == 0)
        return QStringLiteral("Qorin.log");
    return QStringLiteral("Qorin-%1-%2.log").arg(startTime.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")), runNumber);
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
    OpenPath(dir + FileName(keepHours, startTime, runNumber));
}

void CLog::OpenFile(const QString& path, int messageLevel, int traceLevel, int protocolLevel)
{
    SetLevels(messageLevel, traceLevel, protocolLevel);
    m_output = nullptr;
    OpenPath(path);
}

void CLog::OpenPath(const QString& path)
{
    std::lock_guard lock(m_lock);
    m_path = path;
    m_writeFailed = false;
    if (!m_file->Open(path))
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
    TextModeBytes(line, m_bytes);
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
    QString finished = text;
    if (!raw) {
        const QString file = BaseName(sourceFile);
        const QString name = QString::fromUtf8(function ? function : "");
        const QString number = line > 0 ? QStringLiteral("%1").arg(line, 5, 10, QLatin1Char('0')) : QString(5, ' ');
        finished = QStringLiteral("%1 T %2 %3 %4 %5")
                       .arg(GetTimeStamp(), file.leftJustified(25), name.leftJustified(40), number, text);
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
