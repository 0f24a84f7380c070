#include "foundation/ole_dates.h"

#include "foundation/dates.h"
#include "foundation/settings.h"

#include <QDate>

#include <cmath>

namespace CQoTools {

namespace {

const qint64 kEpoch = QDate(1899, 12, 30).toJulianDay();
constexpr double kLimitDays = 3615897.0;  // beyond this no calendar value exists

// As "%0*d" has it: zeros after a minus sign, -1 in 4 is "-001".
QString Num(int value, int width) { return QString::asprintf("%0*d", width, value); }

}  // namespace

OleDate MakeOleDate(int year, int month, int day, int hour, int minute, int second)
{
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second))
        return {};
    const double whole = double(QDate(year, month, day).toJulianDay() - kEpoch);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 29 December 1899, 06:00.
    return {whole >= 0 ? whole + fraction : whole - fraction, true};
}

bool OleDateParts(const OleDate& value, int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    if (!value.valid || !std::isfinite(value.days) || std::fabs(value.days) > kLimitDays)
        return false;
    double whole = std::trunc(value.days);
    qint64 seconds = std::llround(std::fabs(value.days - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += value.days >= 0 ? 1 : -1;
    }
    const QDate date = QDate::fromJulianDay(kEpoch + qint64(whole));
    year = date.year();
    month = date.month();
    day = date.day();
    hour = int(seconds / 3600);
    minute = int(seconds / 60 % 60);
    second = int(seconds % 60);
    return true;
}

bool DateTime2Ole(int date, int time, OleDate& value)
{
    value = MakeOleDate(date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100);
    return value.valid;
}

bool Date2Ole(int date, OleDate& value) { return DateTime2Ole(date, 0, value); }

bool Time2Ole(int time, OleDate& value)
{
    value.days = (time / 10000) / 24.0 + (time / 100 % 100) / 1440.0 + (time % 100) / 86400.0;
    value.valid = std::fabs(value.days) <= kLimitDays;
    return true;
}

QString OleDateTime2Str(const OleDate& value)
{
    int y, mo, d, h, mi, s;
    if (!OleDateParts(value, y, mo, d, h, mi, s))
        y = mo = d = h = mi = s = -1;  // an invalid value shows -1 in every place
    const LocaleDateSettings& locale = Settings().locale;
    const QString& sep = locale.dateSeparator;
    const QString time = QStringLiteral(" %1:%2:%3").arg(Num(h, 2), Num(mi, 2), Num(s, 2));
    switch (locale.order) {
    case 0:
        return Num(mo, 2) + sep + Num(d, 2) + sep + Num(y, 4) + time;
    case 1:
        return Num(d, 2) + sep + Num(mo, 2) + sep + Num(y, 4) + time;
    case 2:
        return Num(y, 4) + sep + Num(mo, 2) + sep + Num(d, 2) + time;
    default:
        return {};
    }
}

}  // namespace CQoTools
