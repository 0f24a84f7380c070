#pragma once
// The filter bar's tests. A row matches a column when the column's display text, lower-cased, contains the
// column's lower-cased filter text; a row passes when it matches every filtered column (or, inverted, none).
// The match flags live in one byte vector per filtered column, indexed by document row, and a text that only
// narrows the previous one (longer, containing it) re-tests only the rows that still match.

#include "tables/grid_cells.h"

#include <map>
#include <vector>

class GridFilter {
public:
    // A column's new text; empty removes the column's filter.
    void SetText(int column, const QString& text, const ColumnCells& cells, const ResultRows& rows);
    QString Text(int column) const;
    bool Empty() const { return m_columns.empty(); }
    std::vector<int> Columns() const;
    void Clear() { m_columns.clear(); }
    // Tests every row again under every text, for rows that are new.
    void Retest(const std::vector<ColumnCells>& cells, const ResultRows& rows);

    bool Passes(size_t row, bool inverted) const;
    // Whether the cell's display text matches a lower-cased filter text.
    static bool Matches(const ColumnCells& cells, std::string_view row, const QString& lowered);

    // How many cells the last SetText or Retest tested.
    size_t Tested() const { return m_tested; }

private:
    struct Column {
        QString text;  // lower-cased
        std::vector<uint8_t> match;  // by document row
    };
    void Test(Column& column, const ColumnCells& cells, const ResultRows& rows, bool onlyMatching);
    std::map<int, Column> m_columns;
    size_t m_tested = 0;
};
