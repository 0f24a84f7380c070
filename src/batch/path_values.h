#pragma once
// Server values in file names and link addresses: each %column% of a template is replaced in one pass, and a
// value can never leave its folder level: "/", "\" and control characters become "_", and a level that values
// make "." or ".." has its dots replaced.

#include <QString>

#include <functional>
#include <map>

namespace script_paths {

// The value of a referenced column, or none when the name is no column of the row.
using Lookup = std::function<const QString*(const QString& name)>;
// What a cleaned value becomes in the result; `lastLevel` tells the file name from its folders.
using Encode = std::function<QString(const QString& value, bool lastLevel)>;

QString CleanValue(const QString& value);
QString Substitute(const QString& path, const Lookup& lookup, const Encode& encode = {});
// Exact names, values as they are.
QString Substitute(const QString& path, const std::map<QString, QString>& values);

}  // namespace script_paths
