#pragma once
// The figures of the statistics dialog, free of windows: per column the filled cells ("Found"), the smallest
// and largest cell in the column's own order, and for numeric columns the average and the sum. Integers sum
// in 64 bits (their average is truncated), decimals exactly at the column's decimals, floating cells as
// doubles with one precision for the whole table. The rows are read in document order, filter or not.

#include "tables/result_source.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace stats {

enum class CellKind { Text, Integer, Decimal, Floating };

// One cell as the statistics see it: its display text, its kind and its place in the column's order.
class Cell {
public:
    virtual ~Cell() = default;
    virtual QString Text() const = 0;
    virtual CellKind Kind() const = 0;
    // Same column only: negative, zero or positive.
    virtual int Compare(const Cell& other) const = 0;
};

// The table the statistics read: the grid hands its rows and typed cells as plain values.
class Source {
public:
    virtual ~Source() = default;
    virtual QString Title() const = 0;
    virtual int RowCount() const = 0;
    // One line per legend entry, column k for entry k.
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual bool IsNumeric(int column) const = 0;  // FORMAT 2 or 3
    virtual int ColumnDecimals(int column) const = 0;  // PREC
    virtual std::unique_ptr<Cell> CellAt(int row, int column) const = 0;
};

// A document (or any result source) through the grid's typed cells, in document order.
std::unique_ptr<Source> MakeDocumentSource(const ResultSource& source);

struct Line {
    QString name;
    long long found = 0;
    QString min;
    QString max;
    QString average;
    QString summary;
};

std::vector<Line> ComputeStatistics(const Source& source);

// Header, dashes, then one row of six texts per line; columns 0 to 4 padded to their widths.
std::vector<QStringList> BuildTextRows(const std::vector<Line>& lines);
QStringList Headers();
// Rows joined by " | ", one text line each.
QStringList TextLines(const std::vector<QStringList>& rows);
QString BuildText(const std::vector<QStringList>& rows);

// Writes the workbook; false with the reason (the old file stays).
bool WriteXls(const QString& path, const std::vector<QStringList>& rows, QString& error);

}  // namespace stats
