#include "toolkit/opener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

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

OpenResult ProcessOpener::OpenUrl(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return {false, QStringLiteral("not a valid address: %1").arg(url.toString())};
    if (m_handler.isEmpty())
        return {false, QStringLiteral("no program is set up to open %1").arg(url.toDisplayString())};
    // An address that starts with "-" would reach the handler as an option.
    const QString text = url.toString(QUrl::FullyEncoded);
    if (text.startsWith('-'))
        return {false, QStringLiteral("not a valid address: %1").arg(text)};
    return StartProgram(m_handler, m_handlerArguments + QStringList {text});
}

OpenResult ProcessOpener::StartProgram(
    const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return {false, QStringLiteral("no program named")};
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The child's output is not ours to read or log.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return {false, QStringLiteral("cannot start %1: %2").arg(program, process.errorString())};
    return {true, {}};
}

Opener& TheOpener()
{
    if (!Slot())
        Slot() = std::make_unique<ProcessOpener>();
    return *Slot();
}

void SetOpener(std::unique_ptr<Opener> opener) { Slot() = std::move(opener); }
