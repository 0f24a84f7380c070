#pragma once
// The administrator's notice beside the program ("qorin.txt", else "ulmix.txt", else "quarvix.txt"): its text
// and the stamp (name, last-write time, size) by which the start-up shows it only after it has changed.

#include <QString>

namespace admin {

struct Notice {
    QString text;
    QString newStamp;  // of the file just read; empty when no text was read or its attributes were not
    QString storedStamp;  // "info_stamp" of the section "admin", as recorded when it was last shown
};

// The first of the three names in the folder that yields a text.
Notice ReadNotice(const QString& folder);
// One file: lines joined by CR LF, empty lines before the first text dropped.
bool ReadInfoFile(const QString& folder, const QString& name, Notice& notice);
// "name:high:low:high:low" of the last-write time (100 ns ticks since 1601) and of the size.
QString Stamp(const QString& name, qint64 writeTicks, qint64 size);
// Shows are recorded by this.
void RecordShown(const Notice& notice);
// The start-up rule: a text that has changed since it was last shown.
bool ShowAtStart(const Notice& notice);

}  // namespace admin
