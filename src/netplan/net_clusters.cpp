// Clusters: nodes whose rows agree in the cluster columns share a frame with a title, nested level by level
// from the definition's selected cluster down its child clusters. Each cluster also has a cluster node that
// stands for it while it is collapsed. Keys are cumulative, so a level's key holds the columns of the levels
// above it; clusters are made from the deepest level up.

#include "netplan/net_ctrl.h"
#include "netplan/net_sample.h"

#include "foundation/log.h"

#include <cmath>

using netplan::ChartCluster;
using netplan::ChartNode;
using netplan::NodeKind;

bool CNetCtrl::InitClusterInfo()
{
    if (!m_clusteringOn)
        return true;
    m_clusterColumns.clear();
    m_titleLayouts.clear();
    const Netplan::_CLUSTER* cluster = nullptr;
    for (const Netplan::_CLUSTER& candidate : m_def.clusters)
        if (candidate.id == m_def.selected)
            cluster = &candidate;
    std::set<QString> running;
    for (int level = 1; cluster; cluster = cluster->child.get(), ++level) {
        running.insert(cluster->match.begin(), cluster->match.end());
        m_clusterColumns.push_back(running);
        m_titleLayouts[level] = cluster->layout;
    }
    m_clusterStructure = true;
    m_clusterLevel = static_cast<int>(m_clusterColumns.size());
    return true;
}

bool CNetCtrl::GetClusterFormats(TextMeasurer& measurer, const CRecordData& key, const CNodeLayout& layout, int level,
    CNetFormat& format, CNetHighlight& frame, CNetHighlight& node)
{
    // A level without a format of its own takes the defaults.
    Netplan::_CLUSTER_FORMAT look;
    if (auto found = m_def.cluster_formats.find(level); found != m_def.cluster_formats.end())
        look = found->second;
    node = CNetHighlight {0, 0, look.bgcolor, 1, 1};
    frame = CNetHighlight {0, 0, look.frcolor, 1, 1};
    format = CNetFormat();
    format.visible = 1;
    format.kind = 1;
    format.shape = 1;
    format.textColor = look.txcolor;
    format.highlight = node;
    format.alignment = 2;
    format.lines = 1;
    format.layout = layout.GetText();
    format.font = look.font;
    format.font.height = PixelsToPoints(look.font.height);
    LogFont measured = format.font;
    for (const QStringList& row : layout.m_rows)
        for (const QString& name : row) {
            const CRecordData::CField* field = key.GetField(name);
            if (!field)
                return Fail("CNetCtrl::GetClusterFormats", QStringLiteral("Failed to find data field: ") + name);
            CNetFieldFormat entry;
            entry.backColor = look.bgcolor;
            entry.textColor = look.txcolor;
            entry.font = format.font;
            entry.lines = 1;
            entry.alignment = 2;
            const double pixels = measurer.Width(FontFromPixels(measured), field->GetText() + QLatin1Char('X'));
            entry.width = static_cast<int>(std::lround(netplan::kMeasuredWidth * pixels));
            format.fields.emplace(name, entry);
        }
    return true;
}

bool CNetCtrl::CreateClusters(TextMeasurer& measurer)
{
    if (!m_clusteringOn || m_clusterColumns.empty())
        return true;
    m_clusterColumns.pop_back();
    while (!m_openClusters.empty()) {
        std::map<CRecordData, std::set<int>, KeyLess> parents;
        const int total = static_cast<int>(m_openClusters.size());
        int k = 0;
        for (const auto& [key, members] : m_openClusters) {
            SetProgressText(kCreatingClusters, total, ++k);
            CNetFormat format;
            CNetHighlight frame, nodeLook;
            if (!GetClusterFormats(
                    measurer, key, m_titleLayouts[m_clusterLevel], m_clusterLevel, format, frame, nodeLook))
                return Fail("CNetCtrl::CreateClusters", QString(), false);
            ChartCluster cluster;
            cluster.level = m_clusterLevel;
            cluster.members.assign(members.begin(), members.end());
            if (!GetFormatHandle(format, cluster.format) || !GetHighlightHandle(frame, cluster.frameHighlight) ||
                !GetHighlightHandle(nodeLook, cluster.nodeHighlight) ||
                !CreateDataContainer(format, key, cluster.key, false))
                return Fail("CNetCtrl::CreateClusters", QString(), false);
            const int index = m_chart.ClusterCount();
            ChartNode stand;
            stand.kind = NodeKind::Cluster;
            stand.format = cluster.format;
            stand.highlight = cluster.nodeHighlight;
            stand.data = cluster.key;
            stand.cluster = index;
            cluster.node = m_chart.AddNode(std::move(stand));
            for (int member : members) {
                netplan::ChartNode& inner = m_chart.Node(member);
                if (inner.kind == NodeKind::Data)
                    inner.cluster = index;
                else
                    m_chart.Cluster(inner.cluster).parent = index;
            }
            if (!m_clusterColumns.empty()) {
                CRecordData parent;
                for (const QString& column : m_clusterColumns.back())
                    if (const CRecordData::CField* field = key.GetField(column))
                        parent.AddField(column, *field);
                parents[parent].insert(cluster.node);
            }
            m_chart.AddCluster(std::move(cluster));
            Pump();
        }
        if (!m_clusterColumns.empty())
            m_clusterColumns.pop_back();
        m_openClusters = std::move(parents);
        --m_clusterLevel;
    }
    return true;
}

void CNetCtrl::CollapseCluster(int cluster)
{
    if (cluster < 0 || cluster >= m_chart.ClusterCount() || m_chart.Cluster(cluster).collapsed)
        return;
    m_chart.Cluster(cluster).collapsed = true;
    Relayout(cluster);
}

void CNetCtrl::ExpandCluster(int cluster)
{
    if (cluster < 0 || cluster >= m_chart.ClusterCount() || !m_chart.Cluster(cluster).collapsed)
        return;
    m_chart.Cluster(cluster).collapsed = false;
    Relayout(cluster);
}

void CNetCtrl::CollapseAllClusters()
{
    // One layout for all of them: collapsing cluster by cluster would lay the net out once per cluster.
    for (int c = 0; c < m_chart.ClusterCount(); ++c)
        m_chart.Cluster(c).collapsed = true;
    Relayout();
}

void CNetCtrl::ExpandAllClusters()
{
    for (int c = 0; c < m_chart.ClusterCount(); ++c)
        m_chart.Cluster(c).collapsed = false;
    Relayout();
}

void CNetCtrl::ShowClusters(bool on)
{
    if (!m_clusterStructure)
        return;
    // Hidden or shown, every cluster ends expanded.
    for (int c = 0; c < m_chart.ClusterCount(); ++c)
        m_chart.Cluster(c).collapsed = false;
    m_clustersShown = on;
    Relayout();
    m_origin = QPointF();
    UpdateScrollBars();
}

int CNetCtrl::ClusterOfSceneNode(int sceneNode) const
{
    return sceneNode >= 0 && sceneNode < static_cast<int>(m_sceneNodeCluster.size()) ? m_sceneNodeCluster[sceneNode]
                                                                                     : -1;
}
