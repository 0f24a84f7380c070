#include "netplan/graph_cas.h"

const CNetCtrlGraphCAS::Columns& CNetCtrlGraphCASJob::Table() const
{
    // An "M" row links the MVS job, whatever its predecessor job says.
    static const Columns kJob {
        "CSESUBID", "CSESUCID", "CSEPREID", "CSEPTYP", "JOB", "JOB_START", {{"MVSJOB", "CSEPJBNM", "CSETYPE", "M"}}};
    return kJob;
}

const CNetCtrlGraphCAS::Columns& CNetCtrlGraphCASFcst::Table() const
{
    static const Columns kForecast {"CSCSUBID", "CSCSUCID", "CSCPREID", "CSCPTYPE", "FORECASTJOB", "FORECASTJOB_START",
        {{"DATASET", "CSCPDSN", "CSCPDSN", nullptr}, {"PREDSCHED", "CSCPSCHD", "CSCTYPE", "S"},
            {"GLOBAL", "CSCPSCHD", "CSCTYPE", "G"}}};
    return kForecast;
}

QStringList CNetCtrlGraphCAS::RequiredColumns() const
{
    const Columns& table = Table();
    QStringList columns {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QLatin1String(table.subsystem),
        QLatin1String(table.successor), QLatin1String(table.predecessor), QLatin1String(table.predType)};
    for (const ObjectRule& rule : table.objects)
        for (const char* column : {rule.column, rule.test})
            if (!columns.contains(QLatin1String(column)))
                columns << QLatin1String(column);
    return columns;
}

CNetCtrlKind::Key CNetCtrlGraphCAS::KeyBy(const CRecordData& record, const char* column) const
{
    return KeyOf(record,
        {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QLatin1String(Table().subsystem),
            QLatin1String(column)});
}

const CNetCtrlGraphCAS::ObjectRule* CNetCtrlGraphCAS::ObjectOf(const CRecordData& record) const
{
    for (const ObjectRule& rule : Table().objects) {
        const QString text = Cell(record, QLatin1String(rule.test));
        if (rule.value ? text == QLatin1String(rule.value) : !text.isEmpty())
            return &rule;
    }
    return nullptr;
}

bool CNetCtrlGraphCAS::NodeRow(int row, const CRecordData& record)
{
    const Columns& table = Table();
    // The row that makes a job decides its type: a start job has no predecessor job.
    const char* type = Cell(record, QLatin1String(table.predecessor)).isEmpty() ? table.startType : table.jobType;
    if (FindOrMakeNode(m_nodes[QString()], KeyBy(record, table.successor), record, row, QLatin1String(type), true) < 0)
        return false;
    const ObjectRule* object = ObjectOf(record);
    return !object ||
        FindOrMakeNode(m_nodes[QLatin1String(object->type)], KeyBy(record, object->column), record, row,
            QLatin1String(object->type), false) >= 0;
}

bool CNetCtrlGraphCAS::LinkRow(int, const CRecordData& record)
{
    const Columns& table = Table();
    const ObjectRule* object = ObjectOf(record);
    const int pred = object ? Find(m_nodes[QLatin1String(object->type)], KeyBy(record, object->column))
                            : Find(m_nodes[QString()], KeyBy(record, table.predecessor));
    const int succ = Find(m_nodes[QString()], KeyBy(record, table.successor));
    static const std::pair<const char*, const char*> kLinks[] = {
        {"I", "LINK-INTERNAL"}, {"E", "LINK-EXTERNAL"}, {"N", "LINK-NOTFOUND"}};
    QString link = QStringLiteral("LINK-DEFAULT");
    const QString predType = Cell(record, QLatin1String(table.predType));
    for (const auto& [code, id] : kLinks)
        if (predType == QLatin1String(code))
            link = QLatin1String(id);
    return Link(pred, succ, record, link, false);
}
