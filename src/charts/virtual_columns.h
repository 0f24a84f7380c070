#pragma once
// Virtual columns made real: a line chart's definition may cut new columns out of existing ones. Appending
// them to a table description and its rows makes them ordinary columns for the chart, the grid and the
// files alike. The frame does it when it opens a line chart's document, scripts before they draw one.

#include "config/chart_records.h"
#include "tables/shared_rows.h"

#include <list>
#include <set>

namespace charts {

// The function's text for one row: the base column's slice, trimmed, cut or extended, padded in front.
QByteArray ApplyFunction(
    const VirtualColumnRecord::_FNC& fnc, std::string_view row, const ColumnDescriptor& base, int length);

// Appends one column (and a legend entry, its header) per virtual column after the last column, and rebuilds
// every row as its text up to the old end plus the functions' results. The records learn their base column's
// number. False with a trace line, changing nothing, when a base column is not in the table.
bool AddVirtualColumns(CTcpHPTPnl& table, CTcpHPSayLegend* legend, SharedRows& rows,
    std::list<VirtualColumnRecord>& columns, std::set<int>* added = nullptr, int* lineLength = nullptr);

}  // namespace charts
