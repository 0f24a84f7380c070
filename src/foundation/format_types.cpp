#include "foundation/format_types.h"

#include "foundation/dates.h"
#include "foundation/settings.h"
#include "foundation/string_table.h"

namespace CQoTools {

namespace {

using P = PartOrder;

QString DateOnly(QString (*f)(int), int date) { return f(date); }

// Formatters by their argument shape.
#define QO_DATE(fn) [](int d, int, int) { return DateOnly(fn, d); }
#define QO_TIME(fn) [](int, int t, int) { return fn(t); }
#define QO_DATETIME(fn) [](int d, int t, int) { return fn(d, t); }
#define QO_STAMP(fn) [](int d, int t, int f) { return fn(d, t, f); }

const FormatTypeInfo kTypes[] = {
    // type name numeric length short formatter | order y2 min max time join rel dt digits
    {1, nullptr, false, 0, false, nullptr, P::None, false, 0, 0, 0, 0, 0, 0, 0},
    {2, nullptr, true, 0, false, nullptr, P::None, false, 0, 0, 0, 0, 0, 0, 0},
    {3, nullptr, true, 0, false, nullptr, P::None, false, 0, 0, 0, 0, 0, 0, 0},
    {4, "DD.MM.YY", true, 8, true, QO_DATE(Date2DMYShort), P::DayMonthYear, true, 3, 3, 0, '.', '.', 0, 6},
    {5, "DD.MM.YYYY", true, 10, false, QO_DATE(Date2DMY), P::DayMonthYear, false, 3, 3, 0, '.', '.', 0, 8},
    {6, "YYYY-MM-DD-HH:MM:SS", true, 19, false, QO_STAMP(Timestamp2Str), P::YearMonthDay, false, 3, 6, 3, '-', '-', '-',
        14},
    {7, "HH:MM", true, 5, false, QO_TIME(Time2HHMM), P::TimeOnly, false, 1, 3, 2, 0, 0, 0, 4},
    {8, "HH:MM:SS", true, 8, false, QO_TIME(Time2Str), P::TimeOnly, false, 1, 3, 3, 0, 0, 0, 6},
    {9, "HH:MM:SS:TTT", true, 12, false, nullptr, P::TimeOnly, false, 1, 3, 3, 0, 0, 0, 6},
    {10, "DD.MM.YYYY,HH:MM:SS", true, 19, false, QO_DATETIME(DateTime2DMY), P::DayMonthYear, false, 3, 6, 3, '.', '.',
        ',', 14},
    {11, "DD.MM.YYYY,HH:MM", true, 16, false, QO_DATETIME(DateTime2DMYHHMM), P::DayMonthYear, false, 3, 5, 2, '.', '.',
        ',', 12},
    {12, "MM/DD/YYYY,HH:MM:SS", true, 19, false, QO_DATETIME(DateTime2MDY), P::MonthDayYear, false, 3, 6, 3, '/', '/',
        ',', 14},
    {13, "MM/DD/YYYY,HH:MM", true, 16, false, QO_DATETIME(DateTime2MDYHHMM), P::MonthDayYear, false, 3, 5, 2, '/', '/',
        ',', 12},
    // The input form of type 14 is written with points: the server's form.
    {14, "MM/DD/YYYY", true, 10, false, QO_DATE(Date2MDYSlash), P::MonthDayYear, false, 3, 3, 0, '.', '/', 0, 8},
    {15, nullptr, false, 0, false, nullptr, P::None, false, 0, 0, 0, 0, 0, 0, 0},
    {16, nullptr, false, 0, false, nullptr, P::None, false, 0, 0, 0, 0, 0, 0, 0},
    {17, "DD.MM.YYYY,HH:MM:SS", true, 19, false, QO_STAMP(Timestamp2DMY), P::DayMonthYear, false, 3, 6, 3, '.', '.',
        ',', 14},
    {18, "MM/DD/YYYY,HH:MM:SS", true, 19, false, QO_STAMP(Timestamp2MDY), P::MonthDayYear, false, 3, 6, 3, '/', '/',
        ',', 14},
    {30, "YY-MM-DD", true, 8, true, QO_DATE(Date2YMDShort), P::YearMonthDay, true, 3, 3, 0, '.', '.', 0, 6},
    {31, "YYYY-MM-DD", true, 10, false, QO_DATE(Date2YMDDots), P::YearMonthDay, false, 3, 3, 0, '.', '.', 0, 8},
    {32, "YYYY.MM.DD,HH:MM:SS", true, 19, false, QO_DATETIME(DateTime2YMDDots), P::YearMonthDay, false, 3, 6, 3, '.',
        '.', ',', 14},
    {33, "YYYY.MM.DD,HH:MM", true, 16, false, QO_DATETIME(DateTime2YMDDotsHHMM), P::YearMonthDay, false, 3, 5, 2, '.',
        '.', ',', 12},
    {34, "YYYY/MM/DD,HH:MM:SS", true, 19, false, QO_DATETIME(DateTime2YMDSlash), P::YearMonthDay, false, 3, 6, 3, '/',
        '/', ',', 14},
    {35, "YYYY/MM/DD,HH:MM", true, 16, false, QO_DATETIME(DateTime2YMDSlashHHMM), P::YearMonthDay, false, 3, 5, 2, '/',
        '/', ',', 12},
    {101, nullptr, true, 8, true, QO_DATE(Date2LocaleShortStr), P::Locale, true, 3, 3, 0, 0, 0, 0, 6},
    {102, nullptr, true, 10, false, QO_DATE(Date2LocaleStr), P::Locale, false, 3, 3, 0, 0, 0, 0, 8},
    {103, nullptr, true, 16, false, QO_DATETIME(DateTime2LocaleHHMM), P::Locale, false, 3, 5, 2, 0, 0, ',', 12},
    {104, nullptr, true, 19, false, QO_DATETIME(DateTime2LocaleStr), P::Locale, false, 3, 6, 3, 0, 0, ',', 14},
    {105, nullptr, true, 19, false, QO_STAMP(Timestamp2LocaleStr), P::Locale, false, 3, 6, 3, 0, 0, ',', 14},
    // Known to the value formatter only.
    {106, nullptr, false, 100, false, QO_DATE(Date2LocaleYearMonth), P::None, false, 0, 0, 0, 0, 0, 0, 0},
};

#undef QO_DATE
#undef QO_TIME
#undef QO_DATETIME
#undef QO_STAMP

// The locale names: the date parts in the locale's order, then the time with its separator.
QString LocaleName(const FormatTypeInfo& info)
{
    const LocaleDateSettings& locale = Settings().locale;
    const QString year = info.twoDigitYear ? QStringLiteral("YY") : QStringLiteral("YYYY");
    const QString& d = locale.dateSeparator;
    QString name;
    switch (locale.order) {
    case 0:
        name = QStringLiteral("MM") + d + QStringLiteral("DD") + d + year;
        break;
    case 1:
        name = QStringLiteral("DD") + d + QStringLiteral("MM") + d + year;
        break;
    default:
        name = year + d + QStringLiteral("MM") + d + QStringLiteral("DD");
        break;
    }
    if (info.timeParts >= 2)
        name += QStringLiteral(",HH") + locale.timeSeparator + QStringLiteral("MM");
    if (info.timeParts == 3)
        name += locale.timeSeparator + QStringLiteral("SS");
    return name;
}

}  // namespace

const FormatTypeInfo* FindFormatType(int type)
{
    for (const FormatTypeInfo& info : kTypes)
        if (info.type == type)
            return &info;
    return nullptr;
}

QString GetFormatName(int type, bool names)
{
    const FormatTypeInfo* info = FindFormatType(type);
    if (!info || type == 106)
        return {};
    if (info->name)
        return QString::fromLatin1(info->name);
    if (info->order == PartOrder::Locale)
        return LocaleName(*info);
    if (!names)
        return {};
    return LoadResString(info->numeric ? StringId::Integer : StringId::Text);
}

bool IsNumericFormat(int type)
{
    const FormatTypeInfo* info = FindFormatType(type);
    return info && info->numeric;
}

int GetFormatLength(int type, int length, bool forInput)
{
    const FormatTypeInfo* info = FindFormatType(type);
    if (!info)
        return 100;
    if (info->length == 0)
        return length;
    return info->length + (forInput && info->shortDate ? 1 : 0);
}

QString FormatDateValue(int type, int date, int time, int fraction)
{
    const FormatTypeInfo* info = FindFormatType(type);
    return info && info->format ? info->format(date, time, fraction) : QString();
}

QString AppendInParentheses(const QString& text, const QString& addition)
{
    return addition.isEmpty() ? text : text + QLatin1Char('(') + addition + QLatin1Char(')');
}

}  // namespace CQoTools
