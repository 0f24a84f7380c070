#pragma once
// The columns of one export, resolved once: each column number's format and the header it is printed under.
// Writers share it, and with it the rules every export keeps: a missing column or a header without a name in
// the header names is an error, a column of a TYPE that can't be read fails the export, and the distinct
// option compares the whole sequence of a row's exported texts.

#include "tables/column_format.h"
#include "tables/document.h"

#include <string>
#include <unordered_set>
#include <vector>

struct ExportColumn {
    ColumnFormat format;
    QString header;  // the HEADER, or its name in the header names
    bool named = false;  // header is a name other than the received HEADER
};

// The header as the grid shows it: a received HEADER converted as every received text; a name as it stands.
QString ShownHeader(const ExportColumn& column);

class ExportColumns {
public:
    // False with the reason when a column number is not in the table, a header has no name, or (with rows to
    // write) a column's TYPE can't be read ("Failed to get the record data").
    bool Resolve(const CTcpHPTPnl* table, const std::vector<int>& numbers, const HeaderNames* names, bool withRows,
        QString& error);
    const std::vector<ExportColumn>& Columns() const { return m_columns; }
    // The display texts of a row, one per export column.
    void Cells(std::string_view row, std::vector<std::string>& cells) const;

private:
    std::vector<ExportColumn> m_columns;
};

// Rows already exported, for the distinct option.
class DistinctRows {
public:
    explicit DistinctRows(bool on) : m_on(on) { }
    // True when the row is to be written (always without the option).
    bool Admit(const std::vector<std::string>& cells);

private:
    bool m_on;
    std::unordered_set<std::string> m_seen;
};

// The standard text of a failed cell.
QString RecordDataFailure();
// The end of a writer: the file's error, or the success trace of the function.
bool FinishWrite(const ExportFile& file, QString& error, const char* success, const char* function);
