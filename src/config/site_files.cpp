#include "config/site_files.h"

#include "foundation/marked_text.h"
#include "foundation/text_file.h"
#include "foundation/whole_file.h"

#include <QDir>
#include <QFile>

namespace cfg {

QString ReadUrlFile(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        CStdioFileEx file;
        if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText | CStdioFileEx::modeFound))
            continue;
        QString line;
        while (file.ReadString(line)) {
            line = line.trimmed();
            if (line.size() >= 5 && line.startsWith(QLatin1String("url="), Qt::CaseInsensitive))
                return line.mid(4);
        }
    }
    return {};
}

QString LogonFilePath(const QString& name, const QString& configFolder)
{
    return QDir::isAbsolutePath(name) ? name : configFolder + name;
}

bool ReadLogonFile(const QString& path, LogonFile& logon, CQoTools::FileOrigin origin)
{
    QString error;
    const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(path, origin, error);
    if (!bytes)
        return false;
    const QStringList lines = CQoTools::TextLines(
        CQoTools::DecodeMarkedText(*bytes, [](QByteArrayView latin1) { return QString::fromLatin1(latin1); }));
    if (lines.size() < 3)
        return false;
    logon = {lines[0].trimmed(), lines[1].trimmed(), lines[2].trimmed()};
    return true;
}

QString DebugLoggerConfig(const QString& path)
{
    return QStringLiteral("<talvora>   <ini path='' hook=':INI:'><item name='[*]MSGLEVEL' default='5' /></ini>   "
                          "<logger>       <target level=':INI:[*]MSGLEVEL' include='date;time;program' "
                          "formatter='line' sender='file'>           <file pathMask='%1'/>       </target>   "
                          "</logger></talvora>")
        .arg(path.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")));
}

}  // namespace cfg
