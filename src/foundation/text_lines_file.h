#pragma once
// The text files that the details, statistics and browse windows save: one line each, in the active code page's
// bytes (the ANSI code page when the table has none), ended by CR LF, replacing the file only once all of it
// was written.

#include <QString>
#include <QStringList>

enum class TextSave { Ok, NotOpened, WriteFailed };

TextSave WriteTextLines(const QString& path, const QStringList& lines, QString& error);

// Writes the lines and tells the user when that failed: "The file can't be opened." or, after the trace
// line failureTrace, that the document could not be saved. True when the file was written.
bool SaveTextLines(const QString& path, const QStringList& lines, const QString& failureTrace);

// The Save As choice of such a file: "TXT file" or all files, proposing name.txt, asking before replacing one;
// empty when the user cancelled.
QString ChooseTextFileToSave(const QString& name);
