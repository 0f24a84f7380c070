#pragma once
// What the group-by dialog asks for: the grouping columns (optionally a slice of each) and the aggregate
// codes of other columns, the check that OK makes, and the remembered text per display, e.g.
// "3;7:1:4-5:AS;9:I". Kept apart from the dialog so that scripts and tests use it without a window.

#include "conversation/answers.h"

#include <QString>

#include <vector>

struct GroupColumn {
    int column = 0;  // 1-based
    int start = -1;  // first character of the slice, 1-based; the slice counts only when both are above 0
    int length = -1;
    bool HasPart() const { return start > 0 && length > 0; }
};

struct AggregateRequest {
    int column = 0;
    QString codes;  // of "A", "S", "X", "I", in this order, each once
};

struct GroupRequest {
    std::vector<GroupColumn> groups;
    std::vector<AggregateRequest> aggregates;
};

// The remembered text of a request.
QString GroupByValueText(const GroupRequest& request);
// A remembered text read back; entries whose column is above the legend's count, or repeated, are dropped.
GroupRequest ParseGroupByValue(const QString& text, int legendCount);
// The codes in canonical order from any text holding them.
QString AggregateCodes(const QString& text);

// One row of the dialog's grid as the user left it.
struct GroupByRow {
    int column = 0;
    bool ticked = false;
    QString start, length, codes;
};
// The check of OK over the rows in grid order: 0 with the request filled, or the string id of the first
// refusal (665, 666, 667, 737, 738, 739 or 178).
int CheckGroupByRows(const std::vector<GroupByRow>& rows, const CTcpHPTPnl& table, GroupRequest& request);
QString GroupByRefusalText(int id);
