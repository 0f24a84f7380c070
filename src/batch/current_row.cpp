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
    m_fields.clear();
    m_built = false;
    if (!m_table)
        return false;
    for (const auto& entry : m_table->m_mapColumns) {
        const int type = entry.second.TYPE;
        if (type < 1 || type > 13 || type == 12) {
            CRecordData refused;  // says which type is refused, as a whole record would
            return CRecordData::Create(refused, {}, *m_table, {}, true);
        }
    }
    m_built = true;
    return true;
}

const CRecordData::CField* CurrentRow::Column(int number) const
{
    auto& field = m_fields[number];
    if (!field)
        field = CRecordData::MakeCell(
            QByteArrayView(m_row.data(), qsizetype(m_row.size())), number, m_table->m_mapColumns.at(number));
    return field.get();
}

const CRecordData::CField* CurrentRow::Field(const QString& name) const
{
    if (!m_built)
        return nullptr;
    for (const auto& [number, column] : m_table->m_mapColumns)
        if (column.HEADER == name)
            return Column(number);
    return nullptr;
}

const CRecordData::CField* CurrentRow::ConditionField(const QString& name) const
{
    const CRecordData::CField* field = Field(name);
    if (!field && m_built) {
        const QString wanted = QString(name).replace(' ', '_');
        for (const auto& [number, column] : m_table->m_mapColumns) {
            if (QString(column.HEADER).replace(' ', '_').compare(wanted, Qt::CaseInsensitive) == 0)
                return Column(number);
        }
    }
    return field;
}

bool CurrentRow::ConditionValue(const QString& name, QString& value) const
{
    const CRecordData::CField* field = ConditionField(name);
    if (!field) {
        value.clear();
        return false;
    }
    value = field->GetExportText();
    return true;
}

bool CurrentRow::ConditionNumber(const QString& name, int64_t& number) const
{
    const CRecordData::CField* field = ConditionField(name);
    return field && field->GetWhole(number);
}
