#include "netplan/graph_orvel.h"

#include "foundation/log.h"

namespace {

const QString kNet = QStringLiteral("NET");

// The successor columns and the predecessor columns that describe the same thing.
const std::pair<const char*, const char*> kSidePairs[] = {{"AVGSID", "AVGPID"}, {"AVGSTYP", "AVGPTYP"},
    {"AVGSBK", "AVGPBK"}, {"AVGSUCC", "AVGPRED"}, {"AVGSDESC", "AVGPDESC"}};

QString Trimmed(const CRecordData& record, const char* column)
{
    const CRecordData::CField* field = record.GetField(QLatin1String(column));
    return field ? field->GetText().trimmed() : QString();
}

QString TypeOf(const QString& type) { return type.isEmpty() ? kNet : type; }

// A NET met only as a predecessor shows its predecessor columns where a net shows its successor columns.
void ShowPredecessorAsNet(CRecordData& record)
{
    for (const auto& [succ, pred] : kSidePairs) {
        CRecordData::CField* target = record.GetField(QLatin1String(succ));
        const CRecordData::CField* source = record.GetField(QLatin1String(pred));
        if (target && source)
            target->Create(source->GetSortText());
    }
}

}  // namespace

QStringList CNetCtrlGraphOrvel::KeyPrefix() const
{
    return {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("AVGSYS")};
}

QStringList CNetCtrlGraphOrvel::RequiredColumns() const
{
    return KeyPrefix() +
        QStringList {QStringLiteral("AVGPID"), QStringLiteral("AVGPTYP"), QStringLiteral("AVGSID"),
            QStringLiteral("AVGSTYP"), QStringLiteral("AVGLINK")};
}

void CNetCtrlGraphOrvel::StartBuild()
{
    m_nodes.clear();
    m_predecessorNets.clear();
}

CNetCtrlKind::NodeMap* CNetCtrlGraphOrvel::MapOf(const QString& type)
{
    static const std::set<QString> types {
        kNet, QStringLiteral("JVA"), QStringLiteral("RES"), QStringLiteral("VAL"), QStringLiteral("TIM")};
    const QString id = TypeOf(type);
    return types.contains(id) ? &m_nodes[id] : nullptr;
}

CNetCtrlKind::Key CNetCtrlGraphOrvel::SideKey(const CRecordData& record, bool pred) const
{
    Key key;
    for (const QString& column : KeyPrefix())
        key.push_back(Cell(record, column).trimmed());
    key.push_back(Trimmed(record, pred ? "AVGPID" : "AVGSID"));
    return key;
}

int CNetCtrlGraphOrvel::CreateNode(
    const CRecordData& record, int row, const QString& type, const Key& key, NodeMap& nodes)
{
    const int node = FindOrMakeNode(nodes, key, record, row, type, true);
    if (node < 0)
        CLog::Process().Trace(QString(), "NetCtrlGraphOrvel", "CNetCtrlGraphOrvel::CreateNode", __LINE__);
    return node;
}

bool CNetCtrlGraphOrvel::NodeRow(int row, const CRecordData& record)
{
    if (TypeOf(Trimmed(record, "AVGSTYP")) == kNet &&
        CreateNode(record, row, kNet, SideKey(record, false), m_nodes[kNet]) < 0)
        return false;
    const QString predType = TypeOf(Trimmed(record, "AVGPTYP"));
    NodeMap* nodes = MapOf(predType);
    if (!nodes)
        return true;
    const Key key = SideKey(record, true);
    if (predType != kNet || Find(*nodes, key))
        return CreateNode(record, row, predType, key, *nodes) >= 0;
    // A net made from a row in which it is the predecessor is drawn under its own columns.
    CRecordData shown(record);
    ShowPredecessorAsNet(shown);
    const int node = CreateNode(shown, row, kNet, key, *nodes);
    if (node > 0)
        m_predecessorNets.insert(node);
    return node >= 0;
}

bool CNetCtrlGraphOrvel::LinkRow(int, const CRecordData& record)
{
    NodeMap* predMap = MapOf(Trimmed(record, "AVGPTYP"));
    NodeMap* succMap = MapOf(Trimmed(record, "AVGSTYP"));
    const int pred = predMap ? Find(*predMap, SideKey(record, true)) : 0;
    const int succ = succMap ? Find(*succMap, SideKey(record, false)) : 0;
    const QString link = Trimmed(record, "AVGLINK") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("J");
    return Link(pred, succ, record, link, true, true);
}

void CNetCtrlGraphOrvel::AdjustNodeRecord(int node, CRecordData& record) const
{
    if (m_predecessorNets.contains(node))
        ShowPredecessorAsNet(record);
}

QString CNetCtrlGraphOrvel::DetailCaption(
    int position, const QString& type, const QString&, const QString& legendText) const
{
    // The plan's positions: 4, 5 keys; 6, 11 types; 7, 12 BK; 8 the other object; 13 the net.
    const int at = position + PositionShift();
    if (at == 7 || at == 12)
        return QStringLiteral("BK");
    if (at == 8 && type != kNet && type.size() == 3)
        return type.left(1) + type.mid(1).toLower();
    if (at == 13 && type == kNet)
        return QStringLiteral("Net");
    if (at == 4 || at == 5)
        return QStringLiteral("Key");
    if (at == 6 || at == 11)
        return QStringLiteral("Type");
    return legendText;
}
