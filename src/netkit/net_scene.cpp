#include "netkit/net_scene.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace netkit {

double distanceToPolyline(const QPointF& p, const QPolygonF& line)
{
    double best = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const QPointF d = b - a;
        const double len2 = d.x() * d.x() + d.y() * d.y();
        double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, QLineF(p, a + d * t).length());
    }
    return best;
}

void NetScene::setGeometry(const LayoutResult& layout)
{
    nodes.resize(std::max(nodes.size(), layout.nodes.size()));
    for (size_t i = 0; i < layout.nodes.size(); ++i)
        nodes[i].rect = layout.nodes[i];
    clusters.resize(std::max(clusters.size(), layout.clusters.size()));
    for (size_t i = 0; i < layout.clusters.size(); ++i) {
        clusters[i].frame = layout.clusters[i].frame;
        clusters[i].title = layout.clusters[i].title;
        clusters[i].visible = !layout.clusters[i].empty;
    }
    links.resize(std::max(links.size(), layout.links.size()));
    for (size_t i = 0; i < layout.links.size(); ++i) {
        links[i].points = layout.links[i].points;
        links[i].annotation = layout.links[i].annotation;
        links[i].bundle = layout.links[i].bundle;
    }
    ranks.clear();
    for (const auto& band : layout.ranks)
        ranks.push_back({QRectF(band.from, 0, band.to - band.from, layout.extent.height()), QRectF(), QString()});
    extent = layout.extent;
}

void NetScene::addRankTitles(const std::vector<QString>& texts, double height, Direction direction)
{
    const bool across = direction == Direction::LeftToRight;
    const QPointF shift = across ? QPointF(0, height) : QPointF(height, 0);
    for (auto& n : nodes)
        n.rect.translate(shift);
    for (auto& c : clusters) {
        c.frame.translate(shift);
        c.title.translate(shift);
    }
    for (auto& l : links) {
        l.points.translate(shift);
        if (!l.annotation.isNull())
            l.annotation.translate(shift);
    }
    extent = across ? extent.adjusted(0, 0, 0, height) : extent.adjusted(0, 0, height, 0);
    for (size_t i = 0; i < ranks.size(); ++i) {
        auto& r = ranks[i];
        const double from = r.band.left(), to = r.band.right();
        r.band = across ? QRectF(from, 0, to - from, extent.height()) : QRectF(0, from, extent.width(), to - from);
        r.title = across ? QRectF(from, 0, to - from, height) : QRectF(0, from, height, to - from);
        r.text = i < texts.size() ? texts[i] : QString();
    }
}

void NetScene::insert(const QRectF& b, Entry entry)
{
    const int x0 = std::clamp(int(std::floor(b.left() / cell_)), 0, columns_ - 1);
    const int x1 = std::clamp(int(std::floor(b.right() / cell_)), 0, columns_ - 1);
    const int y0 = std::clamp(int(std::floor(b.top() / cell_)), 0, rows_ - 1);
    const int y1 = std::clamp(int(std::floor(b.bottom() / cell_)), 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cells_[size_t(y) * columns_ + x].push_back(entry);
}

void NetScene::index()
{
    const size_t items = nodes.size() + links.size() + clusters.size();
    const double area = std::max(1.0, extent.width() * extent.height());
    // About four items to a cell, and never more than a few million cells.
    cell_ = std::max({1.0, std::sqrt(area * 4 / double(std::max<size_t>(1, items))), std::sqrt(area / 4e6)});
    columns_ = std::max(1, int(std::ceil(std::max(1.0, extent.right()) / cell_)));
    rows_ = std::max(1, int(std::ceil(std::max(1.0, extent.bottom()) / cell_)));
    cells_.assign(size_t(columns_) * rows_, {});
    for (int i = 0; i < int(nodes.size()); ++i)
        insert(nodes[i].rect, {NodeItem, i});
    for (int i = 0; i < int(links.size()); ++i) {
        const auto& pts = links[i].points;
        for (qsizetype k = 0; k + 1 < pts.size(); ++k)
            insert(QRectF(pts[k], pts[k + 1]).normalized().adjusted(-1, -1, 1, 1), {LinkItem, i});
        if (!links[i].annotation.isNull())
            insert(links[i].annotation, {LinkItem, i});
    }
    for (int i = 0; i < int(clusters.size()); ++i)
        if (clusters[i].visible)
            insert(clusters[i].frame, {ClusterItem, i});
    for (int k = 0; k < 3; ++k)
        stamp_[k].assign(k == 0 ? nodes.size() : k == 1 ? links.size() : clusters.size(), 0);
    visit_ = 0;
}

void NetScene::collect(const QRectF& r, std::vector<int>* out, Kind kind) const
{
    if (cells_.empty() || !out)
        return;
    if (++visit_ == 0) {
        for (auto& s : stamp_)
            std::fill(s.begin(), s.end(), 0);
        visit_ = 1;
    }
    const int x0 = std::clamp(int(std::floor(r.left() / cell_)), 0, columns_ - 1);
    const int x1 = std::clamp(int(std::floor(r.right() / cell_)), 0, columns_ - 1);
    const int y0 = std::clamp(int(std::floor(r.top() / cell_)), 0, rows_ - 1);
    const int y1 = std::clamp(int(std::floor(r.bottom() / cell_)), 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const Entry& e : cells_[size_t(y) * columns_ + x])
                if (e.kind == kind && stamp_[kind][e.index] != visit_) {
                    stamp_[kind][e.index] = visit_;
                    out->push_back(e.index);
                }
    std::sort(out->begin(), out->end());
}

std::vector<int> NetScene::nodesIn(const QRectF& rect) const
{
    std::vector<int> found, inside;
    collect(rect, &found, NodeItem);
    for (int i : found)
        if (nodes[i].rect.intersects(rect))
            inside.push_back(i);
    return inside;
}

void NetScene::itemsIn(const QRectF& rect, std::vector<int>* n, std::vector<int>* l, std::vector<int>* c) const
{
    collect(rect, n, NodeItem);
    collect(rect, l, LinkItem);
    collect(rect, c, ClusterItem);
}

Hit NetScene::itemAt(const QPointF& p, double tolerance) const
{
    const QRectF around(p.x() - tolerance, p.y() - tolerance, 2 * tolerance, 2 * tolerance);
    std::vector<int> n, l, c;
    itemsIn(around, &n, &l, &c);
    for (auto it = n.rbegin(); it != n.rend(); ++it)
        if (shapeOutline(nodes[*it].shape, nodes[*it].rect).contains(p))
            return {HitKind::Node, *it};
    // Inner clusters come later and lie on top.
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (clusters[*it].title.contains(p))
            return {HitKind::Title, *it};
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (links[*it].annotation.contains(p) || distanceToPolyline(p, links[*it].points) <= tolerance)
            return {HitKind::Link, *it};
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (clusters[*it].frame.contains(p))
            return {HitKind::Frame, *it};
    return {};
}

}  // namespace netkit
