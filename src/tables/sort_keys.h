#pragma once
// Sort keys of a column, made once per sort column rather than per comparison: every document row gets the
// dense rank of its cell among the column's distinct values (0 for the smallest), in the order of the typed
// cell values. Sorting rows is then a stable counting sort per key, last key first, which keeps rows that
// are equal in every key in document order. A column of an unsupported kind ranks every row 0.

#include "tables/grid_cells.h"

#include <cstdint>
#include <vector>

struct ColumnRanks {
    std::vector<uint32_t> rank;  // by document row
    uint32_t distinct = 0;
};

ColumnRanks RankColumn(const ColumnCells& cells, const ResultRows& rows);

struct RankedKey {
    const ColumnRanks* ranks;
    bool ascending;
};
// The document row numbers 0 .. rowCount-1 ordered by the keys in turn.
std::vector<int32_t> SortByRanks(const std::vector<RankedKey>& keys, size_t rowCount);
