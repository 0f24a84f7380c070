#include "foundation/files.h"

#include "foundation/log_file.h"
#include "foundation/settings.h"
#include "foundation/wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>

#include <atomic>
#include <set>

namespace CQoTools {

void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours)
{
    DeleteOldLogFiles(folder, prefix, keepHours, QDateTime::currentDateTime());
}

void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours, const QDateTime& now)
{
    const QRegularExpression dated(
        QStringLiteral("^") + prefix + QStringLiteral(R"(-(\d{4})-(\d{2})-(\d{2})-(\d{2})-(\d{2})-(\d{2})-\d*.log$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QDateTime cutOff = now.addSecs(-qint64(keepHours) * 3600);
    std::set<QString> doomed;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = dated.match(name);
        if (!match.hasMatch())
            continue;
        if (keepHours < 1) {
            doomed.insert(folder + name);
            continue;
        }
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        if (date.isValid() && time.isValid() && QDateTime(date, time) < cutOff)
            doomed.insert(folder + name);
    }
    doomed.insert(folder + prefix + QStringLiteral(".log"));
    // A log that a running client writes stays: it is that client's to end.
    for (const QString& path : doomed)
        RemoveUnlessWritten(path);
}

QString GetTempFileName(const QString& folder, const QString& prefix, const QString& extension)
{
    // A 16-bit number in hexadecimal after the prefix, as the system's temporary names have it: the first
    // free one from a start that differs per process, one after the other for the names of one run.
    static std::atomic<uint32_t> next {QRandomGenerator::global()->generate()};
    const QString dir = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!QFileInfo(dir.isEmpty() ? QStringLiteral(".") : dir).isDir())
        return {};
    const QString start = dir + prefix.left(3).toLower();
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const uint32_t unique = next.fetch_add(1) & 0xFFFF;
        if (unique == 0)
            continue;
        // The temporary file claims the number against other processes; it goes again at once.
        QFile probe(start + QString::number(unique, 16) + QStringLiteral(".tmp"));
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (probe.exists())
                continue;
            return {};
        }
        probe.remove();
        // Only the file name changes; the folder keeps its case.
        const QString path = start + QString::number(unique, 16) + QLatin1Char('.') + extension;
        if (!QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString MakeValidFilePath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 1)
        return path;
    return path.left(slash) + path.mid(slash).replace(QLatin1Char('#'), QLatin1Char('@'));
}

QString ReplacePercentNames(const QString& text, const std::function<std::optional<QString>(const QString&)>& value)
{
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open - at);
        if (const std::optional<QString> found = value(text.mid(open + 1, close - open - 1))) {
            out += *found;
            at = close + 1;
        } else {
            // Not a name: keep the first "%" and look again from the second.
            out += QLatin1Char('%');
            at = open + 1;
        }
    }
    return out;
}

QString ExpandEnvStrings(const QString& text)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return ReplacePercentNames(text, [&](const QString& name) -> std::optional<QString> {
        if (name.isEmpty() || !environment.contains(name))
            return std::nullopt;
        return environment.value(name);
    });
}

bool MatchWildcard(const QString& pattern, const QString& text)
{
    return GlobMatch(pattern, text, Settings().wildAll, Settings().wildOne);
}

bool RegexGroups(const QString& pattern, const QString& text, QStringList& groups)
{
    const QRegularExpression expression(
        QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(text);
    if (!expression.isValid() || !match.hasMatch())
        return false;
    for (int i = 0; i <= expression.captureCount(); ++i)
        groups << match.captured(i);
    return true;
}

QString EscapeAmpersands(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString UrlEncode(const QString& text)
{
    QStringEncoder encoder(QStringLiteral("windows-%1").arg(Settings().ansiCodePage).toLatin1().constData());
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder(text)) : text.toLatin1();
    static const QByteArray kKept("-_.!~*'()");
    QString out;
    for (const char byte : bytes) {
        const unsigned char b = static_cast<unsigned char>(byte);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || kKept.contains(byte))
            out += QLatin1Char(byte);
        else if (b == ' ')
            out += QLatin1Char('+');
        else
            out += QLatin1Char('%') + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString StripSpecialChars(const QString& text)
{
    static const QString kRemoved = QStringLiteral(". :-[$+~^!%?'(])/=") + QChar(0xFFB0);
    QString out;
    for (const QChar c : text)
        if (!kRemoved.contains(c))
            out += c;
    return out.toUpper();
}

QString GuessSourceLanguage(const QString& memberType)
{
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"JCL -", "JCL"},
        {"- COBOL -", "COBOL"},
        {"- ASSEMBLER -", "ASSEMBLER"},
        {"- C -", "C"},
        {"- EASYTRIEVE -", "EASYTRIEVE"},
        {"- JAVA -", "JAVA"},
        {"- NATURAL -", "NATURAL"},
        {"- PL/I -", "PLI"},
    };
    const QString upper = memberType.toUpper();
    for (const auto& [marker, language] : kLanguages)
        if (upper.contains(QLatin1String(marker)))
            return QString::fromLatin1(language);
    return {};
}

}  // namespace CQoTools
