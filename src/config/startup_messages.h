#pragma once
// Messages produced before any log window exists: the command line, the INI file and the code-page file
// append to one list, which the main window's output pane or the batch log shows once it is there. Each entry
// keeps the finished log line, so that showing it later does not format it again (its time stays the time the
// message arose).

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CLog;

struct StartupMessage {
    char kind = 'I';  // 'E' error, 'W' warning, 'I' information, 'T' trace
    int number = 0;  // catalogue number; 0 where none
    QString line;  // the complete log line, ending in a line feed
};

class StartupMessages {
public:
    // Appends catalogue message `number` (1001-1999 I, 4001-4999 W, 6001-6999 E) with its placeholders filled.
    void Add(int number, const QStringList& arguments = {});
    // Appends a line of the given kind with a text of its own.
    void AddText(char kind, int number, const QString& text);
    void AddTrace(const QString& text, const char* sourceFile, const char* function, int line);
    // Appends a finished log line as it stands.
    void AddLine(char kind, int number, const QString& line) { m_messages.push_back({kind, number, line}); }

    const std::vector<StartupMessage>& Messages() const { return m_messages; }
    bool Has(int number) const;
    bool Empty() const { return m_messages.empty(); }

    // Writes every line that the log's levels let through (E from message level 1, W from 2, I from 3, T from
    // trace level 1) unchanged to the log's window and file. The list stays as it is.
    void Flush(CLog& log) const;

private:
    std::vector<StartupMessage> m_messages;
};

// While it lives, lines written to the process's log are queued as start-up messages instead: the readers
// of the foundation report through the log, which has no file and no window this early.
class StartupCapture {
public:
    explicit StartupCapture(StartupMessages& messages);
    ~StartupCapture();
    StartupCapture(const StartupCapture&) = delete;
    StartupCapture& operator=(const StartupCapture&) = delete;

private:
    class Sink;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<CLog> m_log;
    CLog* m_previous;
};
