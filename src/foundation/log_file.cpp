#include "foundation/log_file.h"

QString OpenOwnLog(LogFile& file, const QString& path, const QString& own)
{
    if (file.Open(path) || !file.InUse() || own == path)
        return path;
    file.Open(own);
    return own;
}

QString RunLogName(const QString& prefix, int keepHours, const QDateTime& startTime, const QString& runNumber)
{
    if (keepHours == 0)
        return prefix + QStringLiteral(".log");
    return QStringLiteral("%1-%2-%3.log")
        .arg(prefix, startTime.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")), runNumber);
}

QString OpenRunLog(LogFile& file, const QString& folder, const QString& prefix, int keepHours,
    const QDateTime& startTime, const QString& runNumber)
{
    // The dated name is the one the clean-up of a later start knows, so a log of one's own goes once its run ended.
    return OpenOwnLog(file, folder + RunLogName(prefix, keepHours, startTime, runNumber),
        folder + RunLogName(prefix, 1, startTime, runNumber));
}
