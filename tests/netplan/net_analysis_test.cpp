// The analyses against brute force on random small nets, and on a chain long enough to overflow any
// recursion.

#include "netplan/net_analysis.h"
#include "netplan/net_crit_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using netplan::FoundNodes;
using netplan::NetGraph;

// Random nets of up to 9 nodes with self-links, parallel links and cycles.
NetGraph RandomNet(std::mt19937& random, bool acyclic = false)
{
    const int n = 1 + static_cast<int>(random() % 9);
    const int m = static_cast<int>(random() % (2 * n + 1));
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i < m; ++i) {
        int a = 1 + static_cast<int>(random() % n), b = 1 + static_cast<int>(random() % n);
        if (acyclic) {
            if (a == b)
                continue;
            if (a > b)
                std::swap(a, b);
        }
        links.emplace_back(a, b);
    }
    return NetGraph::FromLinks(n, links);
}

// Nodes reachable from `from` by one or more links, leaving out links that `skip` refuses.
std::set<int> Reach(const NetGraph& g, int from, const std::function<bool(int, int)>& skip = {})
{
    std::set<int> seen;
    std::vector<int> stack {from};
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        for (int next : g.succ[node])
            if ((!skip || !skip(node, next)) && seen.insert(next).second)
                stack.push_back(next);
    }
    return seen;
}

TEST(NetAnalysis, LoopsAreMutuallyReachableNodes)
{
    std::mt19937 random(11);
    for (int round = 0; round < 500; ++round) {
        const NetGraph g = RandomNet(random);
        std::set<std::set<int>> expected;
        for (int a = 1; a <= g.NodeCount(); ++a) {
            const std::set<int> from = Reach(g, a);
            if (!from.contains(a))
                continue;
            std::set<int> loop {a};
            for (int b : from)
                if (Reach(g, b).contains(a))
                    loop.insert(b);
            expected.insert(loop);
        }
        std::set<std::set<int>> found;
        for (const auto& [component, nodes] : netplan::FindLoops(g))
            found.insert(nodes);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

TEST(NetAnalysis, RedundantLinksHaveAnotherPath)
{
    std::mt19937 random(12);
    for (int round = 0; round < 1000; ++round) {
        const NetGraph g = RandomNet(random);
        std::vector<int> expected;
        for (int link = 1; link <= static_cast<int>(g.links.size()); ++link) {
            const auto [u, v] = g.links[link - 1];
            if (u != v && Reach(g, u, [u, v](int a, int b) { return a == u && b == v; }).contains(v))
                expected.push_back(link);
        }
        ASSERT_EQ(netplan::FindRedundantLinks(g), expected) << "round " << round;
    }
    // The proof's net: A→B, B→C, A→C; only A→C is redundant. A two-way pair is never redundant.
    EXPECT_EQ(netplan::FindRedundantLinks(NetGraph::FromLinks(3, {{1, 2}, {2, 3}, {1, 3}})), std::vector<int>({3}));
    EXPECT_TRUE(netplan::FindRedundantLinks(NetGraph::FromLinks(2, {{1, 2}, {2, 1}, {1, 1}})).empty());
}

TEST(NetAnalysis, WalksGiveANodeMetAgainTheLevelOfTheLaterPass)
{
    // A → B → A, B → C: predecessors of A without limit give B −1 and A −2, and end.
    const NetGraph g = NetGraph::FromLinks(3, {{1, 2}, {2, 1}, {2, 3}});
    FoundNodes found {{1, 0}};
    std::vector<int> visited;
    netplan::WalkLevels(
        g, netplan::WalkDirection::Predecessors, {1}, found, 999999, [&visited](int node) { visited.push_back(node); });
    EXPECT_EQ(found, (FoundNodes {{1, -2}, {2, -1}}));
    EXPECT_EQ(visited, std::vector<int>({1, 2}));
    // Successors: A is met again in the pass that finds C, and is not walked again.
    found = {{1, 0}};
    netplan::WalkLevels(g, netplan::WalkDirection::Successors, {1}, found, 999999);
    EXPECT_EQ(found, (FoundNodes {{1, 2}, {2, 1}, {3, 2}}));
    // Limit 0 only visits the start; limit 1 visits the direct successors without expanding them.
    found = {{1, 0}};
    visited.clear();
    netplan::WalkLevels(
        g, netplan::WalkDirection::Successors, {1}, found, 0, [&visited](int node) { visited.push_back(node); });
    EXPECT_EQ(visited, std::vector<int>({1}));
    netplan::WalkLevels(g, netplan::WalkDirection::Successors, {1}, found, 1);
    EXPECT_EQ(found, (FoundNodes {{1, 0}, {2, 1}}));
}

TEST(NetAnalysis, RoutesHoldTheNodesBetween)
{
    std::mt19937 random(13);
    for (int round = 0; round < 500; ++round) {
        const NetGraph g = RandomNet(random);
        const int s = 1 + static_cast<int>(random() % g.NodeCount());
        const int e = 1 + static_cast<int>(random() % g.NodeCount());
        std::set<int> expected;
        std::set<int> fromS = Reach(g, s);
        fromS.insert(s);
        for (int node : fromS)
            if (node == e || Reach(g, node).contains(e))
                expected.insert(node);
        std::set<int> found;
        for (const auto& [node, level] : netplan::RouteNodes(g, s, e))
            found.insert(node);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

// The longest path by enumerating every path of an acyclic net: its total, and the first path of that
// total in successor order.
void Longest(const NetGraph& g, const std::vector<double>& w, int node, int end, std::vector<int>& path, double sum,
    double& best, std::vector<int>& bestPath)
{
    path.push_back(node);
    sum += w[node];
    const bool ends = end ? node == end : true;
    if (ends && (bestPath.empty() || sum > best + 1e-9) && (end || g.succ[node].empty())) {
        best = sum;
        bestPath = path;
    }
    if (node != end)
        for (int next : g.succ[node])
            Longest(g, w, next, end, path, sum, best, bestPath);
    path.pop_back();
}

TEST(NetAnalysis, CriticalPathAndRouteAreLongestOnAcyclicNets)
{
    std::mt19937 random(14);
    for (int round = 0; round < 500; ++round) {
        const NetGraph g = RandomNet(random, true);
        std::vector<double> w(g.NodeCount() + 1);
        for (double& value : w)
            value = static_cast<double>(random() % 1000);
        const auto weight = [&w](int node) { return w[node]; };

        double best = 0;
        std::vector<int> bestPath, path;
        for (int node = 1; node <= g.NodeCount(); ++node)
            if (g.pred[node].empty()) {
                std::vector<int> trail;
                Longest(g, w, node, 0, trail, 0, best, bestPath);
            }
        double total = 0;
        CNetCritPath whole(g, weight);
        ASSERT_TRUE(whole.compute(0, path, total));
        ASSERT_EQ(path.front(), 0);
        EXPECT_DOUBLE_EQ(total, best) << "round " << round;

        const int s = 1 + static_cast<int>(random() % g.NodeCount());
        const int e = 1 + static_cast<int>(random() % g.NodeCount());
        std::set<int> route;
        for (const auto& [node, level] : netplan::RouteNodes(g, s, e))
            route.insert(node);
        best = 0;
        bestPath.clear();
        std::vector<int> trail;
        if (route.contains(s))
            Longest(g, w, s, e, trail, 0, best, bestPath);
        CNetCritRoute between(g, weight, route, e);
        const bool found = between.compute(s, path, total);
        ASSERT_EQ(found, !bestPath.empty()) << "round " << round;
        if (found) {
            EXPECT_DOUBLE_EQ(total, best) << "round " << round;
            EXPECT_EQ(path.back(), e);
        }
    }
}

TEST(NetAnalysis, CriticalRouteThroughACycleEndsAtTheEnd)
{
    // S→A, A→S, S→E; A lasts 5 h, S and E 1 min: the route is S, E.
    const NetGraph g = NetGraph::FromLinks(3, {{1, 2}, {2, 1}, {1, 3}});
    const std::vector<double> w {0, 60, 5 * 3600, 60};
    CNetCritRoute route(
        g, [&w](int node) { return w[node]; }, {1, 2, 3}, 3);
    std::vector<int> path;
    double total = 0;
    ASSERT_TRUE(route.compute(1, path, total));
    EXPECT_EQ(path, std::vector<int>({1, 3}));
    EXPECT_EQ(netplan::FormatDuration(total), QStringLiteral("0:02:00"));
    // Every node has a predecessor: no critical path.
    CNetCritPath whole(g, [&w](int node) { return w[node]; });
    EXPECT_FALSE(whole.compute(0, path, total) && path.size() > 1);
}

TEST(NetAnalysis, FormatsDurations)
{
    EXPECT_EQ(netplan::FormatDuration(10 * 3600 + 15 * 3600 + 180 + 3600 + 4), QStringLiteral("26:03:04"));
    EXPECT_EQ(netplan::FormatDuration(59.9), QStringLiteral("0:00:59"));
    EXPECT_EQ(netplan::FormatDuration(0), QStringLiteral("0:00:00"));
}

TEST(NetAnalysis, AChainOfAHundredThousandEnds)
{
    constexpr int n = 100000;
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i < n; ++i)
        links.emplace_back(i, i + 1);
    const NetGraph g = NetGraph::FromLinks(n, links);
    std::vector<int> path;
    double total = 0;
    CNetCritPath whole(g, [](int) { return 1.0; });
    ASSERT_TRUE(whole.compute(0, path, total));
    EXPECT_EQ(path.size(), static_cast<size_t>(n + 1));
    EXPECT_DOUBLE_EQ(total, n);
    FoundNodes found {{1, 0}};
    netplan::WalkLevels(g, netplan::WalkDirection::Successors, {1}, found, 999999);
    EXPECT_EQ(found.size(), static_cast<size_t>(n));
    EXPECT_EQ(found[n], n - 1);
    EXPECT_TRUE(netplan::FindLoops(g).empty());
    EXPECT_TRUE(netplan::FindRedundantLinks(g).empty());
    EXPECT_EQ(netplan::RouteNodes(g, 1, n).size(), static_cast<size_t>(n));
}

}  // namespace
