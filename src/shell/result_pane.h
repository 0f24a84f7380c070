#pragma once
// The search-result pane's texts: the aligned copy of rows, the loop a row belongs to, and the caption.

#include "toolkit/result_data.h"

#include <QString>

#include <vector>

namespace results {

// Headings, a line of hyphens as long as a line, then the rows of ids in that order; every text padded to
// its column's width (in front when right-aligned) and followed by two blanks; lines end in CR LF.
QString CopyText(const CResultData& data, const std::vector<int>& ids);
// The loop's key of a first-column text: the text before its first point; a text that has none, or begins
// with one, is its own key.
QString LoopKey(const QString& firstColumn);
// The rows of the same loop as id, from the last row to the first of order.
std::vector<int> LoopMembers(const CResultData& data, const std::vector<int>& order, int id);
QString Caption(const CResultData* active);

}  // namespace results
