// The display forms and the order of the typed cell values.

#include "tables/grid_cells.h"
#include "tables/text_order.h"

#include "foundation/settings.h"

#include <charconv>

namespace {

QString Two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
QString Four(int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

// Zeros between a leading sign and the digits, up to the width.
QString ZeroFill(QString text, int width)
{
    const int sign = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (width > 0 && text.size() < width)
        text.insert(sign, QString(width - text.size(), QLatin1Char('0')));
    return text;
}

// The locale date from its three parts, the year already in the wanted width.
QString LocaleDate(const QString& year, const QString& month, const QString& day)
{
    const LocaleDateSettings& locale = Settings().locale;
    const QString& sep = locale.dateSeparator;
    switch (locale.order) {
    case 0:
        return month + sep + day + sep + year;
    case 2:
        return year + sep + month + sep + day;
    default:
        return day + sep + month + sep + year;
    }
}

struct DecimalParts {
    int sign = 0;  // -1, 0 or 1
    QStringView integer;  // without leading zeros
    QString fraction;  // without trailing zeros
};

DecimalParts SplitDecimal(QStringView text)
{
    DecimalParts parts;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        negative = text[0] == QLatin1Char('-');
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QStringView integer = point < 0 ? text : text.left(point);
    while (!integer.isEmpty() && integer[0] == QLatin1Char('0'))
        integer = integer.mid(1);
    if (point >= 0)
        for (QChar c : text.mid(point + 1))
            if (c != QLatin1Char('.'))
                parts.fraction += c;
    while (parts.fraction.endsWith(QLatin1Char('0')))
        parts.fraction.chop(1);
    parts.integer = integer;
    parts.sign = integer.isEmpty() && parts.fraction.isEmpty() ? 0 : negative ? -1 : 1;
    return parts;
}

int Order(int a) { return a < 0 ? -1 : a > 0 ? 1 : 0; }

}  // namespace

QString FormatInteger(int64_t value, int width) { return ZeroFill(QString::number(value), width); }

QString FormatFloat(double value, int width, int prec, bool zeroFill)
{
    char buffer[400];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::fixed, prec < 0 ? 6 : std::min(prec, 60));
    QString text = result.ec == std::errc() ? QString::fromLatin1(buffer, result.ptr - buffer) : QString();
    return zeroFill ? ZeroFill(text, width) : text;
}

QString FormatDecimal(QStringView number, int width)
{
    QString sign;
    if (!number.isEmpty() && (number[0] == QLatin1Char('-') || number[0] == QLatin1Char('+'))) {
        sign = number[0];
        number = number.mid(1);
    }
    while (!number.isEmpty() && number[0] == QLatin1Char('0'))
        number = number.mid(1);
    QString body = number.isEmpty() ? QStringLiteral("0") : number.toString();
    if (body.startsWith(QLatin1Char('.')))
        body.prepend(QLatin1Char('0'));
    return ZeroFill(sign + body, width);
}

QString FormatDate(int value, int format)
{
    const int year = value / 10000, month = value / 100 % 100, day = value % 100;
    switch (format) {
    case 4:
        return Two(day) + '.' + Two(month) + '.' + Two(year % 100);
    case 5:
        return Two(day) + '.' + Two(month) + '.' + Four(year);
    case 14:
        return Two(month) + '/' + Two(day) + '/' + Four(year);
    case 30:
        return Two(year % 100) + '.' + Two(month) + '.' + Two(day);
    case 31:
        return Four(year) + '.' + Two(month) + '.' + Two(day);
    case 101:
        return LocaleDate(Two(year % 100), Two(month), Two(day));
    case 102:
        return LocaleDate(Four(year), Two(month), Two(day));
    default:
        return {};
    }
}

QString FormatTime(int value, int format)
{
    const int hours = value / 10000, minutes = value / 100 % 100, seconds = value % 100;
    if (format == 7)
        return Two(hours) + ':' + Two(minutes);
    if (format == 8)
        return Two(hours) + ':' + Two(minutes) + ':' + Two(seconds);
    return {};
}

bool TimestampDigits(QString& text)
{
    const qsizetype length = text.size();
    if (length == 15 || length == 16 || length == 18 || length == 19)
        text += QString(20 - length, QLatin1Char('0'));
    else if (length != 14 && length != 17 && length != 20)
        return false;
    return text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

QString FormatTimestamp(QStringView digits, int format)
{
    const qsizetype length = digits.size();
    if (length != 14 && length != 17 && length != 20)
        return {};
    const QString yyyy = digits.mid(0, 4).toString(), mm = digits.mid(4, 2).toString(),
                  dd = digits.mid(6, 2).toString(), hh = digits.mid(8, 2).toString(), mi = digits.mid(10, 2).toString(),
                  ss = digits.mid(12, 2).toString();
    const QString fraction = length == 14 ? QString() : QLatin1Char('.') + digits.mid(14).toString();
    const QString& tsep = Settings().locale.timeSeparator;
    switch (format) {
    case 5:
        return dd + '.' + mm + '.' + yyyy;
    case 6:
        return yyyy + '-' + mm + '-' + dd + '-' + hh + ':' + mi + ':' + ss + fraction;
    case 10:
        return dd + '.' + mm + '.' + yyyy + ',' + hh + ':' + mi + ':' + ss;
    case 11:
        return dd + '.' + mm + '.' + yyyy + ',' + hh + ':' + mi;
    case 12:
        return mm + '/' + dd + '/' + yyyy + ',' + hh + ':' + mi + ':' + ss;
    case 13:
        return mm + '/' + dd + '/' + yyyy + ',' + hh + ':' + mi;
    case 14:
        return mm + '/' + dd + '/' + yyyy;
    case 17:
        return dd + '.' + mm + '.' + yyyy + ',' + hh + ':' + mi + ':' + ss + fraction;
    case 18:
        return mm + '/' + dd + '/' + yyyy + ',' + hh + ':' + mi + ':' + ss + fraction;
    case 31:
        return yyyy + '.' + mm + '.' + dd;
    case 32:
        return yyyy + '.' + mm + '.' + dd + ',' + hh + ':' + mi + ':' + ss;
    case 33:
        return yyyy + '.' + mm + '.' + dd + ',' + hh + ':' + mi;
    case 34:
        return yyyy + '/' + mm + '/' + dd + ',' + hh + ':' + mi + ':' + ss;
    case 35:
        return yyyy + '/' + mm + '/' + dd + ',' + hh + ':' + mi;
    case 102:
        return LocaleDate(yyyy, mm, dd);
    case 103:
        return LocaleDate(yyyy, mm, dd) + ',' + hh + tsep + mi;
    case 104:
        return LocaleDate(yyyy, mm, dd) + ',' + hh + tsep + mi + tsep + ss;
    case 105:
        return LocaleDate(yyyy, mm, dd) + ',' + hh + tsep + mi + tsep + ss + fraction;
    default:
        return {};
    }
}

int CompareDecimals(QStringView a, QStringView b)
{
    const DecimalParts x = SplitDecimal(a), y = SplitDecimal(b);
    if (x.sign != y.sign)
        return x.sign < y.sign ? -1 : 1;
    int order = 0;
    if (x.integer.size() != y.integer.size())
        order = x.integer.size() < y.integer.size() ? -1 : 1;
    else if (const int digits = x.integer.compare(y.integer); digits != 0)
        order = Order(digits);
    else
        order = Order(x.fraction.compare(y.fraction));
    return x.sign < 0 ? -order : order;
}

QString FormatCell(const CellFormat& format, const CellValue& value)
{
    if (!value.hasValue)
        return {};
    switch (format.kind) {
    case CellKind::String:
        return value.text;
    case CellKind::Int:
    case CellKind::BigInt:
        return FormatInteger(value.number, format.width);
    case CellKind::Float:
        return FormatFloat(value.real, format.width, format.prec, format.zeroFill);
    case CellKind::Decimal:
        return FormatDecimal(value.text, format.width);
    case CellKind::Date:
        return FormatDate(int(value.number), format.format);
    case CellKind::Time:
        return FormatTime(int(value.number), format.format);
    case CellKind::Timestamp:
        return FormatTimestamp(value.text, format.format);
    case CellKind::None:
        break;
    }
    return {};
}

int CompareCells(CellKind kind, const CellValue& a, const CellValue& b)
{
    switch (kind) {
    case CellKind::String:
        return CompareTexts(a.text, b.text);
    case CellKind::Int:
    case CellKind::BigInt:
    case CellKind::Date:
    case CellKind::Time:
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case CellKind::Float:
        return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
    case CellKind::Timestamp:
        return Order(a.text.compare(b.text, Qt::CaseInsensitive));
    case CellKind::Decimal:
        return CompareDecimals(a.text, b.text);
    case CellKind::None:
        break;
    }
    return 0;
}
