#include "tables/grid_cells.h"

#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>

namespace {

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool DateFormat(int f) { return OneOf(f, {4, 5, 14, 30, 31, 101, 102}); }
bool TimeFormat(int f) { return f == 7 || f == 8; }
bool NumberFormat(int f) { return f == 2 || f == 3; }
bool TypeTenFormat(int f)
{
    return f == 5 || f == 6 || InRange(f, 10, 14) || f == 17 || f == 18 || InRange(f, 31, 35) || InRange(f, 102, 105);
}
bool TextTimestampFormat(int f)
{
    return f == 6 || InRange(f, 10, 13) || f == 17 || f == 18 || InRange(f, 32, 35) || InRange(f, 103, 105);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Like "%d": leading white space, a sign, digits up to the first other character; saturates.
bool ScanInteger(std::string_view text, int64_t low, int64_t high, int64_t& value)
{
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const size_t first = at;
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        saturated = saturated || __builtin_mul_overflow(magnitude, 10u, &magnitude) ||
            __builtin_add_overflow(magnitude, unsigned(text[at] - '0'), &magnitude);
    if (at == first)
        return false;
    const uint64_t lowMagnitude = uint64_t(-(low + 1)) + 1;
    if (negative)
        value = saturated || magnitude >= lowMagnitude ? low : -int64_t(magnitude);
    else
        value = saturated || magnitude >= uint64_t(high) ? high : int64_t(magnitude);
    return true;
}

bool ScanFloat(std::string_view text, float& value)
{
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at < text.size() && text[at] == '+' && !(at + 1 < text.size() && text[at + 1] == '-'))
        ++at;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return result.ec == std::errc();
}

// The number-text check: blanks around, an optional sign, then digits and points, never two points in a row.
QString NumberText(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    for (size_t at = begin; at < end; ++at) {
        const char c = text[at];
        const bool sign = at == begin && (c == '+' || c == '-');
        const bool point = c == '.' && !(at > begin && text[at - 1] == '.');
        if (!(c >= '0' && c <= '9') && !sign && !point)
            return {};
    }
    return QString::fromLatin1(text.data() + begin, qsizetype(end - begin));
}

}  // namespace

CellFormat ChooseCellFormat(const ColumnDescriptor& column)
{
    CellFormat cell;
    const int type = column.TYPE, format = column.FORMAT;
    auto accept = [&](CellKind kind) { cell.kind = kind; };
    switch (type) {
    case 1:
    case 2:
    case 7:
    case 13:
        if (NumberFormat(format)) {
            accept(type == 7 ? CellKind::Decimal : type == 13 ? CellKind::BigInt : CellKind::Int);
            cell.width = format == 2 ? -1 : column.PLEN;
        }
        break;
    case 3:
        if (NumberFormat(format)) {
            accept(CellKind::Float);
            cell.width = column.PLEN;
            cell.prec = column.PREC;
            cell.zeroFill = format == 3;
        }
        break;
    case 8:
        if (DateFormat(format))
            accept(CellKind::Date);
        break;
    case 9:
        if (TimeFormat(format))
            accept(CellKind::Time);
        break;
    case 10:
        if (TypeTenFormat(format))
            accept(CellKind::Timestamp);
        break;
    case 4:
    case 5:
    case 6:
    case 11:
        if (OneOf(format, {1, 15, 16}))
            accept(CellKind::String);
        else if (DateFormat(format))
            accept(CellKind::Date);
        else if (TextTimestampFormat(format))
            accept(CellKind::Timestamp);
        else if (TimeFormat(format))
            accept(CellKind::Time);
        break;
    case 12:
        cell.refusal = QStringLiteral("Unsupported DB2 Type found: %1").arg(type);
        return cell;
    default:
        cell.refusal = QStringLiteral("Unknown DB2 Type found: %1").arg(type);
        return cell;
    }
    if (cell.kind == CellKind::None)
        cell.refusal = QStringLiteral("Unsupported data format found (type/format): %1/%2").arg(type).arg(format);
    cell.format = format;
    return cell;
}

bool IsRightAligned(int format)
{
    return InRange(format, 2, 14) || format == 17 || format == 18 || InRange(format, 30, 35) ||
        InRange(format, 101, 105);
}

std::string_view CellSlice(std::string_view row, int start, int len)
{
    if (start < 1 || len < 1)
        return {};
    const size_t from = size_t(start) - 1;
    if (from > row.size() || size_t(len) > row.size() - from)
        return {};
    return row.substr(from, size_t(len));
}

std::string_view TrimCell(std::string_view bytes)
{
    while (!bytes.empty() && IsSpace(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

QString DisplayText(std::string_view bytes)
{
    const int page = Settings().activeCodePage;
    if (page == 0 || page == Settings().ansiCodePage)
        return DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    bool ok = false;
    QString text = CStdioFileEx::ToWide(QByteArray(bytes.data(), qsizetype(bytes.size())), page, &ok);
    return ok ? text : DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString ConvertReceived(const QString& text)
{
    const int page = Settings().activeCodePage;
    if (page == 0 || page == Settings().ansiCodePage)
        return text;
    const QByteArray bytes = EncodeAnsi(text);
    return DisplayText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

CellValue ReadCell(const CellFormat& format, std::string_view trimmed)
{
    CellValue value;
    constexpr int64_t intLow = std::numeric_limits<int32_t>::min(), intHigh = std::numeric_limits<int32_t>::max();
    switch (format.kind) {
    case CellKind::None:
        break;
    case CellKind::String:
        value.text = DisplayText(trimmed);
        value.hasValue = true;
        break;
    case CellKind::Int:
    case CellKind::Date:
        value.hasValue = ScanInteger(trimmed, intLow, intHigh, value.number);
        break;
    case CellKind::Time:
        value.hasValue = ScanInteger(trimmed, intLow, intHigh, value.number);
        if (value.hasValue && trimmed.size() == 4)
            value.number *= 100;
        break;
    case CellKind::BigInt:
        value.hasValue = ScanInteger(
            trimmed, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value.number);
        break;
    case CellKind::Float:
        value.hasValue = ScanFloat(trimmed, value.real);
        if (!value.hasValue)
            value.real = 0;
        break;
    case CellKind::Decimal:
        value.text = NumberText(trimmed);
        value.hasValue = !value.text.isEmpty();
        break;
    case CellKind::Timestamp:
        value.text = QString::fromLatin1(trimmed.data(), qsizetype(trimmed.size()));
        value.hasValue = TimestampDigits(value.text);
        break;
    }
    if (!value.hasValue && format.kind != CellKind::Decimal && format.kind != CellKind::Timestamp)
        value.number = 0;
    return value;
}

QString ColumnCells::Text(std::string_view row) const
{
    if (!Supported())
        return {};
    return FormatCell(m_format, Value(row));
}
