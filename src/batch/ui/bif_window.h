#pragma once
// The batch window "Batch Interface - logs": what a start with a script shows in place of the main window.
// It lists every log line of the run in its colour, runs the script (from a zero timer, so the window is up
// first) with its requests on the worker behind their request dialogs, and keeps the exit code: 0 when the
// run ended TRUE, 8 otherwise. An exit statement or the variable #BIF_SILENT# closes it after the run;
// otherwise it stays until OK.

#include "batch/bif_parser.h"
#include "batch/ui/window_script_host.h"

#include <QDialog>

#include <functional>

class CBifLogList;
class QPushButton;

struct BatchWindowSetup {
    QString script;
    CBifParser::Variables variables;  // may hold #BIF_SILENT#
    // The log's start banner and the start-up messages queued before any log window existed.
    std::function<void()> writeStartLines;
    WindowScriptServices services;
    // F1: opens the help at a topic; empty: no help.
    std::function<void(const QString& topic)> help;
    QChar csvSeparator = QLatin1Char(';');
};

class CBif : public QDialog {
    Q_OBJECT
public:
    explicit CBif(BatchWindowSetup setup, QWidget* parent = nullptr);
    ~CBif() override;

    int ExitCode() const { return m_nExitCode; }
    CBifLogList& LogList() const { return *m_list; }
    bool Running() const { return m_running; }

    void accept() override;
    void reject() override;

signals:
    void runFinished(int exitCode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Run();
    void Leave();

    BatchWindowSetup m_setup;
    CBifLogList* m_list;
    QPushButton* m_ok;
    int m_nExitCode = 8;
    bool m_running = false;
};

// Runs the script modally in the batch window; the exit code.
int RunBatchWindow(BatchWindowSetup setup);
