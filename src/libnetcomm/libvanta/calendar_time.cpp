#include "libnetcomm/libvanta/calendar_time.h"

namespace {

// Adds n to a field of the given unit size, carrying into the next larger unit.
int carry(int& field, int n, int unit)
{
    field += n;
    if (field < unit)
        return 0;
    const int over = field / unit;
    field %= unit;
    return over;
}

// Subtracts n from a field, borrowing from the next larger unit.
int borrow(int& field, int n, int unit)
{
    field -= n;
    if (field >= 0)
        return 0;
    const int deficit = -field;
    if (deficit % unit == 0) {
        field = 0;
        return deficit / unit;
    }
    field = unit - deficit % unit;
    return deficit / unit + 1;
}

}  // namespace

void CTime::set(int y, int mo, int d, int h, int mi, int s, int ms)
{
    year = hasDate_ ? y : 0;
    month = hasDate_ ? mo : 0;
    day = hasDate_ ? d : 0;
    hour = h;
    minute = mi;
    second = s;
    millisecond = ms;
}

void CTime::addDays(int n)
{
    if (n < 0)
        return subDays(-n);
    if (!hasDate_)
        return;
    for (; n > 0; --n) {
        if (++day > daysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

void CTime::subDays(int n)
{
    if (n < 0)
        return addDays(-n);
    if (!hasDate_)
        return;
    for (; n > 0; --n) {
        if (--day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            day = daysInMonth(year, month);
        }
    }
}

void CTime::addHours(int n)
{
    if (n < 0)
        return subHours(-n);
    addDays(carry(hour, n, 24));
}

void CTime::subHours(int n)
{
    if (n < 0)
        return addHours(-n);
    subDays(borrow(hour, n, 24));
}

void CTime::addMinutes(int n)
{
    if (n < 0)
        return subMinutes(-n);
    addHours(carry(minute, n, 60));
}

void CTime::subMinutes(int n)
{
    if (n < 0)
        return addMinutes(-n);
    subHours(borrow(minute, n, 60));
}

void CTime::addSeconds(int n)
{
    if (n < 0)
        return subSeconds(-n);
    addMinutes(carry(second, n, 60));
}

void CTime::subSeconds(int n)
{
    if (n < 0)
        return addSeconds(-n);
    subMinutes(borrow(second, n, 60));
}

void CTime::addMilliseconds(int n)
{
    if (n < 0)
        return subMilliseconds(-n);
    addSeconds(carry(millisecond, n, 1000));
}

void CTime::subMilliseconds(int n)
{
    if (n < 0)
        return addMilliseconds(-n);
    subSeconds(borrow(millisecond, n, 1000));
}

CTime CTime::operator+(const Span& span) const
{
    CTime result(*this);
    const int total = ((span.days * 24 + span.hours) * 60 + span.minutes) * 60 + span.seconds;
    const bool negative =
        span.days <= 0 && span.hours <= 0 && span.minutes <= 0 && span.seconds <= 0 && span.milliseconds <= 0;
    if (negative) {
        result.subMilliseconds(-span.milliseconds);
        result.subSeconds(-total);
    } else {
        result.addMilliseconds(span.milliseconds);
        result.addSeconds(total);
    }
    return result;
}

bool CTime::operator<(const CTime& other) const
{
    const int mine[] = {year, month, day, hour, minute, second, millisecond};
    const int theirs[] = {
        other.year, other.month, other.day, other.hour, other.minute, other.second, other.millisecond};
    const int first = hasDate_ && other.hasDate_ ? 0 : 3;
    for (int i = first; i < 7; ++i)
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i];
    return false;
}

int CTime::daysInMonth(int y, int m)
{
    static const int days[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m >= 1 && m <= 12 && m != 2)
        return days[m - 1];
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 29 : 28;
}

CTime::Span CTime::spanFrom(int s, int ms)
{
    Span span;
    if (!((s >= 0 && ms >= 0 && ms <= 999) || (s <= 0 && ms <= 0 && ms >= -999)))
        return span;
    span.days = s / 86400;
    span.hours = s % 86400 / 3600;
    span.minutes = s % 3600 / 60;
    span.seconds = s % 60;
    span.milliseconds = ms;
    return span;
}
