#include "shell/row_details.h"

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
