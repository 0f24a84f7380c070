#include "charts/chart_values.h"

#include "foundation/log.h"
#include "foundation/numbers.h"

#include <cmath>

namespace charts {

const ColumnDescriptor* FindColumn(const CTcpHPTPnl& table, const QString& header, bool last)
{
    const ColumnDescriptor* found = nullptr;
    for (const auto& [number, column] : table.m_mapColumns)
        if (column.HEADER == header) {
            found = &column;
            if (!last)
                break;
        }
    return found;
}

bool OptionalColumn(const CTcpHPTPnl& table, const QString& name, const char* missing, const ColumnDescriptor*& found)
{
    found = name.isEmpty() ? nullptr : FindColumn(table, name, true);
    if (!name.isEmpty() && !found) {
        QO_TRACE(QLatin1String(missing));
        return false;
    }
    return true;
}

ColumnReader::ColumnReader(const ColumnDescriptor& column) : m_column(column), m_field(CRecordData::MakeField(column))
{
}

const CRecordData::CField* ColumnReader::Read(std::string_view row)
{
    if (!m_field)
        return nullptr;
    QString cell;
    const qsizetype start = m_column.START - 1;
    if (start >= 0 && m_column.LEN > 0 && start + m_column.LEN <= qsizetype(row.size())) {
        QByteArrayView bytes(row.data() + start, m_column.LEN);
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
        cell = DecodeAnsi(bytes);
    }
    if (!m_field->Create(cell))
        m_field->Create(QString());
    return m_field.get();
}

bool LeadingInteger(const QString& text, qint64& value)
{
    int64_t n = 0;
    const bool ok = CQoTools::ScanInt64(text, n);
    value = ok ? qint64(n) : 0;
    return ok;
}

bool RowValue(ColumnReader* sum, std::string_view row, double& value)
{
    value = 0;
    if (!sum) {
        value = 1;
        return true;
    }
    const CRecordData::CField* field = sum->Read(row);
    if (!field)
        return false;
    const int format = sum->Column().FORMAT;
    if (format == 2 || format == 3) {
        qint64 n = 0;
        if (LeadingInteger(field->GetText(), n))
            value = double(n);
    } else if (format >= 7 && format <= 9) {
        double days = 0;
        if (field->GetTime(days))
            value = days;
    }
    return true;
}

namespace {

struct Clock {
    bool negative = false;
    qint64 hours = 0, minutes = 0, seconds = 0;
};

Clock Split(double days)
{
    Clock clock;
    clock.negative = days < 0;
    const double r = std::abs(days) + 0.5 / 86400;
    clock.hours = qint64(r * 24);
    const qint64 wholeMinutes = qint64(r * 1440);
    clock.minutes = (wholeMinutes - clock.hours * 60) % 60;
    clock.seconds = (qint64(r * 86400) - wholeMinutes * 60) % 60;
    if (clock.hours == 0 && clock.minutes == 0 && clock.seconds == 0)
        clock.negative = false;
    return clock;
}

QString Two(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

QString FormatTimeHMS(double days)
{
    const Clock c = Split(days);
    return (c.negative ? QStringLiteral("-") : QString()) + QString::number(c.hours) + ':' + Two(c.minutes) + ':' +
        Two(c.seconds);
}

QString FormatTimeHM(double days)
{
    Clock c = Split(days);
    if (c.hours == 0 && c.minutes == 0)
        c.negative = false;
    return (c.negative ? QStringLiteral("-") : QString()) + QString::number(c.hours) + ':' + Two(c.minutes);
}

QString FormatThousands(double value)
{
    const qint64 whole = qint64(std::trunc(value));
    QString digits = QString::number(whole < 0 ? -(quint64(whole)) : quint64(whole));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString SumText(int format, double value)
{
    if (format == 7)
        return FormatTimeHM(value);
    if (format == 8 || format == 9)
        return FormatTimeHMS(value);
    return FormatThousands(value);
}

}  // namespace charts
