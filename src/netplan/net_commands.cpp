// The node commands of a net's context menu (details, the request for a predecessor and successor net, the
// Find walks and the route's ends) and the link commands of the search-result pane.

#include "netplan/net_ctrl.h"

#include "foundation/files.h"

#include <algorithm>

const QString CNetCtrl::kNotSelected = QStringLiteral("<not selected>");

namespace {

const QString kPredecessors = QStringLiteral("Predecessors");  // 353
const QString kSuccessors = QStringLiteral("Successors");  // 354
const QString kPredAndSucc = QStringLiteral("Predecessors and Successors");  // 355

}  // namespace

std::vector<CNetCtrl::MenuEntry> CNetCtrl::NodeMenu() const
{
    // Menu texts: a single "&" would be a mnemonic.
    auto chosen = [this](int node) {
        return node > 0 ? CQoTools::EscapeAmpersands(GetValueOfVisibleNodeId(node)) : kNotSelected;
    };
    std::vector<MenuEntry> menu {{kNodeDetails, QStringLiteral("Node details...")}};
    if (!m_def.dep_by_level.isEmpty())
        menu.push_back({kPredSuccNetplan, QStringLiteral("Pred/Succ netplan...")});
    menu.push_back({kFindPredecessors, QStringLiteral("Predecessors...")});
    menu.push_back({kFindSuccessors, QStringLiteral("Successors...")});
    menu.push_back({kFindPredAndSucc, QStringLiteral("Pred. and succ...")});
    menu.push_back({kRouteStart, QStringLiteral("Start node: ") + chosen(m_routeStart)});
    menu.push_back({kRouteEnd, QStringLiteral("End node: ") + chosen(m_routeEnd)});
    return menu;
}

std::vector<int> CNetCtrl::ContextMenuRows(int node, bool& several) const
{
    std::vector<int> rows = GetSelectedRows();
    several = rows.size() > 1;
    const _NODE_PARAM* param = NodeParam(node);
    if (!param || param->rows.empty())
        return several ? rows : std::vector<int>();
    if (!several)
        return param->rows;
    if (std::find(rows.begin(), rows.end(), param->rows.front()) == rows.end())
        rows.insert(rows.end(), param->rows.begin(), param->rows.end());
    return rows;
}

std::vector<QByteArray> CNetCtrl::LineCommandLines(const std::vector<int>& rows) const
{
    const SharedRows& lines = GetResultRows();
    std::vector<QByteArray> texts;
    for (int row : rows)
        if (row >= 0 && size_t(row) < lines.size())
            texts.push_back(QByteArrayView(lines.Row(size_t(row))).toByteArray());
    return texts;
}

void CNetCtrl::OnNodeCommand(int command, int node)
{
    if (!NodeParam(node))
        return;
    switch (command) {
    case kNodeDetails:
        ShowNodeDetails(node);
        break;
    case kPredSuccNetplan:
        RequestPredSuccNetplan(node);
        break;
    case kFindPredecessors:
        FindPredecessors(node);
        break;
    case kFindSuccessors:
        FindSuccessors(node);
        break;
    case kFindPredAndSucc:
        FindPredAndSucc(node);
        break;
    case kRouteStart:
        m_routeStart = node;
        break;
    case kRouteEnd:
        m_routeEnd = node;
        break;
    default:
        break;
    }
}

void CNetCtrl::OnLinkCommand(const std::vector<int>& entries, int command, int kind)
{
    if (kind != 2 || entries.empty() || entries.front() < 1 || entries.front() > m_chart.LinkCount())
        return;
    const netplan::ChartLink& link = m_chart.Link(entries.front());
    if (command == kShowPredecessor)
        ShowNode(link.from, false);
    else if (command == kShowSuccessor)
        ShowNode(link.to, false);
}

void CNetCtrl::FindPredecessors(int node)
{
    int pred = 999999, succ = 999999;
    if (!m_host || !m_host->AskSearchLevels(true, false, pred, succ))
        return;
    netplan::FoundNodes found {{node, 0}};
    CollectPredecessors({node}, found, pred, true);
    FindResultToSearchResult(kPredecessors, found);
}

void CNetCtrl::FindSuccessors(int node)
{
    int pred = 999999, succ = 999999;
    if (!m_host || !m_host->AskSearchLevels(false, true, pred, succ))
        return;
    netplan::FoundNodes found {{node, 0}};
    CollectSuccessors({node}, found, succ, true);
    FindResultToSearchResult(kSuccessors, found);
}

void CNetCtrl::FindPredAndSucc(int node)
{
    int pred = 999999, succ = 999999;
    if (!m_host || !m_host->AskSearchLevels(true, true, pred, succ))
        return;
    netplan::FoundNodes found {{node, 0}};
    CollectPredAndSucc({node}, found, pred, succ);
    FindResultToSearchResult(kPredAndSucc, found);
}

QString CNetCtrl::DepByLevelRequest(int node, int predLevel, int succLevel) const
{
    CRecordData record;
    const CTcpHPTPnl* header = GetResultHeader();
    if (!header || !NodeRecord(node, record))
        return {};
    QString text =
        QStringLiteral("DISPLAY=%1;PLEVEL=%2;SLEVEL=%3").arg(header->DSPL_NAME).arg(predLevel).arg(succLevel);
    const CTcpHPSayVersion* version = m_host ? m_host->ServerVersion() : nullptr;
    const QStringList& keys = version && version->Value(QStringLiteral("MLT")) == QLatin1String("Y")
        ? m_def.dep_by_level
        : m_def.dep_by_level_no_mlt;
    int number = 0;
    for (const QString& column : keys) {
        const CRecordData::CField* field = record.GetField(column);
        text += QStringLiteral(";KEY%1=%2").arg(++number).arg(field ? field->GetText() : QString());
    }
    return text;
}

void CNetCtrl::RequestPredSuccNetplan(int node)
{
    int pred = 0, succ = 0;
    if (!m_host || !NodeParam(node) || !m_host->AskRequestLevels(pred, succ))
        return;
    const QString request = DepByLevelRequest(node, pred, succ);
    if (!request.isEmpty())
        m_host->GetDepByLevel(m_def.label, request);
}

QString CNetCtrl::DetailCaption(int, const QString&, const QString& caption, const QString& legendText) const
{
    return caption.isEmpty() ? legendText : caption;
}

void CNetCtrl::ShowNodeDetails(int node)
{
    const _NODE_PARAM* param = NodeParam(node);
    CRecordData record;
    if (!m_host || !param || !NodeRecord(node, record))
        return;
    PrepareDetailRecord(node, record);
    for (const Netplan::_NODE& definition : m_def.nodes) {
        if (definition.id != param->type)
            continue;
        std::vector<std::pair<QString, QString>> fields;
        const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
        if (const auto listed =
                universal ? universal->details.find(definition.id) : decltype(universal->details.end()) {};
            universal && listed != universal->details.end()) {
            for (const QString& column : listed->second)
                fields.emplace_back(column, GetFieldLabel(column));
        } else {
            fields.assign(definition.list_fields_include.begin(), definition.list_fields_include.end());
        }
        if (fields.empty()) {
            m_host->ShowRowDetails(param->rows.front());
            continue;
        }
        const CTcpHPSayLegend* legend = GetResultColumns();
        std::vector<std::pair<QString, QString>> pairs;
        for (const auto& [column, caption] : fields)
            for (const auto& [position, named] : m_def.column_names) {
                if (named.db_name != column || !legend)
                    continue;
                const auto line = legend->m_mapLegend.find(position);
                if (line == legend->m_mapLegend.end())
                    continue;
                const CRecordData::CField* field = record.GetField(column);
                pairs.emplace_back(
                    DetailCaption(position, param->type, caption, line->second), field ? field->GetText() : QString());
            }
        m_host->ShowDetails(pairs);
    }
}
