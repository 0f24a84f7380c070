// drawn-check: judges a drawn net read from stdin, for the layout scripts to compare ours with dot's alike.
//   box NAME X Y W H          a node's box (top left, size)
//   path FROM TO X Y X Y ...  a link as drawn, a polyline (curves sampled by the caller)
// Prints "CROSSINGS HITS": proper crossings between segments of links that share no end, and the pairs of a
// link and a box it enters that is neither of its ends (touching a box's outline does not count).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct Point {
    double x, y;
};
struct Segment {
    int link;
    Point a, b;
};
struct Box {
    double x0, y0, x1, y1;
};

int Orient(Point p, Point q, Point r)
{
    const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return (v > 1e-9) - (v < -1e-9);
}

bool Cross(const Segment& s, const Segment& t)
{
    return Orient(s.a, s.b, t.a) * Orient(s.a, s.b, t.b) < 0 && Orient(t.a, t.b, s.a) * Orient(t.a, t.b, s.b) < 0;
}

// Whether the segment meets the box's interior, shrunk by a hair so that ends on the outline do not count.
bool Enters(const Segment& s, const Box& r)
{
    constexpr double kHair = 0.5;
    const double x0 = r.x0 + kHair, y0 = r.y0 + kHair, x1 = r.x1 - kHair, y1 = r.y1 - kHair;
    if (x0 >= x1 || y0 >= y1)
        return false;
    // Liang-Barsky clipping.
    double t0 = 0, t1 = 1;
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.a.x - x0, x1 - s.a.x, s.a.y - y0, y1 - s.a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

constexpr double kCell = 150;

int64_t CellKey(int gx, int gy) { return (int64_t(gx) << 32) ^ uint32_t(gy); }

template <typename F> void ForCells(double xa, double ya, double xb, double yb, F f)
{
    for (int gx = int(std::floor(std::min(xa, xb) / kCell)); gx <= int(std::floor(std::max(xa, xb) / kCell)); ++gx)
        for (int gy = int(std::floor(std::min(ya, yb) / kCell)); gy <= int(std::floor(std::max(ya, yb) / kCell)); ++gy)
            f(CellKey(gx, gy));
}

}  // namespace

int main()
{
    std::unordered_map<std::string, int> boxOf;
    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> ends;
    std::vector<Segment> segments;
    std::string line, kind, a, b;
    auto node = [&](const std::string& name) {
        const auto [it, fresh] = boxOf.try_emplace(name, int(boxes.size()));
        if (fresh)
            boxes.push_back({0, 0, 0, 0});
        return it->second;
    };
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        if (!(in >> kind >> a))
            continue;
        if (kind == "box") {
            double x, y, w, h;
            if (in >> x >> y >> w >> h)
                boxes[node(a)] = {x, y, x + w, y + h};
        } else if (kind == "path" && in >> b) {
            const int link = int(ends.size());
            ends.push_back({node(a), node(b)});
            std::vector<Point> points;
            for (double x, y; in >> x >> y;)
                points.push_back({x, y});
            for (size_t i = 0; i + 1 < points.size(); ++i)
                segments.push_back({link, points[i], points[i + 1]});
        }
    }
    std::unordered_map<int64_t, std::vector<int>> segmentCells, boxCells;
    for (int s = 0; s < int(segments.size()); ++s)
        ForCells(segments[s].a.x, segments[s].a.y, segments[s].b.x, segments[s].b.y,
            [&](int64_t key) { segmentCells[key].push_back(s); });
    for (int r = 0; r < int(boxes.size()); ++r)
        ForCells(boxes[r].x0, boxes[r].y0, boxes[r].x1, boxes[r].y1, [&](int64_t key) { boxCells[key].push_back(r); });

    auto shareEnd = [&](int p, int q) {
        return ends[p].first == ends[q].first || ends[p].first == ends[q].second || ends[p].second == ends[q].first ||
            ends[p].second == ends[q].second;
    };
    std::unordered_set<uint64_t> seen;
    int64_t crossings = 0;
    for (const auto& [key, members] : segmentCells)
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = i + 1; j < members.size(); ++j) {
                const Segment &s = segments[members[i]], &t = segments[members[j]];
                if (s.link == t.link || shareEnd(s.link, t.link) || !Cross(s, t))
                    continue;
                const auto [lo, hi] = std::minmax(members[i], members[j]);
                if (seen.insert((uint64_t(lo) << 32) | uint32_t(hi)).second)
                    ++crossings;
            }
    std::unordered_set<uint64_t> hits;
    for (const auto& [key, members] : segmentCells) {
        const auto found = boxCells.find(key);
        if (found == boxCells.end())
            continue;
        for (int s : members)
            for (int r : found->second) {
                const int link = segments[s].link;
                if (r == ends[link].first || r == ends[link].second)
                    continue;
                if (Enters(segments[s], boxes[r]))
                    hits.insert((uint64_t(link) << 32) | uint32_t(r));
            }
    }
    std::printf("%lld %zu\n", static_cast<long long>(crossings), hits.size());
    return 0;
}
