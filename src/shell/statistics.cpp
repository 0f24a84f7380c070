#include "shell/statistics.h"

#include "foundation/received_text.h"
#include "tables/cell_values.h"
#include "tables/column_format.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

namespace stats {

namespace {

__extension__ typedef __int128 Wide;

QString WideText(Wide value)
{
    if (value == 0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    QString digits;
    while (value != 0) {
        const int digit = int(value % 10);
        digits.prepend(QChar('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    }
    return negative ? "-" + digits : digits;
}

Wide Power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A scaled value as text with exactly scale decimals.
QString ScaledText(Wide value, int scale)
{
    if (scale <= 0)
        return WideText(value);
    const bool negative = value < 0;
    QString digits = WideText(negative ? -value : value).rightJustified(scale + 1, '0');
    digits.insert(digits.size() - scale, '.');
    return negative ? "-" + digits : digits;
}

// Divides, rounding half away from zero.
Wide DivideRounded(Wide value, Wide by)
{
    const Wide half = by / 2;
    return value >= 0 ? (value + half) / by : (value - half) / by;
}

// Leading sign and digits, as "%lld" reads them; false when there are none.
bool ReadInteger(const QString& text, Wide& value)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return false;
    const QString digits = match.captured(1).left(38);
    value = 0;
    for (QChar c : digits)
        if (c.isDigit())
            value = value * 10 + c.digitValue();
    if (digits.startsWith('-'))
        value = -value;
    return true;
}

// A decimal text as an integer at the scale; false when it is no decimal number.
bool ReadDecimal(const QString& text, int scale, Wide& value, int& decimals)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    const QString fraction = match.captured(3);
    decimals = int(fraction.size());
    value = 0;
    for (QChar c : match.captured(2).left(30) + fraction.left(scale).leftJustified(scale, '0'))
        value = value * 10 + c.digitValue();
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    return true;
}

QString Converted(QString text)
{
    CQoTools::ConvertString(text);
    return text;
}

// A leading floating number, as "%lf" reads it; false when there is none.
bool ReadFloat(const QString& text, double& value)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(text);
    bool ok = false;
    if (match.hasMatch())
        value = match.captured(1).toDouble(&ok);
    return ok;
}

struct Accumulator {
    long long count = 0;
    Wide integerSum = 0;
    Wide decimalSum = 0;  // at decimalScale
    int decimalScale = 0;
    double floatSum = 0;
    CellKind mark = CellKind::Text;
    std::unique_ptr<Cell> min;
    std::unique_ptr<Cell> max;
};

class TypedCell : public Cell {
public:
    explicit TypedCell(std::unique_ptr<TypedCells::CField> field) : m_field(std::move(field)) { }
    QString Text() const override { return m_field->Format(); }
    CellKind Kind() const override
    {
        switch (m_field->GetType()) {
        case 2:
        case 3:
            return CellKind::Integer;
        case 7:
            return CellKind::Floating;
        case 8:
            return CellKind::Decimal;
        default:
            return CellKind::Text;
        }
    }
    int Compare(const Cell& other) const override
    {
        return m_field->Compare(*static_cast<const TypedCell&>(other).m_field);
    }

private:
    std::unique_ptr<TypedCells::CField> m_field;
};

// A document's rows through the grid's typed cells.
class DocumentSource : public Source {
public:
    explicit DocumentSource(const ResultSource& source) : m_source(source)
    {
        if (const CTcpHPSayLegend* legend = source.GetLegend())
            for (const auto& [number, text] : legend->m_mapLegend)
                m_names.push_back(Converted(text));
        if (const CTcpHPTPnl* table = source.GetTPnl())
            for (size_t k = 0; k < m_names.size(); ++k)
                if (const ColumnDescriptor* column = table->Column(int(k) + 1))
                    m_formats.emplace(int(k), ColumnFormat::For(*column, int(k) + 1));
    }
    QString Title() const override { return m_source.GetTPnl() ? Converted(m_source.GetTPnl()->HEADER) : QString(); }
    int RowCount() const override { return int(m_source.GetLines().size()); }
    int ColumnCount() const override { return int(m_names.size()); }
    QString ColumnName(int column) const override { return m_names[size_t(column)]; }
    bool IsNumeric(int column) const override
    {
        auto it = m_formats.find(column);
        return it != m_formats.end() && (it->second.format == 2 || it->second.format == 3);
    }
    int ColumnDecimals(int column) const override
    {
        auto it = m_formats.find(column);
        return it == m_formats.end() ? 0 : it->second.prec;
    }
    std::unique_ptr<Cell> CellAt(int row, int column) const override
    {
        auto it = m_formats.find(column);
        if (it == m_formats.end())
            return nullptr;
        auto field = TypedCells::MakeField(it->second, m_source.GetLines().Row(size_t(row)));
        return field ? std::make_unique<TypedCell>(std::move(field)) : nullptr;
    }

private:
    const ResultSource& m_source;
    std::vector<QString> m_names;
    std::map<int, ColumnFormat> m_formats;
};

}  // namespace

std::unique_ptr<Source> MakeDocumentSource(const ResultSource& source)
{
    return std::make_unique<DocumentSource>(source);
}

std::vector<Line> ComputeStatistics(const Source& source)
{
    const int columns = source.ColumnCount();
    std::vector<Accumulator> acc(size_t(std::max(columns, 0)));
    int precision = 2;
    for (int k = 0; k < columns; ++k)
        acc[size_t(k)].decimalScale = std::max(0, source.ColumnDecimals(k));
    for (int row = 0; row < source.RowCount(); ++row) {
        for (int k = 0; k < columns; ++k) {
            std::unique_ptr<Cell> cell = source.CellAt(row, k);
            if (!cell)
                continue;
            Accumulator& a = acc[size_t(k)];
            const QString text = cell->Text();
            const bool numeric = source.IsNumeric(k);
            if (!text.isEmpty()) {
                ++a.count;
                if (numeric) {
                    const CellKind kind = cell->Kind();
                    if (kind == CellKind::Floating) {
                        const qsizetype dot = text.lastIndexOf('.');
                        precision = std::max(precision, dot < 0 ? 0 : int(text.size() - dot - 1));
                        a.mark = CellKind::Floating;
                        double value = 0;
                        if (ReadFloat(text, value))
                            a.floatSum += value;
                    } else if (kind == CellKind::Decimal) {
                        a.mark = CellKind::Decimal;
                        Wide value = 0;
                        int decimals = 0;
                        if (ReadDecimal(text, a.decimalScale, value, decimals)) {
                            if (decimals > a.decimalScale) {
                                a.decimalSum *= Power10(decimals - a.decimalScale);
                                a.decimalScale = decimals;
                                ReadDecimal(text, a.decimalScale, value, decimals);
                            }
                            a.decimalSum += value;
                        }
                    } else {
                        a.mark = CellKind::Integer;
                        Wide value = 0;
                        if (ReadInteger(text, value))
                            a.integerSum += value;
                    }
                }
            }
            if (numeric && text.isEmpty())
                continue;
            if (!a.min) {
                a.min = source.CellAt(row, k);
                a.max = std::move(cell);
                continue;
            }
            if (a.min->Compare(*cell) > 0)
                a.min = source.CellAt(row, k);
            if (a.max->Compare(*cell) < 0)
                a.max = std::move(cell);
        }
    }
    std::vector<Line> lines;
    for (int k = 0; k < columns; ++k) {
        Accumulator& a = acc[size_t(k)];
        Line line {source.ColumnName(k), a.count, a.min ? a.min->Text() : QString(), a.max ? a.max->Text() : QString(),
            {}, {}};
        if (source.IsNumeric(k) && a.count > 0) {
            switch (a.mark) {
            case CellKind::Integer:
                line.average = WideText(a.integerSum / a.count);
                line.summary = WideText(a.integerSum);
                break;
            case CellKind::Decimal:
                line.average = ScaledText(DivideRounded(a.decimalSum, a.count), a.decimalScale);
                line.summary = ScaledText(a.decimalSum, a.decimalScale);
                break;
            default:
                line.average = QString::asprintf("%.*f", precision, a.floatSum / double(a.count));
                line.summary = QString::asprintf("%.*f", precision, a.floatSum);
                break;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList Headers()
{
    return {QStringLiteral("Name"), QStringLiteral("Found"), QStringLiteral("Min"), QStringLiteral("Max"),
        QStringLiteral("Average"), QStringLiteral("Summary")};
}

std::vector<QStringList> BuildTextRows(const std::vector<Line>& lines)
{
    std::vector<QStringList> rows {Headers()};
    for (const Line& line : lines)
        rows.push_back({line.name, QString::number(line.found), line.min, line.max, line.average, line.summary});
    std::vector<qsizetype> widths(6, 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < 6; ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
    QStringList dashes;
    for (qsizetype width : widths)
        dashes << QString(width, '-');
    rows.insert(rows.begin() + 1, dashes);
    for (QStringList& row : rows)
        for (int c = 0; c < 5; ++c)
            row[c] = row[c].leftJustified(widths[size_t(c)], ' ');
    return rows;
}

QStringList TextLines(const std::vector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QStringLiteral(" | "));
    return lines;
}

QString BuildText(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QString& line : TextLines(rows))
        text += line + "\r\n";
    return text;
}

}  // namespace stats
