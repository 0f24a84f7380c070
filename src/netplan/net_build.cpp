// The generic builder and the node, link and data-container primitives that every graph kind shares.
//
// One row is one node (its successor key) with at most one predecessor. Nodes exist only for keys that occur as
// successors; the first row of a key gives the node's look and texts, later rows of the key only add their
// row index. A pair of nodes is linked once, by its first row.

#include "netplan/net_ctrl.h"

#include <set>

using netplan::ChartLink;
using netplan::ChartNode;
using netplan::DataContainer;

namespace {

// `from` without, for each name of `minus`, the first equal entry.
QStringList Without(QStringList from, const QStringList& minus)
{
    for (const QString& name : minus)
        from.removeOne(name);
    return from;
}

}  // namespace

bool CNetCtrl::KeyOf(
    const CRecordData& record, const QStringList& columns, std::vector<QString>& key, const char* method)
{
    key.clear();
    for (const QString& column : columns) {
        const CRecordData::CField* field = record.GetField(column);
        if (!field)
            return Fail(method, QStringLiteral("Failed to find data field: ") + column);
        key.push_back(field->GetText());
    }
    return true;
}

bool CNetCtrl::CreateNodesAndLinks(TextMeasurer& measurer)
{
    const SharedRows& rows = GetResultRows();
    const int n = static_cast<int>(rows.size());
    std::map<std::vector<QString>, int> nodes;
    CRecordData record;
    std::vector<QString> key;
    for (int i = 0; i < n; ++i) {
        SetProgressText(kCreatingNodes, n, i + 1);
        if (!GetRecordData(QByteArrayView(rows[i]->View()), m_columns, record))
            return false;
        if (!KeyOf(record, m_def.succ, key, "CNetCtrl::CreateNodesAndLinks"))
            return false;
        if (auto found = nodes.find(key); found != nodes.end()) {
            AddRowToNode(found->second, i);
            continue;
        }
        CNetFormat format;
        if (!GetNodeFormat(measurer, record, format, QString()))
            return false;
        if (!format.visible)
            continue;
        const int node = InsertNode(format, record, i, true);
        if (!node)
            return false;
        nodes.emplace(key, node);
    }

    std::map<QString, std::set<QString>> layoutFields;
    for (const Netplan::_LINK& link : m_def.links)
        if (link.hide_empty_annotation) {
            const std::set<QString> names = link.layout.GetFieldNames();
            if (!names.empty())
                layoutFields.emplace(link.id, names);
        }
    const QStringList predOnly = Without(m_def.pred, m_def.succ);
    const QStringList succOnly = Without(m_def.succ, m_def.pred);
    std::set<std::pair<int, int>> linked;
    std::vector<QString> predKey;
    for (int i = 0; i < n; ++i) {
        SetProgressText(kCreatingLinks, n, i + 1);
        if (!GetRecordData(QByteArrayView(rows[i]->View()), m_columns, record))
            return false;
        if (!KeyOf(record, m_def.pred, predKey, "CNetCtrl::CreateNodesAndLinks") ||
            !KeyOf(record, m_def.succ, key, "CNetCtrl::CreateNodesAndLinks"))
            return false;
        auto empty = [&record](const QStringList& columns) {
            return std::any_of(columns.begin(), columns.end(),
                [&record](const QString& column) { return record.GetField(column)->GetText().isEmpty(); });
        };
        if (empty(predOnly) || empty(succOnly))
            continue;
        const auto pred = nodes.find(predKey);
        const auto succ = nodes.find(key);
        if (pred == nodes.end() || succ == nodes.end())
            continue;
        CNetFormat format;
        CLinkAttr attr;
        if (!GetLinkFormat(measurer, record, format, attr, QString()))
            return false;
        if (!linked.emplace(pred->second, succ->second).second)
            continue;
        if (!InsertLink(format, attr, record, pred->second, succ->second, layoutFields))
            return false;
    }
    return true;
}

int CNetCtrl::InsertNode(const CNetFormat& format, const CRecordData& record, int row, bool cluster)
{
    ChartNode node;
    if (!GetFormatHandle(format, node.format) || !GetHighlightHandle(format.highlight, node.highlight) ||
        !CreateDataContainer(format, record, node.data, true)) {
        Fail("CNetCtrl::InsertNode", QString(), false);
        return 0;
    }
    const int param = static_cast<int>(m_params.size());
    node.param = param;
    m_params.push_back({{row}, format.id});
    const int handle = m_chart.AddNode(std::move(node));
    m_params[param].node = handle;
    if (m_clusteringOn && cluster && !m_clusterColumns.empty()) {
        CRecordData key;
        for (const QString& column : m_clusterColumns.back())
            if (const CRecordData::CField* field = record.GetField(column))
                key.AddField(column, *field);
        m_openClusters[key].insert(handle);
    }
    return handle;
}

int CNetCtrl::InsertLink(const CNetFormat& format, const CLinkAttr& attr, const CRecordData& record, int pred, int succ,
    const std::map<QString, std::set<QString>>& layoutFields)
{
    bool annotated = !format.layout.isEmpty();
    if (auto fields = layoutFields.find(format.id); fields != layoutFields.end())
        annotated = std::any_of(fields->second.begin(), fields->second.end(), [&record](const QString& name) {
            const CRecordData::CField* field = record.GetField(name);
            return field && !field->GetText().isEmpty();
        });
    ChartLink link;
    if (annotated &&
        (!GetFormatHandle(format, link.format) || !CreateDataContainer(format, record, link.data, false))) {
        Fail("CNetCtrl::InsertLink", QString(), false);
        return 0;
    }
    if (!GetHighlightHandle(format.highlight, link.highlight)) {
        Fail("CNetCtrl::InsertLink", QString(), false);
        return 0;
    }
    link.from = pred;
    link.to = succ;
    link.routing = attr.routing == 2 ? netkit::Routing::Orthogonal : netkit::Routing::Straight;
    link.arrow = attr.arrow == 40;
    link.visible = format.visible != 0;
    return m_chart.AddLink(link);
}

bool CNetCtrl::CreateDataContainer(const CNetFormat& format, const CRecordData& record, DataContainer& out, bool rank)
{
    out = DataContainer();
    int entry = 2;
    for (const auto& [name, field] : format.fields) {
        const CRecordData::CField* value = record.GetField(name);
        out.Set(entry++, value ? value->GetText() : QString());
    }
    if (!rank || !m_def.rank)
        return true;
    const CRecordData::CField* field = record.GetField(m_def.rank->id);
    if (!field)
        return Fail("CNetCtrl::CreateDataContainer", QStringLiteral("Failed to find data field: ") + m_def.rank->id);
    return TakeRankValue(*field, out);
}
