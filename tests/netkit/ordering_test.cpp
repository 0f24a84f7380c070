#include "netkit/layout_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace netkit::detail {
namespace {

bool within(const Graph& g, int cluster, int of)
{
    for (int c = cluster; c >= 0; c = g.clusterParent[c])
        if (c == of)
            return true;
    return false;
}

// Layers of random width with nested clusters over runs of layers (present in each layer they span, as the
// driver's placeholders make them), vertices outside any cluster and random links between neighbour layers.
Graph layeredNet(unsigned seed, int layers, int clusters)
{
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    Graph g;
    std::vector<std::pair<int, int>> span;
    for (int c = 0; c < clusters; ++c) {
        const int parent = c >= clusters / 2 ? pick(clusters / 2) : -1;
        int first = 0, last = layers - 1;
        if (parent >= 0) {
            first = span[parent].first;
            last = span[parent].second;
        }
        const int a = first + pick(last - first + 1), b = first + pick(last - first + 1);
        span.push_back({std::min(a, b), std::max(a, b)});
        g.clusterParent.push_back(parent);
        g.clusterDepth.push_back(parent < 0 ? 1 : g.clusterDepth[parent] + 1);
    }
    g.layers.assign(layers, {});
    auto add = [&](int layer, int cluster) {
        Vertex v;
        v.layer = layer;
        v.cluster = cluster;
        v.pos = int(g.layers[layer].size());
        g.layers[layer].push_back(int(g.vertices.size()));
        g.vertices.push_back(v);
        g.up.emplace_back();
        g.down.emplace_back();
    };
    for (int l = 0; l < layers; ++l) {
        std::vector<int> open {-1};
        for (int c = 0; c < clusters; ++c)
            if (span[c].first <= l && l <= span[c].second) {
                open.push_back(c);
                add(l, c);
            }
        for (int k = 4 + pick(10); k > 0; --k)
            add(l, open[pick(int(open.size()))]);
    }
    // The layers were filled cluster by cluster: mix them, or the start is already good.
    for (auto& layer : g.layers) {
        std::shuffle(layer.begin(), layer.end(), rnd);
        for (size_t i = 0; i < layer.size(); ++i)
            g.vertices[layer[i]].pos = int(i);
    }
    for (int l = 0; l + 1 < layers; ++l)
        for (int k = int(g.layers[l].size() * 3 / 2); k > 0; --k) {
            const int a = g.layers[l][pick(int(g.layers[l].size()))];
            const int b = g.layers[l + 1][pick(int(g.layers[l + 1].size()))];
            g.down[a].push_back(b);
            g.up[b].push_back(a);
        }
    return g;
}

// A net drawn without crossings, its clusters whole and in one order, then shuffled: the sweeps must find such
// an order again, which a start that fixes the clusters' order early can miss.
Graph planarClusteredNet(unsigned seed, int layers, int clusters)
{
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    Graph g;
    std::vector<std::pair<int, int>> span;
    for (int c = 0; c < clusters; ++c) {
        const int a = pick(layers), b = pick(layers);
        span.push_back({std::min(a, b), std::max(a, b)});
        g.clusterParent.push_back(-1);
        g.clusterDepth.push_back(1);
    }
    g.layers.assign(layers, {});
    auto add = [&](int layer, int cluster) {
        Vertex v;
        v.layer = layer;
        v.cluster = cluster;
        g.layers[layer].push_back(int(g.vertices.size()));
        g.vertices.push_back(v);
        g.up.emplace_back();
        g.down.emplace_back();
    };
    for (int l = 0; l < layers; ++l)
        for (int c = 0; c <= clusters; ++c) {
            for (int k = pick(2); k > 0; --k)
                add(l, -1);
            if (c < clusters && span[c].first <= l && l <= span[c].second)
                for (int k = 1 + pick(3); k > 0; --k)
                    add(l, c);
        }
    // A staircase between neighbour layers has no crossings.
    for (int l = 0; l + 1 < layers; ++l) {
        const auto &upper = g.layers[l], &lower = g.layers[l + 1];
        for (size_t i = 0, j = 0; i < upper.size() && j < lower.size();) {
            if (pick(4) > 0) {
                g.down[upper[i]].push_back(lower[j]);
                g.up[lower[j]].push_back(upper[i]);
            }
            if (i + 1 == upper.size() || (j + 1 < lower.size() && pick(2) == 0))
                ++j;
            else
                ++i;
        }
    }
    for (auto& layer : g.layers) {
        std::shuffle(layer.begin(), layer.end(), rnd);
        for (size_t i = 0; i < layer.size(); ++i)
            g.vertices[layer[i]].pos = int(i);
    }
    return g;
}

TEST(Ordering, ClusteredNetWithoutCrossingsFoundAgain)
{
    for (unsigned seed = 3; seed <= 32; ++seed) {
        SCOPED_TRACE(seed);
        Graph g = planarClusteredNet(seed, 8, 5);
        LayoutProgress none;
        Progress progress(none);
        EXPECT_EQ(orderLayers(g, progress), 0);
    }
}

// The count returned is the count of the order left; every layer keeps its vertices; each cluster is one run in
// every layer, and sibling clusters stand in one order across all layers, so frames can be rectangles.
TEST(Ordering, CountTrueClustersWholeSiblingsInOneOrder)
{
    struct Case {
        unsigned seed;
        int layers, clusters;
    };
    // Seeds 6 and 7 have layers wide enough that a cluster's moves are counted on stretches of them; seed 8 is
    // large enough that the crossings of its one start are counted on threads.
    for (const Case c : {Case {1, 6, 0}, Case {2, 8, 4}, Case {3, 10, 8}, Case {4, 5, 12}, Case {5, 12, 6},
             Case {6, 10, 80}, Case {7, 6, 200}, Case {8, 600, 300}}) {
        SCOPED_TRACE(c.seed);
        Graph g = layeredNet(c.seed, c.layers, c.clusters);
        const int64_t before = countCrossings(g, g.layers);
        auto members = g.layers;
        LayoutProgress none;
        Progress progress(none);
        const int64_t after = orderLayers(g, progress);
        EXPECT_EQ(after, countCrossings(g, g.layers));
        EXPECT_LT(after, before);
        std::map<std::pair<int, int>, int> firstSeen;  // (a, b) siblings: +1 when a stood first, -1 otherwise
        for (size_t l = 0; l < g.layers.size(); ++l) {
            auto sorted = g.layers[l];
            std::sort(sorted.begin(), sorted.end());
            std::sort(members[l].begin(), members[l].end());
            EXPECT_EQ(sorted, members[l]);
            for (int k = 0; k < c.clusters; ++k) {
                std::vector<int> at;
                for (int i = 0; i < int(g.layers[l].size()); ++i)
                    if (within(g, g.vertices[g.layers[l][i]].cluster, k))
                        at.push_back(i);
                if (!at.empty()) {
                    EXPECT_EQ(at.back() - at.front() + 1, int(at.size())) << "cluster " << k << " layer " << l;
                }
            }
            std::vector<int> seen;
            for (int v : g.layers[l])
                for (int k = g.vertices[v].cluster; k >= 0; k = g.clusterParent[k])
                    if (std::find(seen.begin(), seen.end(), k) == seen.end())
                        seen.push_back(k);
            for (size_t i = 0; i < seen.size(); ++i)
                for (size_t j = i + 1; j < seen.size(); ++j) {
                    const int a = seen[i], b = seen[j];
                    if (g.clusterParent[a] != g.clusterParent[b])
                        continue;
                    const auto key = std::minmax(a, b);
                    const int sign = a < b ? 1 : -1;
                    const auto [it, fresh] = firstSeen.try_emplace(key, sign);
                    EXPECT_EQ(it->second, sign) << "siblings " << a << " and " << b << " swap in layer " << l;
                }
        }
    }
}

// Two full layers of 310 linked each to each cross C(310, 2)^2 = 2,293,931,025 times, beyond 32 bits; the count
// must not wrap, and ordering must not claim to have gained on it (every order of a full net costs the same).
TEST(Ordering, CrossingsBeyondThirtyTwoBits)
{
    constexpr int width = 310;
    Graph g;
    g.layers.assign(2, {});
    for (int i = 0; i < 2 * width; ++i) {
        Vertex v;
        v.layer = i / width;
        v.pos = i % width;
        g.layers[v.layer].push_back(i);
        g.vertices.push_back(v);
    }
    g.up.assign(g.vertices.size(), {});
    g.down.assign(g.vertices.size(), {});
    for (int a = 0; a < width; ++a)
        for (int b = width; b < 2 * width; ++b) {
            g.down[a].push_back(b);
            g.up[b].push_back(a);
        }
    const int64_t full = int64_t(width * (width - 1) / 2) * (width * (width - 1) / 2);
    EXPECT_EQ(countCrossings(g, g.layers), full);
    LayoutProgress none;
    Progress progress(none);
    EXPECT_EQ(orderLayers(g, progress), full);
    EXPECT_EQ(countCrossings(g, g.layers), full);
}

// Copies and moves between lists held in place and on the heap, in every pairing of sizes: a list assigned over
// a longer one must size its new block by what it takes, not by what it held.
TEST(Ordering, NeighbourListsCopyAndMoveWhateverTheyHeldBefore)
{
    auto make = [](int size) {
        NeighbourList list;
        for (int i = 0; i < size; ++i)
            list.push_back(100 * size + i);
        return list;
    };
    auto same = [&make](const NeighbourList& list, int size) {
        return list.size() == size_t(size) && std::equal(list.begin(), list.end(), make(size).begin());
    };
    for (int from : {0, 1, 2, 3, 5, 9})
        for (int onto : {0, 1, 2, 3, 5, 9}) {
            NeighbourList copied = make(onto);
            const NeighbourList source = make(from);
            copied = source;
            EXPECT_TRUE(same(copied, from)) << from << " onto " << onto;
            EXPECT_TRUE(same(source, from));
            NeighbourList moved = make(onto);
            NeighbourList taken = make(from);
            moved = std::move(taken);
            EXPECT_TRUE(same(moved, from)) << from << " moved onto " << onto;
            moved.push_back(-1);
            EXPECT_EQ(moved.size(), size_t(from + 1));
            EXPECT_EQ(moved[size_t(from)], -1);
            const NeighbourList constructed(moved);
            EXPECT_TRUE(std::equal(constructed.begin(), constructed.end(), moved.begin(), moved.end()));
        }
}

}  // namespace
}  // namespace netkit::detail
