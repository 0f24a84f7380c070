#pragma once
// The pivot of the three Adabas activity displays, free of windows: of one row per key and curve, only the
// ten curves with the largest totals keep their rows; the points of all others are summed per key into rows
// of a curve "Other", and every key gets a row with 0 points for each kept curve it lacks. The grids run it
// before they show the rows and the scripts run it on their results, so both hold the same rows.

#include "tables/shared_rows.h"

#include "conversation/answers.h"

#include <QString>

#include <optional>

namespace AdabasPivot {

enum class Variant { CmdActivity, CmdDuration, FileActivity };

// The variant of a grid class name ("CTabGridCtrlAdabasCmdActivity", ...) or a display name
// ("GRAPHSMFADACFREQ", ...); none for another.
std::optional<Variant> VariantOfClass(const QString& tabClass);
std::optional<Variant> VariantOfDisplay(const QString& displayName);

struct Outcome {
    bool ok = false;
    QString failure;  // "DBID column not found", "Not enough columns found"
    bool pivoted = false;  // false when the rows were pivoted before (made rows are there)
    bool dbidFound = false;  // a column is headed "DBID" (the chart check asks)
};

// Pivots the rows; the file-activity variant also retypes the second-to-last column as text. The rows are
// left alone on failure and when they already hold made rows (a blank DBID).
Outcome ModifyData(Variant variant, CTcpHPTPnl& table, SharedRows& rows);
// Whether a chart may be made of the rows: when the pivot found the DBID column, whatever DBIDs the rows hold
// (they are pivoted as one); else shows string 733.
bool CheckChartData(bool dbidFound);

}  // namespace AdabasPivot
