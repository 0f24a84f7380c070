#include "netplan/graph_tws.h"

namespace {

const QString kClient = QStringLiteral("UMRDATCLIENT");
const QString kEnv = QStringLiteral("UMRDATENV");

}  // namespace

QStringList CNetCtrlGraphTws::RequiredColumns() const
{
    return {kClient, kEnv, GetSysField(), GetPredIdField(), GetSuccIdField(), GetPredCpuField(), GetPredNameField(),
        GetPredTextField(), GetPredTypeField(), GetTypeField()};
}

std::optional<CNetCtrlGraphTws::Side> CNetCtrlGraphTws::PredSide(const QString& code) const
{
    const QStringList base {kClient, kEnv, GetSysField(), GetPredCpuField()};
    if (code == QLatin1String("F"))
        return Side {QStringLiteral("FILE"), base + QStringList {GetPredTextField()}, false};
    if (code == QLatin1String("R"))
        return Side {QStringLiteral("RESOURCE"), base + QStringList {GetPredNameField()}, false};
    // A prompt is one node per successor that waits for it.
    const QStringList prompt = base + QStringList {GetPredNameField(), GetPredTextField(), GetSuccIdField()};
    if (code == QLatin1String("G"))
        return Side {QStringLiteral("GLOBALPROMPT"), prompt, true};
    if (code == QLatin1String("L"))
        return Side {QStringLiteral("LOCALPROMPT"), prompt, true};
    return std::nullopt;
}

std::optional<CNetCtrlGraphTws::Side> CNetCtrlGraphTws::SuccSide(const QString& code, bool asPredecessor) const
{
    const QStringList key {kClient, kEnv, GetSysField(), asPredecessor ? GetPredIdField() : GetSuccIdField()};
    if (code == QLatin1String("J"))
        return Side {QStringLiteral("JOB"), key, true};
    if (code == QLatin1String("S"))
        return Side {QStringLiteral("SCHEDULE"), key, true};
    return std::nullopt;
}

bool CNetCtrlGraphTws::NodeRow(int row, const CRecordData& record)
{
    for (const auto& side : {PredSide(Cell(record, GetPredTypeField())), SuccSide(Cell(record, GetTypeField()), false)})
        if (side &&
            FindOrMakeNode(m_nodes[side->type], KeyOf(record, side->key), record, row, side->type, side->cluster) < 0)
            return false;
    return true;
}

bool CNetCtrlGraphTws::LinkRow(int, const CRecordData& record)
{
    const QString predType = Cell(record, GetPredTypeField());
    const QString succType = Cell(record, GetTypeField());
    QString link = QStringLiteral("SCHEDULE-LINK");
    if (predType == QLatin1String("G") || predType == QLatin1String("L"))
        link = QStringLiteral("PROMPT-LINK");
    else if (predType == QLatin1String("F"))
        link = QStringLiteral("FILE-LINK");
    else if (predType == QLatin1String("R"))
        link = QStringLiteral("RESOURCE-LINK");
    else if (predType == QLatin1String("J") && succType == QLatin1String("J"))
        link = QStringLiteral("JOB-LINK");
    auto node = [&](const std::optional<Side>& side) {
        return side ? Find(m_nodes[side->type], KeyOf(record, side->key)) : 0;
    };
    const std::optional<Side> pred = PredSide(predType);
    return Link(
        node(pred ? pred : SuccSide(predType, true)), node(SuccSide(succType, false)), record, link, true, true);
}
