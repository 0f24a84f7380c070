#pragma once
// The table grid's data side, free of widgets: the columns' formats, the row list in display order, the
// filter bar's matches and the visible rows, and the selection helpers. The grid window derives from it and
// only paints and forwards input, so a grid over a million rows keeps one index per row and cuts only the
// cells it draws. Row numbers here are document row numbers; positions index the visible rows.

#include "tables/cell_values.h"
#include "tables/result_source.h"
#include "tables/sort_keys.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GridModel : public TypedCells {
public:
    // A sort column: grid column index (column number - 1) and direction.
    struct SortColumn {
        int index = 0;
        bool ascending = true;
    };
    using Range = std::pair<size_t, size_t>;  // first and last position, inclusive

    // Takes the source's columns and rows in document order, unsorted; filter texts are kept and re-applied.
    void Attach(const ResultSource* source);
    const ResultSource* Source() const { return m_source; }
    int ColumnCount() const { return int(m_columns.size()); }
    // The format of a grid column index (no check: 0 <= index < ColumnCount()).
    const ColumnFormat& Column(int index) const { return m_columns[size_t(index)]; }

    // The cell value of a row and grid column index, or none for a column of no supported kind (traced).
    std::unique_ptr<CField> GetField(const CTcpHPResultLine* row, int index) const;
    // The display text at a visible position; empty outside the rows or for a column without kind.
    QString CellText(size_t position, int index) const;

    size_t VisibleCount() const { return m_visible.size(); }
    uint32_t DocRow(size_t position) const { return m_visible[position]; }
    const std::vector<uint32_t>& VisibleRows() const { return m_visible; }
    const std::vector<uint32_t>& RowList() const { return m_rowList; }

    // Orders the row list by the columns in turn (no column: document order), then rebuilds the visible rows.
    void Sort(const std::vector<SortColumn>& columns);

    // The filter bar's text of a column (lower-cased here); empty removes the column's condition. A text that
    // only narrows the previous one re-tests the rows that still matched.
    void SetFilterText(int index, const QString& text);
    const std::map<int, QString>& FilterTexts() const { return m_filterTexts; }
    // Shows the rows failing every condition instead of those meeting all.
    void SetInverseFilter(bool inverse);
    bool InverseFilter() const { return m_inverse; }
    void RebuildVisibleRows();

    // Document rows of visible positions: in display order, and ascending, each once.
    std::vector<uint32_t> DocRowsOf(const std::vector<size_t>& positions) const;
    std::vector<uint32_t> DocRowsInDocumentOrder(const std::vector<size_t>& positions) const;
    // Distinct display texts of a column over the positions, right-trimmed, empty ones left out, ascending.
    QStringList SelectedColumnValues(const std::vector<size_t>& positions, int index) const;
    // The ranges of 0 .. count - 1 that the selected ranges leave out (all of it when none is selected).
    static std::vector<Range> InvertRanges(std::vector<Range> selected, size_t count);

    // Column widths from the first 50,000 rows: per column min(text width, t * m) plus the extra of its
    // received FORMAT, where t is PLEN above 1, else LEN; a column stops being measured at its cap.
    // `failed` tells whether a column of no supported kind was met.
    void ScanWidths(
        std::vector<int>& widths, int m, const std::function<int(const QString&)>& measure, bool& failed) const;

private:
    void TestColumn(int index, bool onlyMatching);
    const ColumnKeys& KeysOf(int index);

    const ResultSource* m_source = nullptr;
    std::vector<ColumnFormat> m_columns;
    std::vector<uint32_t> m_rowList;
    std::vector<uint32_t> m_visible;
    std::map<int, QString> m_filterTexts;
    std::map<int, std::vector<uint8_t>> m_matches;  // grid column index -> flag per document row
    std::map<int, ColumnKeys> m_keys;  // extracted once per column while the rows stay
    bool m_inverse = false;
};
