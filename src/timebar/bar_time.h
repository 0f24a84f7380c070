#pragma once
// The moments of the time bars: milliseconds since 30 December 1899 00:00 in 64 bits, with a validity flag,
// so that sums and differences over the whole calendar (years 100 to 9999) neither overflow nor drift. Two
// valid moments are equal within half a second, as the date type of the definitions compares them.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace timebar {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerDay = 86400 * kMsPerSecond;

struct BarTime {
    int64_t ms = 0;
    bool valid = false;

    static BarTime At(int64_t ms) { return {ms, true}; }
    BarTime operator+(int64_t delta) const { return {ms + delta, valid}; }
    BarTime operator-(int64_t delta) const { return {ms - delta, valid}; }
    bool operator==(const BarTime& other) const;
};

// Calendar parts (years 100 to 9999); an invalid moment for parts that do not exist.
BarTime MakeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
bool TimeParts(BarTime time, int& year, int& month, int& day, int& hour, int& minute, int& second);
BarTime FromDateTime(const QDateTime& dateTime);
// A date and a time of day as they stand, without a time zone; invalid when the date is.
BarTime MomentOf(const QDate& date, const QTime& time);
QDateTime ToDateTime(BarTime time);
BarTime Now();

// Where no bar has set a start or an end yet.
BarTime NoStartYet();  // 31 December 9999 23:59:59
BarTime NoEndYet();  // 1 January 100 00:00:00

// Whole seconds between two moments, each rounded to the second first.
int64_t SecondsBetween(BarTime from, BarTime to);
// Spans in days beyond this have no calendar value.
constexpr double kMaxSpanDays = 3615897.0;

// 1 Minute, 2 Hour, 3 Day, 4 Month: the units of the ruler.
enum Unit { Minute = 1, Hour = 2, Day = 3, Month = 4 };
BarTime Truncate(BarTime time, Unit unit);
// Truncated to the unit; with `up` one unit later, also on a boundary. Month: the first of the (next) month.
BarTime RoundTimeToUnit(BarTime time, Unit unit, bool up);
BarTime AddMonths(BarTime time, int months);
// 1 Monday to 7 Sunday.
int DayOfWeek(BarTime time);

// The ruler's and time line's texts in the locale's order and separators; -1 in each place when invalid.
QString FormatTime(BarTime time);
QString FormatDate(BarTime time);
QString FormatDateTime(BarTime time);
QString FormatMonthName(BarTime time);

}  // namespace timebar
