#include "shell/row_details.h"

#include "tables/column_format.h"

#include <QRegularExpression>

namespace details {

Items FromRecord(const CRecordData& record, const CTcpHPTPnl& table, const CTcpHPSayLegend& legend)
{
    Items items;
    for (const auto& [number, column] : table.m_mapColumns) {
        const CRecordData::CField* field = record.GetFieldByIndex(number);
        if (!field)
            continue;
        auto it = legend.m_mapLegend.find(number);
        items.emplace_back(it == legend.m_mapLegend.end() ? QString() : it->second, field->GetText());
    }
    return items;
}

Items FromGridRow(const ResultSource& source, size_t row)
{
    Items items;
    const CTcpHPTPnl* table = source.GetTPnl();
    const CTcpHPSayLegend* legend = source.GetLegend();
    if (!table || row >= source.GetLines().size())
        return items;
    const std::string_view line = source.GetLines().Row(row);
    for (const auto& [number, column] : table->m_mapColumns) {
        QString name;
        if (legend)
            if (auto it = legend->m_mapLegend.find(number); it != legend->m_mapLegend.end())
                name = it->second;
        items.emplace_back(name, ColumnFormat::For(column, number).Text(line));
    }
    return items;
}

QStringList PaddedLines(const Items& items)
{
    qsizetype width = 0;
    for (const auto& [name, value] : items)
        width = std::max(width, name.size());
    QStringList lines;
    for (const auto& [name, value] : items)
        lines << name.leftJustified(width, ' ') + QStringLiteral(" :  ") + value;
    return lines;
}

QString ShortenBlanks(const QString& name)
{
    static const QRegularExpression runs(QStringLiteral("([ \\t])[ \\t]+"));
    QString shortened = name;
    return shortened.replace(runs, QStringLiteral("\\1"));
}

}  // namespace details
