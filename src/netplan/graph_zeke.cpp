#include "netplan/graph_zeke.h"

namespace {

// The dependency codes that link, each by the link type of its name.
const std::set<QString> kLinkCodes {QStringLiteral("AEOE"), QStringLiteral("AEOJ"), QStringLiteral("AEOP"),
    QStringLiteral("AEOS"), QStringLiteral("NOTJ"), QStringLiteral("NOTP"), QStringLiteral("WEOE"),
    QStringLiteral("WEOG"), QStringLiteral("WEOJ"), QStringLiteral("XEOE"), QStringLiteral("XEOJ"),
    QStringLiteral("BOJ"), QStringLiteral("BOP"), QStringLiteral("DSN"), QStringLiteral("EOE"), QStringLiteral("EOG"),
    QStringLiteral("EOJ"), QStringLiteral("EOP"), QStringLiteral("EOS"), QStringLiteral("VAR")};

// Successor event types and their node types; UNKN is drawn as a job.
QString EventType(const QString& type)
{
    static const std::set<QString> own {QStringLiteral("JOB"), QStringLiteral("MSG"), QStringLiteral("COMM"),
        QStringLiteral("PCOM"), QStringLiteral("SCOM"), QStringLiteral("VCOM"), QStringLiteral("ZCOM")};
    if (type == QLatin1String("UNKN"))
        return QStringLiteral("JOB");
    return own.contains(type) ? type : QString();
}

}  // namespace

QStringList CNetCtrlGraphZeke::RequiredColumns() const
{
    return {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), GetSubsystemField(), GetPredIdField(),
        GetSuccIdField(), GetPredProgramField(), GetPredVariableField(), GetPredDatasetField(), GetDependencyField(),
        GetSuccTypeField()};
}

void CNetCtrlGraphZeke::StartBuild()
{
    m_datasets.clear();
    m_variables.clear();
    m_programs.clear();
    m_events.clear();
}

QStringList CNetCtrlGraphZeke::KeyColumns(const QString& last) const
{
    return {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), GetSubsystemField(), last};
}

std::pair<CNetCtrlKind::NodeMap*, QString> CNetCtrlGraphZeke::ObjectSide(const QString& code)
{
    if (code == QLatin1String("DSN"))
        return {&m_datasets, GetPredDatasetField()};
    if (code == QLatin1String("VAR"))
        return {&m_variables, GetPredVariableField()};
    if (code == QLatin1String("PGM"))
        return {&m_programs, GetPredProgramField()};
    return {nullptr, QString()};
}

bool CNetCtrlGraphZeke::NodeRow(int row, const CRecordData& record)
{
    const QString code = Cell(record, GetDependencyField());
    if (const auto [nodes, column] = ObjectSide(code); nodes)
        if (FindOrMakeNode(*nodes, KeyOf(record, KeyColumns(column)), record, row, code, false) < 0)
            return false;
    // All events share one map: the first row of a key fixes its type.
    const QString type = EventType(Cell(record, GetSuccTypeField()));
    return type.isEmpty() ||
        FindOrMakeNode(m_events, KeyOf(record, KeyColumns(GetSuccIdField())), record, row, type, true) >= 0;
}

bool CNetCtrlGraphZeke::LinkRow(int, const CRecordData& record)
{
    const QString code = Cell(record, GetDependencyField());
    const auto [nodes, column] = ObjectSide(code);
    const int pred = nodes ? Find(*nodes, KeyOf(record, KeyColumns(column)))
                           : Find(m_events, KeyOf(record, KeyColumns(GetPredIdField())));
    const int succ = Find(m_events, KeyOf(record, KeyColumns(GetSuccIdField())));
    if (!kLinkCodes.contains(code))
        return true;
    return Link(pred, succ, record, code + QStringLiteral("-LINK"), false);
}
