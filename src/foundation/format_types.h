#pragma once
// The field format types of result columns: one table row per type holds its name, whether it is numeric,
// its display length, the formatter of its values, and its input layout (order of the parts, how many, the
// display form and the digits of the value) that the date input parser and the relative dates read.

#include <QString>

namespace CQoTools {

enum class PartOrder { None, DayMonthYear, MonthDayYear, YearMonthDay, Locale, TimeOnly };

struct FormatTypeInfo {
    int type;
    const char* name;  // nullptr: built (texts, integers, locale layouts)
    bool numeric;
    int length;  // 0: the column's own length
    bool shortDate;  // one character longer as an input field
    QString (*format)(int date, int time, int fraction);  // nullptr: the text itself or nothing
    // Input layout.
    PartOrder order;
    bool twoDigitYear;
    int minParts, maxParts;
    int timeParts;  // 0 date only, 2 hours and minutes, 3 with seconds
    char dateJoin;  // between date parts of the display form (locale: its separator)
    char relativeJoin;  // between date parts of a relative day's text
    char dateTimeJoin;  // between date and time
    int digits;  // of the value
};

// The row of a type, or nullptr for a type without one.
const FormatTypeInfo* FindFormatType(int type);

QString GetFormatName(int type, bool names);
bool IsNumericFormat(int type);
int GetFormatLength(int type, int length, bool forInput);
// The display text of a date, time or timestamp value of a column of that type; empty for types that show
// their text as it is, for type 9 and for unknown types.
QString FormatDateValue(int type, int date, int time, int fraction);
// The text followed by "(" addition ")" when the addition is not empty.
QString AppendInParentheses(const QString& text, const QString& addition);

}  // namespace CQoTools
