#pragma once
// Text order as the user's locale sorts it, case-sensitive. The C locale orders by code point, which is not
// what a user of the table expects, so it falls back to en_US. Sorting a column takes one sort key per row
// (bytes that compare with memcmp), so the locale is asked once per row, never once per comparison.

#include <QString>
#include <QStringView>

#include <string>

namespace TextCollation {

// Negative, zero or positive.
int Compare(QStringView a, QStringView b);
// Appends the sort key of the text (no terminating zero); keys compare as bytes in the locale's order.
void AppendSortKey(QStringView text, std::string& keys);
// The locale the order follows, as ICU names it.
QString LocaleName();

}  // namespace TextCollation
