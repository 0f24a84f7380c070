#pragma once
// What the two option pages of a time-bar display edit, without their windows: the conditions and order of
// the first data line's bars, the grouping and its title, and the bar and curve styles. Both pages keep a
// whole merged definition as working copy and snapshot; what they write is the user's override of the display.

#include "config/cfg.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct OptDisplay;

namespace baropt {

using Bar = CCfg::_DEF::_BARCHART;

inline const QString kInvalidExpressions =
    QStringLiteral("There are one or more invalid expressions. Please fix them.");
inline const QString kNoTitle = QStringLiteral("No title is specified. Please fill it.");
inline const QString kNoItemSelected = QStringLiteral("No item is selected.");
constexpr int kInvalidColour = 0x0000DE;  // RGB(222, 0, 0) as a colour value

// The bar-control displays of the options tree: the label of each graph id's highest version.
std::vector<OptDisplay> BarchartDisplays(const CCfg& cfg);

// The bars of the first data line; empty without a table part or data line.
std::vector<Bar::_TABLE::_BAR>* FirstBars(Bar& barchart);
const std::vector<Bar::_TABLE::_BAR>* FirstBars(const Bar& barchart);

// A typed condition, trimmed: parsed when it is not empty, parses and names only the display's columns.
std::optional<CLogExpr> ValidCondition(const QString& text, const std::set<QString>& columns);

// Swaps the conditions and style names of bars a and b; their other fields stay. False when either is out of range.
bool SwapBars(Bar& working, int a, int b);

// "Restore Default": the condition of the last built-in bar of the style; none when no built-in bar has it.
std::optional<CLogExpr> DefaultCondition(const Bar& builtIn, const QString& barStyle);

// "Auto Fill" from the ticked rows of the grouping grid (row i is the column at position i + 1).
QString AutoFillTitle(const std::vector<bool>& ticked, const CCfg::_DEF::_COLUMNS& columns);

// The group-by list of the ticked rows, in row order.
QStringList GroupByOf(const std::vector<bool>& ticked, const CCfg::_DEF::_COLUMNS& columns);

// The data page's comparison: rows still in their loaded order, equal trimmed conditions, grouping and title.
bool DataUnchanged(const Bar& working, const Bar& snapshot, const std::vector<int>& rowData);
// The styles page's comparison of the area and histogram styles, backgrounds, grid lines and sort column.
bool StylesUnchanged(const Bar& working, const Bar& snapshot);

// The override's data or styles part rebuilt from the working copy, then the user's settings file saved.
void WriteBarData(CCfg& cfg, const QString& graphId, const Bar& working);
void WriteBarStyles(CCfg& cfg, const QString& graphId, const Bar& working);

// One arrow click of the height edit: its trimmed text read as a number and stepped by one, within 0..100;
// a text that is no number gives 1.
int StepHeight(const QString& text, bool up);

// The sheet background: the area's and the histogram's, each when present.
void SetSheetBackground(Bar& working, int colour);

}  // namespace baropt
