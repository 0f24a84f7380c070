#include "tables/table_layout.h"

#include <algorithm>
#include <set>

bool TableLayout::Matches(const CTcpHPTPnl& table) const
{
    const size_t count = table.m_mapColumns.size();
    if (columns.size() != count)
        return false;
    std::set<int> ids;
    int shown = 0;
    for (const TableLayoutColumn& column : columns) {
        ids.insert(column.id);
        shown += column.visible ? 1 : 0;
    }
    for (size_t id = 1; id <= count; ++id)
        if (!ids.count(int(id)))
            return false;
    return shown >= frozen;
}

TableLayoutColumn* TableLayout::Find(int id)
{
    auto it = std::find_if(columns.begin(), columns.end(), [id](const TableLayoutColumn& c) { return c.id == id; });
    return it == columns.end() ? nullptr : &*it;
}

const TableLayoutColumn* TableLayout::Find(int id) const { return const_cast<TableLayout*>(this)->Find(id); }

namespace {

size_t ColumnSlots(const CTcpHPTPnl& table)
{
    return table.m_mapColumns.empty() ? 0 : size_t(std::max(table.m_mapColumns.rbegin()->first, 0));
}

}  // namespace

GridArrangement ArrangeByTable(const CTcpHPTPnl& table)
{
    GridArrangement arrangement;
    const size_t count = ColumnSlots(table);
    arrangement.visible.assign(count, true);
    arrangement.headers.resize(count);
    for (const auto& [number, column] : table.m_mapColumns)
        if (number >= 1) {
            arrangement.shown.push_back(number - 1);
            arrangement.headers[size_t(number - 1)] = column.HEADER;
        }
    arrangement.frozen = std::clamp(table.FIX_COL, 0, int(arrangement.shown.size()));
    return arrangement;
}

GridArrangement ArrangeByLayout(const TableLayout& layout, const CTcpHPTPnl& table)
{
    GridArrangement arrangement = ArrangeByTable(table);
    arrangement.shown.clear();
    const size_t count = arrangement.visible.size();
    for (const TableLayoutColumn& record : layout.columns) {
        const int index = record.id - 1;
        if (index < 0 || size_t(index) >= count)
            continue;
        arrangement.visible[size_t(index)] = record.visible != 0;
        if (record.visible)
            arrangement.shown.push_back(index);
        arrangement.headers[size_t(index)] = record.header;
        if (record.sort == QLatin1String("A") || record.sort == QLatin1String("D"))
            arrangement.sort.push_back({index, record.sort == QLatin1String("A")});
    }
    arrangement.frozen = std::clamp(layout.frozen, 0, int(arrangement.shown.size()));
    return arrangement;
}

std::vector<int> VisibleColumnIds(const TableLayout* layout, const CTcpHPTPnl& table)
{
    std::vector<int> ids;
    if (layout) {
        for (const TableLayoutColumn& record : layout->columns)
            if (record.visible)
                ids.push_back(record.id);
        return ids;
    }
    for (const auto& entry : table.m_mapColumns)
        ids.push_back(entry.first);
    return ids;
}

std::vector<std::pair<int, bool>> SortKeyOrder(const std::map<int, bool>& sorted, const TableLayout* layout)
{
    std::vector<std::pair<int, bool>> keys;
    if (layout) {
        for (const TableLayoutColumn& record : layout->columns) {
            auto found = sorted.find(record.id - 1);
            if (found != sorted.end())
                keys.push_back(*found);
        }
        return keys;
    }
    keys.assign(sorted.begin(), sorted.end());
    return keys;
}

QString SortText(int state) { return state > 0 ? QStringLiteral("A") : state < 0 ? QStringLiteral("D") : QString(); }
