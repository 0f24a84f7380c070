// The node search: nodes of one type whose fields match wildcard patterns, and the marking of the rows that
// the user selects in a tab of this control.

#include "netplan/net_ctrl.h"
#include "netplan/net_search_match.h"
#include "netplan/wait_cursor.h"

#include "foundation/format_types.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

const QString CNetCtrl::kNoSearchData = QStringLiteral("No data have been found.");  // 292

std::vector<QString> CNetCtrl::SearchableNodeTypes() const
{
    std::map<int, QString> byPosition;
    for (const Netplan::_NODE& node : m_def.nodes)
        if (!GetSearchFields(node.id).empty())
            byPosition.emplace(node.legend_pos, node.id);
    std::vector<QString> types;
    for (const auto& [position, id] : byPosition)
        types.push_back(id);
    return types;
}

std::vector<std::pair<QString, QString>> CNetCtrl::GetSearchFields(const QString& typeId) const
{
    // A universal net searches the columns its settings list, and a type they list none for is not searched.
    if (const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings()) {
        std::vector<std::pair<QString, QString>> fields;
        if (const auto listed = universal->search.find(typeId); listed != universal->search.end())
            for (const QString& column : listed->second)
                fields.emplace_back(column, GetFieldLabel(column));
        return fields;
    }
    for (const Netplan::_NODE& node : m_def.nodes)
        if (node.id == typeId)
            return {node.search_fields_include.begin(), node.search_fields_include.end()};
    return {};
}

void CNetCtrl::SearchNodes(int type)
{
    const std::vector<QString> types = SearchableNodeTypes();
    if (type < 1 || type > static_cast<int>(types.size()) || !m_host)
        return;
    const QString& id = types[type - 1];
    std::vector<std::pair<QString, QString>> values;
    if (m_host->AskSearchValues(GetNodeFormatLabel(id), SearchColumns(id), values))
        SearchNodes(id, values);
}

std::vector<CNetCtrl::SearchColumn> CNetCtrl::SearchColumns(const QString& typeId) const
{
    const std::vector<std::pair<QString, QString>> fields = GetSearchFields(typeId);
    const CTcpHPTPnl* header = GetResultHeader();
    const CTcpHPSayLegend* legend = GetResultColumns();
    std::vector<SearchColumn> columns;
    for (const auto& [position, column] : m_def.column_names) {
        const auto field = std::find_if(
            fields.begin(), fields.end(), [&column](const auto& pair) { return pair.first == column.db_name; });
        if (field == fields.end())
            continue;
        SearchColumn out;
        out.name = column.db_name;
        out.title = field->second;
        const ColumnDescriptor* description = header ? header->Column(position) : nullptr;
        if (out.title.isEmpty() && legend) {
            if (const auto line = legend->m_mapLegend.find(position); line != legend->m_mapLegend.end())
                out.title = line->second;
        }
        if (out.title.isEmpty() && description)
            out.title = description->HEADER;
        if (out.title.isEmpty())
            out.title = column.db_name;
        if (description) {
            out.type = description->TYPE;
            out.format = description->FORMAT;
            out.length = description->LEN;
            out.alignment = CQoTools::IsNumericFormat(description->FORMAT) ? 1 : 0;
            out.width = CQoTools::GetFormatLength(description->FORMAT, description->LEN, false);
        }
        columns.push_back(out);
    }
    return columns;
}

std::unique_ptr<CResultData> CNetCtrl::AllocSearchResultData(
    const QString& typeId, const std::vector<std::pair<QString, QString>>& values)
{
    auto tab = NewTab(1, GetNodeFormatLabel(typeId));
    const std::vector<SearchColumn> columns = SearchColumns(typeId);
    for (const SearchColumn& column : columns)
        tab->columns.push_back({column.title, column.alignment, column.width});
    std::map<QString, netplan::FieldPattern> patterns;
    for (const auto& [column, value] : values) {
        const auto described =
            std::find_if(columns.begin(), columns.end(), [&column](const SearchColumn& c) { return c.name == column; });
        patterns.emplace(column, netplan::FieldPattern(value, described == columns.end() ? 0 : described->format));
    }
    WaitCursor wait(m_host && m_host->HasWindow());
    CRecordData record;
    for (int node = 1; node <= m_chart.NodeCount(); ++node) {
        const _NODE_PARAM* param = NodeParam(node);
        if (!param || param->type != typeId)
            continue;
        if (!NodeRecord(node, record)) {
            CLog::Process().Trace(QStringLiteral("Failed to get the record data"), "NetCtrl",
                "CNetCtrl::AllocSearchResultData", __LINE__);
            break;
        }
        QStringList texts;
        bool matches = true;
        for (const SearchColumn& column : columns) {
            const CRecordData::CField* field = record.GetField(column.name);
            const QString text = field ? field->GetText() : QString();
            if (const auto pattern = patterns.find(column.name);
                pattern != patterns.end() && !pattern->second.Matches(text)) {
                matches = false;
                break;
            }
            texts << text;
        }
        if (!matches)
            continue;
        m_markedNodes.insert(node);
        tab->AddRow(node, texts);
    }
    ApplyMarks();
    if (tab->rows.empty()) {
        CQoTools::InfoMessageBox(kNoSearchData);
        return nullptr;
    }
    return tab;
}

void CNetCtrl::SearchNodes(const QString& typeId, const std::vector<std::pair<QString, QString>>& values)
{
    if (auto tab = AllocSearchResultData(typeId, values))
        AddTab(std::move(tab));
}

void CNetCtrl::ShowSearchResult(const CResultData& tab, const std::vector<int>& handles)
{
    // A tab of another control (an explorer may have replaced the net since) names nothing here.
    if (tab.creatorNumber != m_instance || handles.empty())
        return;
    m_markedNodes.clear();
    m_markedLinks.clear();
    if (tab.kind == 1 || tab.kind == 3) {
        ShowNode(handles.front(), false);
        for (int node : handles)
            if (node >= 1 && node <= m_chart.NodeCount() && m_chart.Node(node).kind == netplan::NodeKind::Data)
                m_markedNodes.insert(node);
    } else if (tab.kind == 2) {
        for (int link : handles)
            if (link >= 1 && link <= m_chart.LinkCount()) {
                m_markedNodes.insert(m_chart.Link(link).from);
                m_markedNodes.insert(m_chart.Link(link).to);
                m_markedLinks.insert(link);
            }
        ApplyMarks();
        ZoomToSelection(false);
    }
    ApplyMarks();
}
