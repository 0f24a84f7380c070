#pragma once
// Grouping a result table into a new one: a row per distinct combination of the grouping columns' values
// (each value padded with blanks to its column's width, so a short row never shifts later values), holding
// the group's row count, the values and the requested aggregates. One pass over the rows with a hash of the
// group texts; groups come out in ordinal order of their texts. Sums and averages are exact, decimals keep
// their fraction digits, and an aggregate column is as wide as its widest value.

#include "tables/group_request.h"

#include "conversation/answers.h"

#include <memory>
#include <vector>

struct GroupedTable {
    GroupedTable() = default;
    GroupedTable(const GroupedTable&) = delete;
    GroupedTable& operator=(const GroupedTable&) = delete;
    ~GroupedTable() { DeleteRows(rows); }

    std::unique_ptr<CTcpHPTPnl> table;
    std::unique_ptr<CTcpHPSayLegend> legend;
    std::unique_ptr<CTcpHPLnCmd> commands;  // empty
    ResultRows rows;  // owned until taken
};

// Groups the rows; false with no table when the request names no column of the table.
bool GroupTable(const CTcpHPTPnl& table, const CTcpHPSayLegend& legend, const ResultRows& rows,
    const GroupRequest& request, GroupedTable& grouped);

// The source rows of the chosen grouped rows: group by group in the order given, each group's rows in source
// order (document row numbers of the source).
std::vector<int> ExpandGroups(const CTcpHPTPnl& source, const ResultRows& sourceRows,
    const std::vector<GroupColumn>& groups, const CTcpHPTPnl& grouped, const ResultRows& groupedRows,
    const std::vector<int>& chosen);
