#include "timebar/bar_ruler.h"

#include <algorithm>

namespace timebar {

namespace {

constexpr int64_t kMinute = 60 * kMsPerSecond;
constexpr int64_t kHour = 60 * kMinute;

QString Two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    explicit Parts(BarTime time) { TimeParts(time, year, month, day, hour, minute, second); }
};

struct Walk {
    const TimeScale& scale;
    std::vector<RulerMark>& marks;
    int F, G;  // bottom and top font points
    BarTime first, last;

    int64_t X(BarTime t) const { return scale.TimeToX(t); }
    void Tick(BarTime at, RulerMark::Tick tick, const QString& label)
    {
        RulerMark mark;
        mark.x = X(at);
        mark.tick = tick;
        mark.label = label;
        mark.cellLeft = mark.cellRight = mark.x;
        marks.push_back(mark);
    }
    void Cell(BarTime from, BarTime to, const QString& label, bool upper, RulerMark::Tick tick = RulerMark::NoTick)
    {
        RulerMark mark;
        mark.x = X(to);
        mark.tick = tick;
        mark.label = label;
        mark.upper = upper;
        mark.centred = false;
        mark.cellLeft = X(from);
        mark.cellRight = X(to);
        marks.push_back(mark);
    }

    void Minutes()
    {
        const int P = scale.pixelsPerUnit;
        for (BarTime t = Truncate(first, Minute); t.ms <= last.ms; t = t + kMinute) {
            const BarTime m = t + kMinute;
            const int minute = Parts(m).minute;
            if (minute == 0)
                Tick(m, RulerMark::Full, Two(minute));
            else if (2 * F < P)
                Tick(m, minute % 5 == 0 ? RulerMark::Long : RulerMark::Short, Two(minute));
            else if (2 * F < 5 * P)
                Tick(
                    m, minute % 5 == 0 ? RulerMark::Long : RulerMark::Short, minute % 5 == 0 ? Two(minute) : QString());
            else if (minute % 15 == 0)
                Tick(m, RulerMark::Long, Two(minute));
            else if (minute % 5 == 0)
                Tick(m, RulerMark::Short, QString());
        }
        for (BarTime t = Truncate(first, Hour); t.ms < last.ms; t = t + kHour) {
            const int64_t width = 60 * int64_t(P);
            const Parts parts(t);
            QString label;
            if (14 * G < width)
                label = QLatin1Char(' ') + FormatDate(t) + QLatin1Char(' ') + Two(parts.hour) + QLatin1Char(':') +
                    Two(parts.minute);
            else if (2 * G < width)
                label = QStringLiteral(" %1").arg(parts.hour);
            Cell(t, t + kHour, label, true);
            marks.back().leftAligned = true;
        }
    }

    void Hours()
    {
        const int P = scale.pixelsPerUnit;
        for (BarTime t = Truncate(first, Hour); t.ms <= last.ms; t = t + kHour) {
            const BarTime m = t + kHour;
            const int hour = Parts(m).hour;
            if (hour == 0)
                Tick(m, RulerMark::Full, Two(hour));
            else if (hour % 6 == 0)
                Tick(m, RulerMark::Long, Two(hour));
            else
                Tick(m, RulerMark::Short, 2 * F < P ? Two(hour) : QString());
        }
        for (BarTime t = Truncate(first, Day); t.ms < last.ms; t = t + kMsPerDay)
            Cell(t, t + kMsPerDay, FormatDate(t), true);
    }

    void Days()
    {
        const int P = scale.pixelsPerUnit;
        for (BarTime t = Truncate(first, Day); t.ms <= last.ms; t = t + kMsPerDay) {
            const BarTime m = t + kMsPerDay;
            const QString day = Two(Parts(t).day);
            if (Parts(m).day == 1)
                Cell(t, m, 2 * F < P ? day : QString(), false, RulerMark::Full);
            else if (DayOfWeek(m) == 1)
                Cell(t, m, day, false, RulerMark::Long);
            else
                Cell(t, m, 2 * F < P ? day : QString(), false, RulerMark::Short);
        }
        for (BarTime t = Truncate(first, Month); t.valid && t.ms < last.ms; t = AddMonths(t, 1))
            if (SecondsBetween(t, last) / 86400 > 15)
                Cell(t, AddMonths(t, 1), QStringLiteral("%1 %2").arg(FormatMonthName(t)).arg(Parts(t).year), true);
    }

    void Months()
    {
        const int P = scale.pixelsPerUnit;
        for (BarTime t = Truncate(first, Month); t.valid && t.ms < last.ms; t = AddMonths(t, 1)) {
            const Parts parts(t);
            const QString label = 7 * F < 30 * P ? FormatMonthName(t) : QString::number(parts.month);
            Cell(t, AddMonths(t, 1), label, false, parts.month == 12 ? RulerMark::Full : RulerMark::Lower);
        }
        for (BarTime t = MakeTime(Parts(first).year, 1, 1); t.valid && t.ms < last.ms; t = AddMonths(t, 12))
            Cell(t, AddMonths(t, 12), QString::number(Parts(t).year), true);
    }
};

}  // namespace

std::vector<RulerMark> RulerMarks(const TimeScale& scale, int64_t first, int64_t last, int bottomPoints, int topPoints)
{
    std::vector<RulerMark> marks;
    if (scale.pixelsPerUnit <= 0 || !scale.start.valid)
        return marks;
    const int64_t unitMs = scale.unit == Minute ? kMinute : scale.unit == Hour ? kHour : kMsPerDay;
    const int64_t a = std::max<int64_t>(0, first) / scale.pixelsPerUnit;
    const int64_t b = std::max<int64_t>(0, last) / scale.pixelsPerUnit + 1;
    Walk walk {scale, marks, bottomPoints, topPoints, scale.start + a * unitMs, scale.start + b * unitMs};
    if (walk.last.ms > scale.end.ms)
        walk.last = scale.end;
    switch (scale.unit) {
    case Minute:
        walk.Minutes();
        break;
    case Hour:
        walk.Hours();
        break;
    case Day:
        walk.Days();
        break;
    case Month:
        walk.Months();
        break;
    }
    return marks;
}

}  // namespace timebar
