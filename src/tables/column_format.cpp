#include "tables/column_format.h"

#include "tables/cell_text.h"
#include "tables/number_text.h"

#include "foundation/format_types.h"
#include "foundation/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

std::string_view CellBytes(std::string_view row, int start, int len)
{
    if (start < 1 || len < 1 || int64_t(start) - 1 + int64_t(len) > int64_t(row.size()))
        return {};
    return row.substr(size_t(start - 1), size_t(len));
}

std::string_view CellBytesClipped(std::string_view row, int start, int len)
{
    if (start < 1 || len < 1 || size_t(start - 1) >= row.size())
        return {};
    return row.substr(size_t(start - 1), size_t(len));
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'
                             || text.back() == '\f' || text.back() == '\v'))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimRight(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

namespace {

bool In(int value, std::initializer_list<int> set)
{
    for (int member : set)
        if (member == value)
            return true;
    return false;
}

bool Between(int value, int low, int high) { return value >= low && value <= high; }

// The cell kind a TYPE takes with a FORMAT, or None.
CellKind KindOf(int type, int format)
{
    const bool numberFormat = format == 2 || format == 3;
    const bool dateFormat = In(format, {4, 5, 14, 30, 31, 101, 102});
    const bool timeFormat = format == 7 || format == 8;
    switch (type) {
    case 1:
    case 2:
        return numberFormat ? CellKind::Int : CellKind::None;
    case 3:
        return numberFormat ? CellKind::Float : CellKind::None;
    case 7:
        return numberFormat ? CellKind::Decimal : CellKind::None;
    case 13:
        return numberFormat ? CellKind::BigInt : CellKind::None;
    case 8:
        return dateFormat ? CellKind::Date : CellKind::None;
    case 9:
        return timeFormat ? CellKind::Time : CellKind::None;
    case 10:
        return In(format, {5, 6, 17, 18, 102}) || Between(format, 10, 14) || Between(format, 31, 35)
                       || Between(format, 103, 105)
                   ? CellKind::Timestamp
                   : CellKind::None;
    case 4:
    case 5:
    case 6:
    case 11:
        if (In(format, {1, 15, 16}))
            return CellKind::String;
        if (dateFormat)
            return CellKind::Date;
        if (timeFormat)
            return CellKind::Time;
        if (In(format, {6, 17, 18}) || Between(format, 10, 13) || Between(format, 32, 35) || Between(format, 103, 105))
            return CellKind::Timestamp;
        return CellKind::None;
    default:
        return CellKind::None;
    }
}

std::string Digits(std::string_view text, size_t at, size_t length) { return std::string(text.substr(at, length)); }

// The date of a timestamp text in the locale order with a 4-digit year.
std::string LocaleStampDate(std::string_view t)
{
    const LocaleDateSettings& locale = Settings().locale;
    const std::string sep = locale.dateSeparator.toStdString();
    const std::string year = Digits(t, 0, 4), month = Digits(t, 4, 2), day = Digits(t, 6, 2);
    switch (locale.order) {
    case 0:
        return month + sep + day + sep + year;
    case 1:
        return day + sep + month + sep + year;
    default:
        return year + sep + month + sep + day;
    }
}

}  // namespace

ColumnFormat ColumnFormat::For(const ColumnDescriptor& column, int number)
{
    ColumnFormat f;
    f.number = number;
    f.start = column.START;
    f.len = column.LEN;
    f.type = column.TYPE;
    f.format = column.FORMAT;
    f.prec = column.PREC;
    f.rightAligned = column.FORMAT == 2;
    f.typeKnown = column.TYPE >= 1 && column.TYPE <= 13 && column.TYPE != 12;
    f.kind = KindOf(column.TYPE, column.FORMAT);
    switch (f.kind) {
    case CellKind::Int:
    case CellKind::BigInt:
    case CellKind::Decimal:
        f.width = column.FORMAT == 3 ? column.PLEN : -1;
        break;
    case CellKind::Float:
        f.width = column.PLEN;
        f.zeroFill = column.FORMAT == 3;
        break;
    default:
        break;
    }
    if (f.kind == CellKind::None) {
        if (column.TYPE == 12)
            f.unsupported = QStringLiteral("Unsupported DB2 Type found: %1").arg(column.TYPE);
        else if (!f.typeKnown)
            f.unsupported = QStringLiteral("Unknown DB2 Type found: %1").arg(column.TYPE);
        else
            f.unsupported = QStringLiteral("Unsupported data format found (type/format): %1/%2")
                                .arg(column.TYPE)
                                .arg(column.FORMAT);
    }
    return f;
}

bool CellInt(const ColumnFormat& column, std::string_view cell, int64_t& value)
{
    value = 0;
    if (!ScanLeadingInt(cell, value))
        return false;
    if (column.kind == CellKind::Int || column.kind == CellKind::Date || column.kind == CellKind::Time)
        value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    if (column.kind == CellKind::Time && cell.size() == 4)
        value *= 100;
    return true;
}

bool CellFloat(std::string_view cell, float& value)
{
    double read = 0;
    value = 0;
    if (!ScanLeadingFloat(cell, read))
        return false;
    value = float(read);
    return true;
}

bool CellDecimal(std::string_view cell, std::string& number) { return DecimalNumberText(cell, number); }

bool CellTimestamp(std::string_view cell, std::string& text)
{
    text.assign(cell);
    const size_t length = cell.size();
    if (length >= 15 && length <= 19 && length != 17)
        text.append(20 - length, '0');
    else if (length != 14 && length != 17 && length != 20)
        return false;
    return text[0] >= '0' && text[0] <= '9';
}

std::string FormatIntValue(int64_t value, int width)
{
    char buffer[48];
    int n = width < 0 ? std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value))
                      : std::snprintf(buffer, sizeof buffer, "%0*lld", std::min(width, 40), static_cast<long long>(value));
    return std::string(buffer, size_t(std::max(0, std::min(n, int(sizeof buffer) - 1))));
}

std::string FormatFloatValue(float value, int width, int prec, bool zeroFill)
{
    char buffer[128];
    prec = std::clamp(prec, 0, 30);
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, prec);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    if (zeroFill && width > int(text.size())) {
        const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        text.insert(sign, size_t(width) - text.size(), '0');
    }
    return text;
}

std::string FormatTimeValue(int64_t value, int format)
{
    char buffer[48];
    const long long hh = value / 10000, mm = value / 100 % 100, ss = value % 100;
    int n = 0;
    if (format == 7)
        n = std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", hh, mm);
    else if (format == 8)
        n = std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hh, mm, ss);
    return std::string(buffer, size_t(std::max(0, n)));
}

std::string FormatDateValueText(int64_t value, int format)
{
    if (format != 4 && format != 5 && format != 14 && format != 30 && format != 31 && format != 101 && format != 102)
        return {};
    return CQoTools::FormatDateValue(format, int(value), -1, 0).toStdString();
}

std::string FormatTimestampText(std::string_view t, int format)
{
    if (t.size() != 14 && t.size() != 17 && t.size() != 20)
        return {};
    const std::string Y = Digits(t, 0, 4), M = Digits(t, 4, 2), D = Digits(t, 6, 2);
    const std::string h = Digits(t, 8, 2), m = Digits(t, 10, 2), s = Digits(t, 12, 2);
    const std::string fraction = t.size() > 14 ? "." + Digits(t, 14, t.size() - 14) : std::string();
    const std::string tsep = Settings().locale.timeSeparator.toStdString();
    switch (format) {
    case 5: return D + "." + M + "." + Y;
    case 6: return Y + "-" + M + "-" + D + "-" + h + ":" + m + ":" + s + fraction;
    case 10: return D + "." + M + "." + Y + "," + h + ":" + m + ":" + s;
    case 11: return D + "." + M + "." + Y + "," + h + ":" + m;
    case 12: return M + "/" + D + "/" + Y + "," + h + ":" + m + ":" + s;
    case 13: return M + "/" + D + "/" + Y + "," + h + ":" + m;
    case 14: return M + "/" + D + "/" + Y;
    case 17: return D + "." + M + "." + Y + "," + h + ":" + m + ":" + s + fraction;
    case 18: return M + "/" + D + "/" + Y + "," + h + ":" + m + ":" + s + fraction;
    case 31: return Y + "." + M + "." + D;
    case 32: return Y + "." + M + "." + D + "," + h + ":" + m + ":" + s;
    case 33: return Y + "." + M + "." + D + "," + h + ":" + m;
    case 34: return Y + "/" + M + "/" + D + "," + h + ":" + m + ":" + s;
    case 35: return Y + "/" + M + "/" + D + "," + h + ":" + m;
    case 102: return LocaleStampDate(t);
    case 103: return LocaleStampDate(t) + "," + h + tsep + m;
    case 104: return LocaleStampDate(t) + "," + h + tsep + m + tsep + s;
    case 105: return LocaleStampDate(t) + "," + h + tsep + m + tsep + s + fraction;
    default: return {};
    }
}

void ColumnFormat::AppendText(std::string_view row, std::string& out) const
{
    const std::string_view cell = Cut(row);
    switch (kind) {
    case CellKind::String:
        out.append(cell);
        return;
    case CellKind::Int:
    case CellKind::BigInt: {
        int64_t value = 0;
        if (CellInt(*this, cell, value))
            out += FormatIntValue(value, width);
        return;
    }
    case CellKind::Date: {
        int64_t value = 0;
        if (CellInt(*this, cell, value))
            out += FormatDateValueText(value, format);
        return;
    }
    case CellKind::Time: {
        int64_t value = 0;
        if (CellInt(*this, cell, value))
            out += FormatTimeValue(value, format);
        return;
    }
    case CellKind::Float: {
        float value = 0;
        if (CellFloat(cell, value))
            out += FormatFloatValue(value, width, prec, zeroFill);
        return;
    }
    case CellKind::Decimal: {
        std::string number;
        if (CellDecimal(cell, number))
            out += FormatDecimalNumber(number, width);
        return;
    }
    case CellKind::Timestamp: {
        std::string text;
        if (CellTimestamp(cell, text))
            out += FormatTimestampText(text, format);
        return;
    }
    case CellKind::None:
        return;
    }
}

std::string ColumnFormat::Bytes(std::string_view row) const
{
    std::string text;
    AppendText(row, text);
    return text;
}

QString ColumnFormat::Text(std::string_view row) const
{
    if (kind == CellKind::String)
        return DecodeCellText(Cut(row));
    std::string text;
    AppendText(row, text);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
