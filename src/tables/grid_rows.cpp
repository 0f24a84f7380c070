#include "tables/grid_rows.h"

#include <algorithm>
#include <numeric>

void GridRows::Attach(const CTcpHPTPnl& table, const ResultRows& rows)
{
    m_cells.clear();
    const int count = table.m_mapColumns.empty() ? 0 : table.m_mapColumns.rbegin()->first;
    m_cells.resize(size_t(std::max(count, 0)));
    for (const auto& [number, column] : table.m_mapColumns)
        if (number >= 1)
            m_cells[size_t(number - 1)] = ColumnCells(column);
    m_rows = &rows;
    m_ranks.clear();
    m_order.resize(rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_selection.Clear();
    if (!m_filter.Empty())
        m_filter.Retest(m_cells, rows);
    RebuildVisibleRows(false);
}

void GridRows::Detach()
{
    m_cells.clear();
    m_rows = nullptr;
    m_order.clear();
    m_visible.clear();
    m_ranks.clear();
    m_filter.Clear();
    m_selection.Clear();
}

QString GridRows::CellText(int documentRow, int column) const
{
    if (!m_rows || documentRow < 0 || size_t(documentRow) >= m_rows->size() || column < 0 || column >= ColumnCount())
        return {};
    return m_cells[size_t(column)].Text((*m_rows)[size_t(documentRow)]->View());
}

void GridRows::Sort(const std::vector<GridSortKey>& keys)
{
    if (!m_rows)
        return;
    std::vector<RankedKey> ranked;
    std::map<int, ColumnRanks> kept;
    for (const GridSortKey& key : keys) {
        if (key.column < 0 || key.column >= ColumnCount())
            continue;
        auto found = m_ranks.find(key.column);
        if (found != m_ranks.end())
            kept[key.column] = std::move(found->second);
        else if (!kept.count(key.column))
            kept[key.column] = RankColumn(m_cells[size_t(key.column)], *m_rows);
    }
    m_ranks.swap(kept);
    for (const GridSortKey& key : keys)
        if (m_ranks.count(key.column))
            ranked.push_back({&m_ranks[key.column], key.ascending});
    m_order = SortByRanks(ranked, m_rows->size());
}

void GridRows::SetFilterText(int column, const QString& text)
{
    if (!m_rows || column < 0 || column >= ColumnCount())
        return;
    m_filter.SetText(column, text, m_cells[size_t(column)], *m_rows);
}

void GridRows::RebuildVisibleRows(bool inverted)
{
    m_visible.clear();
    if (m_filter.Empty()) {
        m_visible.resize(m_order.size());
        std::iota(m_visible.begin(), m_visible.end(), 0);
    } else {
        for (size_t index = 0; index < m_order.size(); ++index)
            if (m_filter.Passes(size_t(m_order[index]), inverted))
                m_visible.push_back(int32_t(index));
    }
    m_selection.Limit(VisibleCount());
}

std::vector<int> GridRows::SelectedRowIndexes() const
{
    std::vector<int> indexes;
    for (int position : m_selection.Positions())
        indexes.push_back(RowListIndexAt(position));
    return indexes;
}

std::vector<int> GridRows::SelectedRows() const
{
    std::vector<int> rows;
    rows.reserve(m_selection.Count());
    for (const RowSelection::Range& range : m_selection.Ranges())
        for (int at = range.first; at <= range.last && at < VisibleCount(); ++at)
            rows.push_back(DocumentRowAt(at));
    return rows;
}

std::vector<int> GridRows::SelectedRowsInDocumentOrder() const
{
    std::vector<int> rows = SelectedRows();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::set<QString> GridRows::SelectedColumnValues(int column) const
{
    std::set<QString> values;
    if (column < 0 || column >= ColumnCount())
        return values;
    for (int row : SelectedRows()) {
        QString text = CellText(row, column);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (!text.isEmpty())
            values.insert(text);
    }
    return values;
}
