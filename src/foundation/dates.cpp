#include "foundation/dates.h"

#include "foundation/catalogue.h"
#include "foundation/format_types.h"
#include "foundation/log.h"
#include "foundation/numbers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <array>

namespace CQoTools {

namespace {

struct Ymd {
    int year, month, day;
};
Ymd SplitDate(int date) { return {date / 10000, date / 100 % 100, date % 100}; }
Ymd SplitTime(int time) { return {time / 10000, time / 100 % 100, time % 100}; }

// A date or time text is gathered in place and made a string once: a picture or export formats the parts of a
// million cells, where a string's append per part cost more than the rest of the text.
using Chars = QVarLengthArray<char16_t, 48>;

void AddText(Chars& text, QStringView part)
{
    text.append(reinterpret_cast<const char16_t*>(part.utf16()), part.size());
}

QString TextOf(const Chars& text) { return QString(reinterpret_cast<const QChar*>(text.constData()), text.size()); }

// Zero-padded to `width` digits. Written out by hand, as arg()'s parsing of its pattern cost more than the rest.
void AddNum(Chars& text, int value, int width)
{
    if (value < 0) {
        AddText(text, QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
        return;
    }
    char16_t digits[12];
    int at = 12;
    do {
        digits[--at] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    while (12 - at < width && at > 0)
        digits[--at] = u'0';
    text.append(digits + at, 12 - at);
}

QString Num(int value, int width)
{
    Chars text;
    AddNum(text, value, width);
    return TextOf(text);
}

// Reads one part of a digit text; a part that is no number leaves 0 and marks the text bad.
int Part(const QString& text, qsizetype at, qsizetype length, bool& bad)
{
    int value = 0;
    if (!ScanInt(QStringView(text).mid(at, length), value)) {
        bad = true;
        return 0;
    }
    return value;
}

void LogInvalid(const QString& layout, const QString& text) { LogMessage(6026, {layout, text}); }

QString StripTrailing(const QString& text, const QString& characters)
{
    qsizetype end = text.size();
    while (end > 0 && characters.contains(text[end - 1]))
        --end;
    return text.left(end);
}

bool EmptyDigitText(const QString& text) { return StripTrailing(text.trimmed(), QStringLiteral("-")).isEmpty(); }

bool ParseTime(const QString& text, int& time, int width, const char* layout)
{
    const QString stripped = StripTrailing(text, QStringLiteral(" -"));
    if (stripped.isEmpty()) {
        time = -1;
        return true;
    }
    const QString padded = stripped.rightJustified(width, QLatin1Char('0'));
    bool bad = false;
    const int hour = Part(padded, 0, 2, bad);
    const int minute = Part(padded, 2, 2, bad);
    const int second = width == 6 ? Part(padded, 4, 2, bad) : 0;
    time = hour * 10000 + minute * 100 + second;
    if (bad)
        LogInvalid(QString::fromLatin1(layout), text);
    return true;
}

QString Fraction(int fraction, bool point)
{
    const QString dot = point ? QStringLiteral(".") : QString();
    if (fraction > 5999999)
        return dot + Num(fraction % 6000000, 6);
    if (fraction > 2999999)
        return dot + Num(fraction % 3000000, 3);
    return {};
}

// Day, month and year in the given order with a separator; the year in two or four digits. Each text of a
// date or time is built in one string: a million cells make a million of them.
void AddDate(Chars& text, PartOrder order, int date, QStringView separator, bool twoDigitYear)
{
    const Ymd d = SplitDate(date);
    enum { Day, Month, Year };
    const std::array<int, 3> parts = order == PartOrder::DayMonthYear ? std::array<int, 3> {Day, Month, Year}
        : order == PartOrder::MonthDayYear                            ? std::array<int, 3> {Month, Day, Year}
                                                                      : std::array<int, 3> {Year, Month, Day};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            AddText(text, separator);
        if (parts[i] == Day)
            AddNum(text, d.day, 2);
        else if (parts[i] == Month)
            AddNum(text, d.month, 2);
        else
            AddNum(text, twoDigitYear ? d.year % 100 : d.year, twoDigitYear ? 2 : 4);
    }
}

QString JoinDate(PartOrder order, int date, QChar separator, bool twoDigitYear)
{
    Chars text;
    AddDate(text, order, date, QStringView(&separator, 1), twoDigitYear);
    return TextOf(text);
}

PartOrder LocaleOrder()
{
    switch (Settings().locale.order) {
    case 0:
        return PartOrder::MonthDayYear;
    case 1:
        return PartOrder::DayMonthYear;
    default:
        return PartOrder::YearMonthDay;
    }
}

QString LocaleDate(int date, bool twoDigitYear)
{
    Chars text;
    AddDate(text, LocaleOrder(), date, Settings().locale.dateSeparator, twoDigitYear);
    return TextOf(text);
}

void AddTime(Chars& text, int time, int parts, QStringView separator)
{
    const Ymd t = SplitTime(time);
    AddNum(text, t.year, 2);
    AddText(text, separator);
    AddNum(text, t.month, 2);
    if (parts == 3) {
        AddText(text, separator);
        AddNum(text, t.day, 2);
    }
}

QString JoinTime(int time, int parts, const QString& separator)
{
    Chars text;
    AddTime(text, time, parts, separator);
    return TextOf(text);
}

// A date and a time joined; with one of them negative only the other is shown.
QString DateAndTime(int date, int time, const QString& dateText, const QString& timeText, const QString& join)
{
    if (date < 0 && time < 0)
        return {};
    if (date < 0)
        return timeText;
    if (time < 0)
        return dateText;
    return dateText + join + timeText;
}

// The same, built in place: date parts in their order and separator, the join, the time parts.
QString DateJoinedTime(int date, int time, PartOrder order, QStringView dateSeparator, QStringView join, int timeParts,
    QStringView timeSeparator)
{
    if (date < 0 && time < 0)
        return {};
    Chars text;
    if (date >= 0)
        AddDate(text, order, date, dateSeparator, false);
    if (date >= 0 && time >= 0)
        AddText(text, join);
    if (time >= 0)
        AddTime(text, time, timeParts, timeSeparator);
    return TextOf(text);
}

QString Fixed(int date, int time, PartOrder order, QChar separator, int timeParts)
{
    return DateJoinedTime(date, time, order, QStringView(&separator, 1), u" ", timeParts, u":");
}

QString Locale(int date, int time, int timeParts, const QString& join)
{
    const LocaleDateSettings& locale = Settings().locale;
    return DateJoinedTime(date, time, LocaleOrder(), locale.dateSeparator, join, timeParts, locale.timeSeparator);
}

QString Stamp(QString text, int date, int time, int fraction)
{
    if (!text.isEmpty() && date >= 0 && time >= 0 && fraction > 2999999)
        text += Fraction(fraction, true);
    return text;
}

}  // namespace

LocaleDateSettings ProbeLocaleDateSettings(
    const QString& shortDateFormat, const QString& dateSeparator, const QString& timeSeparator)
{
    QString order;
    for (const QChar c : shortDateFormat.toUpper())
        if ((c == QLatin1Char('Y') || c == QLatin1Char('M') || c == QLatin1Char('D')) && !order.contains(c))
            order += c;
    LocaleDateSettings settings;
    settings.order = order == QLatin1String("DMY") ? 1 : order == QLatin1String("MDY") ? 0 : 2;
    settings.dateSeparator = dateSeparator;
    settings.timeSeparator = timeSeparator;
    return settings;
}

LocaleDateSettings SystemLocaleDateSettings()
{
    const QLocale locale = QLocale::system();
    // The separators are the first character between fields of each short format.
    auto separator = [](const QString& format, const QString& fallback) {
        for (const QChar c : format)
            if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
                return QString(c);
        return fallback;
    };
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    return ProbeLocaleDateSettings(date, separator(date, QStringLiteral(".")),
        separator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":")));
}

bool Str2HHMMSS(const QString& text, int& time) { return ParseTime(text, time, 6, "HHMMSS"); }
bool Str2HHMM(const QString& text, int& time) { return ParseTime(text, time, 4, "HHMM"); }

bool Str2Date(const QString& text, int& date)
{
    if (EmptyDigitText(text)) {
        date = -1;
        return true;
    }
    if (text.size() != 8) {
        QO_TRACE(QStringLiteral("failed, value: ") + text);
        return false;
    }
    bool bad = false;
    date = Part(text, 0, 4, bad) * 10000 + Part(text, 4, 2, bad) * 100 + Part(text, 6, 2, bad);
    if (bad)
        LogInvalid(QStringLiteral("YYYYMMDD"), text);
    return true;
}

bool Str2YYYYMM(const QString& text, int& month)
{
    if (EmptyDigitText(text)) {
        month = -1;
        return true;
    }
    if (text.size() != 6) {
        QO_TRACE(QStringLiteral("failed, value: ") + text);
        return false;
    }
    bool bad = false;
    month = Part(text, 0, 4, bad) * 10000 + Part(text, 4, 2, bad) * 100;
    if (bad)
        LogInvalid(QStringLiteral("YYYYMM"), text);
    return true;
}

bool Str2Timestamp(const QString& text, int& date, int& time, int& fraction)
{
    if (EmptyDigitText(text)) {
        date = -1;
        time = -1;
        fraction = 0;
        return true;
    }
    if (text.size() < 14) {
        QO_TRACE(QStringLiteral("failed, value: ") + text);
        return false;
    }
    bool bad = false;
    date = Part(text, 0, 4, bad) * 10000 + Part(text, 4, 2, bad) * 100 + Part(text, 6, 2, bad);
    time = Part(text, 8, 2, bad) * 10000 + Part(text, 10, 2, bad) * 100 + Part(text, 12, 2, bad);
    fraction = 0;
    QString layout = QStringLiteral("YYYYMMDDHHMMSS");
    if (text.size() == 17) {
        fraction = 3000000 + Part(text, 14, 3, bad);
        layout += QStringLiteral("TTT");
    } else if (text.size() == 20) {
        fraction = 6000000 + Part(text, 14, 6, bad);
        layout += QStringLiteral("TTTTTT");
    }
    if (bad)
        LogInvalid(layout, text);
    return true;
}

bool IsValidTime(int hour, int minute, int second)
{
    return unsigned(hour) <= 23 && unsigned(minute) <= 59 && unsigned(second) <= 59;
}

bool IsValidDate(int year, int month, int day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int IsValidDateTime(bool& valid, int year, int month, int day, int hour, int minute, int second)
{
    valid = true;
    if (year != -2 && month != -2 && day != -2 && hour != -2 && minute != -2 && second != -2)
        return 0;
    if (year == -2 && month == 2 && day > 29)
        valid = false;
    else if (month != -2 && month > 0 && day > 0 && !IsValidDate(2000, month, day))
        valid = false;
    if (hour > 23 || minute > 59 || second > 59)
        valid = false;
    return 1;
}

QString Time2Str(int time) { return time < 0 ? QString() : JoinTime(time, 3, QStringLiteral(":")); }
QString Time2HHMMSS(int time) { return time < 0 ? QString() : JoinTime(time, 3, QString()); }
QString Time2HHMM(int time) { return time < 0 ? QString() : JoinTime(time, 2, QStringLiteral(":")); }

QString Date2DMY(int date) { return date < 0 ? QString() : JoinDate(PartOrder::DayMonthYear, date, '.', false); }
QString Date2DMYShort(int date) { return date < 0 ? QString() : JoinDate(PartOrder::DayMonthYear, date, '.', true); }
QString Date2YMDDots(int date) { return date < 0 ? QString() : JoinDate(PartOrder::YearMonthDay, date, '.', false); }
QString Date2YMDShort(int date) { return date < 0 ? QString() : JoinDate(PartOrder::YearMonthDay, date, '.', true); }
QString Date2MDYSlash(int date) { return date < 0 ? QString() : JoinDate(PartOrder::MonthDayYear, date, '/', false); }

QString Date2YYYYMMDD(int date)
{
    if (date < 0)
        return {};
    const Ymd d = SplitDate(date);
    return Num(d.year, 4) + Num(d.month, 2) + Num(d.day, 2);
}

QString Date2LocaleStr(int date) { return date < 0 ? QString() : LocaleDate(date, false); }
QString Date2LocaleShortStr(int date) { return date < 0 ? QString() : LocaleDate(date, true); }

QString Date2LocaleYearMonth(int date)
{
    if (date < 0)
        return {};
    const Ymd d = SplitDate(date);
    const QString& s = Settings().locale.dateSeparator;
    return LocaleOrder() == PartOrder::YearMonthDay ? Num(d.year, 4) + s + Num(d.month, 2)
                                                    : Num(d.month, 2) + s + Num(d.year, 4);
}

QString DateTime2DMY(int date, int time) { return Fixed(date, time, PartOrder::DayMonthYear, '.', 3); }
QString DateTime2DMYHHMM(int date, int time) { return Fixed(date, time, PartOrder::DayMonthYear, '.', 2); }
QString DateTime2MDY(int date, int time) { return Fixed(date, time, PartOrder::MonthDayYear, '/', 3); }
QString DateTime2MDYHHMM(int date, int time) { return Fixed(date, time, PartOrder::MonthDayYear, '/', 2); }
QString DateTime2YMDDots(int date, int time) { return Fixed(date, time, PartOrder::YearMonthDay, '.', 3); }
QString DateTime2YMDDotsHHMM(int date, int time) { return Fixed(date, time, PartOrder::YearMonthDay, '.', 2); }
QString DateTime2YMDSlash(int date, int time) { return Fixed(date, time, PartOrder::YearMonthDay, '/', 3); }
QString DateTime2YMDSlashHHMM(int date, int time) { return Fixed(date, time, PartOrder::YearMonthDay, '/', 2); }
QString DateTime2LocaleHHMM(int date, int time) { return Locale(date, time, 2, QStringLiteral(",")); }
QString DateTime2LocaleStr(int date, int time) { return Locale(date, time, 3, QStringLiteral(",")); }

QString Timestamp2Str(int date, int time, int fraction)
{
    return Stamp(DateJoinedTime(date, time, PartOrder::YearMonthDay, u"-", u"-", 3, u":"), date, time, fraction);
}

QString Timestamp2Digits(int date, int time, int fraction)
{
    const QString text = DateAndTime(date, time, Date2YYYYMMDD(date), Time2HHMMSS(time), QString());
    return text.isEmpty() || date < 0 || time < 0 ? text : text + Fraction(fraction, false);
}

QString Timestamp2DMY(int date, int time, int fraction)
{
    return Stamp(DateTime2DMY(date, time), date, time, fraction);
}
QString Timestamp2MDY(int date, int time, int fraction)
{
    return Stamp(DateTime2MDY(date, time), date, time, fraction);
}

QString Timestamp2LocaleStr(int date, int time, int fraction)
{
    return Stamp(DateTime2LocaleStr(date, time), date, time, fraction);
}

RelativeDate ParseRelativeDate(QString& text, int formatType)
{
    return ParseRelativeDate(text, formatType, QDateTime::currentDateTime());
}

RelativeDate ParseRelativeDate(QString& text, int formatType, const QDateTime& now)
{
    static const QString kSeparators = QStringLiteral(" /.,-");
    qsizetype start = 0;
    while (start < text.size() && kSeparators.contains(text[start]))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !kSeparators.contains(text[end]))
        ++end;
    const QString word = text.mid(start, end - start).toUpper();
    int offset = 0;
    if (word == QLatin1String("YESTERDAY"))
        offset = -1;
    else if (word == QLatin1String("TOMORROW"))
        offset = 1;
    else if (word != QLatin1String("TODAY"))
        return {};

    RelativeDate result;
    result.keyword = word;
    text = StripTrailing(text.mid(end), QStringLiteral(" "));
    const QDate day = now.date().addDays(offset);
    const int date = day.year() * 10000 + day.month() * 100 + day.day();
    const QTime clock = now.time();
    const int time = clock.hour() * 10000 + clock.minute() * 100 + clock.second();

    const FormatTypeInfo* info = FindFormatType(formatType);
    if (!info || info->order == PartOrder::None || info->order == PartOrder::TimeOnly)
        return result;
    if (info->order == PartOrder::Locale) {
        result.date = LocaleDate(date, info->twoDigitYear);
        result.dateTime = info->timeParts == 0
            ? result.date
            : result.date + QLatin1Char(',') + JoinTime(time, info->timeParts, Settings().locale.timeSeparator);
    } else {
        result.date = JoinDate(info->order, date, QLatin1Char(info->relativeJoin), info->twoDigitYear);
        result.dateTime = info->timeParts == 0
            ? result.date
            : result.date + QLatin1Char(info->dateTimeJoin) + JoinTime(time, info->timeParts, QStringLiteral(":"));
    }
    return result;
}

}  // namespace CQoTools
