#pragma once
// File names, folders and text patterns: dated log files and their clean-up, temporary names for exported
// images, file names a file system accepts, %NAME% references, wildcard and regular-expression matching and
// the small escapes of tooltips, URLs and name keys. Nothing here keeps state.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace CQoTools {

// Deletes folder + prefix + "-YYYY-MM-DD-hh-mm-ss-N.log" files dated more than keepHours before now (all of
// them when keepHours < 1) and the undated folder + prefix + ".log", but none that a running client holds
// open. Failures are skipped.
void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours);
void DeleteOldLogFiles(const QString& folder, const QString& prefix, int keepHours, const QDateTime& now);
// A path in the folder that no file has yet: the prefix's first three characters and hexadecimal digits in
// lower case, then the extension; empty when the folder takes no file.
QString GetTempFileName(const QString& folder, const QString& prefix, const QString& extension);
// Every "#" of the file name (not of its folder) becomes "@".
QString MakeValidFilePath(const QString& path);
// %NAME% references to variables of the environment expanded; unknown ones stay as they are.
QString ExpandEnvStrings(const QString& text);
// Replaces each %NAME% for which `value` gives a text; the rest stays, and a "%" that opens no known name
// is kept and the scan goes on from the next "%".
QString ReplacePercentNames(const QString& text, const std::function<std::optional<QString>(const QString&)>& value);
// A case-insensitive glob over the whole text with the settings' wildcards; a backslash takes the next
// character literally.
bool MatchWildcard(const QString& pattern, const QString& text);
// On a whole, case-insensitive match appends the match and every group (unmatched: empty) and gives true.
bool RegexGroups(const QString& pattern, const QString& text, QStringList& groups);
QString EscapeAmpersands(const QString& text);
// The text's bytes in the ANSI code page, letters, digits and -_.!~*'() kept, blanks as "+", the rest %xx.
QString UrlEncode(const QString& text);
// A search field's label as a name key: punctuation removed, capitals.
QString StripSpecialChars(const QString& text);
// "JCL", "COBOL", ... from a member type text, or empty.
QString GuessSourceLanguage(const QString& memberType);

}  // namespace CQoTools
