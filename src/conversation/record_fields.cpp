// The field kinds of a result record: parsing the cell form and giving display, sort and export texts.
#include "conversation/record_data.h"

#include "foundation/basekit/trace_log.h"

#include <QLocale>
#include <QRegularExpression>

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

QTime TimeOf(const QString& digits)
{
    QString padded = digits.rightJustified(digits.size() <= 4 ? 4 : 6, '0');
    int hour = padded.left(2).toInt();
    int minute = padded.mid(2, 2).toInt();
    int second = padded.size() >= 6 ? padded.mid(4, 2).toInt() : 0;
    return QTime(hour, minute, second);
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
            moment.date = QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
        else if (digits.size() == 6 && format == 106)
            moment.date = QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), 1);
        else if (digits.size() == 6 && (format == 4 || format == 30 || format == 101))
            moment.date = QDate(2000 + digits.left(2).toInt(), digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt());
        else if (digits.size() >= 14)
            moment.date = QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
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
    moment.date = QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
    moment.time = TimeOf(digits.mid(8, shortStamp ? 4 : 6));
    if (digits.size() > 14)
        moment.fraction = digits.mid(14).leftJustified(6, '0').toInt();
    moment.ok = true;
    return moment;
}

struct LocaleOrder {
    QString dayMonthYear;  // "DMY", "MDY" or "YMD"
    QChar dateSep = '.';
    QChar timeSep = ':';
};

const LocaleOrder& Locale()
{
    static const LocaleOrder order = [] {
        LocaleOrder result;
        QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
        qsizetype d = pattern.indexOf('d');
        qsizetype m = pattern.indexOf('M');
        qsizetype y = pattern.indexOf('y');
        if (m < d && d < y)
            result.dayMonthYear = "MDY";
        else if (y < m && m < d)
            result.dayMonthYear = "YMD";
        else
            result.dayMonthYear = "DMY";
        for (QChar c : pattern)
            if (!c.isLetter()) {
                result.dateSep = c;
                break;
            }
        return result;
    }();
    return order;
}

QString LocaleDate(const QDate& date, bool longYear)
{
    const LocaleOrder& order = Locale();
    QString year = longYear ? date.toString("yyyy") : date.toString("yy");
    QString month = date.toString("MM");
    QString day = date.toString("dd");
    QString sep = order.dateSep;
    if (order.dayMonthYear == "MDY")
        return month + sep + day + sep + year;
    if (order.dayMonthYear == "YMD")
        return year + sep + month + sep + day;
    return day + sep + month + sep + year;
}

QString LocaleTime(const QTime& time, bool seconds)
{
    QString sep = Locale().timeSep;
    QString text = time.toString("HH") + sep + time.toString("mm");
    return seconds ? text + sep + time.toString("ss") : text;
}

QString Fraction(int fraction) { return fraction ? "." + QString::number(fraction).rightJustified(6, '0') : QString(); }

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
    QString digits = QString::number(value < 0 ? -static_cast<double>(value) : static_cast<double>(value), 'f', 0);
    if (value < 0)
        return "-" + digits.rightJustified(qMax(0, width - 1), '0');
    return digits.rightJustified(width, '0');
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
    auto d = [&](const char* pattern) { return date.toString(pattern); };
    auto t = [&](const char* pattern) { return time.toString(pattern); };
    switch (format) {
    case 4:
        return d("dd.MM.yy");
    case 5:
        return d("dd.MM.yyyy");
    case 6:
        return d("yyyy-MM-dd") + "-" + t("HH:mm:ss");
    case 7:
        return t("HH:mm");
    case 8:
        return t("HH:mm:ss");
    case 10:
        return d("dd.MM.yyyy") + "," + t("HH:mm:ss");
    case 11:
        return d("dd.MM.yyyy") + "," + t("HH:mm");
    case 12:
        return d("MM/dd/yyyy") + "," + t("HH:mm:ss");
    case 13:
        return d("MM/dd/yyyy") + "," + t("HH:mm");
    case 14:
        return d("MM/dd/yyyy");
    case 17:
        return d("dd.MM.yyyy") + "," + t("HH:mm:ss") + Fraction(fraction);
    case 18:
        return d("MM/dd/yyyy") + "," + t("HH:mm:ss") + Fraction(fraction);
    case 30:
        return d("yy-MM-dd");
    case 31:
        return d("yyyy-MM-dd");
    case 32:
        return d("yyyy.MM.dd") + "," + t("HH:mm:ss");
    case 33:
        return d("yyyy.MM.dd") + "," + t("HH:mm");
    case 34:
        return d("yyyy/MM/dd") + "," + t("HH:mm:ss");
    case 35:
        return d("yyyy/MM/dd") + "," + t("HH:mm");
    case 101:
        return LocaleDate(date, false);
    case 102:
        return LocaleDate(date, true);
    case 103:
        return LocaleDate(date, true) + "," + LocaleTime(time, false);
    case 104:
        return LocaleDate(date, true) + "," + LocaleTime(time, true);
    case 105:
        return LocaleDate(date, true) + "," + LocaleTime(time, true) + Fraction(fraction);
    case 106: {
        QString year = date.toString("yyyy");
        QString month = date.toString("MM");
        return Locale().dayMonthYear == "YMD" ? year + Locale().dateSep + month : month + Locale().dateSep + year;
    }
    default:
        return {};
    }
}

QString CRecordData::CField::GetExportText() const { return Quoted(GetSortText()); }
bool CRecordData::CField::GetDate(QDateTime&) const { return false; }
bool CRecordData::CField::GetTime(double&) const { return false; }

// Integers.
bool CRecordData::CIntField::Create(const QString& text)
{
    m_hasValue = false;
    m_value = 0;
    if (text.trimmed().isEmpty())
        return true;
    auto value = ParseWhole(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return false;
    SetValue(static_cast<int32_t>(*value));
    return true;
}

QString CRecordData::CIntField::GetText() const
{
    if (!m_hasValue)
        return {};
    return m_nFormat == 3 ? ZeroPadded(m_value, m_nPlen) : QString::number(m_value);
}

QString CRecordData::CIntField::GetSortText() const { return m_hasValue ? QString::number(m_value) : QString(); }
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

bool CRecordData::CBigIntField::Create(const QString& text)
{
    m_hasValue = false;
    m_value = 0;
    if (text.trimmed().isEmpty())
        return true;
    auto value = ParseWhole(text);
    if (!value)
        return false;
    m_value = *value;
    m_hasValue = true;
    return true;
}

QString CRecordData::CBigIntField::GetText() const
{
    if (!m_hasValue)
        return {};
    return m_nFormat == 3 ? ZeroPadded(m_value, m_nPlen) : QString::number(m_value);
}

QString CRecordData::CBigIntField::GetSortText() const { return m_hasValue ? QString::number(m_value) : QString(); }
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
    m_hasValue = false;
    m_date = {};
    m_time = {};
    m_fraction = 0;
    m_digits = text.trimmed();
    if (IsNoValue(text)) {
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
    days = DaysOf(m_time) + m_fraction / 86400e6;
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
