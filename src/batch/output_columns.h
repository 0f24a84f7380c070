#pragma once
// What every table output of a script shares: the row order of the sort option (kept in the snapshot for
// later statements), the columns and headings of the arrange and heading options, and the reset of the
// one-shot options after an output.

#include "tables/document.h"

#include <vector>

class CBifCmd;
class CBifData;
class CBifOptionManager;

struct OutputSelection {
    std::vector<int> columns;  // column numbers in output order
    HeaderNames headings;  // every output column's header -> the text printed for it
    bool ok = true;  // false: an arrange item named no column in an output that refuses it
};

// `strict`: an unknown arrange item fails the output (HTML); otherwise it is logged and skipped.
OutputSelection SelectColumns(
    CBifCmd& statement, const CTcpHPTPnl& table, const CBifOptionManager& options, bool strict);
// Sorts the snapshot's rows by the sort option: keys are cut once per row and the order is stable.
bool SortSnapshot(CBifCmd& statement, CBifData& snapshot, const CBifOptionManager& options);
void ResetOneShotOptions(CBifOptionManager& options);
