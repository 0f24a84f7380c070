#include "toolkit/opener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Starting takes a fork and an exec; a viewer that fails does so at once (none for the file type, one that
// refuses to run), and one that still runs after the watch is taken to show what it was given.
constexpr int kStartWaitMs = 5000;
constexpr int kWatchMs = 10000;

// The child reads nothing of ours, and its output is not ours to read or log.
void SetUp(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

std::unique_ptr<Opener>& Slot()
{
    static std::unique_ptr<Opener> opener;
    return opener;
}

}  // namespace

ProcessOpener::ProcessOpener()
{
    if (const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdg.isEmpty())
        SetUrlHandler(xdg);
    else if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        SetUrlHandler(gio, {QStringLiteral("open")});
}

void ProcessOpener::SetUrlHandler(const QString& program, const QStringList& leadingArguments)
{
    m_handler = program;
    m_handlerArguments = leadingArguments;
}

OpenResult ProcessOpener::OpenUrlWatched(const QUrl& url, const StartFailure& failed)
{
    if (!url.isValid() || url.isEmpty())
        return {false, QStringLiteral("not a valid address: %1").arg(url.toString())};
    if (m_handler.isEmpty())
        return {false, QStringLiteral("no program is set up to open %1").arg(url.toDisplayString())};
    // An address that starts with "-" would reach the handler as an option.
    const QString text = url.toString(QUrl::FullyEncoded);
    if (text.startsWith('-'))
        return {false, QStringLiteral("not a valid address: %1").arg(text)};
    const QStringList arguments = m_handlerArguments + QStringList {text};
    return failed ? StartProgramWatched(m_handler, arguments, failed) : StartProgram(m_handler, arguments);
}

OpenResult ProcessOpener::StartProgram(
    const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return {false, QStringLiteral("no program named")};
    QProcess process;
    SetUp(process, program, arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return {false, QStringLiteral("cannot start %1: %2").arg(program, process.errorString())};
    return {true, {}};
}

OpenResult ProcessOpener::StartProgramWatched(
    const QString& program, const QStringList& arguments, const StartFailure& failed)
{
    if (program.isEmpty())
        return {false, QStringLiteral("no program named")};
    // Owned by its own end: deleting a QProcess would end the program it runs.
    auto* process = new QProcess;
    SetUp(*process, program, arguments);
    process->start();
    if (!process->waitForStarted(kStartWaitMs) && process->state() == QProcess::NotRunning) {
        const OpenResult result {false, QStringLiteral("cannot start %1: %2").arg(program, process->errorString())};
        delete process;
        return result;
    }
    auto watching = std::make_shared<bool>(true);
    QTimer::singleShot(kWatchMs, process, [watching] { *watching = false; });
    QObject::connect(process, &QProcess::finished, process,
        [process, watching, failed, program](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (!*watching || (status == QProcess::NormalExit && code == 0))
                return;
            *watching = false;
            failed(status == QProcess::NormalExit ? QStringLiteral("%1 ended with exit code %2").arg(program).arg(code)
                                                  : QStringLiteral("%1 ended abnormally").arg(program));
        });
    return {true, {}};
}

Opener& TheOpener()
{
    if (!Slot())
        Slot() = std::make_unique<ProcessOpener>();
    return *Slot();
}

void SetOpener(std::unique_ptr<Opener> opener) { Slot() = std::move(opener); }
