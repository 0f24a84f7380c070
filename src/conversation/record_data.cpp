#include "conversation/record_data.h"

#include "foundation/basekit/trace_log.h"

#include <typeinfo>

std::unique_ptr<CRecordData::CField> CRecordData::MakeField(const ColumnDescriptor& column)
{
    std::unique_ptr<CField> field;
    switch (column.TYPE) {
    case 1:
    case 2:
        field = std::make_unique<CIntField>();
        break;
    case 13:
        field = std::make_unique<CBigIntField>();
        break;
    case 3:
        field = std::make_unique<CFloatField>();
        break;
    case 7:
        field = std::make_unique<CDecimalField>();
        break;
    case 8:
        field = std::make_unique<CDateField>();
        break;
    case 9:
        field = std::make_unique<CTimeField>();
        break;
    case 10:
        field = std::make_unique<CTimestampField>();
        break;
    case 4:
    case 5:
    case 6:
    case 11:
        field = std::make_unique<CStringField>();
        break;
    case 12:
        TVL_TRACE(Tvl::trace_error, __func__) << "Unsupported DB2 Type found: " << column.TYPE << '\n';
        return nullptr;
    default:
        TVL_TRACE(Tvl::trace_error, __func__) << "Unknown DB2 Type found: " << column.TYPE << '\n';
        return nullptr;
    }
    field->m_nType = column.TYPE;
    field->m_nFormat = column.FORMAT;
    field->m_nLen = column.LEN;
    field->m_nPrec = column.PREC;
    field->m_nPlen = column.PLEN;
    return field;
}

namespace {

// The column's cell of the row without its trailing blanks; empty when the row ends early.
QByteArrayView CellOf(QByteArrayView row, const ColumnDescriptor& column)
{
    qsizetype start = column.START - 1;
    if (start < 0 || column.LEN <= 0 || start + column.LEN > row.size())
        return {};
    QByteArrayView bytes = row.sliced(start, column.LEN);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

void Fill(CRecordData::CField& field, QByteArrayView cell, int number)
{
    if (!field.CreateFromCell(cell)) {
        TVL_TRACE(Tvl::trace_error, "MakeCell") << "Invalid value in column " << number << '\n';
        field.Create(QString());
    }
}

}  // namespace

std::unique_ptr<CRecordData::CField> CRecordData::MakeCell(
    QByteArrayView row, int number, const ColumnDescriptor& column)
{
    auto field = MakeField(column);
    if (!field)
        return nullptr;
    Fill(*field, CellOf(row, column), number);
    return field;
}

bool CRecordData::Refill(QByteArrayView row, const CTcpHPTPnl& table, const std::map<int, QString>& names)
{
    if (m_fields.size() != table.m_mapColumns.size() || m_names.size() != m_fields.size())
        return false;
    auto field = m_fields.begin();
    auto name = m_names.begin();
    for (const auto& [number, column] : table.m_mapColumns) {
        const CField& kind = *field->second;
        if (field->first != number || kind.m_nType != column.TYPE || kind.m_nFormat != column.FORMAT ||
            kind.m_nLen != column.LEN || kind.m_nPrec != column.PREC || kind.m_nPlen != column.PLEN)
            return false;
        const auto given = names.find(number);
        if (given == names.end() || given->second != name->second)
            return false;
        ++field;
        ++name;
    }
    field = m_fields.begin();
    for (const auto& [number, column] : table.m_mapColumns)
        Fill(*(field++)->second, CellOf(row, column), number);
    return true;
}

bool CRecordData::Create(
    CRecordData& record, QByteArrayView row, const CTcpHPTPnl& table, const std::map<int, QString>& names, bool convert)
{
    // The convert flag asks for the custom code page as well; the ANSI code page applies always.
    (void)convert;
    if (record.Refill(row, table, names))
        return true;
    record.Clear();
    for (const auto& [number, column] : table.m_mapColumns) {
        auto field = MakeCell(row, number, column);
        if (!field)
            return false;
        auto name = names.find(number);
        QString fieldName = name != names.end() ? name->second : QString("NEW_FIELD (%1)").arg(number);
        record.m_fields[number] = std::move(field);
        record.m_names[number] = fieldName;
        record.m_byName.emplace(fieldName, number);
    }
    return true;
}

CRecordData::CRecordData(const CRecordData& other) { *this = other; }

CRecordData& CRecordData::operator=(const CRecordData& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (const auto& [number, field] : other.m_fields)
        m_fields[number] = field->Clone();
    m_names = other.m_names;
    m_byName = other.m_byName;
    return *this;
}

CRecordData::CField* CRecordData::GetField(const QString& name, int flag) const
{
    auto exact = m_byName.find(name);
    if (exact != m_byName.end())
        return m_fields.at(exact->second).get();
    if (flag != 1)
        return nullptr;
    QString wanted = QString(name).replace(' ', '_');
    for (const auto& [number, fieldName] : m_names)
        if (QString(fieldName).replace(' ', '_').compare(wanted, Qt::CaseInsensitive) == 0)
            return m_fields.at(number).get();
    return nullptr;
}

int CRecordData::NumberOf(const QString& name) const
{
    auto found = m_byName.find(name);
    return found == m_byName.end() ? -1 : found->second;
}

CRecordData::CField* CRecordData::GetFieldByIndex(int column) const
{
    auto found = m_fields.find(column);
    return found == m_fields.end() ? nullptr : found->second.get();
}

void CRecordData::AddField(const QString& name, const CField& field)
{
    int number = m_fields.empty() ? 1 : m_fields.rbegin()->first + 1;
    m_fields[number] = field.Clone();
    m_names[number] = name;
    m_byName.emplace(name, number);
}

bool CRecordData::IsLess(const CRecordData& other) const
{
    if (m_fields.size() != other.m_fields.size())
        return m_fields.size() < other.m_fields.size();
    for (const auto& [name, number] : m_byName) {
        auto theirs = other.m_byName.find(name);
        if (theirs == other.m_byName.end())
            return false;
        const CField& mine = *m_fields.at(number);
        const CField& that = *other.m_fields.at(theirs->second);
        if (typeid(mine) != typeid(that))
            return typeid(mine).before(typeid(that));
        int order = mine.Compare(that);
        if (order != 0)
            return order < 0;
    }
    return false;
}

QString CRecordData::GetHtmlRow() const
{
    QString html = "<TR>\r\n";
    for (const auto& [number, field] : m_fields)
        html += "<TD>" + field->GetText().toHtmlEscaped() + "</TD>\r\n";
    return html + "</TR>\r\n";
}

void CRecordData::Clear()
{
    m_fields.clear();
    m_names.clear();
    m_byName.clear();
}
