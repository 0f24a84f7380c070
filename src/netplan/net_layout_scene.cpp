// Set-up and layout: the chart is laid out by the layered layout of netkit, and the scene that the window
// draws is made from the layout and the chart's formats. Collapsed clusters become single nodes before the
// layout; hidden clusters leave the layout free of frames.

#include "netplan/net_ctrl.h"
#include "netplan/net_sample.h"

#include "netkit/net_layout.h"

#include <numeric>

using netplan::ChartNode;
using netplan::NodeKind;

using netplan::LinePoints;
using netplan::LineTypeOf;

bool CNetCtrl::InitVC()
{
    DestroyVC();
    m_leftToRight = m_def.orientation == 1;
    m_clustersShown = true;
    m_zoom = 1.0;
    m_origin = QPointF();
    return true;
}

bool CNetCtrl::CreateNodeLayouter()
{
    // Bundling needs a net without clusters; 1 to 3 is no threshold.
    m_bundling = !m_clusteringOn && m_def.bundling >= 4 ? m_def.bundling : 0;
    return true;
}

void CNetCtrl::PositionNodes()
{
    Relayout();
    UpdateScrollBars();
}

netkit::RenderOptions CNetCtrl::RenderOptions() const
{
    netkit::RenderOptions options;
    options.markStyle = static_cast<netkit::MarkStyle>(m_markStyle >= 1 && m_markStyle <= 4 ? m_markStyle : 1);
    options.markFill = ColorFromRef(m_markBackground);
    options.markLine = ColorFromRef(m_markLine);
    options.background = m_def.bgcolor < 0 ? QColor(Qt::white) : ColorFromRef(m_def.bgcolor);
    return options;
}

netkit::NodeLook CNetCtrl::LookOf(int format, int highlight, const netplan::DataContainer& data) const
{
    return netplan::LookOf(m_chart, format, highlight, data);
}

netkit::LayoutInput CNetCtrl::MakeLayoutInput(std::vector<int>& layoutNodeHandles) const
{
    netkit::LayoutInput input;
    input.options.direction = m_leftToRight ? netkit::Direction::LeftToRight : netkit::Direction::TopToBottom;
    input.options.useRanks = m_ranked && m_rankingEnabled;
    input.options.bundleThreshold = m_bundling;
    const bool clusters = AreClustersShown();
    std::vector<int> layoutCluster(m_chart.ClusterCount(), -1);
    if (clusters)
        for (int c : m_sceneClusters) {
            const netplan::ChartCluster& cluster = m_chart.Cluster(c);
            layoutCluster[c] = static_cast<int>(input.clusters.size());
            const QSizeF title = cluster.format ? m_chart.Format(cluster.format).bounds : QSizeF();
            input.clusters.push_back({cluster.parent >= 0 ? layoutCluster[cluster.parent] : -1, title});
        }
    std::vector<int> layoutNode(m_chart.NodeCount() + 1, -1);
    layoutNodeHandles.clear();
    for (int handle = 1; handle <= m_chart.NodeCount(); ++handle) {
        const ChartNode& node = m_chart.Node(handle);
        if (node.kind != NodeKind::Data)
            continue;
        const netplan::ChartFormat& format = m_chart.Format(node.format);
        netkit::LayoutNode entry;
        entry.size = format.bounds;
        entry.shape = format.shape;
        entry.cluster = clusters && node.cluster >= 0 ? layoutCluster[node.cluster] : -1;
        if (input.options.useRanks && node.data.rank)
            entry.rank = RankOf(*node.data.rank);
        layoutNode[handle] = static_cast<int>(input.nodes.size());
        layoutNodeHandles.push_back(handle);
        input.nodes.push_back(entry);
    }
    for (int handle = 1; handle <= m_chart.LinkCount(); ++handle) {
        const netplan::ChartLink& link = m_chart.Link(handle);
        netkit::LayoutLink entry;
        entry.from = layoutNode[link.from];
        entry.to = layoutNode[link.to];
        entry.routing = link.routing;
        if (link.format)
            entry.annotation = m_chart.Format(link.format).bounds;
        entry.look = link.highlight;
        entry.hidden = !link.visible;
        input.links.push_back(entry);
    }
    return input;
}

void CNetCtrl::Relayout(int keepCluster)
{
    // Clusters in the layout's order: parents before children (they are made from the deepest level up).
    m_sceneClusters.resize(m_chart.ClusterCount());
    std::iota(m_sceneClusters.begin(), m_sceneClusters.end(), 0);
    std::stable_sort(m_sceneClusters.begin(), m_sceneClusters.end(),
        [this](int a, int b) { return m_chart.Cluster(a).level < m_chart.Cluster(b).level; });

    // Where the kept cluster is on the window now, so that it can stay there.
    std::optional<QPointF> keptAt;
    auto clusterCorner = [this](int cluster) -> std::optional<QPointF> {
        for (size_t s = 0; s < m_sceneNodeCluster.size(); ++s)
            if (m_sceneNodeCluster[s] == cluster)
                return m_scene.nodes[s].rect.topLeft();
        for (size_t s = 0; s < m_sceneClusters.size() && s < m_scene.clusters.size(); ++s)
            if (m_sceneClusters[s] == cluster && m_scene.clusters[s].visible)
                return m_scene.clusters[s].frame.topLeft();
        return std::nullopt;
    };
    if (keepCluster >= 0)
        if (auto corner = clusterCorner(keepCluster))
            keptAt = ToWindow(*corner);

    std::vector<int> handles;
    netkit::LayoutInput input = MakeLayoutInput(handles);
    std::vector<bool> collapsed(input.clusters.size(), false);
    std::vector<QSizeF> standSizes(input.clusters.size());
    bool anyCollapsed = false;
    if (AreClustersShown())
        for (size_t s = 0; s < m_sceneClusters.size(); ++s) {
            const netplan::ChartCluster& cluster = m_chart.Cluster(m_sceneClusters[s]);
            collapsed[s] = cluster.collapsed;
            anyCollapsed = anyCollapsed || cluster.collapsed;
            standSizes[s] = m_chart.Format(cluster.format).bounds;
        }
    auto progress = [this](int done, int total) {
        SetProgressText(kComputingLayout, total, done);
        Pump();
        return true;
    };
    if (anyCollapsed) {
        const netkit::CollapsedInput reduced = netkit::collapseClusters(input, collapsed, standSizes);
        BuildScene(netkit::layoutNet(reduced.input, progress), handles, &reduced);
    } else {
        BuildScene(netkit::layoutNet(input, progress), handles, nullptr);
    }
    if (keptAt) {
        if (auto corner = clusterCorner(keepCluster))
            m_origin = *corner - *keptAt / PixelsPerUnit();
        UpdateScrollBars();
    } else {
        UpdateScrollBars();
        ShowTheNet();
    }
    emit sceneChanged();
}

void CNetCtrl::BuildScene(
    const netkit::LayoutResult& layout, const std::vector<int>& handles, const netkit::CollapsedInput* collapsed)
{
    m_scene = netkit::NetScene();
    const size_t count = layout.nodes.size();
    m_sceneNodeHandle.assign(count, 0);
    m_sceneNodeCluster.assign(count, -1);
    for (size_t i = 0; i < handles.size(); ++i)
        m_sceneNodeHandle[collapsed ? collapsed->nodeOf[i] : static_cast<int>(i)] = handles[i];
    if (collapsed)
        for (size_t s = 0; s < collapsed->clusterNode.size(); ++s)
            if (const int stand = collapsed->clusterNode[s]; stand >= 0) {
                m_sceneNodeCluster[stand] = m_sceneClusters[s];
                m_sceneNodeHandle[stand] = m_chart.Cluster(m_sceneClusters[s]).node;
            }
    m_scene.nodes.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const ChartNode& node = m_chart.Node(m_sceneNodeHandle[k]);
        netkit::SceneNode& scene = m_scene.nodes[k];
        scene.shape = m_chart.Format(node.format).shape;
        scene.look = LookOf(node.format, node.highlight, node.data);
        scene.clusterNode = node.kind == NodeKind::Cluster;
    }
    const bool clusters = AreClustersShown();
    m_scene.clusters.resize(layout.clusters.size());
    for (size_t s = 0; clusters && s < layout.clusters.size(); ++s) {
        const netplan::ChartCluster& cluster = m_chart.Cluster(m_sceneClusters[s]);
        netkit::SceneCluster& scene = m_scene.clusters[s];
        scene.frameFill = m_chart.Color(m_chart.Highlight(cluster.frameHighlight).backColor);
        scene.titleLook = LookOf(cluster.format, cluster.nodeHighlight, cluster.key);
    }
    m_scene.links.resize(layout.links.size());
    for (int handle = 1; handle <= m_chart.LinkCount(); ++handle) {
        const int index = collapsed ? collapsed->linkOf[handle - 1] : handle - 1;
        if (index < 0)
            continue;
        const netplan::ChartLink& link = m_chart.Link(handle);
        const netplan::ChartHighlight& h = m_chart.Highlight(link.highlight);
        netkit::SceneLink& scene = m_scene.links[index];
        scene.color = m_chart.Color(h.lineColor);
        scene.lineType = LineTypeOf(h.lineType);
        scene.width = LinePoints(h.thickness);
        scene.arrow = link.arrow;
        if (link.format) {
            scene.annotationLook = LookOf(link.format, link.highlight, link.data);
            scene.annotationLook.fill = m_chart.Color(h.backColor);
            scene.annotationLook.lineWidth = 0.5;
        }
    }
    m_nodeScene.assign(m_chart.NodeCount() + 1, -1);
    for (size_t k = 0; k < count; ++k)
        m_nodeScene[m_sceneNodeHandle[k]] = static_cast<int>(k);
    m_linkScene.assign(m_chart.LinkCount() + 1, -1);
    m_sceneLinkHandle.assign(layout.links.size(), 0);
    for (int handle = 1; handle <= m_chart.LinkCount(); ++handle) {
        const int index = collapsed ? collapsed->linkOf[handle - 1] : handle - 1;
        m_linkScene[handle] = index;
        if (index >= 0 && index < static_cast<int>(m_sceneLinkHandle.size()) && !m_sceneLinkHandle[index])
            m_sceneLinkHandle[index] = handle;
    }
    m_scene.setGeometry(layout);
    ApplyMarks();
    if (!clusters)
        m_scene.clusters.clear();
    if (!layout.ranks.empty() && m_def.rank) {
        LogFont font = m_def.rank->font;
        font.height = PixelsToPoints(font.height);
        m_scene.rankLook.font = FontFromPoints(font);
        m_scene.rankLook.fill = ColorFromRef(m_def.rank->bgcolor);
        m_scene.rankLook.text = ColorFromRef(m_def.rank->txcolor);
        m_scene.rankLook.borders = m_def.rank->show_borders != 0;
        std::vector<QString> texts;
        double widest = 0;
        QFont reference = FontFromPixels(font);
        reference.setPixelSize(100);
        for (const netkit::RankBand& band : layout.ranks) {
            texts.push_back(RankTitle(band.rank));
            widest = std::max(widest, m_measurer->Width(reference, texts.back()));
        }
        // Along the bands for left to right (one line), across them for top to bottom (the widest title).
        const double unit = std::max(1, font.height) * netkit::kUnitsPerPoint / 100.0;
        const double line = m_measurer->LineSpacing(reference) * unit;
        const double thickness = m_leftToRight ? line * 1.6 : widest * unit + line;
        m_scene.addRankTitles(
            texts, thickness, m_leftToRight ? netkit::Direction::LeftToRight : netkit::Direction::TopToBottom);
    }
    m_scene.index();
}

void CNetCtrl::SetLeftToRight(bool leftToRight)
{
    if (!m_initialized && m_chart.NodeCount() == 0) {
        m_leftToRight = leftToRight;
        return;
    }
    m_leftToRight = leftToRight;
    Relayout();
    m_origin = QPointF();
    UpdateScrollBars();
}

int CNetCtrl::SceneNodeHandle(int sceneNode) const
{
    return sceneNode >= 0 && sceneNode < static_cast<int>(m_sceneNodeHandle.size()) ? m_sceneNodeHandle[sceneNode] : 0;
}

netkit::Hit CNetCtrl::HitAt(const QPointF& window) const
{
    return m_scene.itemAt(ToScene(window), 4 / PixelsPerUnit());
}
