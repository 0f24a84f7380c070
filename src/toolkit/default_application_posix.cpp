// The desktop's registration of programs by file type: xdg-mime names the desktop entry, whose Exec line
// gives the program. The entry is read here rather than handed to xdg-open, which drops the query of a
// file: address.

#include "toolkit/opener.h"

#include "foundation/marked_text.h"
#include "foundation/whole_file.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The Exec line of the entry's [Desktop Entry] group.
QString ExecLine(const QString& desktopFile)
{
    QString error;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(desktopFile, CQoTools::FileOrigin::Found, error);
    if (!bytes)
        return {};
    bool inEntry = false;
    for (const QString& text : CQoTools::TextLines(QString::fromUtf8(*bytes))) {
        const QString line = text.trimmed();
        if (line.startsWith('['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return {};
}

// Field codes stand for what the caller appends (%u, %f and their lists) or for nothing we pass.
QStringList WithoutFieldCodes(const QStringList& words)
{
    QStringList kept;
    for (const QString& word : words) {
        if (word.size() == 2 && word[0] == '%' && word[1] != '%')
            continue;
        kept << QString(word).replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return kept;
}

}  // namespace

QStringList DefaultApplicationFor(const QString& mimeType)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty() || mimeType.isEmpty())
        return {};
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    const QString entry = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().section('\n', 0, 0);
    if (!entry.endsWith(QLatin1String(".desktop")) || entry.contains('/'))
        return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (path.isEmpty())
        return {};
    const QStringList command = WithoutFieldCodes(QProcess::splitCommand(ExecLine(path)));
    if (command.isEmpty() || QStandardPaths::findExecutable(command.first()).isEmpty())
        return {};
    return command;
}

QStringList ProcessOpener::ProgramFor(const QString& file) const
{
    return DefaultApplicationFor(QMimeDatabase().mimeTypeForFile(file).name());
}
