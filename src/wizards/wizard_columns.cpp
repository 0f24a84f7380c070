#include "wizards/wizard_columns.h"

#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/numbers.h"

#include <QRegularExpression>

namespace wizard_columns {

std::vector<ColumnEntry> Columns(const CTcpHPTPnl& layout, const std::function<bool(const ColumnDescriptor&)>& keep)
{
    std::vector<ColumnEntry> entries;
    for (const auto& [number, column] : layout.m_mapColumns)
        if (!keep || keep(column))
            entries.push_back({column.HEADER, number});
    return entries;
}

bool IsSummable(const ColumnDescriptor& column)
{
    const int f = column.FORMAT;
    return f == 2 || f == 3 || f == 7 || f == 8 || f == 9;
}

int FindHeader(const std::vector<ColumnEntry>& entries, const QString& header)
{
    for (int at = 0; at < static_cast<int>(entries.size()); ++at)
        if (entries[at].header.compare(header, Qt::CaseInsensitive) == 0)
            return at;
    return -1;
}

QString HeaderOf(const CTcpHPTPnl& layout, int number)
{
    const ColumnDescriptor* column = number < 0 ? nullptr : layout.Column(number);
    return column ? column->HEADER : QString();
}

int FormatOf(const CTcpHPTPnl& layout, int number)
{
    const ColumnDescriptor* column = number < 0 ? nullptr : layout.Column(number);
    return column ? column->FORMAT : 0;
}

bool CheckValue(QString& value, const ColumnDescriptor& column)
{
    QString sent;
    int digits = 0;
    if (!CQoTools::ParseDateInput(value, sent, digits, unsigned(column.TYPE), unsigned(column.FORMAT), false))
        return false;
    if (column.FORMAT != 2 && column.FORMAT != 3)
        return true;
    // The shared checker reads "12abc" as 12; a chart value must be the number as a whole.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    const bool integer = column.TYPE == 1 || column.TYPE == 2 || column.TYPE == 13;
    return (integer ? whole : decimal).match(value).hasMatch();
}

QString RefusedValueText(const QString& message, const ColumnDescriptor& column)
{
    return message + QLatin1Char(' ') + CQoTools::GetFormatName(column.FORMAT, true);
}

int ParseFontSize(const QString& text)
{
    int size = 0;
    return CQoTools::ScanInt(text, size) ? size : -1;
}

const QStringList& FontSizes()
{
    static const QStringList sizes = {
        "10", "11", "12", "14", "16", "18", "20", "24", "28", "30", "36", "42", "48", "56", "64", "72", "80"};
    return sizes;
}

}  // namespace wizard_columns
