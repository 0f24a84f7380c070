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
    while (!text.empty() &&
        (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n' ||
            text.back() == '\f' || text.back() == '\v'))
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
    const bool dateFormat = In(format, {4, 5, 14, 30, 31, 101, 102, 106});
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
        return In(format, {5, 6, 17, 18, 102}) || Between(format, 10, 14) || Between(format, 31, 35) ||
                Between(format, 103, 105)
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
    // A year and month (YYYYMM) stands for the month's first day.
    if (column.kind == CellKind::Date && column.format == 106 && value >= 0 && value < 1000000)
        value = value * 100 + 1;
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

bool CellTimestamp(std::string_view cell, std::string& text, int format)
{
    // Virtual date columns are right-aligned, and the minute formats may come without seconds.
    while (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    text.assign(cell);
    if (cell.size() == 12 && (format == 11 || format == 13 || format == 33 || format == 35 || format == 103))
        text.append("00");
    const size_t length = text.size();
    if (length >= 15 && length <= 19 && length != 17)
        text.append(20 - length, '0');
    else if (length != 14 && length != 17 && length != 20)
        return false;
    return text[0] >= '0' && text[0] <= '9';
}

void AppendIntValue(std::string& out, int64_t value, int width)
{
    char buffer[24];
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - uint64_t(value) : uint64_t(value);
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const size_t digits = size_t(end - buffer);
    if (negative)
        out += '-';
    const size_t length = digits + (negative ? 1 : 0);
    if (width > 0 && size_t(width) > length)
        out.append(std::min<size_t>(size_t(width) - length, 64), '0');
    out.append(buffer, digits);
}

std::string FormatIntValue(int64_t value, int width)
{
    std::string text;
    AppendIntValue(text, value, width);
    return text;
}

std::string FormatFloatValue(double value, int width, int prec, bool zeroFill)
{
    char buffer[400];
    prec = std::clamp(prec, 0, 30);
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, prec);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    if (zeroFill && width > int(text.size())) {
        const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        text.insert(sign, size_t(width) - text.size(), '0');
    }
    return text;
}

namespace {

// "%0*d" of a part: at least `width` digits.
void AppendPart(std::string& out, int64_t value, int width)
{
    if (value >= 0 && value < 100 && width == 2) {
        out += char('0' + value / 10);
        out += char('0' + value % 10);
        return;
    }
    AppendIntValue(out, value, width);
}

}  // namespace

void AppendTimeValue(std::string& out, int64_t value, int format)
{
    if (format != 7 && format != 8)
        return;
    AppendPart(out, value / 10000, 2);
    out += ':';
    AppendPart(out, value / 100 % 100, 2);
    if (format == 8) {
        out += ':';
        AppendPart(out, value % 100, 2);
    }
}

std::string FormatTimeValue(int64_t value, int format)
{
    std::string text;
    AppendTimeValue(text, value, format);
    return text;
}

// A negative value is formatted as its parts come out ("%02d" of a negative part), as any other value is.
void AppendDateValue(std::string& out, int64_t value, int format)
{
    const int64_t year = value / 10000, month = value / 100 % 100, day = value % 100;
    auto join = [&](int64_t a, int widthA, std::string_view separator, int64_t b, int64_t c, int widthC) {
        AppendPart(out, a, widthA);
        out += separator;
        AppendPart(out, b, 2);
        out += separator;
        AppendPart(out, c, widthC);
    };
    switch (format) {
    case 4:
        return join(day, 2, ".", month, year % 100, 2);
    case 5:
        return join(day, 2, ".", month, year, 4);
    case 14:
        return join(month, 2, "/", day, year, 4);
    case 30:
        return join(year % 100, 2, ".", month, day, 2);
    case 31:
        return join(year, 4, ".", month, day, 2);
    case 101:
    case 102: {
        const LocaleDateSettings& locale = Settings().locale;
        // Converted once for all the cells that keep the same separator, not once a cell.
        thread_local QString shownSeparator;
        thread_local std::string separator;
        if (locale.dateSeparator != shownSeparator) {
            shownSeparator = locale.dateSeparator;
            separator = shownSeparator.toStdString();
        }
        const bool shortYear = format == 101;
        const int64_t y = shortYear ? year % 100 : year;
        const int yearWidth = shortYear ? 2 : 4;
        switch (locale.order) {
        case 0:
            return join(month, 2, separator, day, y, yearWidth);
        case 1:
            return join(day, 2, separator, month, y, yearWidth);
        default:
            return join(y, yearWidth, separator, month, day, 2);
        }
    }
    case 106:
        if (value >= 0)
            out += CQoTools::FormatDateValue(format, int(value), -1, 0).toStdString();
        return;
    default:
        return;
    }
}

std::string FormatDateValueText(int64_t value, int format)
{
    std::string text;
    AppendDateValue(text, value, format);
    return text;
}

namespace {

// The timestamp layouts: Y M D h m s are the parts, F the fraction, L the locale date with a 4-digit year, t the
// locale time separator; any other character stands for itself.
struct StampLayout {
    int format;
    const char* layout;
};

constexpr StampLayout kStampLayouts[] = {
    {5, "D.M.Y"},
    {6, "Y-M-D-h:m:sF"},
    {10, "D.M.Y,h:m:s"},
    {11, "D.M.Y,h:m"},
    {12, "M/D/Y,h:m:s"},
    {13, "M/D/Y,h:m"},
    {14, "M/D/Y"},
    {17, "D.M.Y,h:m:sF"},
    {18, "M/D/Y,h:m:sF"},
    {31, "Y.M.D"},
    {32, "Y.M.D,h:m:s"},
    {33, "Y.M.D,h:m"},
    {34, "Y/M/D,h:m:s"},
    {35, "Y/M/D,h:m"},
    {102, "L"},
    {103, "L,htm"},
    {104, "L,htmts"},
    {105, "L,htmtsF"},
};

}  // namespace

std::string FormatTimestampText(std::string_view t, int format)
{
    if (t.size() != 14 && t.size() != 17 && t.size() != 20)
        return {};
    const char* layout = nullptr;
    for (const StampLayout& entry : kStampLayouts)
        if (entry.format == format)
            layout = entry.layout;
    if (!layout)
        return {};
    std::string text;
    for (const char* c = layout; *c; ++c) {
        switch (*c) {
        case 'Y':
            text.append(t.substr(0, 4));
            break;
        case 'M':
            text.append(t.substr(4, 2));
            break;
        case 'D':
            text.append(t.substr(6, 2));
            break;
        case 'h':
            text.append(t.substr(8, 2));
            break;
        case 'm':
            text.append(t.substr(10, 2));
            break;
        case 's':
            text.append(t.substr(12, 2));
            break;
        case 'F':
            if (t.size() > 14)
                text.append(".").append(t.substr(14));
            break;
        case 'L':
            text += LocaleStampDate(t);
            break;
        case 't':
            text += Settings().locale.timeSeparator.toStdString();
            break;
        default:
            text += *c;
        }
    }
    return text;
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
            AppendIntValue(out, value, width);
        return;
    }
    case CellKind::Date: {
        int64_t value = 0;
        if (CellInt(*this, cell, value))
            AppendDateValue(out, value, format);
        return;
    }
    case CellKind::Time: {
        int64_t value = 0;
        if (CellInt(*this, cell, value))
            AppendTimeValue(out, value, format);
        return;
    }
    case CellKind::Float: {
        float value = 0;
        if (CellFloat(cell, value))
            out += FormatFloatValue(value, width, prec, zeroFill);
        return;
    }
    case CellKind::Decimal: {
        std::string_view number;
        if (DecimalNumberView(cell, number))
            AppendDecimalNumber(out, number, width);
        return;
    }
    case CellKind::Timestamp: {
        std::string text;
        if (CellTimestamp(cell, text, format))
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
