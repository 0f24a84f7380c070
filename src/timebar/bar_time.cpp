#include "timebar/bar_time.h"

#include "foundation/dates.h"
#include "foundation/settings.h"

#include <QDate>

#include <cstdlib>

namespace timebar {

namespace {

const int64_t kEpoch = QDate(1899, 12, 30).toJulianDay();

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

QString Num(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December"};

}  // namespace

bool BarTime::operator==(const BarTime& other) const
{
    if (valid != other.valid)
        return false;
    return !valid || std::llabs(ms - other.ms) < 500;
}

BarTime MakeTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!CQoTools::IsValidDate(year, month, day) || !CQoTools::IsValidTime(hour, minute, second))
        return {};
    const int64_t days = QDate(year, month, day).toJulianDay() - kEpoch;
    return BarTime::At((days * 86400 + hour * 3600 + minute * 60 + second) * kMsPerSecond);
}

bool TimeParts(BarTime time, int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    if (!time.valid)
        return false;
    const int64_t seconds = FloorDiv(time.ms + 500, kMsPerSecond);
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    const QDate date = QDate::fromJulianDay(kEpoch + days);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return false;
    year = date.year();
    month = date.month();
    day = date.day();
    hour = int(rest / 3600);
    minute = int(rest / 60 % 60);
    second = int(rest % 60);
    return true;
}

BarTime FromDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? MomentOf(dateTime.date(), dateTime.time()) : BarTime();
}

BarTime MomentOf(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return {};
    const int64_t days = date.toJulianDay() - kEpoch;
    return BarTime::At(days * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0));
}

QDateTime ToDateTime(BarTime time)
{
    if (!time.valid)
        return {};
    const int64_t days = FloorDiv(time.ms, kMsPerDay);
    return QDateTime(
        QDate::fromJulianDay(kEpoch + days), QTime::fromMSecsSinceStartOfDay(int(time.ms - days * kMsPerDay)));
}

BarTime Now() { return FromDateTime(QDateTime::currentDateTime()); }
// Made once: the build compares every bar with them.
BarTime NoStartYet()
{
    static const BarTime time = MakeTime(9999, 12, 31, 23, 59, 59);
    return time;
}
BarTime NoEndYet()
{
    static const BarTime time = MakeTime(100, 1, 1);
    return time;
}

int64_t SecondsBetween(BarTime from, BarTime to)
{
    return FloorDiv(to.ms + 500, kMsPerSecond) - FloorDiv(from.ms + 500, kMsPerSecond);
}

BarTime Truncate(BarTime time, Unit unit)
{
    if (!time.valid)
        return time;
    const int64_t step = unit == Minute ? 60 * kMsPerSecond : unit == Hour ? 3600 * kMsPerSecond : kMsPerDay;
    if (unit != Month)
        return BarTime::At(FloorDiv(time.ms, step) * step);
    int y, mo, d, h, mi, s;
    return TimeParts(time, y, mo, d, h, mi, s) ? MakeTime(y, mo, 1) : time;
}

BarTime AddMonths(BarTime time, int months)
{
    int y, mo, d, h, mi, s;
    if (!TimeParts(time, y, mo, d, h, mi, s))
        return {};
    const int index = y * 12 + (mo - 1) + months;
    const QDate date = QDate(index / 12, index % 12 + 1, 1);
    return MakeTime(date.year(), date.month(), std::min(d, date.daysInMonth()), h, mi, s);
}

BarTime RoundTimeToUnit(BarTime time, Unit unit, bool up)
{
    const BarTime down = Truncate(time, unit);
    if (!up || !down.valid)
        return down;
    switch (unit) {
    case Minute:
        return down + 60 * kMsPerSecond;
    case Hour:
        return down + 3600 * kMsPerSecond;
    case Day:
        return down + kMsPerDay;
    case Month:
        return AddMonths(down, 1);
    }
    return down;
}

int DayOfWeek(BarTime time) { return ToDateTime(time).date().dayOfWeek(); }

QString FormatTime(BarTime time)
{
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    TimeParts(time, y, mo, d, h, mi, s);
    const QString& sep = ::Settings().locale.timeSeparator;
    return Num(h, 2) + sep + Num(mi, 2) + sep + Num(s, 2);
}

QString FormatDate(BarTime time)
{
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    TimeParts(time, y, mo, d, h, mi, s);
    const auto& locale = ::Settings().locale;
    const QString& sep = locale.dateSeparator;
    switch (locale.order) {
    case 0:
        return Num(mo, 2) + sep + Num(d, 2) + sep + QString::number(y);
    case 1:
        return Num(d, 2) + sep + Num(mo, 2) + sep + QString::number(y);
    default:
        return QString::number(y) + sep + Num(mo, 2) + sep + QString::number(d);  // the day without a leading zero
    }
}

QString FormatDateTime(BarTime time) { return FormatDate(time) + QLatin1Char(' ') + FormatTime(time); }

QString FormatMonthName(BarTime time)
{
    int y, mo, d, h, mi, s;
    return TimeParts(time, y, mo, d, h, mi, s) ? QString::fromLatin1(kMonths[mo - 1]) : QString();
}

}  // namespace timebar
