#pragma once
// An SQL statement laid out over lines for display: the select list eight columns a line, each clause
// keyword on its own line. Quoted literals are never touched, and a statement that the layout would change
// in anything but blanks and line ends, or one with a "--" comment, comes back as it was.

#include <QString>

namespace CQoTools {

QString FormatSql(const QString& statement);

}  // namespace CQoTools
