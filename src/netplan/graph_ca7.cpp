#include "netplan/graph_ca7.h"

namespace {

const QString kPredKey = QStringLiteral("DPPPREDKEY");
const QString kSuccKey = QStringLiteral("DPPSUCCKEY");

// The link type of a dependency kind, tried in order.
QString LinkType(const QString& art, const QString& requirement)
{
    static const std::pair<const char*, const char*> kArts[] = {{"NPR", "NOTPARALLEL-LINK"}, {"TRG", "TRIGGER-LINK"},
        {"PST", "POST-LINK"}, {"CRE", "CREATION-LINK"}, {"RUN", "RUN-LINK"}, {"DMD", "DEMAND-LINK"}};
    for (const auto& [name, link] : kArts)
        if (art == QLatin1String(name))
            return QLatin1String(link);
    return requirement == QLatin1String("?") ? QStringLiteral("NOCONDREQ-LINK") : QStringLiteral("REQUIREMENT-LINK");
}

bool CreatesDataSet(const QString& art) { return art == QLatin1String("CRE") || art == QLatin1String("PST"); }

}  // namespace

const CNetCtrlGraphCA7::Kind* CNetCtrlGraphCA7::PredKind(const QString& type)
{
    static const Kind kKinds[] = {
        {"USR", "USERREQ", "DPPUSR", false}, {"NWK", "NETWORK", "DPPNW", false}, {"DSN", "DATASET", "DPPDSN", false}};
    for (const Kind& kind : kKinds)
        if (type == QLatin1String(kind.word))
            return &kind;
    return nullptr;
}

const CNetCtrlGraphCA7::Kind* CNetCtrlGraphCA7::SuccKind(const QString& type, const QString& art)
{
    static const Kind kJcl {"JCL", "JCL", "DPPSUCCKEY", true};
    static const Kind kJob {"JOB", "JOB", "DPPSUCCKEY", true};
    if (type == QLatin1String("JCL"))
        return &kJcl;
    return CreatesDataSet(art) ? PredKind(QStringLiteral("DSN")) : &kJob;
}

QStringList CNetCtrlGraphCA7::RequiredColumns() const
{
    return {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("CA7SUBSYS"),
        QStringLiteral("DPSCHID"), QStringLiteral("DPTYPE"), QStringLiteral("DPART"), QStringLiteral("DPJOBRTYPE"),
        kPredKey, kSuccKey, QStringLiteral("DPPUSR"), QStringLiteral("DPPNW"), QStringLiteral("DPPDSN")};
}

void CNetCtrlGraphCA7::StartBuild()
{
    m_nodes.clear();
    m_linkKeys.clear();
}

CNetCtrlKind::Key CNetCtrlGraphCA7::SideKey(const CRecordData& record, const QString& column, const char* word) const
{
    Key key = KeyOf(record, {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("CA7SUBSYS")});
    key.push_back(Cell(record, column));
    key.push_back(QLatin1String(word));
    return key;
}

bool CNetCtrlGraphCA7::MakeNode(const Kind& kind, const CRecordData& record, int row, const QString& sideColumn)
{
    const Key key = KeyOf(record,
        {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("CA7SUBSYS"),
            QStringLiteral("DPSCHID"), QLatin1String(kind.column)});
    NodeMap& nodes = m_nodes[QLatin1String(kind.type)];
    const bool known = Find(nodes, key) > 0;
    const int node = FindOrMakeNode(nodes, key, record, row, QLatin1String(kind.type), kind.cluster);
    // Links find a node under the side key of the row that made it alone; an entry stays as it was made.
    if (node > 0 && !known)
        m_linkKeys.emplace(SideKey(record, sideColumn, kind.word), node);
    return node >= 0;
}

bool CNetCtrlGraphCA7::NodeRow(int row, const CRecordData& record)
{
    const QString type = Cell(record, QStringLiteral("DPTYPE"));
    if (const Kind* pred = PredKind(type); pred && !MakeNode(*pred, record, row, kPredKey))
        return false;
    return MakeNode(*SuccKind(type, Cell(record, QStringLiteral("DPART"))), record, row, kSuccKey);
}

bool CNetCtrlGraphCA7::LinkRow(int, const CRecordData& record)
{
    const QString type = Cell(record, QStringLiteral("DPTYPE"));
    const QString art = Cell(record, QStringLiteral("DPART"));
    auto lookUp = [&](const QString& column, const char* word) {
        const auto found = m_linkKeys.find(SideKey(record, column, word));
        return found == m_linkKeys.end() ? 0 : found->second;
    };
    int pred = 0;
    if (const Kind* kind = PredKind(type))
        pred = lookUp(kPredKey, kind->word);
    else if (pred = lookUp(kPredKey, "JCL"); !pred)
        pred = lookUp(kPredKey, "JOB");
    const int succ = lookUp(kSuccKey, SuccKind(type, art)->word);
    return Link(pred, succ, record, LinkType(art, Cell(record, QStringLiteral("DPJOBRTYPE"))), false, true);
}
