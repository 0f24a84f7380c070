// Shown texts follow the locale; stored ones never do. Intervals are days, positions OLE dates or numbers.
#include "wizards/vertical_page_texts.h"

#include "config/vertical_texts.h"
#include "conversation/settings.h"
#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/numbers.h"
#include "foundation/ole_dates.h"
#include "wizards/line_wizard_texts.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace linewizard {

namespace {

bool Integer(int format) { return format == 2 || format == 3; }
bool DateCode(int f)
{
    return (f >= 4 && f <= 6) || (f >= 10 && f <= 14) || f == 17 || f == 18 || (f >= 30 && f <= 35) ||
        (f >= 101 && f <= 105);
}
bool TwoDigitYear(int f) { return f == 4 || f == 30 || f == 101; }

// The fixed date layouts give way to the locale's; the virtual YYYYMM is typed as a whole date.
int LocaleLayout(int format)
{
    switch (format) {
    case 4:
    case 30:
        return 101;
    case 5:
    case 14:
    case 31:
    case 106:
        return 102;
    case 11:
    case 13:
    case 33:
    case 35:
        return 103;
    case 10:
    case 12:
    case 32:
    case 34:
        return 104;
    case 6:
    case 17:
    case 18:
        return 105;
    default:
        return format;
    }
}

QString Two(int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString TimeSeparated(QString text, const PageLocale& locale)
{
    if (locale.windowsForms && locale.locale.timeSeparator != QLatin1String(":"))
        text.replace(QLatin1Char(':'), locale.locale.timeSeparator);
    return text;
}

QString DateText(int y, int m, int d, bool fullYear, const LocaleDateSettings& locale)
{
    const QString& sep = locale.dateSeparator;
    const QString year = fullYear ? QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')) : Two(y % 100);
    switch (locale.order) {
    case 0:
        return Two(m) + sep + Two(d) + sep + year;
    case 1:
        return Two(d) + sep + Two(m) + sep + year;
    default:
        return year + sep + Two(m) + sep + Two(d);
    }
}

}  // namespace

PageLocale ProgramPageLocale() { return {Settings().locale, ConversationConfig().localeDates}; }

XAxis XAxisOf(const DataRecord& data, const CTcpHPTPnl& working)
{
    const ColumnDescriptor* x = working.Column(data.x);
    return x ? XAxis {x->FORMAT_RECEIVED, x->FORMAT, x->TYPE, data.num_format_x} : XAxis {0, 0, 0, data.num_format_x};
}

int PositionLayout(const XAxis& axis)
{
    if (Integer(axis.format) && (axis.numFormat == 2 || axis.numFormat == 3))
        return 105;
    if (Integer(axis.format) && (axis.numFormat == 4 || axis.numFormat == 5))
        return 8;
    return LocaleLayout(axis.display);
}

int IntervalKind(const XAxis& axis) { return CWizzChartPageLineVertical::GetIntervalKind(axis.format, axis.numFormat); }

QString PositionUnits(const XAxis& axis) { return CQoTools::GetFormatName(PositionLayout(axis), false); }

QString IntervalUnits(const XAxis& axis, const PageLocale& locale)
{
    const int kind = IntervalKind(axis);
    return kind == 0 ? QString() : TimeSeparated(Text(kind == 1 ? 598 : 601), locale);
}

QString PositionToText(double value, const XAxis& axis, const PageLocale& locale)
{
    const int f = axis.format;
    if (Integer(f) && axis.numFormat != 2 && axis.numFormat != 3 && axis.numFormat != 4 && axis.numFormat != 5)
        return QString::number(int64_t(std::trunc(std::clamp(value, -9.2e18, 9.2e18))));
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    if (!CQoTools::OleDateParts({value, true}, y, mo, d, h, mi, s))
        y = mo = d = h = mi = s = -1;
    const QString& ts = locale.locale.timeSeparator;
    const QString seconds = Two(h) + ts + Two(mi) + ts + Two(s);
    if (Integer(f) && (axis.numFormat == 4 || axis.numFormat == 5))
        return Two(h) + ':' + Two(mi) + ':' + Two(s);
    if (Integer(f))
        return DateText(y, mo, d, true, locale.locale) + ',' + seconds;
    if (f == 4 || f == 30 || f == 101)
        return DateText(y, mo, d, false, locale.locale);
    if (f == 5 || f == 14 || f == 31 || f == 102)
        return DateText(y, mo, d, true, locale.locale);
    if (f == 6 || f == 10 || f == 12 || f == 17 || f == 18 || f == 32 || f == 34 || f == 104 || f == 105)
        return DateText(y, mo, d, true, locale.locale) + ',' + seconds;
    if (f == 11 || f == 13 || f == 33 || f == 35 || f == 103)
        return DateText(y, mo, d, true, locale.locale) + ',' + Two(h) + ts + Two(mi);
    if (f == 7)
        return Two(h) + ':' + Two(mi);
    if (f == 8 || f == 9)
        return Two(h) + ':' + Two(mi) + ':' + Two(s);
    return {};
}

QString IntervalToText(double value, const XAxis& axis, const PageLocale& locale)
{
    if (value == 0.0)
        return {};
    const int kind = IntervalKind(axis);
    if (kind == 0)
        return QString::number(int64_t(std::trunc(std::clamp(value, -9.2e18, 9.2e18))));
    const double v = value + (value > 0 ? 0.5 / 86400 : -0.5 / 86400);
    const int64_t days = int64_t(std::trunc(v)), th = int64_t(std::trunc(v * 24));
    const int64_t tm = int64_t(std::trunc(v * 1440)), tsec = int64_t(std::trunc(v * 86400));
    const QString clock = Two((tm - 60 * th) % 60) + ':' + Two((tsec - 60 * tm) % 60);
    // A time interval shows its days as hours: 25 hours are "25:00:00".
    if (kind == 2)
        return TimeSeparated(Two(th) + ':' + clock, locale);
    return TimeSeparated(QString::number(days) + '.' + Two((th - 24 * days) % 24) + ':' + clock, locale);
}

std::optional<Fault> TextToPosition(
    const QString& text, const XAxis& axis, const PageLocale& locale, int focus, double& value)
{
    const int layout = PositionLayout(axis);
    const int type = layout == 105 && Integer(axis.format) ? 10 : layout == 8 && Integer(axis.format) ? 9 : axis.type;
    const auto invalid = [&] { return Refuse(Text(606) + ' ' + CQoTools::GetFormatName(layout, true), focus); };
    QString canonical = text.trimmed(), sent;
    int digits = 0;
    if (!CQoTools::ParseDateInput(canonical, sent, digits, unsigned(type), unsigned(layout), false))
        return invalid();
    const int f = axis.format;
    if (Integer(f) && axis.numFormat != 2 && axis.numFormat != 3 && axis.numFormat != 4 && axis.numFormat != 5) {
        int64_t whole = 0;  // wide enough for a big-integer axis
        if (!CQoTools::ScanInt64(canonical, whole))
            return invalid();
        value = double(whole);
        return std::nullopt;
    }
    const bool dated = DateCode(f) || (Integer(f) && (axis.numFormat == 2 || axis.numFormat == 3));
    const bool timed = (f >= 7 && f <= 9) || (Integer(f) && (axis.numFormat == 4 || axis.numFormat == 5));
    if (!dated && !timed)
        return Refuse(QString(), focus);
    // The canonical text is cut at its separators: the checker writes day and month without leading zeros.
    std::vector<int64_t> parts;
    const QString separators = QStringLiteral("/.,-:") + locale.locale.dateSeparator + locale.locale.timeSeparator;
    if (!CWizzChartPageLineVertical::SplitInterval(canonical, separators, parts, 6) || (dated && parts.size() < 3))
        return invalid();
    int64_t fields[6] = {1899, 12, 30, 0, 0, 0};  // year, month, day, hour, minute, second
    size_t next = 0;
    if (dated) {
        const int order = locale.locale.order;
        const int places[3][3] = {{1, 2, 0}, {2, 1, 0}, {0, 1, 2}};  // month-day-year, day-month-year, year first
        for (int slot : places[order == 0 ? 0 : order == 1 ? 1 : 2])
            fields[slot] = parts[next++];
        if (TwoDigitYear(f))
            fields[0] += 2000;
        // The stored form reads years 1899 to 3000 only; another would come back as another day.
        if (fields[0] < 1899 || fields[0] > 3000)
            return invalid();
    }
    for (int slot = 3; slot < 6; ++slot, ++next)
        fields[slot] = next < parts.size() && parts[next] > 0 ? parts[next] : 0;
    for (int64_t& field : fields)
        field = std::clamp<int64_t>(field, -1, 100000);
    // Parts that do not read back as they are (a 31 February, a year beyond 9999) fail without a message.
    const CQoTools::OleDate date = CQoTools::MakeOleDate(
        int(fields[0]), int(fields[1]), int(fields[2]), int(fields[3]), int(fields[4]), int(fields[5]));
    if (!date.valid)
        return Refuse(QString(), focus);
    value = date.days;
    return std::nullopt;
}

std::optional<Fault> TextToInterval(
    const QString& text, const XAxis& axis, const PageLocale& locale, bool width, int focus, double& value)
{
    const int kind = IntervalKind(axis);
    const QString head = Text(width ? 604 : 607);
    const QString units = kind == 0 ? QStringLiteral("INTEGER") : IntervalUnits(axis, locale);
    const auto invalid = [&] { return Refuse(head + ' ' + units, focus); };
    std::vector<int64_t> parts;
    if (kind == 0) {
        // Read as "%d" reads it ("7x" is 7, "1.5" is 1), wide enough for a big-integer axis.
        int64_t n = 0;
        if (!CQoTools::ScanInt64(text, n))
            return invalid();
        if (width && n <= 0)
            return Refuse(605, focus);
        if (n < 0)
            return invalid();  // the stored form holds no negative interval
        value = double(n);
        return std::nullopt;
    }
    if (!CWizzChartPageLineVertical::SplitInterval(
            text, QStringLiteral("/.,:") + locale.locale.timeSeparator, parts, kind == 1 ? 4 : 3))
        return invalid();
    for (int64_t part : parts)
        if (part < 0)
            return width ? Refuse(605, focus) : invalid();
    const double scale[2][4] = {{1, 1 / 24.0, 1 / 1440.0, 1 / 86400.0}, {1 / 24.0, 1 / 1440.0, 1 / 86400.0, 0}};
    double days = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        days += double(parts[i]) * scale[kind - 1][i];
    // The stored time form holds hours up to 59.
    if (kind == 2 && days * 24 + 0.5 / 3600 >= 60)
        return invalid();
    if (width && std::fabs(days) < 0.5 / 86400)
        return Refuse(605, focus);
    value = days;
    return std::nullopt;
}

}  // namespace linewizard
