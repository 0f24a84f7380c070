// The time axes of line charts: which column gets which axis, the step table, aligned axis starts and the
// label patterns by the locale's date order and separators.
#include "charts/line_chart.h"

#include "foundation/dates.h"
#include "foundation/ole_dates.h"
#include "foundation/settings.h"

#include <cmath>

namespace {

struct Step {
    int seconds;
    int minor;
    char floor;  // 's' second, 'm' minute, 'h' hour, 'd' day
    double margin;  // seconds
};

const Step kSteps[] = {{1, 5, 's', 0}, {2, 4, 's', 0}, {5, 5, 's', 0}, {10, 5, 's', 0}, {30, 3, 's', 0},
    {60, 6, 'm', 0}, {120, 6, 'm', 0}, {300, 5, 'm', 60}, {600, 5, 'm', 120}, {1800, 3, 'm', 300}, {3600, 4, 'm', 900},
    {7200, 4, 'm', 1800}, {21600, 3, 'h', 7200}, {43200, 4, 'h', 10800}, {86400, 4, 'h', 21600},
    {172800, 4, 'h', 43200}, {432000, 5, 'd', 86400}, {864000, 5, 'd', 172800}, {2592000, 5, 'd', 518400},
    {4320000, 10, 'd', 864000}, {8640000, 20, 'd', 1728000}, {17280000, 50, 'd', 3456000},
    {31536000, 5, 'd', 31 * 86400.0}};

bool IsDateFormat(int f)
{
    return (f >= 4 && f <= 6) || (f >= 10 && f <= 14) || f == 17 || f == 18 || (f >= 30 && f <= 35) ||
        (f >= 101 && f <= 106);
}

const LocaleDateSettings& Locale() { return Settings().locale; }

QString LocaleDate()
{
    const QString sep = Locale().dateSeparator;
    switch (Locale().order) {
    case 0:
        return "%m" + sep + "%d" + sep + "%y";
    case 1:
        return "%d" + sep + "%m" + sep + "%y";
    default:
        return "%y" + sep + "%m" + sep + "%d";
    }
}

QString LocaleMonth()
{
    const QString sep = Locale().dateSeparator;
    return Locale().order <= 1 ? "%m" + sep + "%y" : "%y" + sep + "%m";
}

QString Hm() { return "%H" + Locale().timeSeparator + "%M"; }
QString Hms() { return Hm() + Locale().timeSeparator + "%S"; }

}  // namespace

bool CLineChart::IsTimeOrNumberColumn(const ColumnDescriptor& column, int numFormat)
{
    return IsDateFormat(column.FORMAT) || numFormat == 2 || numFormat == 3;
}

bool CLineChart::IsTimeOfDayColumn(const ColumnDescriptor& column, int numFormat)
{
    const int f = column.FORMAT;
    return (f >= 7 && f <= 9) || ((f == 2 || f == 3) && (numFormat == 4 || numFormat == 5));
}

double CLineChart::ToAxisSeconds(double days, int format, int numFormat)
{
    if ((format == 2 || format == 3) && (numFormat < 2 || numFormat > 5))
        return days;
    return std::trunc((days + (days < 0 ? -0.5 : 0.5) / 86400) * 86400);
}

double CLineChart::PaddedSpan(double minimum, double maximum)
{
    const double s = std::max(0.0, maximum - minimum);
    return s == 0 ? s + 2 : s + 2 * s / 30;
}

int CLineChart::GetTimeStepIndex(double spanDays)
{
    const double d = spanDays + (spanDays < 0 ? -0.5 : 0.5) / 86400;
    const qint64 days = qint64(d), hours = qint64(d * 24), minutes = qint64(d * 1440), seconds = qint64(d * 86400);
    const struct {
        qint64 value;
        qint64 above;
        int step;
    } rules[] = {{days, 3650, 23}, {days, 2000, 22}, {days, 1000, 21}, {days, 500, 20}, {days, 300, 19},
        {days, 100, 18}, {days, 50, 17}, {days, 20, 16}, {days, 10, 15}, {hours, 120, 14}, {hours, 60, 13},
        {hours, 20, 12}, {hours, 10, 11}, {minutes, 300, 10}, {minutes, 100, 9}, {minutes, 50, 8}, {minutes, 20, 7},
        {minutes, 10, 6}, {seconds, 300, 5}, {seconds, 100, 4}, {seconds, 50, 3}, {seconds, 20, 2}};
    for (const auto& rule : rules)
        if (rule.value > rule.above)
            return rule.step;
    return 1;
}

int CLineChart::GetTimeStepSeconds(int step) { return step >= 1 && step <= 23 ? kSteps[step - 1].seconds : 0; }
int CLineChart::GetTimeStepMinorUnits(int step) { return step >= 1 && step <= 23 ? kSteps[step - 1].minor : 0; }

double CLineChart::AlignAxisStart(double value, int step)
{
    if (value < 0)
        return 0;
    if (step < 1 || step > 23)
        return value;
    const Step& s = kSteps[step - 1];
    auto floorTo = [&s](double v, bool firstOfMonth) -> double {
        int y, mo, d, h, mi, sec;
        if (!CQoTools::OleDateParts({v, true}, y, mo, d, h, mi, sec))
            return -1;
        if (s.floor != 's')
            sec = 0;
        if (s.floor == 'h' || s.floor == 'd')
            mi = 0;
        if (s.floor == 'd')
            h = 0;
        if (firstOfMonth)
            d = 1;
        const CQoTools::OleDate date = CQoTools::MakeOleDate(y, mo, d, h, mi, sec);
        return date.valid ? date.days : -1;
    };
    double v = floorTo(value, false);
    if (v < 0)
        return 0;
    v = floorTo(v - s.margin / 86400, step == 23);
    return std::max(0.0, v);
}

QString CLineChart::XAxisPattern(const ColumnDescriptor& column, int numFormat)
{
    const int f = column.FORMAT;
    if (f == 2 || f == 3) {
        switch (numFormat) {
        case 2:
            return LocaleDate();
        case 3:
            return LocaleMonth();
        case 4:
            return Hm();
        case 5:
            return Hms();
        default:
            return {};
        }
    }
    switch (f) {
    case 4:
    case 5:
        return QStringLiteral("%d.%m.%y");
    case 6:
        return QStringLiteral("%y-%m-%d-%H:%M:%S");
    case 7:
        return QStringLiteral("%H:%M");
    case 8:
    case 9:
        return QStringLiteral("%H:%M:%S");
    case 10:
    case 17:
        return QStringLiteral("%d.%m.%y %H:%M:%S");
    case 11:
        return QStringLiteral("%d.%m.%y %H:%M");
    case 12:
    case 18:
        return QStringLiteral("%m/%d/%y %H:%M:%S");
    case 13:
        return QStringLiteral("%m/%d/%y %H:%M");
    case 14:
        return QStringLiteral("%m/%d/%y");
    case 30:
    case 31:
        return QStringLiteral("%y.%m.%d");
    case 32:
        return QStringLiteral("%y.%m.%d %H:%M:%S");
    case 33:
        return QStringLiteral("%y.%m.%d %H:%M");
    case 34:
        return QStringLiteral("%y/%m/%d %H:%M:%S");
    case 35:
        return QStringLiteral("%y/%m/%d %H:%M");
    case 101:
    case 102:
        return LocaleDate();
    case 106:
        return LocaleMonth();
    case 103:
        return LocaleDate() + ' ' + Hm();
    case 104:
    case 105:
        return LocaleDate() + ' ' + Hms();
    default:
        return {};
    }
}

QString CLineChart::YAxisPattern(const ColumnDescriptor& column, int numFormat)
{
    const int f = column.FORMAT;
    if (f == 2 || f == 3)
        return numFormat == 4 ? Hm() : Hms();
    return f == 7 ? QStringLiteral("%H:%M") : QStringLiteral("%H:%M:%S");
}

QString CLineChart::FillPattern(QString pattern, int year, int month, int day, qint64 hour, int minute, int second)
{
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    pattern.replace(QLatin1String("%y"), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    pattern.replace(QLatin1String("%m"), two(month));
    pattern.replace(QLatin1String("%d"), two(day));
    pattern.replace(QLatin1String("%H"), two(hour));
    pattern.replace(QLatin1String("%M"), two(minute));
    pattern.replace(QLatin1String("%S"), two(second));
    return pattern;
}

QString CLineChart::TimeAxisXLabel(const QString& pattern, double seconds)
{
    const double days = std::trunc(seconds) / 86400;
    const double d = days + (days < 0 ? -0.5 : 0.5) / 86400;
    const qint64 hours = qint64(d * 24), minutes = qint64(d * 1440), secs = qint64(d * 86400);
    return FillPattern(pattern, 0, 0, 0, hours, int((minutes - hours * 60) % 60), int((secs - minutes * 60) % 60));
}

QString CLineChart::TimeAxisYLabel(const QString& pattern, double offsetDays, double seconds)
{
    const double value = std::trunc(seconds) / 86400;
    double time = 0;
    if (std::abs(value) <= 3615897 && std::abs(offsetDays) <= 3615897)
        time = offsetDays + value;
    const double d = time + (time < 0 ? -0.5 : 0.5) / 86400;
    qint64 hours = qint64(d * 24);
    const qint64 minutes = qint64(d * 1440), secs = qint64(d * 86400);
    const int m = int((minutes - hours * 60) % 60), s = int((secs - minutes * 60) % 60);
    if (hours >= 24)
        hours -= 24;
    return FillPattern(pattern, 0, 0, 0, hours, m, s);
}

QString CLineChart::TimestampAxisXLabel(const QString& pattern, double origin, double seconds)
{
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    if (!CQoTools::OleDateParts({origin + std::trunc(seconds) / 86400, true}, y, mo, d, h, mi, s))
        y = mo = d = h = mi = s = -1;
    return FillPattern(pattern, y, mo, d, h, mi, s);
}
