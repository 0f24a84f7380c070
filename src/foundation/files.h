#pragma once
// File names, folders and text patterns: dated log files and their clean-up, temporary names for exported
// images, file names a file system accepts, %NAME% references, wildcard and regular-expression matching and
// the small escapes of tooltips, URLs and name keys. Nothing here keeps state.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace CQoTools {

// Deletes folder + prefix + "-YYYY-MM-DD-hh-mm-ss-N.log" files dated more than keepHours before now (all of
// them when keepHours < 1) and the undated folder + prefix + ".log". Failures are skipped.
void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours);
void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours, const QDateTime& now);

}  // namespace CQoTools
