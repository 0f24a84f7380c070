// Coordinates across the layers: the four alignments of Brandes and Koepf (with the block graph compaction,
// two passes in topological order, no recursion), balanced by the median of the four. A final pass in the
// topological order of the separation constraints pushes boxes apart where cluster frames need room, so that
// frames hold their members and nothing else.

#include "netkit/layout_graph.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <future>
#include <limits>
#include <mutex>
#include <span>
#include <thread>

namespace netkit::detail {

int lowestCommonCluster(const Graph& g, int a, int b)
{
    int ca = g.vertices[a].cluster, cb = g.vertices[b].cluster;
    while (ca != cb) {
        const int da = ca < 0 ? 0 : g.clusterDepth[ca];
        const int db = cb < 0 ? 0 : g.clusterDepth[cb];
        if (da >= db)
            ca = g.clusterParent[ca];
        else
            cb = g.clusterParent[cb];
    }
    return ca;
}

namespace {

constexpr double kFree = -1e18;

struct Separation {
    const Graph& g;
    const LayoutOptions& o;
    const std::vector<QSizeF>& titles;  // internal (along u, along v)
    bool titleAcross;  // left to right: the title takes room along v

    double gapOf(int v) const
    {
        switch (g.vertices[v].kind) {
        case VertexKind::Real:
        case VertexKind::Annotation:
            return o.nodeGap;
        default:
            return o.trackGap;
        }
    }
    double base(int a, int b) const { return std::max(gapOf(a), gapOf(b)); }
    double lead(int c) const { return o.clusterPad + (titleAcross ? titles[c].height() : 0.0); }
    // Centre to centre distance of neighbours a (before) and b (after) in one layer.
    double centres(int a, int b) const
    {
        double d = (g.vertices[a].size + g.vertices[b].size) / 2 + base(a, b);
        const int top = lowestCommonCluster(g, a, b);
        for (int c = g.vertices[a].cluster; c != top; c = g.clusterParent[c])
            d += o.clusterPad;
        for (int c = g.vertices[b].cluster; c != top; c = g.clusterParent[c])
            d += lead(c);
        return d;
    }
};

// Edges in one flat array by their source, in the order given: the block graph has one edge per neighbour pair
// of a layer, too many small vectors on nets with many long links.
struct FlatEdges {
    std::vector<int> start;
    std::vector<std::pair<int, double>> flat;
    FlatEdges(int n, const std::vector<std::pair<int, std::pair<int, double>>>& edges) : start(n + 1, 0)
    {
        for (const auto& e : edges)
            ++start[e.first + 1];
        for (int v = 0; v < n; ++v)
            start[v + 1] += start[v];
        flat.resize(edges.size());
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (const auto& e : edges)
            flat[fill[e.first]++] = e.second;
    }
    // The edges that `each` hands to the function it is given as (from, to, distance), in that order; it is
    // called twice, to count and to fill, so that no list of all edges is kept.
    template <typename Each> FlatEdges(int n, Each each) : start(n + 1, 0)
    {
        each([&](int from, int, double) { ++start[from + 1]; });
        for (int v = 0; v < n; ++v)
            start[v + 1] += start[v];
        flat.resize(size_t(start[n]));
        std::vector<int> fill(start.begin(), start.end() - 1);
        each([&](int from, int to, double d) { flat[fill[from]++] = {to, d}; });
    }
    std::span<const std::pair<int, double>> operator[](int v) const
    {
        return {flat.data() + start[v], size_t(start[v + 1] - start[v])};
    }
};

// The neighbour lists of every box, flat: the alignments and the compaction read them for every box.
struct Neighbours {
    FlatLists up, down;
    explicit Neighbours(const Graph& g) : up(g.up), down(g.down) { }
};

// `apart[v]`: the centre distance from the box before v in its layer to v (the four alignments and the
// relaxation need the same distances).
std::vector<double> alignment(const Graph& g, const Neighbours& nb, const std::vector<double>& apart,
    const std::vector<uint64_t>& conflicts, bool fromBottom, bool fromRight)
{
    const int n = int(g.vertices.size());
    const int layers = int(g.layers.size());
    std::vector<int> root(n), align(n), vpos(n);
    for (int v = 0; v < n; ++v)
        root[v] = align[v] = v;
    auto layerAt = [&](int i) -> const std::vector<int>& { return g.layers[fromBottom ? layers - 1 - i : i]; };
    auto at = [&](const std::vector<int>& layer, size_t i) { return layer[fromRight ? layer.size() - 1 - i : i]; };
    for (const auto& layer : g.layers)
        for (size_t i = 0; i < layer.size(); ++i)
            vpos[layer[i]] = fromRight ? int(layer.size() - 1 - i) : int(i);
    const auto& upper = fromBottom ? nb.down : nb.up;
    std::vector<int> sorted;
    for (int i = 1; i < layers; ++i) {
        const auto& layer = layerAt(i);
        int r = -1;
        for (size_t k = 0; k < layer.size(); ++k) {
            const int v = at(layer, k);
            std::span<const int> ups = upper[v];
            if (ups.empty())
                continue;
            if (ups.size() > 1) {
                sorted.assign(ups.begin(), ups.end());
                std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return vpos[a] < vpos[b]; });
                ups = sorted;
            }
            const int d = int(ups.size());
            for (int m : {(d - 1) / 2, d / 2}) {
                if (align[v] != v)
                    break;
                const int u = ups[m];
                const int lower = fromBottom ? u : v, upperOne = fromBottom ? v : u;
                const bool marked = !conflicts.empty() &&
                    std::binary_search(
                        conflicts.begin(), conflicts.end(), (uint64_t(uint32_t(lower)) << 32) | uint32_t(upperOne));
                if (!marked && r < vpos[u]) {
                    align[u] = v;
                    root[v] = root[u];
                    align[v] = root[v];
                    r = vpos[u];
                }
            }
        }
    }
    // Block graph: an edge from the block of each box to the block of its neighbour after it.
    auto blockEdges = [&](auto edge) {
        for (int i = 0; i < layers; ++i) {
            const auto& layer = layerAt(i);
            for (size_t k = 1; k < layer.size(); ++k) {
                const int a = at(layer, k - 1), b = at(layer, k);
                edge(root[a], root[b], fromRight ? apart[a] : apart[b]);
            }
        }
    };
    const FlatEdges next(n, [&](auto add) { blockEdges([&](int a, int b, double d) { add(a, b, d); }); });
    const FlatEdges prev(n, [&](auto add) { blockEdges([&](int a, int b, double d) { add(b, a, d); }); });
    std::vector<int> indeg(n, 0);
    for (int v = 0; v < n; ++v)
        indeg[v] = prev.start[v + 1] - prev.start[v];
    std::vector<int> order;
    for (int v = 0; v < n; ++v)
        if (root[v] == v && indeg[v] == 0)
            order.push_back(v);
    for (size_t i = 0; i < order.size(); ++i)
        for (auto [w, d] : next[order[i]])
            if (--indeg[w] == 0)
                order.push_back(w);
    std::vector<double> xs(n, 0);
    for (int r : order)
        for (auto [p, d] : prev[r])
            xs[r] = std::max(xs[r], xs[p] + d);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        double lowest = std::numeric_limits<double>::infinity();
        for (auto [w, d] : next[*it])
            lowest = std::min(lowest, xs[w] - d);
        if (lowest != std::numeric_limits<double>::infinity())
            xs[*it] = std::max(xs[*it], lowest);
    }
    std::vector<double> x(n);
    for (int v = 0; v < n; ++v)
        x[v] = fromRight ? -xs[root[v]] : xs[root[v]];
    return x;
}

// Inner segments (between two segment boxes) win over other links that cross them. The marked links as
// (lower << 32 | upper), sorted: looked up for every box of four alignments, and usually few.
std::vector<uint64_t> typeOneConflicts(const Graph& g)
{
    std::vector<uint64_t> marked;
    auto inner = [&](int v) -> int {
        if (g.vertices[v].kind == VertexKind::Real)
            return -1;
        for (int u : g.up[v])
            if (g.vertices[u].kind != VertexKind::Real)
                return u;
        return -1;
    };
    for (size_t i = 0; i + 1 < g.layers.size(); ++i) {
        const auto& upper = g.layers[i];
        const auto& lower = g.layers[i + 1];
        int k0 = 0;
        size_t scan = 0;
        for (size_t l1 = 0; l1 < lower.size(); ++l1) {
            const int w = inner(lower[l1]);
            if (l1 + 1 == lower.size() || w >= 0) {
                const int k1 = w >= 0 ? g.vertices[w].pos : int(upper.size()) - 1;
                for (; scan <= l1; ++scan) {
                    const int v = lower[scan];
                    for (int u : g.up[v]) {
                        const int k = g.vertices[u].pos;
                        if ((k < k0 || k > k1) && !(w >= 0 && u == w))
                            marked.push_back((uint64_t(uint32_t(v)) << 32) | uint32_t(u));
                    }
                }
                k0 = k1;
            }
        }
    }
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

// The four alignments keep long links straight at any cost, and on nets with many long links their blocks
// interlock so that the extent across the layers grows far beyond the widest layer. This relaxes the balanced
// centres: layer by layer, alternately down and up, each box goes to the mean of its neighbours in
// the layers before and after, and the layer is then placed as close to those wishes as its order and
// separations allow (pool adjacent violators, exact per layer). All links weigh alike: heavier long links
// hold the net apart again. A segment of a long link wishes for the straight line between the boxes at the
// ends of its run: by neighbours alone a wish travels one layer per sweep, and the runs of long links were
// left hanging far outside the net where the alignments had put them when the sweeps ran out.
void relax(const Graph& g, const std::vector<double>& apart, std::vector<double>& centre, Progress& progress)
{
    struct Pool {
        double sum, weight;
        int count;
    };
    // The order does not change here, so everything is kept by slot, layer after layer: the neighbours of a
    // layer then lie in the two slot ranges beside it, which stay in the cache on nets with many long links.
    const int layers = int(g.layers.size());
    std::vector<int> first(layers + 1, 0), slot(centre.size());
    for (int l = 0; l < layers; ++l) {
        first[l + 1] = first[l] + int(g.layers[l].size());
        for (size_t j = 0; j < g.layers[l].size(); ++j)
            slot[g.layers[l][j]] = first[l] + int(j);
    }
    const int n = first[layers];
    std::vector<double> c(n), offset(n, 0), wishWeight(n, 1.0), wish;
    std::vector<int> nbStart(n + 1, 0), nb;
    for (int l = 0; l < layers; ++l) {
        const auto& layer = g.layers[l];
        for (size_t j = 0; j < layer.size(); ++j) {
            const int v = layer[j], at = first[l] + int(j);
            c[at] = centre[v];
            if (j > 0)
                offset[at] = offset[at - 1] + apart[v];
            if (const size_t links = g.up[v].size() + g.down[v].size(); links > 0)
                wishWeight[at] = double(links);
            for (const auto* side : {&g.up[v], &g.down[v]})
                for (int w : *side)
                    nb.push_back(slot[w]);
            nbStart[at + 1] = int(nb.size());
        }
    }
    // Per segment: the slots of the boxes that end its run and how far along the run it lies.
    std::vector<int> runFrom(n, -1), runTo(n, -1);
    std::vector<double> along(n, 0);
    for (const auto& chain : g.chains) {
        const auto& cv = chain.vertices;
        for (size_t i = 0, j = 1; j < cv.size(); i = j++) {
            while (j + 1 < cv.size() && g.vertices[cv[j]].kind == VertexKind::Segment)
                ++j;
            for (size_t k = i + 1; k < j; ++k) {
                const int at = slot[cv[k]];
                runFrom[at] = slot[cv[i]];
                runTo[at] = slot[cv[j]];
                along[at] = double(k - i) / double(j - i);
            }
        }
    }
    std::vector<Pool> pools;
    // Wishes travel one layer per sweep in the other direction, so long nets need many sweeps; stop once a
    // pair of sweeps moves nothing visibly.
    // Big nets get fewer sweeps, so that the relaxation costs about as much as the rest of the layout.
    const size_t work = size_t(n) + nb.size();
    const int sweeps = int(std::clamp<size_t>(size_t(2e7) / std::max<size_t>(work, 1), 16, 200));
    double moved = 0;
    for (int round = 0; round < sweeps; ++round) {
        progress.tick();
        const bool down = round % 2 == 0;
        if (down) {
            if (round > 0 && moved < 1.0)
                break;
            moved = 0;
        }
        for (int i = 0; i < layers; ++i) {
            const int l = down ? i : layers - 1 - i;
            const int from = first[l], k = first[l + 1] - from;
            wish.resize(k);
            for (int j = 0; j < k; ++j) {
                const int at = from + j;
                if (runFrom[at] >= 0) {
                    wish[j] = c[runFrom[at]] + (c[runTo[at]] - c[runFrom[at]]) * along[at];
                    continue;
                }
                double sum = 0;
                for (int e = nbStart[at]; e < nbStart[at + 1]; ++e)
                    sum += c[nb[e]];
                wish[j] = nbStart[at] == nbStart[at + 1] ? c[at] : sum / wishWeight[at];
            }
            // Positions minus offsets must not decrease: isotonic regression by pooling.
            pools.clear();
            for (int j = 0; j < k; ++j) {
                const int at = from + j;
                pools.push_back({(wish[j] - offset[at]) * wishWeight[at], wishWeight[at], 1});
                while (pools.size() > 1) {
                    const Pool& b = pools.back();
                    const Pool& a = pools[pools.size() - 2];
                    if (a.sum / a.weight < b.sum / b.weight)
                        break;
                    const Pool merged {a.sum + b.sum, a.weight + b.weight, a.count + b.count};
                    pools.pop_back();
                    pools.back() = merged;
                }
            }
            int j = 0;
            for (const Pool& pool : pools)
                for (int m = 0; m < pool.count; ++m, ++j) {
                    const double placed = pool.sum / pool.weight + offset[from + j];
                    moved = std::max(moved, std::abs(placed - c[from + j]));
                    c[from + j] = placed;
                }
        }
    }
    for (size_t v = 0; v < centre.size(); ++v)
        centre[v] = c[slot[v]];
}

// The separation pass only pushes forward, so boxes end up wherever the targets left them. This pulls them
// back: boxes whose centres lie on one straight link move as one group (long links stay straight), each group
// towards the median of its neighbours across the layers, clamped between its neighbours in the layers so
// that every separation, frame and the order stay as they were. Frame sides follow the sweep. Sweeps
// alternate direction, so that packed runs can move either way.
void compact(const Graph& g, const Neighbours& nb, const FlatEdges& out, const FlatEdges& in,
    std::vector<double>& value, int n, Progress& progress)
{
    const int vars = int(value.size());
    std::vector<double> halfOf(n);
    for (int v = 0; v < n; ++v)
        halfOf[v] = g.vertices[v].size / 2;
    std::vector<int> group(n);
    for (int v = 0; v < n; ++v)
        group[v] = v;
    auto find = [&](int v) {
        while (group[v] != v)
            v = group[v] = group[group[v]];
        return v;
    };
    for (int v = 0; v < n; ++v)
        for (int w : nb.down[v])
            if (std::abs(value[v] + halfOf[v] - (value[w] + halfOf[w])) < 1e-6) {
                const int a = find(v), b = find(w);
                if (a != b)
                    group[std::max(a, b)] = std::min(a, b);
            }
    // Items: a group of boxes (by its first member) or one frame side. From here on group[v] is v's first member.
    std::vector<int> start(n + 1, 0), members(n);
    for (int v = 0; v < n; ++v)
        ++start[(group[v] = find(v)) + 1];
    for (int v = 0; v < n; ++v)
        start[v + 1] += start[v];
    {
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int v = 0; v < n; ++v)
            members[fill[group[v]]++] = v;
    }
    // The rounds visit the items by position, so everything they read is kept in the order of the first round,
    // each group's members side by side: the neighbours of an item across and within the layers lie near it
    // there, which keeps them in the cache on nets with many long links.
    struct Entry {
        double position;
        int id, item;
        bool operator<(const Entry& o) const { return position < o.position || (position == o.position && id < o.id); }
    };
    std::vector<Entry> byPos;
    for (int v = 0; v < n; ++v)
        if (group[v] == v)
            byPos.push_back({value[v] + halfOf[v], v, 0});
    for (int x = n; x < vars; ++x)
        if (value[x] != kFree || !out[x].empty())
            byPos.push_back({value[x], x, 0});
    std::sort(byPos.begin(), byPos.end());
    const int items = int(byPos.size());
    struct Place {
        double value, half;
    };
    std::vector<Place> place;
    place.reserve(vars);
    std::vector<int> slot(vars, -1), first(items + 1);
    for (int i = 0; i < items; ++i) {
        const int id = byPos[i].id;
        byPos[i].item = i;
        first[i] = int(place.size());
        if (id < n) {
            for (int k = start[id]; k < start[id + 1]; ++k) {
                slot[members[k]] = int(place.size());
                place.push_back({value[members[k]], halfOf[members[k]]});
            }
        } else {
            slot[id] = int(place.size());
            place.push_back({value[id], 0});
        }
    }
    first[items] = int(place.size());
    for (int x = n; x < vars; ++x)
        if (slot[x] < 0) {
            slot[x] = int(place.size());
            place.push_back({value[x], 0});
        }
    // What bounds each item and pulls at it from outside, by item: for a side its constraints, for a group
    // those of its members and their neighbours across the layers that are not members.
    struct Bound {
        int other;
        double gap, half;
    };
    std::vector<Bound> bounds;
    bounds.reserve(in.flat.size() + out.flat.size());
    std::vector<int> near, boundStart(items + 1), aboveStart(items), nearStart(items + 1);
    // The groups that read each place, so that a move marks them: a group none of whose bounds and neighbours
    // moved since it was placed would land where it is, and is left out. Sides follow the sweep and are moved
    // in every round. Counted here, filled below.
    std::vector<int> readStart(place.size() + 1, 0), readers;
    near.reserve(nb.up.flat.size() + nb.down.flat.size());
    for (int i = 0; i < items; ++i) {
        const int id = byPos[i].id, from = first[i], to = first[i + 1];
        boundStart[i] = int(bounds.size());
        nearStart[i] = int(near.size());
        if (id >= n) {
            for (auto [a, d] : in[id])
                bounds.push_back({slot[a], d, 0});
            aboveStart[i] = int(bounds.size());
            for (auto [b, d] : out[id])
                bounds.push_back({slot[b], d, 0});
            continue;
        }
        // The members of a group mostly share their frame: one bound per side and distance will do, with the
        // half that binds most, as the sum grows with the half.
        int sideAt = -1;
        auto bound = [&](int other, double gap, double half, bool below) {
            const int at = slot[other];
            if (at >= from && at < to)
                return;
            if (other >= n && sideAt >= 0 && bounds[sideAt].other == at && bounds[sideAt].gap == gap) {
                double& kept = bounds[sideAt].half;
                kept = below ? std::max(kept, half) : std::min(kept, half);
                return;
            }
            if (other >= n)
                sideAt = int(bounds.size());
            bounds.push_back({at, gap, half});
            ++readStart[at + 1];
        };
        for (int k = start[id]; k < start[id + 1]; ++k)
            for (auto [a, d] : in[members[k]])
                bound(a, d, halfOf[members[k]], true);
        aboveStart[i] = int(bounds.size());
        sideAt = -1;
        for (int k = start[id]; k < start[id + 1]; ++k) {
            const int m = members[k];
            for (auto [b, d] : out[m])
                bound(b, d, halfOf[m], false);
            for (const auto* side : {&nb.up, &nb.down})
                for (int w : (*side)[m])
                    if (const int at = slot[w]; at < from || at >= to) {
                        near.push_back(at);
                        ++readStart[at + 1];
                    }
        }
    }
    boundStart[items] = int(bounds.size());
    nearStart[items] = int(near.size());
    for (size_t s = 0; s < place.size(); ++s)
        readStart[s + 1] += readStart[s];
    readers.resize(size_t(readStart.back()));
    {
        std::vector<int> fill(readStart.begin(), readStart.end() - 1);
        for (int i = 0; i < items; ++i)
            if (byPos[i].id < n) {
                for (int k = boundStart[i]; k < boundStart[i + 1]; ++k)
                    readers[fill[bounds[k].other]++] = i;
                for (int k = nearStart[i]; k < nearStart[i + 1]; ++k)
                    readers[fill[near[k]]++] = i;
            }
    }
    std::vector<char> stale(items, 1), shifted(items, 0);
    auto touched = [&](int from, int to) {
        for (int k = readStart[from]; k < readStart[to]; ++k)
            stale[readers[k]] = 1;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> around;
    std::vector<Entry> moved, merged;
    for (int round = 0; round < 8; ++round) {
        progress.tick();
        const bool ascending = round % 2 == 0;
        // Sorted from the order of the round before: the items that did not move keep their order, so only the
        // moved ones are sorted and merged in. As no two items share an entry the order is that of a full sort.
        if (round > 0) {
            moved.clear();
            size_t kept = 0;
            for (const Entry& e : byPos) {
                if (!shifted[e.item]) {
                    byPos[kept++] = e;
                    continue;
                }
                shifted[e.item] = 0;
                const Place& p = place[first[e.item]];
                moved.push_back({e.id < n ? p.value + p.half : p.value, e.id, e.item});
            }
            byPos.resize(kept);
            std::sort(moved.begin(), moved.end());
            merged.resize(kept + moved.size());
            std::merge(byPos.begin(), byPos.end(), moved.begin(), moved.end(), merged.begin());
            byPos.swap(merged);
        }
        auto visit = [&](const Entry& e) {
            const int i = e.item, from = first[i], to = first[i + 1];
            double lower = -inf, upper = inf;
            if (e.id >= n) {
                for (int k = boundStart[i]; k < aboveStart[i]; ++k)
                    lower = std::max(lower, place[bounds[k].other].value + bounds[k].gap);
                for (int k = aboveStart[i]; k < boundStart[i + 1]; ++k)
                    upper = std::min(upper, place[bounds[k].other].value - bounds[k].gap);
                // A side follows the sweep: at its lowest when boxes move down, so that members and the boxes
                // after the frame can follow, at its highest when they move up.
                const double want = ascending ? lower : upper;
                if (!std::isfinite(want))
                    return;
                const double placed = std::clamp(want, lower, std::max(lower, upper));
                if (placed != place[from].value) {
                    place[from].value = placed;
                    shifted[i] = 1;
                    touched(from, to);
                }
                return;
            }
            if (!stale[i])
                return;
            stale[i] = 0;
            for (int k = boundStart[i]; k < aboveStart[i]; ++k)
                lower = std::max(lower, place[bounds[k].other].value + bounds[k].gap + bounds[k].half);
            for (int k = aboveStart[i]; k < boundStart[i + 1]; ++k)
                upper = std::min(upper, place[bounds[k].other].value - bounds[k].gap + bounds[k].half);
            around.clear();
            for (int k = nearStart[i]; k < nearStart[i + 1]; ++k)
                around.push_back(place[near[k]].value + place[near[k]].half);
            if (around.empty() || lower > upper)
                return;
            const size_t mid = around.size() / 2;
            std::nth_element(around.begin(), around.begin() + mid, around.end());
            double want = around[mid];
            if (around.size() % 2 == 0)
                want = (want + *std::max_element(around.begin(), around.begin() + mid)) / 2;
            const double placed = std::clamp(want, lower, upper);
            const double shift = placed - (place[from].value + place[from].half);
            if (shift == 0)
                return;
            for (int k = from; k < to; ++k)
                place[k].value += shift;
            shifted[i] = 1;
            touched(from, to);
            // Rounding can leave the group a hair off where it was sent: then the next round moves it again.
            if (place[from].value + place[from].half != placed)
                stale[i] = 1;
        };
        if (ascending)
            for (const Entry& e : byPos)
                visit(e);
        else
            for (auto it = byPos.rbegin(); it != byPos.rend(); ++it)
                visit(*it);
    }
    for (int x = 0; x < vars; ++x)
        value[x] = place[slot[x]].value;
}

// Separation constraints over tops of boxes and the two sides of every cluster, by source (out) and by target
// (in), and the number of constraints on each variable.
struct SeparationGraph {
    FlatEdges out, in;
    std::vector<int> indeg;
};

SeparationGraph separationGraph(const Graph& g, const Separation& sep, const LayoutOptions& options)
{
    const int n = int(g.vertices.size());
    const int clusters = int(g.clusterParent.size());
    const int vars = n + 2 * clusters;
    auto loOf = [&](int c) { return n + 2 * c; };
    auto hiOf = [&](int c) { return n + 2 * c + 1; };
    std::vector<std::pair<int, std::pair<int, double>>> needs;
    needs.reserve(3 * size_t(n) + 2 * size_t(clusters));
    std::vector<int> indeg(vars, 0);
    auto need = [&](int a, int b, double d) {
        needs.push_back({a, {b, d}});
        ++indeg[b];
    };
    for (const auto& layer : g.layers)
        for (size_t k = 1; k < layer.size(); ++k) {
            const int a = layer[k - 1], b = layer[k];
            const int top = lowestCommonCluster(g, a, b);
            int itemA = -1, itemB = -1;
            for (int c = g.vertices[a].cluster; c != top; c = g.clusterParent[c])
                itemA = c;
            for (int c = g.vertices[b].cluster; c != top; c = g.clusterParent[c])
                itemB = c;
            const double gap = sep.base(a, b);
            const int from = itemA < 0 ? a : hiOf(itemA);
            const double d = itemA < 0 ? g.vertices[a].size + gap : gap;
            need(from, itemB < 0 ? b : loOf(itemB), d);
        }
    for (int v = 0; v < n; ++v)
        if (const int c = g.vertices[v].cluster; c >= 0) {
            need(loOf(c), v, sep.lead(c));
            need(v, hiOf(c), g.vertices[v].size + options.clusterPad);
        }
    for (int c = 0; c < clusters; ++c) {
        if (const int p = g.clusterParent[c]; p >= 0) {
            need(loOf(p), loOf(c), sep.lead(p));
            need(hiOf(c), hiOf(p), options.clusterPad);
        }
    }
    FlatEdges out(vars, needs);
    needs.clear();
    for (int a = 0; a < vars; ++a)
        for (auto [b, d] : out[a])
            needs.push_back({b, {a, d}});
    FlatEdges in(vars, needs);
    return {std::move(out), std::move(in), std::move(indeg)};
}

// The four alignments are independent: the last three run on worker threads while this thread runs the first
// and then reports progress until they are done, as the window pumps on it. A cancel or a worker's own error
// (out of memory, say) is raised here once the workers have stopped.
template <typename Align> void fourAlignments(Align align, Progress& progress)
{
    const int workers = std::clamp(usableCores() - 1, 0, 3);
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;
    std::exception_ptr failure;
    std::vector<std::thread> threads;
    auto run = [&](int variant) {
        try {
            align(variant);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!failure)
                failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> hold(lock);
        ++done;
        finished.notify_one();
    };
    struct Join {
        std::vector<std::thread>& threads;
        ~Join()
        {
            for (auto& t : threads)
                t.join();
        }
    } join {threads};
    for (int variant = 4 - workers; variant < 4; ++variant)
        threads.emplace_back(run, variant);
    for (int variant = 0; variant < 4 - workers; ++variant) {
        align(variant);
        progress.step(3, (variant + 1) / 5.0);
    }
    for (;;) {
        progress.tick();
        std::unique_lock<std::mutex> hold(lock);
        if (finished.wait_for(hold, std::chrono::milliseconds(20), [&] { return done == workers; }))
            break;
    }
    if (failure)
        std::rethrow_exception(failure);
    progress.step(3, 4 / 5.0);
}

}  // namespace

void placeCross(Graph& g, const LayoutOptions& options, const std::vector<QSizeF>& titles, Progress& progress)
{
    const int n = int(g.vertices.size());
    if (n == 0)
        return;
    const Separation sep {g, options, titles, options.direction == Direction::LeftToRight};
    // The marked links on a core of their own, while this one takes the neighbour lists and the distances.
    auto marking = std::async(std::launch::async, [&g] { return typeOneConflicts(g); });
    const Neighbours nb(g);
    std::vector<double> apart(n, 0);
    for (const auto& layer : g.layers)
        for (size_t k = 1; k < layer.size(); ++k)
            apart[layer[k]] = sep.centres(layer[k - 1], layer[k]);
    const auto conflicts = marking.get();
    progress.tick();
    std::vector<std::vector<double>> xs(4);
    fourAlignments(
        [&](int variant) { xs[variant] = alignment(g, nb, apart, conflicts, variant & 1, variant & 2); }, progress);
    // Align to the narrowest, then take the mean of the two middle values.
    int narrowest = 0;
    std::vector<double> lo(4), hi(4);
    for (int k = 0; k < 4; ++k) {
        lo[k] = std::numeric_limits<double>::max();
        hi[k] = std::numeric_limits<double>::lowest();
        for (int v = 0; v < n; ++v) {
            lo[k] = std::min(lo[k], xs[k][v] - g.vertices[v].size / 2);
            hi[k] = std::max(hi[k], xs[k][v] + g.vertices[v].size / 2);
        }
        if (hi[k] - lo[k] < hi[narrowest] - lo[narrowest])
            narrowest = k;
    }
    for (int k = 0; k < 4; ++k) {
        const double shift = (k & 2) ? hi[narrowest] - hi[k] : lo[narrowest] - lo[k];
        for (double& x : xs[k])
            x += shift;
    }
    std::vector<double> target(n);
    for (int v = 0; v < n; ++v) {
        double four[4] = {xs[0][v], xs[1][v], xs[2][v], xs[3][v]};
        std::sort(four, four + 4);
        target[v] = (four[1] + four[2]) / 2;
    }
    // The separation constraints do not depend on the centres: they are built meanwhile on a core the
    // relaxation leaves idle.
    auto separating = std::async(std::launch::async, [&] { return separationGraph(g, sep, options); });
    relax(g, apart, target, progress);
    for (int v = 0; v < n; ++v)
        target[v] -= g.vertices[v].size / 2;

    const SeparationGraph separation = separating.get();
    const FlatEdges &out = separation.out, &in = separation.in;
    std::vector<int> indeg = separation.indeg;
    const int vars = int(indeg.size());
    std::vector<double> value(vars, kFree);
    for (int v = 0; v < n; ++v)
        value[v] = target[v];
    std::vector<int> order;
    for (int x = 0; x < vars; ++x)
        if (indeg[x] == 0)
            order.push_back(x);
    for (size_t i = 0; i < order.size(); ++i)
        for (auto [w, d] : out[order[i]]) {
            value[w] = std::max(value[w], value[order[i]] + d);
            if (--indeg[w] == 0)
                order.push_back(w);
        }
    progress.tick();
    compact(g, nb, out, in, value, n, progress);
    double lowest = std::numeric_limits<double>::max();
    for (int v = 0; v < n; ++v)
        lowest = std::min(lowest, value[v]);
    for (int v = 0; v < n; ++v)
        g.vertices[v].v = value[v] - lowest;
    progress.step(3, 1.0);
}

}  // namespace netkit::detail
