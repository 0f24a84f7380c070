#pragma once
// The rows of a table grid without the window: the document's rows read in place, the row list in sorted
// order, the visible list of rows that pass the filter bar, and the selection. The grid window only draws
// what this says; scripts and tests use it without a display.
//
// Positions: the row list holds document row numbers in sort order; the visible list holds indexes into the
// row list, one per row that passes the filter, in row-list order. A grid row position indexes the visible
// list. Sort ranks of the sorted columns are kept until the column leaves the sort, so adding a column to a
// sort ranks only that column.

#include "tables/grid_cells.h"
#include "tables/grid_filter.h"
#include "tables/row_selection.h"
#include "tables/sort_keys.h"

#include <map>
#include <set>
#include <vector>

struct GridSortKey {
    int column = 0;  // grid column index
    bool ascending = true;
};

class GridRows {
public:
    // Takes the columns and the rows (not owned; they must outlive the model); the row list is in document
    // order and the filter texts stay, tested afresh on the new rows.
    void Attach(const CTcpHPTPnl& table, const ResultRows& rows);
    void Detach();

    int ColumnCount() const { return int(m_cells.size()); }
    const ColumnCells& Cells(int column) const { return m_cells[size_t(column)]; }
    const std::vector<ColumnCells>& AllCells() const { return m_cells; }
    size_t DocumentRowCount() const { return m_rows ? m_rows->size() : 0; }
    const ResultRows* Rows() const { return m_rows; }
    QString CellText(int documentRow, int column) const;

    // Orders the row list by the keys in turn; no key restores document order.
    void Sort(const std::vector<GridSortKey>& keys);
    const std::vector<int32_t>& RowList() const { return m_order; }

    void SetFilterText(int column, const QString& text);
    QString FilterText(int column) const { return m_filter.Text(column); }
    bool HasFilter() const { return !m_filter.Empty(); }
    const GridFilter& Filter() const { return m_filter; }
    // The visible list from the row list and the filter; the selection is limited to it.
    void RebuildVisibleRows(bool inverted);
    int VisibleCount() const { return int(m_visible.size()); }
    // The document row shown at a grid position.
    int DocumentRowAt(int position) const { return m_order[size_t(m_visible[size_t(position)])]; }
    int RowListIndexAt(int position) const { return m_visible[size_t(position)]; }

    RowSelection& Selection() { return m_selection; }
    const RowSelection& Selection() const { return m_selection; }
    std::vector<int> SelectedPositions() const { return m_selection.Positions(); }
    // Row-list indexes of the selected positions, in position order.
    std::vector<int> SelectedRowIndexes() const;
    // Document row numbers of the selection: in display order, or ascending.
    std::vector<int> SelectedRows() const;
    std::vector<int> SelectedRowsInDocumentOrder() const;
    // Distinct display texts of a column over the selected rows, right-trimmed, empty ones left out.
    std::set<QString> SelectedColumnValues(int column) const;

private:
    std::vector<ColumnCells> m_cells;
    const ResultRows* m_rows = nullptr;
    std::vector<int32_t> m_order;
    std::vector<int32_t> m_visible;
    GridFilter m_filter;
    RowSelection m_selection;
    std::map<int, ColumnRanks> m_ranks;
};
