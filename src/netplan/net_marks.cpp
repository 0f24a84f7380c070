// Marks, the selection and what is made of it (rows, the HTML copy, tooltips), and the level walks.

#include "netplan/net_ctrl.h"

#include "foundation/clipboard.h"
#include "foundation/files.h"

#include <QGuiApplication>

using netplan::FoundNodes;
using netplan::NodeKind;
using netplan::WalkDirection;

const netplan::NetGraph& CNetCtrl::Graph() const
{
    if (!m_graph) {
        std::vector<std::pair<int, int>> links;
        links.reserve(m_chart.LinkCount());
        for (int handle = 1; handle <= m_chart.LinkCount(); ++handle)
            links.emplace_back(m_chart.Link(handle).from, m_chart.Link(handle).to);
        m_graph = std::make_unique<netplan::NetGraph>(netplan::NetGraph::FromLinks(m_chart.NodeCount(), links));
        for (int node = 1; node <= m_chart.NodeCount(); ++node)
            m_graph->data[node] = m_chart.Node(node).kind == NodeKind::Data;
    }
    return *m_graph;
}

void CNetCtrl::ApplyMarks()
{
    for (netkit::SceneNode& node : m_scene.nodes)
        node.marked = false;
    for (netkit::SceneLink& link : m_scene.links)
        link.marked = false;
    for (int node : m_markedNodes)
        if (node < static_cast<int>(m_nodeScene.size()) && m_nodeScene[node] >= 0)
            m_scene.nodes[m_nodeScene[node]].marked = true;
    std::set<int> bundles;
    for (int link : m_markedLinks)
        if (link < static_cast<int>(m_linkScene.size()) && m_linkScene[link] >= 0) {
            netkit::SceneLink& scene = m_scene.links[m_linkScene[link]];
            scene.marked = true;
            if (scene.bundle >= 0)
                bundles.insert(scene.bundle);
        }
    // A marked link marks the links drawn together with it.
    if (!bundles.empty())
        for (netkit::SceneLink& link : m_scene.links)
            link.marked = link.marked || bundles.contains(link.bundle);
    emit viewChanged();
    emit marksChanged();
}

void CNetCtrl::MarkNode(int node)
{
    if (node >= 1 && node <= m_chart.NodeCount() && m_chart.Node(node).kind == NodeKind::Data &&
        m_markedNodes.insert(node).second)
        ApplyMarks();
}

void CNetCtrl::UnmarkNode(int node)
{
    if (m_markedNodes.erase(node))
        ApplyMarks();
}

void CNetCtrl::ToggleNodeMark(int node) { IsNodeMarked(node) ? UnmarkNode(node) : MarkNode(node); }

void CNetCtrl::MarkLink(int link)
{
    if (link >= 1 && link <= m_chart.LinkCount() && m_markedLinks.insert(link).second)
        ApplyMarks();
}

void CNetCtrl::UnmarkLink(int link)
{
    if (m_markedLinks.erase(link))
        ApplyMarks();
}

void CNetCtrl::UnmarkAllNodes()
{
    if (!m_markedNodes.empty()) {
        m_markedNodes.clear();
        ApplyMarks();
    }
}

void CNetCtrl::UnmarkAllLinks()
{
    if (!m_markedLinks.empty()) {
        m_markedLinks.clear();
        ApplyMarks();
    }
}

void CNetCtrl::MarkAllNodes()
{
    for (int node = 1; node <= m_chart.NodeCount(); ++node)
        if (m_chart.Node(node).kind == NodeKind::Data)
            m_markedNodes.insert(node);
    ApplyMarks();
}

void CNetCtrl::ToggleAllMarks()
{
    std::set<int> toggled;
    for (int node = 1; node <= m_chart.NodeCount(); ++node)
        if (m_chart.Node(node).kind == NodeKind::Data && !m_markedNodes.contains(node))
            toggled.insert(node);
    m_markedNodes.swap(toggled);
    ApplyMarks();
}

void CNetCtrl::MarkNodesIn(const QRectF& window)
{
    const QRectF rect = QRectF(ToScene(window.topLeft()), ToScene(window.bottomRight())).normalized();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    for (int scene : m_scene.nodesIn(rect))
        if (const int node = SceneNodeHandle(scene); node && m_chart.Node(node).kind == NodeKind::Data)
            m_markedNodes.insert(node);
    ApplyMarks();
}

std::vector<int> CNetCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int node : m_markedNodes)
        if (const _NODE_PARAM* param = NodeParam(node))
            rows.insert(rows.end(), param->rows.begin(), param->rows.end());
    return rows;
}

QString CNetCtrl::SelectionHtml() const
{
    const CTcpHPTPnl* header = GetResultHeader();
    if (m_markedNodes.empty() || !header)
        return {};
    QString text = QStringLiteral("<TABLE BORDER=1>\r\n") + header->GetHtmlHeaderRow();
    CRecordData record;
    for (int row : GetSelectedRows())
        if (RowRecord(row, record))
            text += record.GetHtmlRow();
    return text + QStringLiteral("</TABLE>\r\n");
}

void CNetCtrl::CopySelection() const
{
    const QString html = SelectionHtml();
    if (!html.isEmpty())
        CQoTools::CopyToClipboard(html);
}

void CNetCtrl::ShowNode(int node, bool mark)
{
    if (mark) {
        m_markedNodes.clear();
        m_markedLinks.clear();
        m_markedNodes.insert(node);
        ApplyMarks();
    }
    if (node < 1 || node >= static_cast<int>(m_nodeScene.size()) || m_nodeScene[node] < 0)
        return;
    m_zoom = 1.0;
    const QPointF centre = m_scene.nodes[m_nodeScene[node]].rect.center();
    SetOrigin(centre - QPointF(m_window.width(), m_window.height()) / (2 * PixelsPerUnit()));
}

void CNetCtrl::ZoomToSelection(bool unmark)
{
    QRectF bounds;
    for (int node : m_markedNodes)
        if (node < static_cast<int>(m_nodeScene.size()) && m_nodeScene[node] >= 0)
            bounds |= m_scene.nodes[m_nodeScene[node]].rect;
    if (!bounds.isEmpty())
        FitView(bounds.adjusted(-500, -500, 500, 500));
    if (unmark) {
        UnmarkAllNodes();
        UnmarkAllLinks();
    }
}

int CNetCtrl::FindNodeByRow(int row) const
{
    if (m_nodeOfRow.empty()) {
        m_nodeOfRow.assign(GetResultRows().size(), 0);
        for (int node = 1; node <= m_chart.NodeCount(); ++node)
            if (const _NODE_PARAM* param = NodeParam(node))
                for (int at : param->rows)
                    if (at >= 0 && at < static_cast<int>(m_nodeOfRow.size()) && !m_nodeOfRow[at])
                        m_nodeOfRow[at] = node;
    }
    return row >= 0 && row < static_cast<int>(m_nodeOfRow.size()) ? m_nodeOfRow[row] : 0;
}

void CNetCtrl::CollectPredecessors(const std::vector<int>& start, FoundNodes& found, int levels, bool mark)
{
    std::function<void(int)> visit;
    if (mark)
        visit = [this](int node) { m_markedNodes.insert(node); };
    netplan::WalkLevels(Graph(), WalkDirection::Predecessors, start, found, levels, visit);
    if (mark)
        ApplyMarks();
}

void CNetCtrl::CollectSuccessors(const std::vector<int>& start, FoundNodes& found, int levels, bool mark)
{
    std::function<void(int)> visit;
    if (mark)
        visit = [this](int node) { m_markedNodes.insert(node); };
    netplan::WalkLevels(Graph(), WalkDirection::Successors, start, found, levels, visit);
    if (mark)
        ApplyMarks();
}

void CNetCtrl::CollectPredAndSucc(const std::vector<int>& start, FoundNodes& found, int predLevels, int succLevels)
{
    CollectPredecessors(start, found, predLevels, true);
    // The successors' own map starts empty; a node both walks reach keeps its predecessor level.
    FoundNodes successors;
    CollectSuccessors(start, successors, succLevels, true);
    found.insert(successors.begin(), successors.end());
}

bool CNetCtrl::RowRecord(int row, CRecordData& record) const
{
    const CTcpHPTPnl* header = GetResultHeader();
    if (!header || row < 0 || row >= static_cast<int>(GetResultRows().size()) ||
        !CRecordData::Create(record, QByteArrayView(GetResultRows().Row(row)), *header, m_columns, true))
        return false;
    AddDerivedFields(record);
    return true;
}

bool CNetCtrl::NodeRecord(int node, CRecordData& record) const
{
    const _NODE_PARAM* param = NodeParam(node);
    if (!param || param->rows.empty() || !RowRecord(param->rows.front(), record))
        return false;
    AdjustNodeRecord(node, record);
    return true;
}

namespace {

// Field texts of a record joined by `separator`, empty texts left out.
QString JoinTexts(const CRecordData& record, const QStringList& columns, const QString& separator)
{
    QString text;
    for (const QString& column : columns)
        if (const CRecordData::CField* field = record.GetField(column)) {
            const QString value = field->GetText();
            if (value.isEmpty())
                continue;
            if (!text.isEmpty())
                text += separator;
            text += value;
        }
    return text;
}

bool TooltipsShown(int mode)
{
    constexpr int kDisabled = 1, kWithCtrl = 3;
    if (mode == kDisabled)
        return false;
    return mode != kWithCtrl || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

int CNetCtrl::TooltipMode() const
{
    // Read at each call: a changed option takes effect at the next mouse move.
    constexpr int kEnabled = 2;
    return m_host ? m_host->Config().m_usr.net_general.tooltips : kEnabled;
}

QString CNetCtrl::GetNodeTooltip(const _NODE_PARAM& node) const
{
    CRecordData record;
    if (!TooltipsShown(TooltipMode()) || !NodeRecord(node.node, record))
        return {};
    QString text;
    for (const Netplan::_NODE& definition : m_def.nodes)
        if (definition.id == node.type) {
            const QString part = JoinTexts(record, definition.tooltip, QStringLiteral("-"));
            if (!part.isEmpty() && !text.isEmpty())
                text += QLatin1Char('-');
            text += part;
        }
    return CQoTools::EscapeAmpersands(text);
}

QString CNetCtrl::GetLinkTooltip(const _NODE_PARAM& pred, const _NODE_PARAM& succ) const
{
    if (!TooltipsShown(TooltipMode()))
        return {};
    if (!m_def.links.empty() && !m_def.links.front().tooltip.isEmpty()) {
        CRecordData record;
        if (!NodeRecord(succ.node, record))
            return {};
        return CQoTools::EscapeAmpersands(JoinTexts(record, m_def.links.front().tooltip, QStringLiteral("-")));
    }
    const QString from = GetNodeTooltip(pred), to = GetNodeTooltip(succ);
    return from.isEmpty() || to.isEmpty() ? QString() : from + QStringLiteral(" -> ") + to;
}
