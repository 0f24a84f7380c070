#pragma once
// The stored text forms of a line chart's vertical objects: a position on the X axis and an interval (the
// repeat frequency or a band's width). The forms follow the X column's format and number format and never
// the locale: "-" between date parts, ":" between time parts, "." after a day count.

#include <QString>

#include <cstdint>
#include <vector>

namespace CWizzChartPageLineVertical {

// 0 plain number, 1 days and time, 2 time.
int GetIntervalKind(int format, int numFormat);
QString FormatPosition(double value, int format, int numFormat);
QString FormatFrequency(double value, int format, int numFormat);
// False leaves the value as it was.
bool ParsePosition(const QString& text, int format, int numFormat, double& value);
bool ParseFrequency(const QString& text, int format, int numFormat, double& value);

// Cuts an interval text at any of the separators into at most `most` trimmed parts, each a signed integer; a
// separator at the end is ignored. False for a text of blanks, a part that is no integer or one part too many.
bool SplitInterval(const QString& text, const QString& separators, std::vector<int64_t>& parts, size_t most);

}  // namespace CWizzChartPageLineVertical
