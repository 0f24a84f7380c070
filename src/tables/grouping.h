#pragma once
// Grouping of a table, free of windows: one row per distinct combination of grouping values, with the count
// of its rows and, on request, averages, sums, maxima and minima of other columns. One pass over the rows
// builds the groups by key; each aggregate reads only its own column's cells. Sums are exact (decimals keep
// their fraction, 64-bit values never pass through a double), and a sum or average wider than its source
// column widens its column.

#include "tables/shared_rows.h"

#include "conversation/answers.h"

#include <QString>

#include <memory>
#include <vector>

struct GroupColumn {
    int column = 0;  // number in the source table
    int start = -1;  // a part of the value when start and length are both above 0
    int length = -1;
    bool HasPart() const { return start > 0 && length > 0; }
};

struct AggregateRequest {
    int column = 0;
    QString codes;  // of "A", "S", "X", "I", in this order
};

struct GroupRequest {
    std::vector<GroupColumn> columns;
    std::vector<AggregateRequest> aggregates;
};

struct GroupedTable {
    std::unique_ptr<CTcpHPTPnl> table;
    std::unique_ptr<CTcpHPSayLegend> legend;
    std::unique_ptr<CTcpHPLnCmd> lnCmd;  // empty
    SharedRows rows;  // one per group, in ascending order of the group texts
};

// The grouped table of the rows; the title of its description is the source's + " (Grouped)".
GroupedTable GroupRows(
    const CTcpHPTPnl& table, const CTcpHPSayLegend* legend, const SharedRows& rows, const GroupRequest& request);

// The source rows of the chosen grouped rows: group by group in the order given, each group's rows in
// source order, compared by the same padded values as the grouping.
SharedRows ExpandGroups(const CTcpHPTPnl& groupedTable, const SharedRows& groupedRows,
    const std::vector<uint32_t>& chosen, const std::vector<GroupColumn>& columns, const CTcpHPTPnl& sourceTable,
    const SharedRows& sourceRows);
