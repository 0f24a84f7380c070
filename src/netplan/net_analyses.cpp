// The analysis menu and its searches: loops, redundant links, route, critical path and critical route, each
// ending in a tab of the search-result pane or a message.

#include "netplan/net_crit_path.h"
#include "netplan/net_ctrl.h"
#include "netplan/wait_cursor.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

using netplan::FoundNodes;

namespace {

const QString kLoops = QStringLiteral("Loops");  // 362
const QString kRedundantLinks = QStringLiteral("Redundant links");  // 363
const QString kRoute = QStringLiteral("Route");  // 397
const QString kCriticalPath = QStringLiteral("Critical Path");  // 424
const QString kCriticalRoute = QStringLiteral("Critical Route");  // 426
const QString kValue = QStringLiteral("Value");  // 153

constexpr int kUnlimited = 999999;

int Digits(size_t value) { return static_cast<int>(QString::number(value).size()); }

QString Padded(size_t value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

void Trace(const char* method, const QString& text = {}) { CLog::Process().Trace(text, "NetCtrl", method, __LINE__); }

}  // namespace

const QString CNetCtrl::kNoLoops = QStringLiteral("No loops have been found.");
const QString CNetCtrl::kNoRedundantLinks = QStringLiteral("No redundant links have been found.");
const QString CNetCtrl::kNoRouteEnds = QStringLiteral(
    "Before this function can be used the start and end nodes of the route must be selected. You can do it by "
    "commands in the popup menu displayed after right-clicking on a node.");
const QString CNetCtrl::kNoRouteStart = QStringLiteral(
    "The start node is not selected. Please do it by commands in the popup menu displayed after right-clicking "
    "on a node.");
const QString CNetCtrl::kNoRouteEnd = QStringLiteral(
    "The end node is not selected. Please do it by commands in the popup menu displayed after right-clicking on "
    "a node.");
const QString CNetCtrl::kNoRoute = QStringLiteral("No route connecting selected nodes exists.");
const QString CNetCtrl::kNoCriticalPath = QStringLiteral("The critical path could not be calculated. ");

std::vector<CNetCtrl::MenuEntry> CNetCtrl::ShowAnalysisMenu() const
{
    std::vector<MenuEntry> menu;
    if (!IsInitialized())
        return menu;
    const std::vector<QString> types = SearchableNodeTypes();
    for (size_t n = 0; n < types.size(); ++n)
        if (const QString label = GetNodeFormatLabel(types[n]); !label.isEmpty())
            menu.push_back({kSearchCommandBase + static_cast<int>(n) + 1, label});
    if (!types.empty())
        menu.push_back({});
    menu.push_back({kSearchLoopsCommand, kLoops});
    menu.push_back({kSearchRouteCommand, kRoute});
    menu.push_back({kRedundantLinksCommand, kRedundantLinks});
    if (m_def.critical_path_duration) {
        menu.push_back({kCriticalRouteCommand, kCriticalRoute});
        menu.push_back({kCriticalPathCommand, kCriticalPath});
    }
    return menu;
}

bool CNetCtrl::OnAnalysisCommand(int command)
{
    switch (command) {
    case kSearchLoopsCommand:
        SearchLoops();
        return true;
    case kSearchRouteCommand:
        SearchRoute();
        return true;
    case kRedundantLinksCommand:
        SearchRedundantLinks();
        return true;
    case kCriticalPathCommand:
        SearchCriticalPath();
        return true;
    case kCriticalRouteCommand:
        SearchCriticalRoute();
        return true;
    default:
        break;
    }
    if (command > kSearchCommandBase && command < kSearchCommandBase + 1000) {
        SearchNodes(command - kSearchCommandBase);
        return true;
    }
    return false;
}

std::unique_ptr<CResultData> CNetCtrl::NewTab(int kind, const QString& title) const
{
    auto tab = std::make_unique<CResultData>();
    tab->kind = kind;
    tab->title = title;
    tab->viewNumber = m_host ? m_host->ViewNumber() : 0;
    tab->creatorNumber = m_instance;
    return tab;
}

void CNetCtrl::AddTab(std::unique_ptr<CResultData> tab)
{
    if (m_host)
        m_host->AddSearchResult(std::move(tab));
}

QString CNetCtrl::NodeValueText(int node) const
{
    CRecordData record;
    const _NODE_PARAM* param = NodeParam(node);
    if (!param || !NodeRecord(node, record))
        return {};
    QString text;
    for (const Netplan::_NODE& definition : m_def.nodes)
        if (definition.id == param->type) {
            for (const QStringList& line : definition.layout.m_rows)
                for (const QString& name : line) {
                    const CRecordData::CField* field = record.GetField(name);
                    if (!field)
                        continue;
                    if (!text.isEmpty())
                        text += QStringLiteral(" - ");
                    text += field->GetText();
                }
            break;
        }
    return text;
}

QString CNetCtrl::GetValueOfVisibleNodeId(int node) const
{
    CRecordData record;
    if (m_def.dep_by_level.isEmpty() || !NodeParam(node))
        return {};
    if (!NodeRecord(node, record)) {
        Trace("CNetCtrl::GetValueOfVisibleNodeId", QStringLiteral("failed to create record data"));
        return {};
    }
    QString text;
    for (const QString& column : m_def.dep_by_level) {
        if (!text.isEmpty())
            text += QLatin1Char(';');
        if (const CRecordData::CField* field = record.GetField(column))
            text += field->GetText();
    }
    return text;
}

void CNetCtrl::SearchLoops()
{
    Trace("CNetCtrl::SearchLoops");
    const std::map<int, std::set<int>> loops = FindCycles();
    if (loops.empty()) {
        CQoTools::InfoMessageBox(kNoLoops);
        return;
    }
    LogMessage(1012, {QString::number(loops.size())});
    auto tab = NewTab(3, kLoops);
    tab->columns = {{QStringLiteral("Loop.Node"), 1}, {kValue, 0}};
    size_t largest = 0;
    for (const auto& [component, nodes] : loops)
        largest = std::max(largest, nodes.size());
    const int a = Digits(loops.size()), b = Digits(largest);
    size_t loop = 0;
    CRecordData record;
    for (const auto& [component, nodes] : loops) {
        ++loop;
        size_t number = 0;
        for (int node : nodes) {
            ++number;
            if (NodeParam(node) && NodeRecord(node, record))
                tab->AddRow(node, {Padded(loop, a) + QLatin1Char('.') + Padded(number, b), NodeValueText(node)});
        }
    }
    AddTab(std::move(tab));
}

std::map<int, std::pair<int, int>> CNetCtrl::FindRedundantLinks() const
{
    Trace("CNetCtrl::FindRedundantLinks");
    std::map<int, std::pair<int, int>> links;
    for (int link : netplan::FindRedundantLinks(Graph()))
        links.emplace(link, Graph().links[link - 1]);
    return links;
}

void CNetCtrl::SearchRedundantLinks()
{
    Trace("CNetCtrl::SearchRedundantLinks");
    const std::map<int, std::pair<int, int>> links = FindRedundantLinks();
    if (links.empty()) {
        CQoTools::InfoMessageBox(kNoRedundantLinks);
        return;
    }
    LogMessage(1013, {QString::number(links.size())});
    auto tab = NewTab(2, kRedundantLinks);
    tab->columns = {{QStringLiteral("Link No."), 1}, {QStringLiteral("From"), 0}, {QStringLiteral("To"), 0}};
    const int width = Digits(links.size());
    size_t number = 0;
    CRecordData record;
    for (const auto& [link, ends] : links) {
        ++number;
        const bool readable = [&] {
            for (int node : {ends.first, ends.second})
                if (NodeParam(node) && !NodeRecord(node, record))
                    return false;
            return true;
        }();
        if (readable)
            tab->AddRow(link, {Padded(number, width), NodeValueText(ends.first), NodeValueText(ends.second)});
    }
    AddTab(std::move(tab));
}

bool CNetCtrl::RouteEndsChosen() const
{
    if (m_routeStart < 0 && m_routeEnd < 0)
        CQoTools::InfoMessageBox(kNoRouteEnds);
    else if (m_routeStart < 0)
        CQoTools::InfoMessageBox(kNoRouteStart);
    else if (m_routeEnd < 0)
        CQoTools::InfoMessageBox(kNoRouteEnd);
    else
        return true;
    return false;
}

QString CNetCtrl::RouteTitle(const QString& title) const
{
    return title + QStringLiteral(": ") + GetValueOfVisibleNodeId(m_routeStart) + QStringLiteral(" -> ") +
        GetValueOfVisibleNodeId(m_routeEnd);
}

void CNetCtrl::SearchRoute()
{
    Trace("CNetCtrl::SearchRoute");
    if (!RouteEndsChosen())
        return;
    const FoundNodes route = netplan::RouteNodes(Graph(), m_routeStart, m_routeEnd);
    for (const auto& [node, level] : route)
        m_markedNodes.insert(node);
    ApplyMarks();
    if (route.empty()) {
        CQoTools::InfoMessageBox(kNoRoute);
        return;
    }
    FindResultToSearchResult(RouteTitle(kRoute), route);
}

double CNetCtrl::NodeDuration(int node) const
{
    CRecordData record;
    double days = 0;
    const CRecordData::CField* field = nullptr;
    if (!m_def.critical_path_duration || !NodeParam(node) || !NodeRecord(node, record) ||
        !(field = record.GetField(*m_def.critical_path_duration)) || !field->GetTime(days)) {
        CLog::Process().Trace(
            QStringLiteral("no duration of node %1").arg(node), "NetCritPath", "CNetCritPath::get_value", __LINE__);
        return 0;
    }
    const double seconds = days * 86400;
    return static_cast<double>(static_cast<long long>(seconds + (seconds < 0 ? -0.5 : 0.5)));
}

void CNetCtrl::ShowLongestPath(const std::vector<int>& path, const QString& title)
{
    FoundNodes found;
    int level = 0;
    for (int node : path) {
        m_markedNodes.insert(node);
        found.emplace(node, level++);
    }
    ApplyMarks();
    FindResultToSearchResult(title, found);
}

void CNetCtrl::SearchCriticalPath()
{
    WaitCursor wait(m_host && m_host->HasWindow());
    CNetCritPath search(Graph(), [this](int node) { return NodeDuration(node); });
    std::vector<int> path;
    double total = 0;
    search.compute(0, path, total);
    if (!path.empty() && path.front() == 0)
        path.erase(path.begin());
    if (path.empty()) {
        CQoTools::InfoMessageBox(kNoCriticalPath);
        return;
    }
    ShowLongestPath(path, kCriticalPath + QStringLiteral(" (") + netplan::FormatDuration(total) + QLatin1Char(')'));
}

void CNetCtrl::SearchCriticalRoute()
{
    WaitCursor wait(m_host && m_host->HasWindow());
    Trace("CNetCtrl::SearchCriticalRoute");
    if (!RouteEndsChosen())
        return;
    std::set<int> inside;
    for (const auto& [node, level] : netplan::RouteNodes(Graph(), m_routeStart, m_routeEnd))
        inside.insert(node);
    if (inside.empty()) {
        CQoTools::InfoMessageBox(kNoRoute);
        return;
    }
    CNetCritRoute search(
        Graph(), [this](int node) { return NodeDuration(node); }, inside, m_routeEnd);
    std::vector<int> path;
    double total = 0;
    if (!search.compute(m_routeStart, path, total) || path.empty()) {
        CQoTools::InfoMessageBox(kNoCriticalPath);
        return;
    }
    ShowLongestPath(
        path, RouteTitle(kCriticalRoute) + QStringLiteral(" (") + netplan::FormatDuration(total) + QLatin1Char(')'));
}

void CNetCtrl::FindResultToSearchResult(const QString& title, const FoundNodes& found)
{
    auto tab = NewTab(1, title);
    tab->columns = {{QStringLiteral("Object Type"), 0}, {QStringLiteral("Min. Level"), 1}, {kValue, 0}};
    std::vector<std::pair<int, int>> order(found.begin(), found.end());  // (node, level)
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if ((a.second >= 0) != (b.second >= 0))
            return a.second >= 0;
        if (a.second >= 0)
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    CRecordData record;
    for (const auto& [node, level] : order)
        if (const _NODE_PARAM* param = NodeParam(node); param && NodeRecord(node, record))
            tab->AddRow(node, {param->type, QString::number(level), NodeValueText(node)});
    AddTab(std::move(tab));
}
