#pragma once
// The call-chain rendering of the display "GRAPHSRCCHAIN", free of windows: link rows (source in column 4,
// target in column 5, level in column 12) become chains, for every start row first the rows leading into its
// target with levels 0, -1, -2 ..., then the rows leading out with +1, +2 .... The walks keep their own
// stack, so a chain of any depth renders; at most a limit of rows is made.

#include "tables/shared_rows.h"

#include "conversation/answers.h"

#include <QString>

#include <vector>

namespace CallChain {

constexpr int kRowLimit = 100000;

struct Outcome {
    std::vector<int> missingColumns;  // of 4, 5, 6 and 12, in this order: one box each
    bool rendered = false;  // false: the rows are shown as they are
    bool truncated = false;  // the limit stopped the rendering
};

// A title that marks rows already rendered: a sub-table's or an expanded group's.
bool IsRenderedTitle(const QString& title);
// Renders the rows in place; the level column widens when a level does not fit it.
Outcome Render(CTcpHPTPnl& table, SharedRows& rows, int limit = kRowLimit);
// Tells the user: string 519 once per missing column, string 520 in the caption bar after a cut.
void ShowOutcome(const Outcome& outcome);

}  // namespace CallChain
