#pragma once
// Selection (.sel) and SQL (.sql) files: the readers that scripts and the search dialog use, and the texts
// the search dialog writes. Readers append message texts to the caller's list and show nothing; writers
// replace a file only when every line was written.

#include "conversation/search_request.h"

#include <QStringList>

class CSearchFiles {
public:
    // The caller passes a selection with empty name, no fields and both levels -1.
    static bool LoadSelection(const QString& path, CSearchSelection& selection, QStringList& messages);
    // Both texts are emptied first. The file is read in the code page it was written in (-1: the ANSI page).
    static bool LoadSqlFile(
        const QString& path, QString& display, QString& sql, QStringList& messages, int codePage = -1);

    // The lines of a criteria selection for the display of that description text; fields are named by the
    // panel's HEADER. False when a row has the IN SELECTION operator.
    static bool SelectionFileLines(const CSearchRequest& request, const QString& displayText, const CTcpHPDpnl& panel,
        bool levels, QStringList& lines);
    // The display line (only for a display's own SQL) and the statement on one line.
    static QStringList SqlFileLines(const CSearchRequest& request, const QString& displayName);
    // Each line and a line end, in the code page (-1: the ANSI page); false when the file was not replaced.
    static bool WriteLines(const QString& path, const QStringList& lines, int codePage = -1);
};
