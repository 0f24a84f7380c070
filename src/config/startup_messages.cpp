#include "config/startup_messages.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"

namespace {

// Makes lines only: it has no file and no window, and lets every kind through.
CLog& Formatter()
{
    static CLog* log = [] {
        auto* made = new CLog;
        made->SetLevels(3, 2, 0);
        return made;
    }();
    return *log;
}

char KindOfNumber(int number) { return number >= 6000 ? 'E' : number >= 4000 ? 'W' : 'I'; }

}  // namespace

void StartupMessages::AddText(char kind, int number, const QString& text)
{
    CLog& log = Formatter();
    QString line;
    switch (kind) {
    case 'E':
        line = log.Error(text, number);
        break;
    case 'W':
        line = log.Warning(text, number);
        break;
    default:
        kind = 'I';
        line = log.Info(text, number);
        break;
    }
    m_messages.push_back({kind, number, line});
}

void StartupMessages::Add(int number, const QStringList& arguments)
{
    AddText(KindOfNumber(number), number, FillMessageText(MessageText(number), arguments));
}

void StartupMessages::AddTrace(const QString& text, const char* sourceFile, const char* function, int line)
{
    m_messages.push_back({'T', 0, Formatter().Trace(text, sourceFile, function, line)});
}

bool StartupMessages::Has(int number) const
{
    for (const StartupMessage& message : m_messages)
        if (message.number == number)
            return true;
    return false;
}

void StartupMessages::Flush(CLog& log) const
{
    for (const StartupMessage& message : m_messages) {
        switch (message.kind) {
        case 'E':
            log.Error(message.line, message.number, true);
            break;
        case 'W':
            log.Warning(message.line, message.number, true);
            break;
        case 'I':
            log.Info(message.line, message.number, true);
            break;
        case 'T':
            log.Trace(message.line, nullptr, nullptr, 0, true);
            break;
        default:
            break;
        }
    }
}

class StartupCapture::Sink : public CLogSink {
public:
    explicit Sink(StartupMessages& messages) : m_messages(messages) { }
    void OutputLine(char colour, char kind, const QString& text) override
    {
        const char letter = kind == 'T' ? 'T' : colour == 'R' ? 'E' : colour == 'B' ? 'W' : 'I';
        // "yyyy-MM-dd HH:mm:ss K NNNNN text": the number follows the kind letter.
        int number = 0;
        if (letter != 'T' && text.size() > 26)
            number = text.mid(22, 5).toInt();
        m_messages.AddLine(letter, number, text);
    }

private:
    StartupMessages& m_messages;
};

StartupCapture::StartupCapture(StartupMessages& messages)
    : m_sink(std::make_unique<Sink>(messages)), m_log(std::make_unique<CLog>()), m_previous(&CLog::Process())
{
    m_log->SetLevels(3, 2, 0);
    m_log->SetOutputWindow(m_sink.get());
    CLog::SetProcess(m_log.get());
}

StartupCapture::~StartupCapture() { CLog::SetProcess(m_previous); }
