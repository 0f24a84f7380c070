#pragma once
// The protocol trace's file: one file of the run in the log folder, named as the run's other logs are, so
// that the clean-up of a later start knows it. It is opened, and claimed for the run, at the first traffic
// line; the request worker and the window thread both write to it.

#include "foundation/log_file.h"

#include <QDateTime>
#include <QString>

#include <mutex>

struct ConversationSettings;

class TrafficLog {
public:
    // One line, CR LF added, to the file the settings name; an empty log folder writes none. The file is
    // opened when the settings name another one than the open file, creating the folder. A file that cannot
    // be opened or written is said once in the trace log, and the lines are dropped.
    void Write(const ConversationSettings& settings, const QString& line);
    // The file written, or last tried.
    QString Path() const;

private:
    struct Place {
        QString folder;
        int keepHours = 0;
        QDateTime startTime;
        QString runNumber;
        bool operator==(const Place&) const = default;
    };
    // The reason when the file of the place cannot be opened.
    QString Open(const Place& place);

    mutable std::mutex m_lock;
    LogFile m_file;
    Place m_place;
    bool m_tried = false;  // the place was tried: it is open, or its failure was said
    bool m_writeFailed = false;  // said once per file
    QString m_path;
};

// The process's protocol trace.
TrafficLog& ProcessTrafficLog();
