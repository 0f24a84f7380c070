#include "foundation/files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
    for (const QString& path : doomed)
        QFile::remove(path);
}

}  // namespace CQoTools
