// Loops, redundant links, level walks and routes over a net's graph, each on explicit stacks or queues.

#include "netplan/net_analysis.h"

#include "netplan/net_crit_path.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/strong_components.hpp>

#include <cmath>

namespace netplan {

NetGraph NetGraph::FromLinks(int nodes, const std::vector<std::pair<int, int>>& links)
{
    NetGraph graph;
    graph.succ.resize(nodes + 1);
    graph.pred.resize(nodes + 1);
    graph.links = links;
    graph.data.assign(nodes + 1, 1);
    graph.data[0] = 0;
    std::set<std::pair<int, int>> seen;
    for (const auto& [from, to] : links)
        if (seen.emplace(from, to).second) {
            graph.succ[from].push_back(to);
            graph.pred[to].push_back(from);
        }
    return graph;
}

std::map<int, std::set<int>> FindLoops(const NetGraph& graph)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
    const int n = graph.NodeCount();
    Graph g(n);
    for (int node = 1; node <= n; ++node)
        for (int succ : graph.succ[node])
            boost::add_edge(node - 1, succ - 1, g);
    std::vector<int> component(n);
    if (n > 0)
        boost::strong_components(g, component.data());
    std::map<int, std::set<int>> groups;
    for (int vertex = 0; vertex < n; ++vertex)
        groups[component[vertex]].insert(vertex + 1);
    for (auto it = groups.begin(); it != groups.end();) {
        const int only = *it->second.begin();
        const std::vector<int>& succ = graph.succ[only];
        if (it->second.size() == 1 && std::find(succ.begin(), succ.end(), only) == succ.end())
            it = groups.erase(it);
        else
            ++it;
    }
    return groups;
}

std::vector<int> FindRedundantLinks(const NetGraph& graph)
{
    // Per source u: which nodes the successors of u reach without passing u, and from how many of them.
    // A path back through u can start again after u's last visit, so leaving u out loses nothing; a
    // successor v is then reached by a path of two or more links unless only v itself reaches it.
    const int n = graph.NodeCount();
    constexpr int kNone = 0, kMany = -1;
    std::vector<int> origin(n + 1, kNone);
    std::vector<int> touched, queue;
    std::set<int> redundantPairsFrom;
    std::vector<char> redundant(n + 1, 0);
    std::vector<int> result;
    std::vector<std::vector<int>> linksFrom(n + 1);
    for (int link = 0; link < static_cast<int>(graph.links.size()); ++link)
        linksFrom[graph.links[link].first].push_back(link + 1);

    for (int u = 1; u <= n; ++u) {
        int distinct = 0;
        for (int v : graph.succ[u])
            distinct += v != u;
        if (distinct < 2)
            continue;
        queue.clear();
        auto reach = [&](int node, int from) {
            int& mark = origin[node];
            if (mark == kMany || mark == from)
                return;
            if (mark == kNone)
                touched.push_back(node);
            mark = mark == kNone ? from : kMany;
            queue.push_back(node);
        };
        for (int v : graph.succ[u])
            if (v != u)
                reach(v, v);
        for (size_t at = 0; at < queue.size(); ++at) {
            const int node = queue[at];
            const int from = origin[node];
            for (int next : graph.succ[node])
                if (next != u)
                    reach(next, from);
        }
        for (int v : graph.succ[u])
            if (v != u && origin[v] != v)
                redundant[v] = 1;
        for (int link : linksFrom[u])
            if (redundant[graph.links[link - 1].second])
                result.push_back(link);
        for (int v : graph.succ[u])
            redundant[v] = 0;
        for (int node : touched)
            origin[node] = kNone;
        touched.clear();
    }
    std::sort(result.begin(), result.end());
    return result;
}

void WalkLevels(const NetGraph& graph, WalkDirection direction, const std::vector<int>& start, FoundNodes& found,
    int levels, const std::function<void(int)>& visit)
{
    if (levels < 0)
        return;
    const auto& next = direction == WalkDirection::Successors ? graph.succ : graph.pred;
    const int sign = direction == WalkDirection::Successors ? 1 : -1;
    std::vector<int> generation = start, coming;
    for (int step = 1;; ++step) {
        if (visit)
            for (int node : generation)
                visit(node);
        if (step > levels)
            return;
        coming.clear();
        for (int node : generation)
            for (int other : next[node]) {
                const auto [entry, fresh] = found.emplace(other, sign * step);
                if (fresh)
                    coming.push_back(other);
                else
                    entry->second = sign * step;
            }
        if (coming.empty())
            return;
        generation.swap(coming);
    }
}

FoundNodes RouteNodes(const NetGraph& graph, int from, int to)
{
    constexpr int kUnlimited = 999999;
    FoundNodes forward {{from, 0}}, backward {{to, 0}};
    WalkLevels(graph, WalkDirection::Successors, {from}, forward, kUnlimited);
    WalkLevels(graph, WalkDirection::Predecessors, {to}, backward, kUnlimited);
    std::erase_if(forward, [&backward](const auto& entry) { return !backward.contains(entry.first); });
    return forward;
}

QString FormatDuration(double seconds)
{
    const long long whole = static_cast<long long>(seconds);
    const double days = whole / 86400.0 + (whole < 0 ? -0.5 : 0.5) / 86400.0;
    const long long hours = static_cast<long long>(days * 24);
    const long long minutes = (static_cast<long long>(days * 1440) - hours * 60) % 60;
    const long long secs = (static_cast<long long>(days * 86400) - static_cast<long long>(days * 1440) * 60) % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}

}  // namespace netplan

int CNetCritPath::get_succ(int node, int i)
{
    const std::vector<int>& list = Successors(node);
    return i >= 1 && i <= static_cast<int>(list.size()) ? list[i - 1] : 0;
}

const std::vector<int>& CNetCritPath::Successors(int node)
{
    auto it = m_cache.find(node);
    if (it == m_cache.end())
        it = m_cache.emplace(node, ListSuccessors(node)).first;
    return it->second;
}

std::vector<int> CNetCritPath::ListSuccessors(int node) const
{
    if (node != 0)
        return m_graph.succ[node];
    std::vector<int> sources;
    for (int other = 1; other <= m_graph.NodeCount(); ++other)
        if (m_graph.data[other] && m_graph.pred[other].empty())
            sources.push_back(other);
    return sources;
}

std::vector<int> CNetCritRoute::ListSuccessors(int node) const
{
    std::vector<int> inside;
    if (node == m_end)
        return inside;
    for (int succ : m_graph.succ[node])
        if (m_route.contains(succ))
            inside.push_back(succ);
    return inside;
}
