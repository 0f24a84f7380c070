#pragma once
// The group-by dialog's input without the window: the check that OK makes of its rows, and the text it
// remembers per display, e.g. "3;7:1:4-5:AS;9:I" (columns 3 and characters 1 to 4 of column 7, average and
// sum of column 5, minimum of column 9).

#include "tables/grouping.h"

#include "conversation/answers.h"

#include <QString>

#include <vector>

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
