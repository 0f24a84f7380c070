#include "shell/admin_info.h"

#include "foundation/last_values.h"
#include "foundation/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace admin {

namespace {
// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr qint64 kEpochTicks = 116444736000000000LL;
}  // namespace

QString Stamp(const QString& name, qint64 writeTicks, qint64 size)
{
    auto high = [](qint64 v) { return quint32(quint64(v) >> 32); };
    auto low = [](qint64 v) { return quint32(quint64(v) & 0xFFFFFFFFu); };
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(name)
        .arg(high(writeTicks))
        .arg(low(writeTicks))
        .arg(high(size))
        .arg(low(size));
}

bool ReadInfoFile(const QString& folder, const QString& name, Notice& notice)
{
    const QString path = QDir(folder).filePath(name);
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText | CStdioFileEx::modeFound))
        return false;
    QString line;
    while (file.ReadString(line)) {
        if (!notice.text.isEmpty())
            notice.text += QStringLiteral("\r\n");
        notice.text += line;
    }
    if (notice.text.isEmpty() || !file.Error().isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.exists()) {
        const qint64 ticks = info.lastModified().toMSecsSinceEpoch() * 10000 + kEpochTicks;
        notice.newStamp = Stamp(name, ticks, info.size());
        notice.storedStamp = CQoTools::ReadLastValue(QStringLiteral("admin"), QStringLiteral("info_stamp"));
    }
    return true;
}

Notice ReadNotice(const QString& folder)
{
    Notice notice;
    for (const char* name : {"qorin.txt", "ulmix.txt", "quarvix.txt"})
        if (ReadInfoFile(folder, QString::fromLatin1(name), notice))
            break;
    return notice;
}

void RecordShown(const Notice& notice)
{
    CQoTools::WriteLastValue(QStringLiteral("admin"), QStringLiteral("info_stamp"), notice.newStamp);
}

bool ShowAtStart(const Notice& notice) { return !notice.text.isEmpty() && notice.newStamp != notice.storedStamp; }

}  // namespace admin
