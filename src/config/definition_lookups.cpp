// The look-ups of the display definitions, the merge of the user's netplan settings, and the loading of the
// definitions at start-up.

#include "config/bar_overrides.h"
#include "config/cfg.h"
#include "foundation/allocation_failures.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

namespace {

using Net = CCfg::_DEF::_NETPLAN;

// The record of a version, or of the highest one for a version below 0; null when there is none.
template <class R> const R* Find(const cfg::GraphMap<R>& map, const QString& graphId, int version)
{
    const auto graph = map.find(graphId);
    if (graph == map.end() || graph->second.empty())
        return nullptr;
    if (version < 0)
        return &graph->second.rbegin()->second;
    const auto found = graph->second.find(version);
    return found == graph->second.end() ? nullptr : &found->second;
}

template <class R> bool HasExactly(const cfg::GraphMap<R>& map, const QString& graphId, int version)
{
    const auto graph = map.find(graphId);
    return graph != map.end() && graph->second.count(version) > 0;
}

// Fields of the layout that are no columns of the display go.
void KeepColumns(CNodeLayout& layout, const std::set<QString>& columns)
{
    for (const QString& field : layout.GetFieldNames())
        if (!columns.count(field))
            layout.RemoveField(field);
}

void MergeGraph(Net& netplan, const CCfg::_NET_GRAPH& graph)
{
    netplan.orientation = graph.orientation;
    if (graph.bgcolor >= 0)
        netplan.bgcolor = graph.bgcolor;
    netplan.lncmd_pred = graph.dep_pred;
    netplan.lncmd_succ = graph.dep_succ;
    netplan.bundling = graph.bundling;
    if (graph.cluster.isEmpty() || netplan.HasCluster(graph.cluster))
        netplan.selected = graph.cluster;
    if (netplan.rank && graph.rank)
        cfg::MergeAttrs<Net::_RANK>(*netplan.rank, *graph.rank, Net::_RANK::Attributes(), cfg::User);
    for (auto& [level, format] : netplan.cluster_formats)
        if (const auto user = graph.cluster_formats.find(level); user != graph.cluster_formats.end())
            cfg::MergeAttrs<Net::_CLUSTER_FORMAT>(format, user->second, Net::_CLUSTER_FORMAT::Attributes(), cfg::User);
}

void MergeNode(Net::_NODE& node, const Net::_NODE& user, const std::set<QString>& columns)
{
    cfg::MergeAttrs<Net::_NODE>(node, user, Net::_NODE::Attributes(), cfg::User);
    node.fields = user.fields;
    KeepColumns(node.layout, columns);
    const std::set<QString> shown = node.layout.GetFieldNames();
    for (auto field = node.fields.begin(); field != node.fields.end();)
        field = shown.count(field->first) ? std::next(field) : node.fields.erase(field);
    for (const QString& field : shown)
        if (!node.fields.count(field))
            node.fields[field] = node.FieldFromNode(field);
}

template <class R> const R* ById(const std::vector<R>& entries, const QString& id)
{
    for (const R& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}  // namespace

CCfg::_DEF::_NETPLAN CCfg::GetNetplanDef(const QString& graphId, int version, bool merge) const
{
    const Net* found = Find(m_def.netplans, graphId, version);
    Net netplan = found ? *found : Net();
    const auto user = m_usr.netplans.find(graphId);
    if (!merge || !found || user == m_usr.netplans.end())
        return netplan;
    if (user->second.graph)
        MergeGraph(netplan, *user->second.graph);
    for (Net::_NODE& node : netplan.nodes)
        if (const Net::_NODE* entry = ById(user->second.nodes, node.id))
            MergeNode(node, *entry, netplan.columns);
    for (Net::_LINK& link : netplan.links)
        if (const Net::_LINK* entry = ById(user->second.links, link.id)) {
            cfg::MergeAttrs<Net::_LINK>(link, *entry, Net::_LINK::Attributes(), cfg::User);
            KeepColumns(link.layout, netplan.columns);
        }
    return netplan;
}

QString CCfg::GetTableClass(const QString& graphId, int version) const
{
    const _DEF::_TABLE* table = Find(m_def.tables, graphId, version);
    return table ? table->tab_class : QString();
}

const CCfg::_DEF::_BARCHART* CCfg::FindBarchartDef(const QString& graphId, int version) const
{
    return Find(m_def.barcharts, graphId, version);
}

CCfg::_DEF::_BARCHART CCfg::GetBarchartDef(const QString& graphId, int version) const
{
    const _DEF::_BARCHART* found = FindBarchartDef(graphId, version);
    _DEF::_BARCHART barchart = found ? *found : _DEF::_BARCHART();
    if (const auto user = m_usr.barcharts.find(graphId); found && user != m_usr.barcharts.end())
        cfg::MergeBarOverride(barchart, user->second);
    return barchart;
}

bool CCfg::HasDefinition(const QString& graphId, int version) const
{
    return HasExactly(m_def.netplans, graphId, version) || HasExactly(m_def.barcharts, graphId, version) ||
        HasExactly(m_def.tables, graphId, version) || HasExactly(m_def.netplan_explorers, graphId, version) ||
        HasExactly(m_def.table_netplan_explorers, graphId, version);
}

CCfg::_DEF::_TABLE_NETPLAN_EXPLORER CCfg::GetTableNetplanExplorerDef(const QString& graphId, int version) const
{
    const auto* found = Find(m_def.table_netplan_explorers, graphId, version);
    return found ? *found : _DEF::_TABLE_NETPLAN_EXPLORER();
}

CCfg::_DEF::_NETPLAN_EXPLORER CCfg::GetNetplanExplorerDef(const QString& graphId, int version) const
{
    const auto* found = Find(m_def.netplan_explorers, graphId, version);
    return found ? *found : _DEF::_NETPLAN_EXPLORER();
}

const CCfg::_DEF::_DUMMY* CCfg::FindDummyDef(const QString& graphId, int version) const
{
    return version < 0 ? nullptr : Find(m_def.dummies, graphId, version);
}

const CCfg::_DEF::_NETPLAN* CCfg::FindNetplanDef(const QString& graphId, int version) const
{
    return version < 0 ? nullptr : Find(m_def.netplans, graphId, version);
}

std::map<QString, std::pair<int, int>> CCfg::GetDependencyLevels() const
{
    std::map<QString, std::pair<int, int>> levels;
    for (const auto& [graphId, versions] : m_def.netplans) {
        if (versions.empty())
            continue;
        const Net& highest = versions.rbegin()->second;
        std::pair<int, int> pair {highest.lncmd_pred, highest.lncmd_succ};
        if (const auto user = m_usr.netplans.find(graphId); user != m_usr.netplans.end() && user->second.graph)
            pair = {user->second.graph->dep_pred, user->second.graph->dep_succ};
        if (pair.first != 0 || pair.second != 0)
            levels[graphId] = pair;
    }
    return levels;
}

void CCfg::FixUniversalNetplans()
{
    const auto universal = m_def.netplans.find(QStringLiteral("GRAPHUNI"));
    if (universal == m_def.netplans.end())
        return;
    // A copy: inserting other graph ids must not disturb the versions walked.
    const cfg::VersionMap<Net> templates = universal->second;
    for (const auto& [name, versions] : m_ini.universal_netplans)
        for (const auto& [version, entry] : versions) {
            const auto source = templates.find(version);
            if (source == templates.end())
                continue;
            if (name == QLatin1String("GRAPHUNI"))
                m_def.netplans[name][version].label = entry.label;
            else
                m_def.netplans[name].emplace(version, source->second);
        }
}

bool CCfg::LoadDef() { return LoadDef(cfg::EmbeddedDefinitionFiles(), true); }

bool CCfg::LoadDef(const QStringList& files, bool whole)
{
    cfg::DefinitionFault fault;
    const unsigned mark = CQoTools::AllocationFailuresSoFar();
    if (files.isEmpty())
        fault.text = QStringLiteral("No display definitions are built in");
    else if (cfg::LoadDefinitionFiles(files, m_def, fault, whole))
        return true;
    // A built-in file that Qt could not decompress for want of memory is not damaged: the run is out of memory.
    CQoTools::ThrowIfMemoryRanOutSince(mark);
    CLog::Process().Error(QStringLiteral("The display definitions cannot be read: ") + fault.text);
    CLog::Process().Trace(fault.text, __FILE__, "CQorinApp::CCfg::LoadDef", __LINE__);
    if (!fault.reported)
        CQoTools::MessageBoxError(kDefinitionsFailed);
    return false;
}
