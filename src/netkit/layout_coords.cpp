// Coordinates across the layers: the four alignments of Brandes and Koepf (blocks placed in two depth-first
// passes with a stack of their own, no recursion), balanced by the median of the four. A final pass in the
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

// The neighbour lists of every box, flat: the compaction reads them for every box.
struct Neighbours {
    FlatLists up, down;
    explicit Neighbours(const Graph& g) : up(g.up), down(g.down) { }
};

// From the alignments to the relaxation the order is fixed, and both walk layer after layer: they number the
// boxes by slot, layer after layer in their order, so that a layer's neighbours lie in the slot ranges beside
// it instead of all over arrays in the order of the long links.
constexpr uint8_t kFirst = 1, kLast = 2;

struct Slots {
    std::vector<int> first;  // the first slot of every layer, then the number of slots
    std::vector<int> of;  // the slot of every vertex
    FlatLists up, down;  // neighbours as slots, in the order of the vertices' own lists
    std::vector<double> apart;  // centre distance from the box before in the layer (0 for the first)
    std::vector<double> half;  // half the size along v
    std::vector<uint8_t> real;
    std::vector<uint8_t> ends;  // kFirst, kLast in its layer
    std::vector<uint64_t> conflicts;  // marked links as (lower << 32 | upper) slots, sorted
    int count() const { return first.back(); }
};

// Inner segments (between two segment boxes) win over other links that cross them. Usually few, so looked up
// by binary search for every box of four alignments.
std::vector<uint64_t> typeOneConflicts(const Slots& s)
{
    std::vector<uint64_t> marked;
    auto inner = [&](int v) -> int {
        if (s.real[v])
            return -1;
        for (int u : s.up[v])
            if (!s.real[u])
                return u;
        return -1;
    };
    const int layers = int(s.first.size()) - 1;
    for (int i = 0; i + 1 < layers; ++i) {
        const int upper = s.first[i], lower = s.first[i + 1], end = s.first[i + 2];
        int k0 = 0;
        int scan = lower;
        for (int l1 = lower; l1 < end; ++l1) {
            const int w = inner(l1);
            if (l1 + 1 == end || w >= 0) {
                const int k1 = w >= 0 ? w - upper : lower - upper - 1;
                for (; scan <= l1; ++scan)
                    for (int u : s.up[scan]) {
                        const int k = u - upper;
                        if ((k < k0 || k > k1) && !(w >= 0 && u == w))
                            marked.push_back((uint64_t(uint32_t(scan)) << 32) | uint32_t(u));
                    }
                k0 = k1;
            }
        }
    }
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

Slots slotsOf(const Graph& g, const Separation& sep)
{
    Slots s;
    const int layers = int(g.layers.size());
    s.first.assign(layers + 1, 0);
    s.of.resize(g.vertices.size());
    s.ends.assign(g.vertices.size(), 0);
    for (int l = 0; l < layers; ++l) {
        s.first[l + 1] = s.first[l] + int(g.layers[l].size());
        for (size_t j = 0; j < g.layers[l].size(); ++j)
            s.of[g.layers[l][j]] = s.first[l] + int(j);
        if (s.first[l + 1] > s.first[l]) {
            s.ends[s.first[l]] |= kFirst;
            s.ends[s.first[l + 1] - 1] |= kLast;
        }
    }
    const int n = s.count();
    // The lists on cores of their own, while this one takes the distances.
    auto ups = std::async(std::launch::async, [&] { s.up = FlatLists(g.up, s.of); });
    auto downs = std::async(std::launch::async, [&] { s.down = FlatLists(g.down, s.of); });
    s.apart.assign(n, 0);
    s.half.resize(n);
    s.real.resize(n);
    for (int l = 0; l < layers; ++l) {
        const auto& layer = g.layers[l];
        for (size_t k = 0; k < layer.size(); ++k) {
            const int at = s.first[l] + int(k);
            const Vertex& v = g.vertices[layer[k]];
            s.half[at] = v.size / 2;
            s.real[at] = v.kind == VertexKind::Real;
            if (k > 0)
                s.apart[at] = sep.centres(layer[k - 1], layer[k]);
        }
    }
    ups.get();
    downs.get();
    s.conflicts = typeOneConflicts(s);
    return s;
}

// One of the four alignments, by slot.
std::vector<double> alignment(const Slots& s, bool fromBottom, bool fromRight)
{
    const int n = s.count();
    const int layers = int(s.first.size()) - 1;
    std::vector<int> root(n), align(n);
    for (int v = 0; v < n; ++v)
        root[v] = align[v] = v;
    const auto& upper = fromBottom ? s.down : s.up;
    const auto& conflicts = s.conflicts;
    std::vector<int> sorted;
    for (int i = 1; i < layers; ++i) {
        const int l = fromBottom ? layers - 1 - i : i;
        const int from = s.first[l], to = s.first[l + 1];
        // The last aligned neighbour: alignments within a pair of layers do not cross.
        int r = fromRight ? std::numeric_limits<int>::max() : -1;
        for (int k = 0; k < to - from; ++k) {
            const int v = fromRight ? to - 1 - k : from + k;
            std::span<const int> ups = upper[v];
            if (ups.empty())
                continue;
            // Slots ascend with the position in the layer; from the right the medians come the other way round.
            if (ups.size() > 1) {
                sorted.assign(ups.begin(), ups.end());
                std::sort(sorted.begin(), sorted.end());
                ups = sorted;
            }
            const int d = int(ups.size());
            const int low = (d - 1) / 2, high = d / 2;
            for (int m : {fromRight ? high : low, fromRight ? low : high}) {
                if (align[v] != v)
                    break;
                const int u = ups[m];
                const int lower = fromBottom ? u : v, upperOne = fromBottom ? v : u;
                const bool marked = !conflicts.empty() &&
                    std::binary_search(
                        conflicts.begin(), conflicts.end(), (uint64_t(uint32_t(lower)) << 32) | uint32_t(upperOne));
                if (!marked && (fromRight ? u < r : r < u)) {
                    align[u] = v;
                    root[v] = root[u];
                    align[v] = root[v];
                    r = u;
                }
            }
        }
    }
    // Block positions: the longest path from the blocks first in the sweep, then each block as close to the
    // blocks after it as they allow. Depth first along the members' neighbours in their layers, so that no
    // block graph is built: a block is placed once the blocks of its members' neighbours are.
    auto before = [&](int w) { return (s.ends[w] & (fromRight ? kLast : kFirst)) ? -1 : fromRight ? w + 1 : w - 1; };
    auto after = [&](int w) { return (s.ends[w] & (fromRight ? kFirst : kLast)) ? -1 : fromRight ? w - 1 : w + 1; };
    // Distances to the box before and after in the sweep.
    auto gapBefore = [&](int w) { return fromRight ? s.apart[w + 1] : s.apart[w]; };
    auto gapAfter = [&](int w) { return fromRight ? s.apart[w] : s.apart[w + 1]; };
    std::vector<double> xs(n, 0);
    // 0 unplaced, 1 on the way, 2 placed; 3 and 4 the same for the pull towards the blocks after.
    std::vector<uint8_t> state(n, 0);
    struct Visit {
        int block, member;
        double lowest;
    };
    std::vector<Visit> stack;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The first walk pushes each block past the blocks before it, the second pulls it back towards those after.
    auto walk = [&](bool pull) {
        const uint8_t unseen = pull ? 2 : 0, onTheWay = unseen + 1, done = unseen + 2;
        for (int i = 0; i < n; ++i) {
            const int start = fromBottom != pull ? n - 1 - i : i;
            if (root[start] != start || state[start] != unseen)
                continue;
            state[start] = onTheWay;
            stack.push_back({start, start, inf});
            while (!stack.empty()) {
                Visit& at = stack.back();
                const int w = at.member;
                if (const int q = pull ? after(w) : before(w); q >= 0) {
                    const int b = root[q];
                    if (state[b] == unseen) {
                        state[b] = onTheWay;
                        stack.push_back({b, b, inf});
                        continue;
                    }
                    if (pull)
                        at.lowest = std::min(at.lowest, xs[b] - gapAfter(w));
                    else
                        xs[at.block] = std::max(xs[at.block], xs[b] + gapBefore(w));
                }
                at.member = align[w];
                if (at.member == at.block) {
                    if (pull && at.lowest != inf)
                        xs[at.block] = std::max(xs[at.block], at.lowest);
                    state[at.block] = done;
                    stack.pop_back();
                }
            }
        }
    };
    walk(false);
    walk(true);
    std::vector<double> x(n);
    for (int v = 0; v < n; ++v)
        x[v] = fromRight ? -xs[root[v]] : xs[root[v]];
    return x;
}

// The four alignments keep long links straight at any cost, and on nets with many long links their blocks
// interlock so that the extent across the layers grows far beyond the widest layer. This relaxes the balanced
// centres: layer by layer, alternately down and up, each box goes to the mean of its neighbours in
// the layers before and after, and the layer is then placed as close to those wishes as its order and
// separations allow (pool adjacent violators, exact per layer). All links weigh alike: heavier long links
// hold the net apart again. A segment of a long link wishes for the straight line between the boxes at the
// ends of its run: by neighbours alone a wish travels one layer per sweep, and the runs of long links were
// left hanging far outside the net where the alignments had put them when the sweeps ran out. Centres by slot.
void relax(const Graph& g, const Slots& s, std::vector<double>& c, Progress& progress)
{
    // The mean kept beside its sum and weight: it is compared at every step of the pooling.
    struct Pool {
        double sum, weight, mean;
        int count;
    };
    const int layers = int(s.first.size()) - 1;
    const auto& first = s.first;
    const int n = s.count();
    std::vector<double> offset(n, 0), wishWeight(n, 1.0);
    for (int l = 0; l < layers; ++l)
        for (int at = first[l]; at < first[l + 1]; ++at) {
            if (at > first[l])
                offset[at] = offset[at - 1] + s.apart[at];
            if (const size_t links = s.up[at].size() + s.down[at].size(); links > 0)
                wishWeight[at] = double(links);
        }
    // Per segment: the boxes that end its run and how far along the run it lies. The centres of the boxes
    // that end runs are also kept side by side: every segment reads two of them, and by slot they lie far apart.
    struct Run {
        int from = -1, to = -1;
        double along = 0;
    };
    std::vector<Run> runs(n);
    std::vector<int> endOf(n, -1);
    std::vector<double> endCentre;
    auto end = [&](int v) {
        const int at = s.of[v];
        if (endOf[at] < 0) {
            endOf[at] = int(endCentre.size());
            endCentre.push_back(c[at]);
        }
        return endOf[at];
    };
    for (const auto& chain : g.chains) {
        const auto& cv = chain.vertices;
        for (size_t i = 0, j = 1; j < cv.size(); i = j++) {
            while (j + 1 < cv.size() && g.vertices[cv[j]].kind == VertexKind::Segment)
                ++j;
            if (j == i + 1)
                continue;
            const int from = end(cv[i]), to = end(cv[j]);
            for (size_t k = i + 1; k < j; ++k)
                runs[s.of[cv[k]]] = {from, to, double(k - i) / double(j - i)};
        }
    }
    std::vector<Pool> pools;
    // Wishes travel one layer per sweep in the other direction, so long nets need many sweeps; stop once a
    // pair of sweeps moves nothing visibly.
    // Big nets get fewer sweeps, so that the relaxation costs about as much as the rest of the layout.
    const size_t work = size_t(n) + s.up.flat.size() + s.down.flat.size();
    const int sweeps = int(std::clamp<size_t>(size_t(2e7) / std::max<size_t>(work, 1), 16, 200));
    auto wishOf = [&](int at) {
        if (const Run& run = runs[at]; run.from >= 0)
            return endCentre[run.from] + (endCentre[run.to] - endCentre[run.from]) * run.along;
        const auto ups = s.up[at], downs = s.down[at];
        double sum = 0;
        for (int w : ups)
            sum += c[w];
        for (int w : downs)
            sum += c[w];
        return ups.empty() && downs.empty() ? c[at] : sum / wishWeight[at];
    };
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
            // Positions minus offsets must not decrease: isotonic regression by pooling, of the wishes as they
            // are taken (they read other layers only).
            pools.clear();
            for (int j = 0; j < k; ++j) {
                const int at = from + j;
                const double sum = (wishOf(at) - offset[at]) * wishWeight[at];
                pools.push_back({sum, wishWeight[at], sum / wishWeight[at], 1});
                while (pools.size() > 1) {
                    const Pool& b = pools.back();
                    const Pool& a = pools[pools.size() - 2];
                    if (a.mean < b.mean)
                        break;
                    const double mergedSum = a.sum + b.sum, mergedWeight = a.weight + b.weight;
                    const Pool merged {mergedSum, mergedWeight, mergedSum / mergedWeight, a.count + b.count};
                    pools.pop_back();
                    pools.back() = merged;
                }
            }
            int j = 0;
            for (const Pool& pool : pools)
                for (int m = 0; m < pool.count; ++m, ++j) {
                    const double placed = pool.mean + offset[from + j];
                    moved = std::max(moved, std::abs(placed - c[from + j]));
                    c[from + j] = placed;
                    if (endOf[from + j] >= 0)
                        endCentre[endOf[from + j]] = placed;
                }
        }
    }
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
    const Slots s = slotsOf(g, sep);
    progress.tick();
    std::vector<std::vector<double>> xs(4);
    fourAlignments([&](int variant) { xs[variant] = alignment(s, variant & 1, variant & 2); }, progress);
    // Align to the narrowest, then take the mean of the two middle values.
    int narrowest = 0;
    std::vector<double> lo(4), hi(4);
    for (int k = 0; k < 4; ++k) {
        lo[k] = std::numeric_limits<double>::max();
        hi[k] = std::numeric_limits<double>::lowest();
        for (int v = 0; v < n; ++v) {
            lo[k] = std::min(lo[k], xs[k][v] - s.half[v]);
            hi[k] = std::max(hi[k], xs[k][v] + s.half[v]);
        }
        if (hi[k] - lo[k] < hi[narrowest] - lo[narrowest])
            narrowest = k;
    }
    double shift[4];
    for (int k = 0; k < 4; ++k)
        shift[k] = (k & 2) ? hi[narrowest] - hi[k] : lo[narrowest] - lo[k];
    std::vector<double> centre(n);
    for (int v = 0; v < n; ++v) {
        double four[4] = {xs[0][v] + shift[0], xs[1][v] + shift[1], xs[2][v] + shift[2], xs[3][v] + shift[3]};
        std::sort(four, four + 4);
        centre[v] = (four[1] + four[2]) / 2;
    }
    // The separation constraints and the neighbour lists of the compaction do not depend on the centres: they
    // are built meanwhile on cores the relaxation leaves idle.
    auto separating = std::async(std::launch::async, [&] { return separationGraph(g, sep, options); });
    auto listing = std::async(std::launch::async, [&g] { return Neighbours(g); });
    relax(g, s, centre, progress);
    std::vector<double> target(n);
    for (int v = 0; v < n; ++v)
        target[v] = centre[s.of[v]] - g.vertices[v].size / 2;

    const SeparationGraph separation = separating.get();
    const Neighbours nb = listing.get();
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
