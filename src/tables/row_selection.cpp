#include "tables/row_selection.h"

#include "tables/grid_model.h"

#include <algorithm>

void RowSelection::Select(int first, int last, bool add)
{
    if (first > last)
        std::swap(first, last);
    if (!add)
        m_ranges.clear();
    if (last < 0)
        return;
    first = std::max(first, 0);
    std::vector<Range> merged;
    merged.reserve(m_ranges.size() + 1);
    bool placed = false;
    for (const Range& range : m_ranges) {
        if (range.last + 1 < first) {
            merged.push_back(range);
        } else if (last + 1 < range.first) {
            if (!placed)
                merged.push_back({first, last});
            placed = true;
            merged.push_back(range);
        } else {
            first = std::min(first, range.first);
            last = std::max(last, range.last);
        }
    }
    if (!placed)
        merged.push_back({first, last});
    m_ranges.swap(merged);
}

void RowSelection::Remove(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    std::vector<Range> kept;
    for (const Range& range : m_ranges) {
        if (range.last < first || range.first > last) {
            kept.push_back(range);
            continue;
        }
        if (range.first < first)
            kept.push_back({range.first, first - 1});
        if (range.last > last)
            kept.push_back({last + 1, range.last});
    }
    m_ranges.swap(kept);
}

void RowSelection::Toggle(int position)
{
    if (Contains(position))
        Remove(position, position);
    else
        Select(position, position, true);
}

bool RowSelection::Contains(int position) const
{
    auto it = std::upper_bound(
        m_ranges.begin(), m_ranges.end(), position, [](int value, const Range& range) { return value < range.first; });
    return it != m_ranges.begin() && std::prev(it)->last >= position;
}

size_t RowSelection::Count() const
{
    size_t count = 0;
    for (const Range& range : m_ranges)
        count += size_t(range.last - range.first) + 1;
    return count;
}

std::vector<int> RowSelection::Positions() const
{
    std::vector<int> positions;
    positions.reserve(Count());
    for (const Range& range : m_ranges)
        for (int at = range.first; at <= range.last; ++at)
            positions.push_back(at);
    return positions;
}

void RowSelection::Limit(int count)
{
    while (!m_ranges.empty() && m_ranges.back().first >= count)
        m_ranges.pop_back();
    if (!m_ranges.empty())
        m_ranges.back().last = std::min(m_ranges.back().last, count - 1);
}

void RowSelection::Invert(int count)
{
    Limit(count);
    if (count <= 0) {
        m_ranges.clear();
        return;
    }
    std::vector<GridModel::Range> selected;
    for (const Range& range : m_ranges)
        selected.push_back({size_t(range.first), size_t(range.last)});
    m_ranges.clear();
    for (const auto& [first, last] : GridModel::InvertRanges(selected, size_t(count)))
        m_ranges.push_back({int(first), int(last)});
    if (m_ranges.empty())
        m_ranges.push_back({0, 0});
}
