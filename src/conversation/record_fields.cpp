// The field kinds of a result record: parsing the cell form and giving display, sort and export texts.
#include "conversation/record_data.h"

#include "foundation/basekit/trace_log.h"
#include "foundation/format_types.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum class Shape { None, Date, Time, DateTime };

Shape ShapeOf(int format)
{
    switch (format) {
    case 4:
    case 5:
    case 14:
    case 30:
    case 31:
    case 101:
    case 102:
    case 106:
        return Shape::Date;
    case 7:
    case 8:
    case 9:
        return Shape::Time;
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
    case 17:
    case 18:
    case 32:
    case 33:
    case 34:
    case 35:
    case 103:
    case 104:
    case 105:
        return Shape::DateTime;
    default:
        return Shape::None;
    }
}

bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An empty cell, blanks or "-" hold no date or time.
bool IsNoValue(const QString& text) { return text.trimmed().isEmpty() || text.trimmed() == "-"; }

struct Moment {
    QDate date;
    QTime time;
    int fraction = 0;
    bool ok = false;
};

// The value of `count` digits from `from` of a text of digits, without a copy: a chart reads a million.
int DigitsAt(QStringView digits, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype at = from; at < from + count && at < digits.size(); ++at)
        value = value * 10 + (digits[at].unicode() - '0');
    return value;
}

QTime TimeOf(QStringView digits)
{
    // Short times are padded on the left: "930" is 09:30.
    const qsizetype width = digits.size() <= 4 ? 4 : 6, pad = std::max<qsizetype>(0, width - digits.size());
    auto part = [&](qsizetype at) {
        const qsizetype from = std::max<qsizetype>(0, at - pad), to = std::max<qsizetype>(0, at + 2 - pad);
        return DigitsAt(digits, from, to - from);
    };
    return QTime(part(0), part(2), width >= 6 ? part(4) : 0);
}

// Digits of a date (YYYYMMDD; YYMMDD and YYYYMM for the short formats), a time (HHMMSS or HHMM, short ones
// padded) or a timestamp (YYYYMMDDHHMMSS or YYYYMMDDHHMM, then 0, 3 or 6 digits of fraction).
Moment ParseMoment(const QString& text, bool datePart, bool timePart, int format)
{
    Moment moment;
    QString digits = text.trimmed();
    if (!AllDigits(digits) || digits.isEmpty())
        return moment;
    if (datePart && !timePart) {
        if (digits.size() == 8)
            moment.date = QDate(DigitsAt(digits, 0, 4), DigitsAt(digits, 4, 2), DigitsAt(digits, 6, 2));
        else if (digits.size() == 6 && format == 106)
            moment.date = QDate(DigitsAt(digits, 0, 4), DigitsAt(digits, 4, 2), 1);
        else if (digits.size() == 6 && (format == 4 || format == 30 || format == 101))
            moment.date = QDate(2000 + DigitsAt(digits, 0, 2), DigitsAt(digits, 2, 2), DigitsAt(digits, 4, 2));
        else if (digits.size() >= 14)
            moment.date = QDate(DigitsAt(digits, 0, 4), DigitsAt(digits, 4, 2), DigitsAt(digits, 6, 2));
        else
            return moment;
        moment.ok = true;
        return moment;
    }
    if (timePart && !datePart) {
        if (digits.size() > 6)
            return moment;
        moment.time = TimeOf(digits);
        moment.ok = true;
        return moment;
    }
    bool shortStamp =
        digits.size() == 12 && (format == 11 || format == 13 || format == 33 || format == 35 || format == 103);
    if (!shortStamp && digits.size() != 14 && digits.size() != 17 && digits.size() != 20)
        return moment;
    moment.date = QDate(DigitsAt(digits, 0, 4), DigitsAt(digits, 4, 2), DigitsAt(digits, 6, 2));
    moment.time = TimeOf(QStringView(digits).mid(8, shortStamp ? 4 : 6));
    if (digits.size() == 17)
        moment.fraction = 3000000 + DigitsAt(digits, 14, 3);
    else if (digits.size() == 20)
        moment.fraction = 6000000 + DigitsAt(digits, 14, 6);
    moment.ok = true;
    return moment;
}

int Sign(double difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

template <class T> int CompareValues(bool hasA, T a, bool hasB, T b)
{
    if (hasA != hasB)
        return hasA ? 1 : -1;
    return a < b ? -1 : b < a ? 1 : 0;
}

QString Quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

QString ZeroPadded(int64_t value, int width)
{
    // One text made at its length: conditions read a million of them.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const int sign = value < 0 ? 1 : 0;
    const int total = std::max(count + sign, width);
    QString text(total, u'0');
    QChar* out = text.data();
    if (sign)
        out[0] = u'-';
    for (int i = 0; i < count; ++i)
        out[total - 1 - i] = QChar(digits[i]);
    return text;
}

std::optional<int64_t> ParseWhole(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.startsWith('+'))
        trimmed.remove(0, 1);
    bool ok = false;
    qlonglong value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A cell without the blanks around it.
QByteArrayView Unblanked(QByteArrayView cell)
{
    while (!cell.isEmpty() && cell.front() == ' ')
        cell = cell.sliced(1);
    while (!cell.isEmpty() && cell.back() == ' ')
        cell.chop(1);
    return cell;
}

bool OnlyDigits(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c < '0' || c > '9')
            return false;
    return true;
}

enum class WholeCell { Empty, Number, Other };

// Blanks, an optional sign and at most 18 digits read without a text; Other for any cell else, which is read
// as a text.
WholeCell ReadWholeCell(QByteArrayView cell, int64_t& number)
{
    QByteArrayView bytes = Unblanked(cell);
    if (bytes.isEmpty())
        return WholeCell::Empty;
    const bool negative = bytes.front() == '-';
    if (negative || bytes.front() == '+')
        bytes = bytes.sliced(1);
    if (bytes.isEmpty() || bytes.size() > 18 || !OnlyDigits(bytes))
        return WholeCell::Other;
    int64_t value = 0;
    for (char c : bytes)
        value = value * 10 + (c - '0');
    number = negative ? -value : value;
    return WholeCell::Number;
}

double DaysOf(const QTime& time) { return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0; }

// HH:MM[:SS] split at "/.,:", or the cell's digits.
bool SpanOfText(const QString& text, double& days)
{
    QString trimmed = text.trimmed();
    if (AllDigits(trimmed) && !trimmed.isEmpty() && trimmed.size() <= 6) {
        QTime time = TimeOf(trimmed);
        days = DaysOf(time);
        return time.isValid();
    }
    QStringList parts = trimmed.split(QRegularExpression("[/.,:]"));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    for (qsizetype at = 0; at < parts.size(); ++at) {
        bool ok = false;
        values[at] = parts[at].toInt(&ok);
        if (!ok || values[at] < 0)
            return false;
    }
    days = (values[0] * 3600.0 + values[1] * 60.0 + values[2]) / 86400.0;
    return true;
}

}  // namespace

QString FormatDateTimeText(int format, const QDate& date, const QTime& time, int fraction)
{
    int year = 0, month = 0, dayOfMonth = 0;
    if (date.isValid())
        date.getDate(&year, &month, &dayOfMonth);  // one calendar conversion, not three
    int day = date.isValid() ? year * 10000 + month * 100 + dayOfMonth : -1;
    int second = time.isValid() ? time.hour() * 10000 + time.minute() * 100 + time.second() : -1;
    return CQoTools::FormatDateValue(format, day, second, fraction);
}

QString CRecordData::CField::GetExportText() const { return Quoted(GetSortText()); }
bool CRecordData::CField::GetDate(QDateTime&) const { return false; }
bool CRecordData::CField::GetTime(double&) const { return false; }

// Integers of 32 and 64 bits share their rules.
namespace {

template <class T> bool CreateWhole(const QString& text, T& value, bool& has)
{
    has = false;
    value = 0;
    if (text.trimmed().isEmpty())
        return true;
    auto parsed = ParseWhole(text);
    if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max())
        return false;
    value = static_cast<T>(*parsed);
    has = true;
    return true;
}

template <class T> bool CreateWholeFromCell(QByteArrayView cell, T& value, bool& has)
{
    int64_t number = 0;
    switch (ReadWholeCell(cell, number)) {
    case WholeCell::Empty:
        has = false;
        value = 0;
        return true;
    case WholeCell::Number:
        has = number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
        value = has ? static_cast<T>(number) : 0;
        return has;
    default:
        return CreateWhole(DecodeAnsi(cell), value, has);
    }
}

// FORMAT 3 is zero-filled to the print length, every other plain.
QString WholeText(bool has, int64_t value, int format, int plen)
{
    if (!has)
        return {};
    return format == 3 ? ZeroPadded(value, plen) : QString::number(value);
}

}  // namespace

bool CRecordData::CIntField::Create(const QString& text) { return CreateWhole(text, m_value, m_hasValue); }
bool CRecordData::CIntField::CreateFromCell(QByteArrayView cell)
{
    return CreateWholeFromCell(cell, m_value, m_hasValue);
}
QString CRecordData::CIntField::GetText() const { return WholeText(m_hasValue, m_value, m_nFormat, m_nPlen); }
QString CRecordData::CIntField::GetSortText() const { return WholeText(m_hasValue, m_value, 2, 0); }
QString CRecordData::CIntField::GetExportText() const { return ZeroPadded(m_value, m_nLen); }

bool CRecordData::CIntField::GetTime(double& days) const
{
    days = m_value / 86400.0;
    return true;
}

int CRecordData::CIntField::Compare(const CField& other) const
{
    const auto& that = static_cast<const CIntField&>(other);
    return CompareValues(m_hasValue, m_value, that.m_hasValue, that.m_value);
}

bool CRecordData::CBigIntField::Create(const QString& text) { return CreateWhole(text, m_value, m_hasValue); }
bool CRecordData::CBigIntField::CreateFromCell(QByteArrayView cell)
{
    return CreateWholeFromCell(cell, m_value, m_hasValue);
}
QString CRecordData::CBigIntField::GetText() const { return WholeText(m_hasValue, m_value, m_nFormat, m_nPlen); }
QString CRecordData::CBigIntField::GetSortText() const { return WholeText(m_hasValue, m_value, 2, 0); }
QString CRecordData::CBigIntField::GetExportText() const { return ZeroPadded(m_value, m_nLen); }

bool CRecordData::CBigIntField::GetTime(double& days) const
{
    days = static_cast<double>(m_value) / 86400.0;
    return std::fabs(days) <= 3615897;
}

int CRecordData::CBigIntField::Compare(const CField& other) const
{
    const auto& that = static_cast<const CBigIntField&>(other);
    return CompareValues(m_hasValue, m_value, that.m_hasValue, that.m_value);
}

// Single precision with PREC digits after the point.
bool CRecordData::CFloatField::Create(const QString& text)
{
    m_hasValue = false;
    m_value = 0;
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    float value = text.trimmed().toFloat(&ok);
    if (!ok)
        return false;
    m_value = value;
    m_hasValue = true;
    return true;
}

QString CRecordData::CFloatField::GetText() const
{
    return m_hasValue ? QString::number(static_cast<double>(m_value), 'f', m_nPrec) : QString();
}

QString CRecordData::CFloatField::GetSortText() const { return GetText(); }

int CRecordData::CFloatField::Compare(const CField& other) const
{
    const auto& that = static_cast<const CFloatField&>(other);
    return CompareValues(m_hasValue, m_value, that.m_hasValue, that.m_value);
}

// Decimal text: sign, digits and an explicit point.
bool CRecordData::CDecimalField::Create(const QString& text)
{
    static const QRegularExpression decimal("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$");
    QString trimmed = text.trimmed();
    m_hasValue = !trimmed.isEmpty();
    if (m_hasValue && !decimal.match(trimmed).hasMatch())
        return false;
    m_text = trimmed;
    return true;
}

int CRecordData::CDecimalField::Compare(const CField& other) const
{
    const auto& that = static_cast<const CDecimalField&>(other);
    if (m_hasValue != that.m_hasValue)
        return m_hasValue ? 1 : -1;
    return Sign(m_text.toDouble() - that.m_text.toDouble());
}

// Dates, times and timestamps.
bool CRecordData::CTimestampField::Create(const QString& text)
{
    m_digits = text.trimmed();
    return ReadDigits();
}

bool CRecordData::CTimestampField::CreateFromCell(QByteArrayView cell)
{
    const QByteArrayView digits = Unblanked(cell);
    if (!OnlyDigits(digits))
        return Create(DecodeAnsi(cell));
    DecodeAnsi(digits, m_digits);
    return ReadDigits();
}

bool CRecordData::CTimestampField::ReadDigits()
{
    m_hasValue = false;
    m_date = {};
    m_time = {};
    m_fraction = 0;
    // An empty cell, blanks or "-" hold no date or time.
    if (m_digits.isEmpty() || m_digits == u"-") {
        m_digits.clear();
        return true;
    }
    Moment moment = ParseMoment(m_digits, HasDatePart(), HasTimePart(), m_nFormat);
    if (!moment.ok) {
        // Not digits of this kind: traced, and the cell shows empty.
        TVL_TRACE(Tvl::trace_warn, __func__)
            << "6026 invalid date or time digits: " << m_digits.left(40).toStdString() << '\n';
        return true;
    }
    m_date = moment.date;
    m_time = moment.time;
    m_fraction = moment.fraction;
    m_hasValue = true;
    return true;
}

QString CRecordData::CTimestampField::GetText() const
{
    if (!m_hasValue)
        return {};
    if (ShapeOf(m_nFormat) == Shape::None)
        return m_digits;
    return FormatDateTimeText(m_nFormat, m_date, m_time, m_fraction);
}

QString CRecordData::CTimestampField::GetExportText() const { return Quoted(m_digits); }

bool CRecordData::CTimestampField::GetDate(QDateTime& date) const
{
    if (!m_hasValue || !HasDatePart())
        return false;
    date = QDateTime(m_date, HasTimePart() ? m_time : QTime(0, 0));
    return true;
}

bool CRecordData::CTimestampField::GetTime(double& days) const
{
    if (!m_hasValue || !HasTimePart())
        return false;
    int micros = m_fraction >= 6000000 ? m_fraction - 6000000
        : m_fraction >= 3000000        ? (m_fraction - 3000000) * 1000
                                       : 0;
    days = DaysOf(m_time) + micros / 86400e6;
    return true;
}

int CRecordData::CTimestampField::Compare(const CField& other) const
{
    const auto& that = static_cast<const CTimestampField&>(other);
    if (m_hasValue != that.m_hasValue)
        return m_hasValue ? 1 : -1;
    if (m_date != that.m_date)
        return m_date < that.m_date ? -1 : 1;
    if (m_time != that.m_time)
        return m_time < that.m_time ? -1 : 1;
    return CompareValues(true, m_fraction, true, that.m_fraction);
}

// Text cells, which may carry date or time digits.
bool CRecordData::CStringField::Create(const QString& text)
{
    m_text = text;
    m_hasValue = !text.isEmpty();
    return true;
}

bool CRecordData::CStringField::CreateFromCell(QByteArrayView cell)
{
    DecodeAnsi(cell, m_text);
    m_hasValue = !m_text.isEmpty();
    return true;
}

QString CRecordData::CStringField::GetText() const
{
    if (m_nFormat == 1 || m_nFormat == 15 || m_nFormat == 16)
        return m_text;
    Shape shape = ShapeOf(m_nFormat);
    if (shape == Shape::None || m_nFormat == 9 || IsNoValue(m_text))
        return {};
    Moment moment = ParseMoment(m_text, shape != Shape::Time, shape != Shape::Date, m_nFormat);
    return moment.ok ? FormatDateTimeText(m_nFormat, moment.date, moment.time, moment.fraction) : QString();
}

QString CRecordData::CStringField::GetExportText() const { return Quoted(m_text); }

bool CRecordData::CStringField::GetDate(QDateTime& date) const
{
    Shape shape = ShapeOf(m_nFormat);
    if (shape != Shape::Date && shape != Shape::DateTime)
        return false;
    Moment moment = ParseMoment(m_text, true, shape == Shape::DateTime, m_nFormat);
    if (!moment.ok)
        return false;
    date = QDateTime(moment.date, shape == Shape::DateTime ? moment.time : QTime(0, 0));
    return true;
}

bool CRecordData::CStringField::GetTime(double& days) const
{
    Shape shape = ShapeOf(m_nFormat);
    if (shape == Shape::Time)
        return SpanOfText(m_text, days);
    if (shape == Shape::DateTime) {
        Moment moment = ParseMoment(m_text, true, true, m_nFormat);
        days = DaysOf(moment.time);
        return moment.ok;
    }
    return false;
}

int CRecordData::CStringField::Compare(const CField& other) const
{
    int order = QString::compare(m_text, static_cast<const CStringField&>(other).m_text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
