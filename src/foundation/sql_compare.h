#pragma once
// Whether an edited SQL statement still selects the same columns from the same tables as a display's own:
// the gate of free SQL where the administrator forbids it. The text is read only as far as that question
// needs. Keywords are found in any case and never inside quoted text; a statement made of several branches
// (UNION, EXCEPT, INTERSECT at the top level) is compared branch by branch. Conditions (WHERE and after)
// are not compared.

#include <QString>
#include <QStringList>

namespace CQoTools {

// The column expressions of the first branch, in order, as written; split at every comma.
QStringList GetSqlColumns(const QString& statement);
// The table references of the first branch's FROM clause, in order, upper-cased.
QStringList GetSqlTables(const QString& statement);
// True when a branch's column list or table list differs from the other's: in count, or in any entry as an
// exact text at its place. So reordered tables and added or removed quotes are a change.
bool SqlStatementsDiffer(const QString& first, const QString& second);
// Every run of blanks and tabs cut to its first character.
QString CompressBlanks(const QString& text);

}  // namespace CQoTools
