#pragma once
// The checks of an edited SQL statement, shared by the search dialog's SQL page, the SQL console and
// scripts: trimming, whether its columns or tables differ from a reference statement, and the free-SQL gate
// (the installation's free_sql and the server's FREESQL capability).

#include <QString>

namespace SqlChecks {

// Blanks (or, for the console, all white space) at both ends, then semicolons at both ends.
QString Trim(const QString& text, bool whiteSpace);
// "SEL=[" columns "],TAB=[" tables "]" of a statement.
QString ChangeDescriptor(const QString& sql);
// Whether a changed statement may run; shows 393 or 372 and gives false when it may not.
bool FreeSqlPermitted();

}  // namespace SqlChecks
