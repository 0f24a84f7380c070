#pragma once
// Server values in file names and link addresses: each %column% of a template is replaced in one pass, and a
// value can never leave its folder level: "/", "\" and control characters become "_", and a level that values
// make "." or ".." has its dots replaced.

#include <QString>

#include <functional>
#include <map>
#include <set>

namespace script_paths {

// The value of a referenced column, or none when the name is no column of the row.
using Lookup = std::function<const QString*(const QString& name)>;
// What a cleaned value becomes in the result; `lastLevel` tells the file name from its folders.
using Encode = std::function<QString(const QString& value, bool lastLevel)>;

// The names written between two "%" of a text, found as a greedy pattern finds them: the last pair first, then
// that name's every use removed and the rest searched again. Empty names are not kept.
std::set<QString> ColumnNames(const QString& text);
// The name of the last "%" pair of a text; false when the text holds no pair.
bool LastColumnName(const QString& text, QString& name);

QString CleanValue(const QString& value);
QString Substitute(const QString& path, const Lookup& lookup, const Encode& encode = {});
// Exact names, values as they are.
QString Substitute(const QString& path, const std::map<QString, QString>& values);

}  // namespace script_paths
