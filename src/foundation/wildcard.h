#pragma once
// Glob matching over a whole text, ignoring case (GlobCase): `all` matches any run of characters, `one` exactly one,
// and a backslash makes the next character literal (a backslash at the very end is itself literal). Used by
// the condition language (with * and ?) and by the chart lists (with the user's wildcard characters).
// Iterative, backtracking only to the last `all`, so no input can make it recurse or run away.

#include <QChar>
#include <QStringView>

namespace CQoTools {

// Which letters match regardless of case: every letter that has an upper case, or only a-z against A-Z.
enum class GlobCase { Unicode, Ascii };

bool GlobMatch(
    QStringView pattern, QStringView text, QChar all = u'*', QChar one = u'?', GlobCase letters = GlobCase::Unicode);
// The same with "*" and "?" fixed, case-sensitive and without escapes: the searches over a net's nodes and a
// time-bar chart's rows.
bool ExactGlobMatch(QStringView pattern, QStringView text);

}  // namespace CQoTools
