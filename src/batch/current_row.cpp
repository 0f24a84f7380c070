#include "batch/current_row.h"

std::map<int, QString> ColumnNames(const CTcpHPTPnl& table)
{
    std::map<int, QString> names;
    for (const auto& [number, column] : table.m_mapColumns)
        names[number] = column.HEADER;
    return names;
}

CurrentRow::CurrentRow(const CBifParser& parser)
{
    const CBifData* snapshot = parser.CurrentSnapshot();
    const size_t row = size_t(parser.CurrentRow());
    if (snapshot && snapshot->GetTPnl() && row < snapshot->RowCount()) {
        m_table = snapshot->GetTPnl();
        m_row = snapshot->GetLines().Row(row);
    }
}

CurrentRow::CurrentRow(const CTcpHPTPnl* table, std::string_view row) : m_table(table), m_row(row) { }

bool CurrentRow::Build()
{
    if (!m_table)
        return false;
    return CRecordData::Create(
        m_record, QByteArrayView(m_row.data(), qsizetype(m_row.size())), *m_table, ColumnNames(*m_table), true);
}

bool CurrentRow::ConditionValue(const QString& name, QString& value) const
{
    const CRecordData::CField* field = m_record.GetField(name, 1);
    if (!field) {
        value.clear();
        return false;
    }
    value = field->GetExportText();
    return true;
}
