// The driver of the layout: validates, layers, builds the working graph, orders, places, routes and turns the
// internal axes into the caller's.

#include "netkit/layout_graph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

namespace netkit {

using namespace detail;

namespace {

struct End {
    int vertex;
    bool right;
};

struct Hop {
    int chain;
    int gap;
    End a, b;
    double ya = 0, yb = 0;
    int track = -1;
    int groupA = -1, groupB = -1;  // bundle sharing the port at that end
};

class Driver {
public:
    Driver(const LayoutInput& in, Progress& progress)
        : in_(in), o_(in.options), progress_(progress), across_(o_.direction == Direction::LeftToRight)
    {
    }

    LayoutResult run()
    {
        validate();
        progress_.step(0, 0);
        const auto layer = layering();
        build(layer);
        progress_.step(2, 0);
        result_.crossings = orderLayers(g_, progress_);
        placeCross(g_, o_, titles_, progress_);
        route();
        return std::move(result_);
    }

private:
    QSizeF internal(const QSizeF& s) const { return across_ ? s : s.transposed(); }
    QPointF external(double u, double v) const { return across_ ? QPointF(u, v) : QPointF(v, u); }
    QRectF external(const QRectF& r) const { return across_ ? r : QRectF(r.top(), r.left(), r.height(), r.width()); }
    bool annotated(int link) const { return !in_.links[link].annotation.isEmpty(); }

    void validate()
    {
        const int n = int(in_.nodes.size()), c = int(in_.clusters.size());
        for (int i = 0; i < c; ++i)
            if (in_.clusters[i].parent < -1 || in_.clusters[i].parent >= i)
                throw std::invalid_argument("a cluster's parent must come before it");
        for (const auto& node : in_.nodes)
            if (node.cluster < -1 || node.cluster >= c)
                throw std::invalid_argument("a node names a cluster that does not exist");
        for (const auto& link : in_.links)
            if (link.from < 0 || link.from >= n || link.to < 0 || link.to >= n)
                throw std::invalid_argument("a link names a node that does not exist");
        g_.clusterParent.resize(c);
        g_.clusterDepth.resize(c);
        for (int i = 0; i < c; ++i) {
            g_.clusterParent[i] = in_.clusters[i].parent;
            g_.clusterDepth[i] = in_.clusters[i].parent < 0 ? 1 : g_.clusterDepth[in_.clusters[i].parent] + 1;
            titles_.push_back(internal(in_.clusters[i].title));
        }
    }

    // Layer of every node and the orientation of every link (chains_ gets one entry per drawn link).
    std::vector<int> layering()
    {
        const int n = int(in_.nodes.size());
        std::vector<int> layer(n, 0);
        std::vector<int> active;
        for (int i = 0; i < int(in_.links.size()); ++i)
            if (!in_.links[i].hidden && in_.links[i].from != in_.links[i].to)
                active.push_back(i);
        if (o_.useRanks) {
            // Ranks stand a layer apart when links carry annotations, which go into the layers between. Without
            // them the ranks are neighbour layers and their gaps twice as wide: a layer between would hold only
            // a segment of every link that crosses it, which on time ranks are most of the net.
            rankStep_ = std::any_of(active.begin(), active.end(), [&](int i) { return annotated(i); }) ? 2 : 1;
            std::vector<int64_t> ranks;
            for (const auto& node : in_.nodes)
                ranks.push_back(node.rank);
            std::sort(ranks.begin(), ranks.end());
            ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
            for (int v = 0; v < n; ++v)
                layer[v] =
                    rankStep_ * int(std::lower_bound(ranks.begin(), ranks.end(), in_.nodes[v].rank) - ranks.begin());
            for (size_t i = 0; i < ranks.size(); ++i)
                result_.ranks.push_back({ranks[i], 0, 0});
            for (int i : active) {
                const auto& link = in_.links[i];
                Chain chain;
                chain.link = i;
                chain.flat = layer[link.from] == layer[link.to];
                chain.reversed = layer[link.from] > layer[link.to];
                chain.vertices =
                    chain.reversed ? std::vector<int> {link.to, link.from} : std::vector<int> {link.from, link.to};
                g_.chains.push_back(chain);
            }
            progress_.step(1, 1);
            return layer;
        }
        std::vector<std::pair<int, int>> edges;
        std::vector<int> minLength;
        for (int i : active) {
            edges.push_back({in_.links[i].from, in_.links[i].to});
            minLength.push_back(annotated(i) ? 2 : 1);
        }
        const auto reversed = breakCycles(n, edges);
        for (size_t k = 0; k < edges.size(); ++k)
            if (reversed[k])
                std::swap(edges[k].first, edges[k].second);
        if (n > 0)
            layer = rankNetworkSimplex(n, edges, minLength, progress_);
        for (size_t k = 0; k < edges.size(); ++k) {
            Chain chain;
            chain.link = active[k];
            chain.reversed = reversed[k];
            chain.vertices = {edges[k].first, edges[k].second};
            g_.chains.push_back(chain);
        }
        progress_.step(1, 1);
        return layer;
    }

    int addVertex(VertexKind kind, int layer, int cluster, double thick, double size)
    {
        Vertex v;
        v.kind = kind;
        v.layer = layer;
        v.cluster = cluster;
        v.thick = thick;
        v.size = size;
        g_.vertices.push_back(v);
        g_.up.emplace_back();
        g_.down.emplace_back();
        return int(g_.vertices.size()) - 1;
    }

    void join(int upper, int lower)
    {
        g_.down[upper].push_back(lower);
        g_.up[lower].push_back(upper);
    }

    void build(const std::vector<int>& layer)
    {
        const int n = int(in_.nodes.size());
        selfLinks_.assign(n, {});
        for (int i = 0; i < int(in_.links.size()); ++i)
            if (!in_.links[i].hidden && in_.links[i].from == in_.links[i].to)
                selfLinks_[in_.links[i].from].push_back(i);
        for (int v = 0; v < n; ++v) {
            const QSizeF s = internal(in_.nodes[v].size);
            const double lead = selfLinks_[v].empty() ? 0 : o_.trackGap * double(selfLinks_[v].size() + 1);
            const int id = addVertex(VertexKind::Real, layer[v], in_.nodes[v].cluster, s.width(), s.height() + lead);
            g_.vertices[id].lead = lead;
        }
        for (auto& chain : g_.chains) {
            const int a = chain.vertices.front(), b = chain.vertices.back();
            const int cluster = lowestCommonCluster(g_, a, b);
            const QSizeF note = internal(in_.links[chain.link].annotation);
            const int la = g_.vertices[a].layer, lb = g_.vertices[b].layer;
            if (chain.flat) {
                if (annotated(chain.link)) {
                    const int x = addVertex(VertexKind::Annotation, la + 1, cluster, note.width(), note.height());
                    join(a, x);
                    join(b, x);
                    chain.vertices = {a, x, b};
                }
                continue;
            }
            chain.vertices = {a};
            int prev = a;
            for (int l = la + 1; l < lb; ++l) {
                const bool label = annotated(chain.link) && l == la + (lb - la) / 2;
                const int x = label ? addVertex(VertexKind::Annotation, l, cluster, note.width(), note.height())
                                    : addVertex(VertexKind::Segment, l, cluster, 0, 0);
                join(prev, x);
                chain.vertices.push_back(x);
                prev = x;
            }
            join(prev, b);
            chain.vertices.push_back(b);
        }
        addPlaceholders();
        int layers = 0;
        for (const auto& v : g_.vertices)
            layers = std::max(layers, v.layer + 1);
        g_.layers.assign(layers, {});
        for (int v = 0; v < int(g_.vertices.size()); ++v)
            g_.layers[g_.vertices[v].layer].push_back(v);
    }

    // Every cluster gets a vertex in each layer it spans, so that its frame is a rectangle the sweeps keep
    // together; top to bottom, the first layer also gets one as wide as the title.
    void addPlaceholders()
    {
        const int c = int(g_.clusterParent.size());
        if (c == 0)
            return;
        firstLayer_.assign(c, INT32_MAX);
        lastLayer_.assign(c, -1);
        std::unordered_set<uint64_t> present;
        auto key = [](int cluster, int layer) { return (uint64_t(uint32_t(cluster)) << 32) | uint32_t(layer); };
        auto mark = [&](int cluster, int layer) {
            for (int k = cluster; k >= 0; k = g_.clusterParent[k]) {
                present.insert(key(k, layer));
                firstLayer_[k] = std::min(firstLayer_[k], layer);
                lastLayer_[k] = std::max(lastLayer_[k], layer);
            }
        };
        for (const auto& v : g_.vertices)
            mark(v.cluster, v.layer);
        byDepth_.resize(c);
        std::iota(byDepth_.begin(), byDepth_.end(), 0);
        std::stable_sort(
            byDepth_.begin(), byDepth_.end(), [&](int a, int b) { return g_.clusterDepth[a] > g_.clusterDepth[b]; });
        for (int k : byDepth_)
            for (int l = firstLayer_[k]; l <= lastLayer_[k]; ++l)
                if (!present.count(key(k, l))) {
                    addVertex(VertexKind::Placeholder, l, k, 0, 0);
                    mark(k, l);
                }
        if (!across_)
            for (int k = 0; k < c; ++k)
                if (lastLayer_[k] >= 0)
                    addVertex(VertexKind::Placeholder, firstLayer_[k], k, 0, titles_[k].height());
    }

    bool real(int v) const { return g_.vertices[v].kind == VertexKind::Real; }
    // Layer gaps that one gap of the working graph stands for: ranks without a layer between keep the room of two.
    int gapLayers() const { return o_.useRanks ? 3 - rankStep_ : 1; }
    double boxTop(int v) const { return g_.vertices[v].v + g_.vertices[v].lead; }
    double boxSize(int v) const { return g_.vertices[v].size - g_.vertices[v].lead; }
    double centreV(int v) const { return boxTop(v) + boxSize(v) / 2; }
    double boxU(int v) const
    {
        const auto& x = g_.vertices[v];
        return layerU_[x.layer] + (thick_[x.layer] - x.thick) / 2;
    }
    double sideU(const End& e) const
    {
        const auto& x = g_.vertices[e.vertex];
        if (real(e.vertex) || x.kind == VertexKind::Annotation)
            return e.right ? boxU(e.vertex) + x.thick : boxU(e.vertex);
        return e.right ? layerU_[x.layer] + thick_[x.layer] : layerU_[x.layer];
    }

    void makeHops()
    {
        for (int ci = 0; ci < int(g_.chains.size()); ++ci) {
            const auto& chain = g_.chains[ci];
            if (in_.links[chain.link].routing != Routing::Orthogonal)
                continue;
            const auto& cv = chain.vertices;
            if (chain.flat) {
                const int gap = g_.vertices[cv.front()].layer;
                if (cv.size() == 2)
                    hops_.push_back({ci, gap, {cv[0], true}, {cv[1], true}});
                else {
                    hops_.push_back({ci, gap, {cv[0], true}, {cv[1], false}});
                    hops_.push_back({ci, gap, {cv[1], false}, {cv[2], true}});
                }
                continue;
            }
            for (size_t k = 1; k < cv.size(); ++k)
                hops_.push_back({ci, g_.vertices[cv[k - 1]].layer, {cv[k - 1], true}, {cv[k], false}});
        }
    }

    // Ports along the sides of real nodes, in the order of the other ends; a bundle takes one port.
    void assignPorts()
    {
        const bool bundling = o_.bundleThreshold >= 4 && g_.clusterParent.empty();
        std::map<std::pair<int, bool>, std::vector<std::pair<int, bool>>> sides;  // (vertex, right) -> (hop, end a)
        for (int h = 0; h < int(hops_.size()); ++h) {
            if (real(hops_[h].a.vertex))
                sides[{hops_[h].a.vertex, hops_[h].a.right}].push_back({h, true});
            if (real(hops_[h].b.vertex))
                sides[{hops_[h].b.vertex, hops_[h].b.right}].push_back({h, false});
        }
        std::vector<int> bundleOfChain(g_.chains.size(), -1);
        int bundles = 0;
        for (auto& [side, ends] : sides) {
            auto otherV = [&](const std::pair<int, bool>& e) {
                const Hop& hop = hops_[e.first];
                return centreV(e.second ? hop.b.vertex : hop.a.vertex);
            };
            // Groups of one look form bundles; the rest stand alone.
            std::map<int, std::vector<std::pair<int, bool>>> byLook;
            std::vector<std::vector<std::pair<int, bool>>> items;
            for (const auto& e : ends) {
                const auto& chain = g_.chains[hops_[e.first].chain];
                const bool candidate = bundling && !chain.flat && !annotated(chain.link);
                if (candidate)
                    byLook[in_.links[chain.link].look].push_back(e);
                else
                    items.push_back({e});
            }
            for (auto& [look, group] : byLook) {
                if (int(group.size()) >= o_.bundleThreshold) {
                    const int id = bundles++;
                    for (const auto& e : group) {
                        (e.second ? hops_[e.first].groupA : hops_[e.first].groupB) = id;
                        int& b = bundleOfChain[hops_[e.first].chain];
                        if (b < 0)
                            b = id;
                    }
                    items.push_back(group);
                } else
                    for (const auto& e : group)
                        items.push_back({e});
            }
            std::vector<double> keys;
            for (const auto& item : items) {
                double s = 0;
                for (const auto& e : item)
                    s += otherV(e);
                keys.push_back(s / double(item.size()));
            }
            std::vector<int> order(items.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return keys[x] < keys[y]; });
            const int v = side.first;
            for (size_t i = 0; i < order.size(); ++i) {
                const double y = boxTop(v) + boxSize(v) * double(i + 1) / double(order.size() + 1);
                for (const auto& e : items[order[i]])
                    (e.second ? hops_[e.first].ya : hops_[e.first].yb) = y;
            }
        }
        for (auto& hop : hops_) {
            if (!real(hop.a.vertex))
                hop.ya = centreV(hop.a.vertex);
            if (!real(hop.b.vertex))
                hop.yb = centreV(hop.b.vertex);
        }
        for (size_t ci = 0; ci < g_.chains.size(); ++ci)
            result_.links[g_.chains[ci].link].bundle = bundleOfChain[ci];
    }

    // Greedy interval colouring per gap; a bundle's runs share one track.
    void assignTracks(int layers)
    {
        tracks_.assign(layers, 0);
        std::vector<std::vector<int>> byGap(layers);
        for (int h = 0; h < int(hops_.size()); ++h)
            if (std::abs(hops_[h].ya - hops_[h].yb) > 1e-6)
                byGap[hops_[h].gap].push_back(h);
        for (int gap = 0; gap < layers; ++gap) {
            struct Run {
                double lo, hi;
                std::vector<int> hops;
            };
            std::vector<Run> runs;
            std::map<int, size_t> group;
            for (int h : byGap[gap]) {
                const Hop& hop = hops_[h];
                const double lo = std::min(hop.ya, hop.yb), hi = std::max(hop.ya, hop.yb);
                const int id = hop.groupA >= 0 ? hop.groupA : hop.groupB;
                if (id >= 0) {
                    auto [it, fresh] = group.try_emplace(id, runs.size());
                    if (!fresh) {
                        runs[it->second].lo = std::min(runs[it->second].lo, lo);
                        runs[it->second].hi = std::max(runs[it->second].hi, hi);
                        runs[it->second].hops.push_back(h);
                        continue;
                    }
                }
                runs.push_back({lo, hi, {h}});
            }
            std::stable_sort(runs.begin(), runs.end(),
                [](const Run& x, const Run& y) { return x.lo < y.lo || (x.lo == y.lo && x.hi < y.hi); });
            std::vector<double> lastHi;
            for (const auto& run : runs) {
                size_t t = 0;
                while (t < lastHi.size() && lastHi[t] + o_.trackGap / 2 >= run.lo)
                    ++t;
                if (t == lastHi.size())
                    lastHi.push_back(run.hi);
                else
                    lastHi[t] = run.hi;
                for (int h : run.hops)
                    hops_[h].track = int(t);
            }
            tracks_[gap] = int(lastHi.size());
        }
    }

    // Positions of the layers along u, with room in every gap for frame edges, titles and tracks.
    void placeLayers(int layers)
    {
        const int c = int(g_.clusterParent.size());
        const double pad = o_.clusterPad;
        thick_.assign(layers, 0);
        for (const auto& v : g_.vertices)
            thick_[v.layer] = std::max(thick_[v.layer], v.thick);
        std::vector<double> startExt(c, 0), childStart(c, 0), startAt(layers + 1, 0);
        std::vector<std::vector<int>> endingAt(layers);
        for (int k : byDepth_) {
            if (lastLayer_[k] < 0)
                continue;
            startExt[k] = pad + (across_ ? 0 : titles_[k].width()) + childStart[k];
            if (const int p = g_.clusterParent[k]; p >= 0 && firstLayer_[p] == firstLayer_[k])
                childStart[p] = std::max(childStart[p], startExt[k]);
            startAt[firstLayer_[k]] = std::max(startAt[firstLayer_[k]], startExt[k]);
            endingAt[lastLayer_[k]].push_back(k);
        }
        frameU_.assign(c, {0, 0});
        std::vector<double> childEnd(c, std::numeric_limits<double>::lowest());
        layerU_.assign(layers, 0);
        trackU_.assign(layers, 0);
        double u = startAt[0];
        for (int l = 0; l < layers; ++l) {
            layerU_[l] = u;
            const double end = u + thick_[l];
            double frames = end;
            for (int k : endingAt[l]) {
                const double lo = layerU_[firstLayer_[k]] - startExt[k];
                double hi = std::max(end, childEnd[k]) + pad;
                if (across_)
                    hi = std::max(hi, lo + titles_[k].width());
                frameU_[k] = {lo, hi};
                if (const int p = g_.clusterParent[k]; p >= 0)
                    childEnd[p] = std::max(childEnd[p], hi);
                frames = std::max(frames, hi);
            }
            const double core = std::max(o_.layerGap * gapLayers(), (tracks_[l] + 1) * o_.trackGap);
            trackU_[l] = frames + (core - (tracks_[l] - 1) * o_.trackGap) / 2;
            u = frames + core + startAt[l + 1];
        }
    }

    void frames()
    {
        const int c = int(g_.clusterParent.size());
        const double pad = o_.clusterPad;
        std::vector<double> lo(c, std::numeric_limits<double>::max()), hi(c, std::numeric_limits<double>::lowest());
        for (const auto& v : g_.vertices)
            if (v.cluster >= 0 && !(v.kind == VertexKind::Placeholder && v.size == 0)) {
                lo[v.cluster] = std::min(lo[v.cluster], v.v);
                hi[v.cluster] = std::max(hi[v.cluster], v.v + v.size);
            }
        result_.clusters.assign(c, {});
        for (int k : byDepth_) {
            if (lastLayer_[k] < 0 || lo[k] > hi[k])
                continue;
            const double top = lo[k] - pad - (across_ ? titles_[k].height() : 0);
            const double bottom = hi[k] + pad;
            auto& out = result_.clusters[k];
            out.empty = false;
            out.frame = external(QRectF(frameU_[k].first, top, frameU_[k].second - frameU_[k].first, bottom - top));
            out.title = external(QRectF(frameU_[k].first, top, titles_[k].width(), titles_[k].height()));
            if (const int p = g_.clusterParent[k]; p >= 0) {
                lo[p] = std::min(lo[p], top);
                hi[p] = std::max(hi[p], bottom);
            }
        }
    }

    QPolygonF chainPoints(int ci) const
    {
        const auto& chain = g_.chains[ci];
        QPolygonF points;
        auto add = [&](double u, double v) {
            const QPointF p = external(u, v);
            if (points.isEmpty() || points.back() != p)
                points << p;
        };
        if (in_.links[chain.link].routing == Routing::Orthogonal) {
            for (int h : hopsOf_[ci]) {
                const Hop& hop = hops_[h];
                add(sideU(hop.a), hop.ya);
                if (hop.track >= 0) {
                    const double tu = trackU_[hop.gap] + hop.track * o_.trackGap;
                    add(tu, hop.ya);
                    add(tu, hop.yb);
                }
                add(sideU(hop.b), hop.yb);
            }
        } else
            straightPoints(chain, add);
        // Drop middle points of straight runs.
        QPolygonF lean;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0 && i + 1 < points.size()) {
                const QPointF a = lean.back(), b = points[i], c = points[i + 1];
                if (std::abs((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) < 1e-6)
                    continue;
            }
            lean << points[i];
        }
        if (chain.reversed)
            std::reverse(lean.begin(), lean.end());
        return lean;
    }

    // A straight link crosses each layer it passes level, within the slot the layer keeps for it (its own box
    // or its segment's place), and runs slanted only in the gaps between layers, where no box stands: a line
    // slanted across a layer would cut its neighbours' boxes. A flat link bows out into the gap after its layer.
    template <typename Add> void straightPoints(const Chain& chain, Add add) const
    {
        const auto& cv = chain.vertices;
        auto left = [&](int v) { return layerU_[g_.vertices[v].layer]; };
        auto right = [&](int v) { return layerU_[g_.vertices[v].layer] + thick_[g_.vertices[v].layer]; };
        auto centreU = [&](int v) { return boxU(v) + g_.vertices[v].thick / 2; };
        if (chain.flat) {
            const int a = cv.front(), b = cv.back();
            add(centreU(a), centreV(a));
            add(right(a), centreV(a));
            if (cv.size() == 3)
                add(left(cv[1]), centreV(cv[1]));
            else
                add(right(a) + o_.layerGap / 3, (centreV(a) + centreV(b)) / 2);
            add(right(b), centreV(b));
            add(centreU(b), centreV(b));
            return;
        }
        for (size_t k = 0; k < cv.size(); ++k) {
            const int v = cv[k];
            if (k == 0)
                add(centreU(v), centreV(v));
            else
                add(left(v), centreV(v));
            if (k + 1 == cv.size())
                add(centreU(v), centreV(v));
            else
                add(right(v), centreV(v));
        }
    }

    QPolygonF selfLoop(int v, int index, int count) const
    {
        const auto& x = g_.vertices[v];
        const double u = boxU(v), top = boxTop(v), e = x.lead * double(index + 1) / double(count + 1);
        const double right = u + x.thick, cu = u + x.thick / 2;
        QPolygonF points;
        points << external(right, top + boxSize(v) * 0.3) << external(right + e, top + boxSize(v) * 0.3)
               << external(right + e, top - e) << external(cu, top - e) << external(cu, top);
        return points;
    }

    void route()
    {
        const int layers = int(g_.layers.size());
        result_.links.assign(in_.links.size(), {});
        makeHops();
        hopsOf_.assign(g_.chains.size(), {});
        for (int h = 0; h < int(hops_.size()); ++h)
            hopsOf_[hops_[h].chain].push_back(h);
        assignPorts();
        assignTracks(layers);
        placeLayers(layers);
        progress_.step(4, 0.3);
        frames();
        const int n = int(in_.nodes.size());
        result_.nodes.resize(n);
        for (int v = 0; v < n; ++v)
            result_.nodes[v] = external(QRectF(boxU(v), boxTop(v), g_.vertices[v].thick, boxSize(v)));
        for (int ci = 0; ci < int(g_.chains.size()); ++ci) {
            auto& out = result_.links[g_.chains[ci].link];
            out.points = chainPoints(ci);
            for (int v : g_.chains[ci].vertices)
                if (g_.vertices[v].kind == VertexKind::Annotation)
                    out.annotation =
                        external(QRectF(boxU(v), g_.vertices[v].v, g_.vertices[v].thick, g_.vertices[v].size));
        }
        for (int v = 0; v < n; ++v)
            for (size_t k = 0; k < selfLinks_[v].size(); ++k)
                result_.links[selfLinks_[v][k]].points = selfLoop(v, int(k), int(selfLinks_[v].size()));
        // Bands meet in the middle of the layer between two ranks, or of the gap where there is none.
        auto meet = [&](int l) {
            return rankStep_ == 2 ? layerU_[l + 1] + thick_[l + 1] / 2 : (layerU_[l] + thick_[l] + layerU_[l + 1]) / 2;
        };
        for (auto& band : result_.ranks) {
            const int l = rankStep_ * int(&band - result_.ranks.data());
            band.from = l > 0 ? meet(l - rankStep_) : layerU_[l] - o_.layerGap / 2;
            band.to = l + 1 < layers ? meet(l) : layerU_[l] + thick_[l] + o_.layerGap / 2;
        }
        progress_.step(4, 0.7);
        finish();
        progress_.step(4, 1);
    }

    // Moves everything to start at the margin and ends links on the outlines.
    void finish()
    {
        QRectF box;
        auto grow = [&](const QRectF& r) { box = box.isNull() ? r : box.united(r); };
        for (const auto& r : result_.nodes)
            grow(r);
        for (const auto& c : result_.clusters)
            if (!c.empty)
                grow(c.frame);
        for (const auto& l : result_.links) {
            if (!l.points.isEmpty())
                grow(l.points.boundingRect());
            if (!l.annotation.isNull())
                grow(l.annotation);
        }
        const QPointF shift = QPointF(o_.margin, o_.margin) - box.topLeft();
        for (auto& r : result_.nodes)
            r.translate(shift);
        for (auto& c : result_.clusters)
            if (!c.empty) {
                c.frame.translate(shift);
                c.title.translate(shift);
            }
        for (auto& band : result_.ranks) {
            const double d = across_ ? shift.x() : shift.y();
            band.from += d;
            band.to += d;
        }
        for (int i = 0; i < int(in_.links.size()); ++i) {
            auto& l = result_.links[i];
            if (!l.annotation.isNull())
                l.annotation.translate(shift);
            if (l.points.size() < 2)
                continue;
            l.points.translate(shift);
            const auto& a = in_.nodes[in_.links[i].from];
            const auto& b = in_.nodes[in_.links[i].to];
            l.points.front() = outlineHit(a.shape, result_.nodes[in_.links[i].from], l.points[1], l.points.front());
            const qsizetype last = l.points.size() - 1;
            l.points[last] = outlineHit(b.shape, result_.nodes[in_.links[i].to], l.points[last - 1], l.points[last]);
            // An end on the outline where the link leaves its layer level: the level run has no length left.
            if (l.points.size() > 2 && l.points[0] == l.points[1])
                l.points.removeFirst();
            if (l.points.size() > 2 && l.points[l.points.size() - 1] == l.points[l.points.size() - 2])
                l.points.removeLast();
        }
        result_.extent = QRectF(0, 0, box.width() + 2 * o_.margin, box.height() + 2 * o_.margin);
    }

    const LayoutInput& in_;
    const LayoutOptions& o_;
    Progress& progress_;
    bool across_;
    Graph g_;
    LayoutResult result_;
    std::vector<QSizeF> titles_;
    std::vector<std::vector<int>> selfLinks_;
    std::vector<int> firstLayer_, lastLayer_, byDepth_, tracks_;
    int rankStep_ = 1;  // layers from one rank to the next
    std::vector<double> thick_, layerU_, trackU_;
    std::vector<std::pair<double, double>> frameU_;
    std::vector<Hop> hops_;
    std::vector<std::vector<int>> hopsOf_;
};

}  // namespace

LayoutResult layoutNet(const LayoutInput& input, const LayoutProgress& report)
{
    Progress progress(report);
    try {
        Driver driver(input, progress);
        return driver.run();
    } catch (const Cancelled&) {
        LayoutResult cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
}

}  // namespace netkit
