// Positions are OLE dates for date and time axes and plain numbers otherwise; intervals are days.
#include "config/vertical_texts.h"

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/ole_dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace CWizzChartPageLineVertical {

namespace {

bool IntegerColumn(int format) { return format == 2 || format == 3; }
// The locale layouts 101-105 and the virtual YYYYMM 106 are dates as well.
bool DateFormat(int format)
{
    return (format >= 4 && format <= 6) || (format >= 10 && format <= 14) || format == 17 || format == 18 ||
        (format >= 30 && format <= 35) || (format >= 101 && format <= 106);
}
bool TimeFormat(int format) { return format >= 7 && format <= 9; }

// 1 a date-time text, 2 a time on the OLE origin, 0 a number, -1 nothing.
int PositionForm(int format, int numFormat)
{
    if (IntegerColumn(format))
        return numFormat == 2 || numFormat == 3 ? 1 : numFormat == 4 || numFormat == 5 ? 2 : 0;
    if (DateFormat(format))
        return 1;
    return TimeFormat(format) ? 2 : -1;
}

// The leading "%d" number of a piece, scanf's way; false without a digit.
bool ScanPiece(const QString& piece, int& value) { return CQoTools::ScanInt(piece, value); }

// Plain numbers are 64 bits wide: an integer X column may hold big integers.
int64_t Truncated(double value)
{
    constexpr double limit = 9.2e18;
    return int64_t(std::trunc(std::clamp(value, -limit, limit)));
}

}  // namespace

int GetIntervalKind(int format, int numFormat)
{
    if (IntegerColumn(format))
        return numFormat == 2 || numFormat == 3 ? 1 : numFormat == 4 || numFormat == 5 ? 2 : 0;
    if (DateFormat(format) && format != 31)
        return 1;
    return TimeFormat(format) ? 2 : 0;
}

QString FormatPosition(double value, int format, int numFormat)
{
    const int form = PositionForm(format, numFormat);
    if (form < 0)
        return {};
    if (form == 0)
        return QString::number(Truncated(value));
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    if (!CQoTools::OleDateParts({value, true}, y, mo, d, h, mi, s))
        y = mo = d = h = mi = s = -1;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString time = two(h) + ':' + two(mi) + ':' + two(s);
    if (form == 2)
        return QStringLiteral("1899-12-30-") + time;
    return QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')) + '-' + two(mo) + '-' + two(d) + '-' + time;
}

QString FormatFrequency(double value, int format, int numFormat)
{
    const int kind = GetIntervalKind(format, numFormat);
    if (kind == 0) {
        const int64_t n = Truncated(value);
        return n == 0 ? QString() : QString::number(n);
    }
    if (value == 0.0)
        return {};
    const double v = value + (value > 0 ? 0.5 / 86400 : -0.5 / 86400);
    const long long days = (long long)std::trunc(v), th = (long long)std::trunc(v * 24);
    const long long tm = (long long)std::trunc(v * 1440), ts = (long long)std::trunc(v * 86400);
    const long long minutes = (tm - 60 * th) % 60, seconds = (ts - 60 * tm) % 60;
    auto two = [](long long x) { return QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0')); };
    // A time interval keeps its days as hours (25 h is "0.25:00:00"): dropping them would change the value.
    if (kind == 2)
        return QStringLiteral("0.") + two(th) + ':' + two(minutes) + ':' + two(seconds);
    return QString::number(days) + '.' + two((th - 24 * days) % 24) + ':' + two(minutes) + ':' + two(seconds);
}

bool ParsePosition(const QString& text, int format, int numFormat, double& value)
{
    const int form = PositionForm(format, numFormat);
    if (form == 0) {
        int64_t n = 0;
        if (!CQoTools::ScanInt64(text, n))
            return false;
        value = double(n);
        return true;
    }
    if (text.size() != 19)
        return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ScanPiece(text.mid(0, 4), y) || !ScanPiece(text.mid(5, 2), mo) || !ScanPiece(text.mid(8, 2), d) ||
        !ScanPiece(text.mid(11, 2), h) || !ScanPiece(text.mid(14, 2), mi) || !ScanPiece(text.mid(17, 2), s))
        return false;
    if (y < 1899 || y > 3000 || !CQoTools::IsValidDate(y, mo, d) || !CQoTools::IsValidTime(h, mi, s))
        return false;
    if (form == 2) {
        value = (h * 3600 + mi * 60 + s) / 86400.0;
        return true;
    }
    if (form < 0) {
        value = 0;
        return true;
    }
    const CQoTools::OleDate date = CQoTools::MakeOleDate(y, mo, d, h, mi, s);
    if (!date.valid)
        return false;
    value = date.days;
    return true;
}

bool SplitInterval(const QString& text, const QString& separators, std::vector<int64_t>& parts, size_t most)
{
    parts.clear();
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return false;
    while (true) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < rest.size() && at < 0; ++i)
            if (separators.contains(rest[i]))
                at = i;
        int64_t n = 0;
        if (!CQoTools::Str2Int64Strict(at <= 0 ? rest.trimmed() : rest.left(at).trimmed(), n) || parts.size() >= most)
            return false;
        parts.push_back(n);
        if (at <= 0)
            return true;
        rest = rest.mid(at + 1).trimmed();
        if (rest.isEmpty())
            return true;
    }
}

bool ParseFrequency(const QString& text, int format, int numFormat, double& value)
{
    const int kind = GetIntervalKind(format, numFormat);
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    std::vector<int64_t> parts;
    if (!SplitInterval(text, QStringLiteral("/.,:"), parts, 6))
        return false;
    if (parts.size() == 1) {
        if (kind != 0 || parts[0] <= 0)
            return false;
        value = double(parts[0]);
        return true;
    }
    if (parts.size() != 4 || kind == 0)
        return false;
    const int64_t days = parts[0], h = parts[1], m = parts[2], s = parts[3];
    if (days < 0 || h < 0 || h > 59 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    value = (kind == 1 ? double(days) : 0) + h / 24.0 + m / 1440.0 + s / 86400.0;
    return true;
}

}  // namespace CWizzChartPageLineVertical
