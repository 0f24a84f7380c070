// Reading the netplan definitions of the embedded definitions, and their clusters.

#include "config/cfg.h"
#include "config/definitions.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/numbers.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

using Net = Def::_NETPLAN;

const CXmlSection* Child(const CXmlSection& section, const char* name)
{
    return CXmlSection::FindSection(section.Children(), QLatin1String(name));
}

bool Fail(DefinitionFault& fault, const QString& graphId, const QString& text)
{
    if (fault.text.isEmpty())
        fault.text = QStringLiteral("Netplan %1: %2").arg(graphId, text);
    return false;
}

template <class R>
bool ReadStrict(const CXmlSection& element, R& record, const std::set<QString>& columns, const QString& graphId,
    DefinitionFault& fault)
{
    ReadContext context;
    context.strict = true;
    context.columns = &columns;
    if (!ReadAttrs<R>(element, record, R::Attributes(), Definition, context))
        return Fail(fault, graphId, QStringLiteral("<%1> %2").arg(element.GetName(), context.error));
    return true;
}

// Each section of that name in order; false at the first that does not read.
template <class Visit> bool Each(const CXmlSection& section, const char* name, Visit visit)
{
    for (const auto& child : section.Children())
        if (child->GetType() == CXmlElement::Section) {
            const auto& element = static_cast<const CXmlSection&>(*child);
            if (element.GetName() == QLatin1String(name) && !visit(element))
                return false;
        }
    return true;
}

// A ";"-separated list of the netplan's columns.
bool ReadColumnList(const CXmlSection* element, const char* attribute, const std::set<QString>& columns,
    QStringList& list, const QString& graphId, DefinitionFault& fault)
{
    QString text;
    if (!element || !element->GetAttribute(QLatin1String(attribute), text))
        return true;
    for (const QString& piece : CQoTools::Split2List(text, QStringLiteral(";"), false)) {
        const QString column = piece.trimmed();
        if (column.isEmpty())
            continue;
        if (!columns.count(column))
            return Fail(fault, graphId,
                QStringLiteral("<%1> %2 names the unknown column %3")
                    .arg(element->GetName(), QLatin1String(attribute), column));
        list.push_back(column);
    }
    return true;
}

bool ReadNode(const CXmlSection& element, Net& netplan, const QString& graphId, DefinitionFault& fault)
{
    Net::_NODE node;
    if (!ReadStrict(element, node, netplan.columns, graphId, fault))
        return false;
    const bool ok = Each(element, "field", [&](const CXmlSection& fieldElement) {
        Net::_FIELD field = node.FieldFromNode(QString());
        if (!ReadStrict(fieldElement, field, netplan.columns, graphId, fault))
            return false;
        if (!netplan.columns.count(field.id))
            return Fail(fault, graphId, QStringLiteral("<field> of the unknown column ") + field.id);
        node.fields[field.id] = field;
        return true;
    });
    netplan.nodes.push_back(std::move(node));
    return ok;
}

bool ReadClusters(const CXmlSection& element, Net& netplan, const QString& graphId, DefinitionFault& fault)
{
    element.GetAttribute(QStringLiteral("selected"), netplan.selected);
    QString collapsed;
    if (element.GetAttribute(QStringLiteral("collapsed"), collapsed) &&
        !CQoTools::Str2Bool(collapsed.trimmed(), netplan.collapsed))
        return Fail(fault, graphId, QStringLiteral("<clusters> collapsed is no flag"));
    bool ok = Each(element, "cluster", [&](const CXmlSection& clusterElement) {
        std::set<QString> matched;
        auto cluster = CCfg::ParseCluster(clusterElement, matched, netplan.columns, true, graphId);
        if (!cluster) {
            fault.reported = true;
            return Fail(fault, graphId, QStringLiteral("a cluster does not read"));
        }
        if (netplan.HasCluster(cluster->id))
            return Fail(fault, graphId, QStringLiteral("cluster %1 is defined twice").arg(cluster->id));
        netplan.clusters.push_back(std::move(*cluster));
        return true;
    });
    ok = ok && Each(element, "cluster_format", [&](const CXmlSection& formatElement) {
        Net::_CLUSTER_FORMAT format;
        if (!ReadStrict(formatElement, format, netplan.columns, graphId, fault))
            return false;
        if (format.level != int(netplan.cluster_formats.size()) + 1)
            return Fail(fault, graphId, QStringLiteral("cluster formats must number their levels 1, 2, ..."));
        netplan.cluster_formats[format.level] = format;
        return true;
    });
    if (ok && !netplan.selected.isEmpty() && !netplan.HasCluster(netplan.selected))
        return Fail(fault, graphId, QStringLiteral("the selected cluster %1 is not defined").arg(netplan.selected));
    return ok;
}

}  // namespace

bool ReadNetplan(const CXmlSection& graph, const QString& graphId, Net& netplan, DefinitionFault& fault)
{
    QString error;
    if (!ReadColumns(graph, netplan.column_names, error))
        return Fail(fault, graphId, error);
    for (const auto& [pos, column] : netplan.column_names)
        netplan.columns.insert(column.db_name);
    if (!ReadStrict(graph, netplan, netplan.columns, graphId, fault))
        return false;
    if (const CXmlSection* nodes = Child(graph, "nodes"))
        if (!Each(*nodes, "node", [&](const CXmlSection& node) { return ReadNode(node, netplan, graphId, fault); }))
            return false;
    if (const CXmlSection* links = Child(graph, "links")) {
        if (!ReadColumnList(links, "pred", netplan.columns, netplan.pred, graphId, fault) ||
            !ReadColumnList(links, "succ", netplan.columns, netplan.succ, graphId, fault))
            return false;
        const bool ok = Each(*links, "link", [&](const CXmlSection& element) {
            Net::_LINK link;
            if (!ReadStrict(element, link, netplan.columns, graphId, fault))
                return false;
            netplan.links.push_back(std::move(link));
            return true;
        });
        if (!ok)
            return false;
    }
    if (const CXmlSection* clusters = Child(graph, "clusters"))
        if (!ReadClusters(*clusters, netplan, graphId, fault))
            return false;
    if (const CXmlSection* rank = Child(graph, "rank")) {
        netplan.rank.emplace();
        if (!ReadStrict(*rank, *netplan.rank, netplan.columns, graphId, fault))
            return false;
        if (!netplan.rank->id.isEmpty() && !netplan.columns.count(netplan.rank->id))
            return Fail(fault, graphId, QStringLiteral("<rank> names the unknown column ") + netplan.rank->id);
    }
    if (const CXmlSection* critical = Child(graph, "critical_path")) {
        QString duration;
        if (critical->GetAttribute(QStringLiteral("duration"), duration)) {
            if (!netplan.columns.count(duration))
                return Fail(fault, graphId, QStringLiteral("<critical_path> names the unknown column ") + duration);
            netplan.critical_path_duration = duration;
        }
    }
    return ReadColumnList(Child(graph, "dep_by_level"), "key", netplan.columns, netplan.dep_by_level, graphId, fault) &&
        ReadColumnList(
            Child(graph, "dep_by_level_no_mlt"), "key", netplan.columns, netplan.dep_by_level_no_mlt, graphId, fault);
}

}  // namespace cfg

namespace {

const char* const kParseCluster = "CQorinApp::CCfg::ParseCluster";
const char* const kPlace = " in <netplans><graph><clusters> in graph ";

std::unique_ptr<CCfg::_DEF::_NETPLAN::_CLUSTER> ClusterFault(const QString& trace, const QString& graphId)
{
    CQoTools::MessageBoxError(CCfg::kDefinitionsFailed);
    CLog::Process().Trace(trace + QLatin1String(kPlace) + graphId, __FILE__, kParseCluster, __LINE__);
    return nullptr;
}

}  // namespace

std::unique_ptr<CCfg::_DEF::_NETPLAN::_CLUSTER> CCfg::ParseCluster(const CXmlSection& element,
    std::set<QString>& matched, const std::set<QString>& columns, bool topLevel, const QString& graphId)
{
    auto cluster = std::make_unique<_DEF::_NETPLAN::_CLUSTER>();
    if (topLevel && (!element.GetAttribute(QStringLiteral("id"), cluster->id) || cluster->id.isEmpty()))
        return ClusterFault(QStringLiteral("Missing or invalid id attribute in <cluster> section"), graphId);

    QString match;
    if (!element.GetAttribute(QStringLiteral("match"), match) || match.isEmpty())
        return ClusterFault(QStringLiteral("Missing or invalid match attribute in <cluster> section"), graphId);
    for (const QString& column : CQoTools::Split2List(match, QStringLiteral(";"), false)) {
        if (!columns.count(column))
            return ClusterFault(
                QStringLiteral("The match attribute in <child_cluster> or <cluster> uses an unknown column"), graphId);
        if (!matched.insert(column).second)
            return ClusterFault(QStringLiteral("The match attribute in <child_cluster> or <cluster> uses a column "
                                               "already matched by the current or parent cluster"),
                graphId);
        cluster->match.insert(column);
    }

    QString layout;
    if (!element.GetAttribute(QStringLiteral("layout"), layout) || layout.isEmpty() ||
        !cluster->layout.Parse(layout, &matched))
        return ClusterFault(
            QStringLiteral("Missing or invalid layout attribute in <child_cluster> or <cluster> section"), graphId);

    if (const CXmlSection* child = CXmlSection::FindSection(element.Children(), QStringLiteral("child_cluster"))) {
        cluster->child = ParseCluster(*child, matched, columns, false, graphId);
        if (!cluster->child)
            return nullptr;
    }
    return cluster;
}
