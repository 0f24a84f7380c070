#pragma once
// Which fields a net node or link shows and how: rows stacked top to bottom, fields side by side within a
// row, written as [[$JOBNAME--($CLIENT//$AGENT)]]. "--" (or "-") joins rows, "//" (or "/") joins cells;
// parentheses group. Only two levels survive parsing: rows, and fields within a row. Parentheses nest at
// most MaxDepth deep.

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class CNodeLayout {
public:
    static constexpr int MaxDepth = 500;

    // Clears the rows and parses text; with known names every field must be one of them (exact case).
    // A failure leaves no rows and an empty text.
    bool Parse(const QString& text, const std::set<QString>* knownNames = nullptr);
    QString GetText() const { return m_text; }
    std::set<QString> GetFieldNames() const;
    // Removes every occurrence, drops rows that become empty, and rebuilds the text.
    void RemoveField(const QString& name);
    // Makes the text from the rows: fields joined by "//", a row of several in parentheses, rows by "--".
    void BuildText();

    std::vector<QStringList> m_rows;
    QString m_text;
};
