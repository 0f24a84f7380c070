#pragma once
// The order of texts in the grid: the user's locale, case-sensitive, as the system compares words. A locale
// without collation rules ("C", "POSIX") orders as en_US would, since ordinal order puts "a" after "Z".
// One collator per thread, because ICU collators keep state while they work.

#include <QString>

#include <string>

int CompareTexts(QStringView a, QStringView b);
// Appends the binary sort key of the text, without its terminating zero: memcmp of two keys orders as
// CompareTexts does.
void AppendSortKey(QStringView text, std::string& key);
