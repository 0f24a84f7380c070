#include "conversation/traffic_log.h"

#include "conversation/settings.h"
#include "foundation/log.h"

#include <QDir>

TrafficLog& ProcessTrafficLog()
{
    static TrafficLog log;
    return log;
}

QString TrafficLog::Open(const Place& place)
{
    m_place = place;
    m_tried = true;
    m_writeFailed = false;
    // A run with a named log made no log folder yet.
    QDir().mkpath(place.folder);
    m_path =
        OpenRunLog(m_file, place.folder, QStringLiteral("Data"), place.keepHours, place.startTime, place.runNumber);
    return m_file.IsOpen() ? QString() : m_file.Error();
}

void TrafficLog::Write(const ConversationSettings& settings, const QString& line)
{
    if (settings.logDirectory.isEmpty())
        return;
    QString folder = settings.logDirectory;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const Place place {folder, settings.archiveLogHours, settings.startTime, settings.runNumber};
    QString failure;
    {
        std::lock_guard lock(m_lock);
        if (!m_tried || !(place == m_place)) {
            const QString reason = Open(place);
            if (!reason.isEmpty())
                failure = QStringLiteral("The protocol trace %1 cannot be opened: %2").arg(m_path, reason);
        }
        if (m_file.IsOpen()) {
            const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
            if (!m_file.Write(bytes.constData(), bytes.size()) && !m_writeFailed) {
                m_writeFailed = true;
                failure = QStringLiteral("The protocol trace %1 cannot be written: %2").arg(m_path, m_file.Error());
            }
        }
    }
    // Outside the lock: the log's output pane may wait for the window thread, which may be tracing.
    if (!failure.isEmpty())
        CLog::Process().Error(failure);
}

QString TrafficLog::Path() const
{
    std::lock_guard lock(m_lock);
    return m_path;
}
