#pragma once
// Glob matching over a whole text, case-insensitive: `all` matches any run of characters, `one` exactly one,
// and a backslash makes the next character literal (a backslash at the very end is itself literal). Used by
// the condition language (with * and ?) and by the chart lists (with the user's wildcard characters).
// Iterative, backtracking only to the last `all`, so no input can make it recurse or run away.

#include <QChar>
#include <QStringView>

namespace CQoTools {

bool GlobMatch(QStringView pattern, QStringView text, QChar all = u'*', QChar one = u'?');
// The same with "*" and "?" fixed, case-sensitive and without escapes: the searches over a net's nodes and a
// time-bar chart's rows.
bool ExactGlobMatch(QStringView pattern, QStringView text);

}  // namespace CQoTools
