#pragma once
// A script document: the text of a .bif file, read as 8-bit text in the ANSI code page and written back the
// same way through the safe-file writer, and its title with the " *" of a modified script.

#include <QString>

class CQorinDocBif {
public:
    // Reads the file; false (the text left empty) when it cannot be read.
    bool Load(const QString& path);
    // Writes the text to the path, replacing the file only when all of it was written; false with the reason.
    bool Save(const QString& path, const QString& text, QString& error);

    // The title loses its trailing "*" and blanks; a modified document shows " *" after it.
    void SetModifiedFlag(bool modified);
    bool IsModified() const { return m_modified; }
    static QString PlainTitle(QString title);

    QString m_strText;
    QString m_strPath;
    QString m_strTitle;

private:
    bool m_modified = false;
};
