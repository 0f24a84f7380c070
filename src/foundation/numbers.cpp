#include "foundation/numbers.h"

#include <QRegularExpression>

#include <cstdlib>
#include <limits>

namespace CQoTools {

bool ScanInt64(QStringView text, int64_t& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    const qsizetype digits = i;
    uint64_t magnitude = 0;
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Saturate before the product can wrap, and keep consuming digits.
        const uint64_t digit = uint64_t(text[i].unicode() - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (i == digits)
        return false;
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

bool ScanInt(QStringView text, int& value)
{
    int64_t wide = 0;
    if (!ScanInt64(text, wide))
        return false;
    value = int(std::clamp<int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool ScanDouble(QStringView text, double& value)
{
    const QByteArray bytes = text.toLatin1();
    const char* start = bytes.constData();
    char* end = nullptr;
    const double read = std::strtod(start, &end);
    if (end == start)
        return false;
    value = read;
    return true;
}

QString Int2Str(int value, int width, QChar fill)
{
    // The fill goes in front of a minus sign too: -5 in 4 with '0' is "00-5".
    const QString text = QString::number(value);
    return width > 0 ? text.rightJustified(width, fill) : text;
}

QString BigInt2Str(int64_t value) { return QString::number(value); }

int Str2IntDef(const QString& text)
{
    int value = 0;
    return ScanInt(text, value) ? value : -1;
}

bool Str2Int(const QString& text, int& value)
{
    value = 0;
    return ScanInt(text, value);
}

bool Str2IntStrict(const QString& text, int& value)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[-|+]?\d+$)"));
    value = 0;
    // A number past the int range is no number of this kind: clamping it would take garbage as a limit.
    int64_t wide = 0;
    if (!whole.match(text).hasMatch() || !ScanInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = int(wide);
    return true;
}

bool Str2Int64Strict(const QString& text, int64_t& value)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[-|+]?\d+$)"));
    value = 0;
    bool ok = false;
    const qlonglong wide = whole.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    if (!ok)
        return false;  // past 64 bits too
    value = wide;
    return true;
}

QString FormatDecimalText(const QString& text, int width, QChar fill)
{
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == QLatin1Char('0'))
        ++zeros;
    QString result = text.mid(zeros);
    if (result.isEmpty())
        result = QStringLiteral("0");
    else if (result.startsWith(QLatin1Char('.')))
        result.prepend(QLatin1Char('0'));
    return width > 0 ? result.rightJustified(width, fill) : result;
}

bool GetNumberText(const QString& text, QString& number)
{
    number.clear();
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        const bool point = c == QLatin1Char('.') && !(i > 0 && trimmed[i - 1] == QLatin1Char('.'));
        if (!(c.isDigit() && c.unicode() < 128) && !sign && !point) {
            number.clear();
            break;
        }
        number += c;
    }
    return !number.isEmpty();
}

bool Str2Bool(const QString& text, int& value)
{
    value = text == QLatin1String("1") ? 1 : 0;
    return text == QLatin1String("1") || text == QLatin1String("0");
}

}  // namespace CQoTools
