#include "netplan/graph_flow.h"

#include "conversation/record_data.h"

namespace {

// "*", "DUMMY", "TEMPNAME" and "&&NAME" (an ampersand second) name no catalogued data set.
bool IsTemporary(const QString& name)
{
    return name == QLatin1String("*") || name == QLatin1String("DUMMY") || name == QLatin1String("TEMPNAME") ||
        (name.size() >= 2 && name[1] == QLatin1Char('&'));
}

}  // namespace

const CNetCtrlGraphFlow::Columns& CNetCtrlGraphJobFlow::Table() const
{
    static const Columns kJobFlow {"FLJSYSID", "FLJPREDKEY", "FLJSUCCKEY", "FLJWLINKTYP", "FLJDSNAME", "FLJDSMEMBER",
        "JOB", "JOB", "JOB-LINK", "JOB", "DSN-LINK"};
    return kJobFlow;
}

const CNetCtrlGraphFlow::Columns& CNetCtrlGraphDataFlow::Table() const
{
    static const Columns kDataFlow {"FLOSYSID", "FLOPREDKEY", "FLOSUCCKEY", "FLOWLINKTYP", "FLODSNAME", "FLODSMEMBER",
        "STP", "PGM", "STEP-LINK", "STI", "DD-LINK"};
    return kDataFlow;
}

QString CNetCtrlGraphFlow::DataSetWithMember(const QString& name, const QString& member)
{
    if (IsTemporary(name) || member.isEmpty())
        return name;
    return name + QLatin1Char('(') + member + QLatin1Char(')');
}

void CNetCtrlGraphFlow::AddDerivedFields(CRecordData& record) const
{
    const Columns& table = Table();
    CRecordData::CStringField field;
    field.m_nType = 4;
    field.Create(
        DataSetWithMember(Cell(record, QLatin1String(table.dataSet)), Cell(record, QLatin1String(table.member))));
    record.AddField(QStringLiteral("_DSN_MEM"), field);
}

QStringList CNetCtrlGraphFlow::RequiredColumns() const
{
    const Columns& table = Table();
    QStringList columns {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV")};
    for (const char* column : {table.system, table.predKey, table.succKey, table.linkType, table.dataSet, table.member})
        columns << QLatin1String(column);
    return columns;
}

CNetCtrlKind::Key CNetCtrlGraphFlow::KeyBy(const CRecordData& record, const char* column) const
{
    return KeyOf(record,
        {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QLatin1String(Table().system),
            QLatin1String(column)});
}

bool CNetCtrlGraphFlow::NodeRow(int row, const CRecordData& record)
{
    const Columns& table = Table();
    const Key key = KeyBy(record, table.succKey);
    // A row of a known successor joins its node whatever its code says.
    if (const int node = Find(m_nodes, key)) {
        AddRowToNode(node, row);
        return true;
    }
    const QString code = Cell(record, QLatin1String(table.linkType)).left(3);
    QString type;
    if (code == QLatin1String(table.taskCode))
        type = QLatin1String(table.taskNode);
    else if (code == QLatin1String("DSN"))
        type = IsTemporary(Cell(record, QLatin1String(table.dataSet))) ? QStringLiteral("TMP") : code;
    else if (code == QLatin1String("DB2") || code == QLatin1String("IMS"))
        type = code;
    else
        return true;
    return FindOrMakeNode(m_nodes, key, record, row, type, true) >= 0;
}

bool CNetCtrlGraphFlow::LinkRow(int, const CRecordData& record)
{
    const Columns& table = Table();
    const QString linkType = Cell(record, QLatin1String(table.linkType));
    const QString first = linkType.left(3);
    const QString second = linkType.mid(5, 3);
    auto either = [&](const char* code) { return first == QLatin1String(code) || second == QLatin1String(code); };
    QString link = QLatin1String(table.taskLink);
    if (second == QLatin1String(table.taskSecond))
        link = QLatin1String(table.taskLink);
    else if (either("DB2"))
        link = QStringLiteral("DB2-LINK");
    else if (either("IMS"))
        link = QStringLiteral("IMS-LINK");
    else if (second == QLatin1String("DSN"))
        link = QLatin1String(table.dataSetLink);
    return Link(
        Find(m_nodes, KeyBy(record, table.predKey)), Find(m_nodes, KeyBy(record, table.succKey)), record, link, false);
}
