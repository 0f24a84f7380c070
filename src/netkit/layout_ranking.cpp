// Cycle breaking and layering. Layers come from the network simplex of Gansner et al. on the acyclic graph: a
// tight spanning tree grown with two heaps of boundary edges, then tree edges with negative cut values are
// exchanged until none is left or the iteration bound is reached, which keeps large nets predictable.

#include "netkit/layout_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

namespace netkit::detail {

std::vector<bool> breakCycles(int nodes, const std::vector<std::pair<int, int>>& edges)
{
    std::vector<std::vector<int>> out(nodes);
    for (int e = 0; e < int(edges.size()); ++e)
        out[edges[e].first].push_back(e);
    std::vector<bool> reversed(edges.size(), false);
    std::vector<uint8_t> state(nodes, 0);  // 0 new, 1 on the stack, 2 done
    std::vector<std::pair<int, size_t>> stack;
    for (int start = 0; start < nodes; ++start) {
        if (state[start])
            continue;
        stack.push_back({start, 0});
        state[start] = 1;
        while (!stack.empty()) {
            auto& [n, next] = stack.back();
            if (next == out[n].size()) {
                state[n] = 2;
                stack.pop_back();
                continue;
            }
            const int e = out[n][next++];
            const int to = edges[e].second;
            if (state[to] == 1)
                reversed[e] = true;
            else if (state[to] == 0) {
                state[to] = 1;
                stack.push_back({to, 0});
            }
        }
    }
    return reversed;
}

namespace {

struct SimplexEdge {
    int tail, head, weight, length;
};

class Simplex {
public:
    Simplex(int n, std::vector<SimplexEdge> edges) : n_(n), edges_(std::move(edges)), incident_(n)
    {
        for (int e = 0; e < int(edges_.size()); ++e) {
            incident_[edges_[e].tail].push_back(e);
            incident_[edges_[e].head].push_back(e);
        }
    }

    std::vector<int> run(int maxIterations, Progress& progress)
    {
        initialRanks();
        tightTree();
        rebuildTree();
        int leaveFrom = 0;
        for (int it = 0; it < maxIterations; ++it) {
            const int leave = leaveEdge(leaveFrom);
            if (leave < 0)
                break;
            leaveFrom = leave + 1;
            const int enter = enterEdge(leave);
            if (enter < 0)
                break;
            inTree_[leave] = false;
            inTree_[enter] = true;
            rebuildTree();
            if ((it & 15) == 0)
                progress.step(1, double(it) / maxIterations);
        }
        return rank_;
    }

private:
    int slack(int e) const { return rank_[edges_[e].head] - rank_[edges_[e].tail] - edges_[e].length; }

    void initialRanks()
    {
        std::vector<int> indeg(n_, 0);
        for (const auto& e : edges_)
            ++indeg[e.head];
        rank_.assign(n_, 0);
        std::vector<int> queue;
        for (int v = 0; v < n_; ++v)
            if (!indeg[v])
                queue.push_back(v);
        for (size_t i = 0; i < queue.size(); ++i) {
            const int v = queue[i];
            for (int e : incident_[v])
                if (edges_[e].tail == v) {
                    const int h = edges_[e].head;
                    rank_[h] = std::max(rank_[h], rank_[v] + edges_[e].length);
                    if (--indeg[h] == 0)
                        queue.push_back(h);
                }
        }
    }

    // Grows a tree of tight edges from vertex 0; when it stalls, the boundary edge of least slack is made
    // tight by shifting the whole tree (an offset, so a shift costs nothing).
    void tightTree()
    {
        inTree_.assign(edges_.size(), false);
        std::vector<bool> member(n_, false);
        std::vector<int> stored(n_, 0);
        int offset = 0;
        using Entry = std::pair<int, int>;  // key, edge
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> outHeap, inHeap;
        std::vector<int> stack;
        int count = 0;
        auto rankOf = [&](int v) { return member[v] ? stored[v] + offset : rank_[v]; };
        auto join = [&](int v) {
            stored[v] = rank_[v] - offset;
            member[v] = true;
            ++count;
            stack.push_back(v);
        };
        auto grow = [&]() {
            while (!stack.empty()) {
                const int v = stack.back();
                stack.pop_back();
                for (int e : incident_[v]) {
                    const auto& ed = edges_[e];
                    const int other = ed.tail == v ? ed.head : ed.tail;
                    if (member[other])
                        continue;
                    const int s = rankOf(ed.head) - rankOf(ed.tail) - ed.length;
                    if (s == 0) {
                        inTree_[e] = true;
                        rank_[other] = rankOf(other);
                        join(other);
                    } else if (ed.tail == v)
                        outHeap.push({rank_[ed.head] - stored[v] - ed.length, e});
                    else
                        inHeap.push({stored[v] - rank_[ed.tail] - ed.length, e});
                }
            }
        };
        join(0);
        grow();
        while (count < n_) {
            while (!outHeap.empty() && member[edges_[outHeap.top().second].head])
                outHeap.pop();
            while (!inHeap.empty() && member[edges_[inHeap.top().second].tail])
                inHeap.pop();
            const int outSlack = outHeap.empty() ? std::numeric_limits<int>::max() : outHeap.top().first - offset;
            const int inSlack = inHeap.empty() ? std::numeric_limits<int>::max() : inHeap.top().first + offset;
            int e;
            if (outSlack <= inSlack) {
                e = outHeap.top().second;
                offset += outSlack;
            } else {
                e = inHeap.top().second;
                offset -= inSlack;
            }
            const int v = member[edges_[e].tail] ? edges_[e].head : edges_[e].tail;
            inTree_[e] = true;
            join(v);
            grow();
        }
        for (int v = 0; v < n_; ++v)
            rank_[v] = stored[v] + offset;
    }

    // Parent edges, low/lim numbers, tight ranks and cut values of the current tree, from vertex 0.
    void rebuildTree()
    {
        parentEdge_.assign(n_, -1);
        low_.assign(n_, 0);
        lim_.assign(n_, 0);
        std::vector<int> postorder;
        postorder.reserve(n_);
        std::vector<std::pair<int, size_t>> stack {{0, 0}};
        std::vector<bool> seen(n_, false);
        seen[0] = true;
        int counter = 1;
        low_[0] = 1;
        while (!stack.empty()) {
            auto& [v, next] = stack.back();
            if (next == incident_[v].size()) {
                lim_[v] = counter++;
                postorder.push_back(v);
                stack.pop_back();
                continue;
            }
            const int e = incident_[v][next++];
            if (!inTree_[e])
                continue;
            const int other = edges_[e].tail == v ? edges_[e].head : edges_[e].tail;
            if (seen[other])
                continue;
            seen[other] = true;
            parentEdge_[other] = e;
            rank_[other] = edges_[e].tail == v ? rank_[v] + edges_[e].length : rank_[v] - edges_[e].length;
            low_[other] = counter;
            stack.push_back({other, 0});
        }
        cut_.assign(edges_.size(), 0);
        for (int c : postorder) {
            const int pe = parentEdge_[c];
            if (pe < 0)
                continue;
            const bool childIsTail = edges_[pe].tail == c;
            int value = edges_[pe].weight;
            for (int e : incident_[c]) {
                if (e == pe)
                    continue;
                const bool isOut = edges_[e].tail == c;
                const bool toHead = isOut == childIsTail;
                value += toHead ? edges_[e].weight : -edges_[e].weight;
                const int other = isOut ? edges_[e].head : edges_[e].tail;
                if (inTree_[e] && parentEdge_[other] == e)
                    value += toHead ? -cut_[e] : cut_[e];
            }
            cut_[pe] = value;
        }
    }

    int leaveEdge(int from) const
    {
        const int m = int(edges_.size());
        for (int i = 0; i < m; ++i) {
            const int e = (from + i) % m;
            if (inTree_[e] && cut_[e] < 0)
                return e;
        }
        return -1;
    }

    bool below(int v, int root) const { return low_[root] <= lim_[v] && lim_[v] <= lim_[root]; }

    int enterEdge(int leave) const
    {
        int tailSide = edges_[leave].tail;
        bool flip = false;
        if (lim_[edges_[leave].tail] > lim_[edges_[leave].head]) {
            tailSide = edges_[leave].head;
            flip = true;
        }
        int best = -1, bestSlack = std::numeric_limits<int>::max();
        for (int e = 0; e < int(edges_.size()); ++e) {
            if (flip != below(edges_[e].tail, tailSide) || flip == below(edges_[e].head, tailSide))
                continue;
            const int s = slack(e);
            if (s < bestSlack) {
                bestSlack = s;
                best = e;
            }
        }
        return best;
    }

    int n_;
    std::vector<SimplexEdge> edges_;
    std::vector<std::vector<int>> incident_;
    std::vector<int> rank_, parentEdge_, low_, lim_, cut_;
    std::vector<bool> inTree_;
};

}  // namespace

std::vector<int> rankNetworkSimplex(
    int nodes, const std::vector<std::pair<int, int>>& edges, const std::vector<int>& minLength, Progress& progress)
{
    // Vertex 0 is a root tied to one vertex of every component, so that one tree spans them all.
    std::map<std::pair<int, int>, size_t> pairIndex;
    std::vector<SimplexEdge> merged;
    std::vector<std::vector<int>> adjacent(nodes);
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto [u, v] = edges[i];
        adjacent[u].push_back(v);
        adjacent[v].push_back(u);
        auto [it, fresh] = pairIndex.try_emplace({u, v}, merged.size());
        if (fresh)
            merged.push_back({u + 1, v + 1, 1, minLength[i]});
        else {
            merged[it->second].weight += 1;
            merged[it->second].length = std::max(merged[it->second].length, minLength[i]);
        }
    }
    std::vector<bool> seen(nodes, false);
    std::vector<int> stack;
    for (int s = 0; s < nodes; ++s) {
        if (seen[s])
            continue;
        merged.push_back({0, s + 1, 0, 0});
        seen[s] = true;
        stack.push_back(s);
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (int w : adjacent[v])
                if (!seen[w]) {
                    seen[w] = true;
                    stack.push_back(w);
                }
        }
    }
    Simplex simplex(nodes + 1, std::move(merged));
    // Each exchange costs a pass over the edges, so the bound grows slower than the net.
    const int bound = 100 + int(2 * std::sqrt(double(nodes)));
    std::vector<int> rank = simplex.run(bound, progress);
    rank.erase(rank.begin());
    if (!rank.empty()) {
        const int lowest = *std::min_element(rank.begin(), rank.end());
        for (int& r : rank)
            r -= lowest;
    }
    return rank;
}

}  // namespace netkit::detail
