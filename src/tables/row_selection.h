#pragma once
// The grid's row selection as sorted, disjoint ranges of row positions: selecting, inverting or testing a
// million rows costs a handful of ranges, never a flag per row.

#include <cstddef>
#include <vector>

class RowSelection {
public:
    struct Range {
        int first = 0;  // inclusive
        int last = 0;  // inclusive
    };

    void Clear() { m_ranges.clear(); }
    bool Empty() const { return m_ranges.empty(); }
    // Replaces the selection by first..last (either order), or adds it.
    void Select(int first, int last, bool add = false);
    // Adds the position when it is not selected, removes it when it is.
    void Toggle(int position);
    void Remove(int first, int last);
    bool Contains(int position) const;
    const std::vector<Range>& Ranges() const { return m_ranges; }
    size_t Count() const;
    // Ascending, each once.
    std::vector<int> Positions() const;
    // Selects the positions 0 .. count-1 that were not selected (all when none were); a selection that held
    // every row is reset to the first row.
    void Invert(int count);
    // Drops what lies at or beyond count.
    void Limit(int count);

private:
    std::vector<Range> m_ranges;
};
