#include "random_net.h"

#include <QLineF>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <thread>

namespace netkit {
namespace {

bool inSubtree(const LayoutInput& in, int cluster, int of)
{
    for (int c = cluster; c >= 0; c = in.clusters[c].parent)
        if (c == of)
            return true;
    return false;
}

// The interior of r (a small margin in) meets the segment, at any slant: an end lies inside, or the segment
// cuts one of the inner edges.
bool crossesInterior(const QRectF& r, const QPointF& a, const QPointF& b)
{
    const QRectF inner = r.adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return false;
    if (inner.contains(a) || inner.contains(b))
        return true;
    const QLineF segment(a, b);
    const QPointF corners[] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
    for (int k = 0; k < 4; ++k)
        if (segment.intersects(QLineF(corners[k], corners[(k + 1) % 4])) == QLineF::BoundedIntersection)
            return true;
    return false;
}

void expectSound(const LayoutInput& in, const LayoutResult& out)
{
    ASSERT_FALSE(out.cancelled);
    ASSERT_EQ(out.nodes.size(), in.nodes.size());
    std::vector<QRectF> boxes = out.nodes;
    for (const auto& l : out.links)
        if (!l.annotation.isNull())
            boxes.push_back(l.annotation);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(out.extent.contains(boxes[i])) << "box " << i;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << " and " << j << " overlap";
    }
    for (size_t c = 0; c < in.clusters.size(); ++c) {
        const auto& frame = out.clusters[c];
        if (frame.empty)
            continue;
        EXPECT_TRUE(frame.frame.contains(frame.title));
        for (size_t v = 0; v < in.nodes.size(); ++v) {
            if (inSubtree(in, in.nodes[v].cluster, int(c))) {
                EXPECT_TRUE(frame.frame.contains(out.nodes[v])) << "member " << v << " outside cluster " << c;
            } else {
                EXPECT_FALSE(frame.frame.intersects(out.nodes[v])) << "node " << v << " inside cluster " << c;
            }
        }
        for (size_t v = 0; v < in.nodes.size(); ++v)
            EXPECT_FALSE(frame.title.intersects(out.nodes[v])) << "title of " << c << " over node " << v;
    }
    for (size_t i = 0; i < in.links.size(); ++i) {
        const auto& link = in.links[i];
        const auto& pts = out.links[i].points;
        if (link.hidden) {
            EXPECT_TRUE(pts.isEmpty());
            continue;
        }
        ASSERT_GE(pts.size(), 2) << "link " << i;
        // Straight and orthogonal alike: no segment enters a node that is not one of the link's ends, nor
        // another link's annotation.
        const bool orthogonal = link.routing == Routing::Orthogonal && link.from != link.to;
        for (qsizetype k = 0; k + 1 < pts.size(); ++k) {
            const QPointF a = pts[k], b = pts[k + 1];
            if (orthogonal) {
                EXPECT_TRUE(std::abs(a.x() - b.x()) < 1e-6 || std::abs(a.y() - b.y()) < 1e-6) << "link " << i;
            }
            for (size_t v = 0; v < boxes.size(); ++v) {
                const bool own = int(v) == link.from || int(v) == link.to ||
                    (v >= in.nodes.size() && boxes[v] == out.links[i].annotation);
                if (!own) {
                    EXPECT_FALSE(crossesInterior(boxes[v], a, b)) << "link " << i << " through box " << v;
                }
            }
        }
    }
}

// Across the layers no route runs further outside the box of all nodes, frames and annotations than the links
// that leave it need: a link's segment goes beyond the last box of a layer only with the other links there,
// each a track further out.
void expectRoutesNearTheBoxes(const LayoutInput& in, const LayoutResult& out)
{
    const bool across = in.options.direction == Direction::LeftToRight;
    auto lo = [&](const QRectF& r) { return across ? r.top() : r.left(); };
    auto hi = [&](const QRectF& r) { return across ? r.bottom() : r.right(); };
    QRectF box;
    auto grow = [&](const QRectF& r) { box = box.isNull() ? r : box.united(r); };
    for (const QRectF& r : out.nodes)
        grow(r);
    for (const auto& c : out.clusters)
        if (!c.empty)
            grow(c.frame);
    for (const auto& l : out.links)
        if (!l.annotation.isNull())
            grow(l.annotation);
    std::vector<double> beyond;
    for (const auto& l : out.links)
        if (!l.points.isEmpty()) {
            const QRectF route = l.points.boundingRect();
            if (const double b = std::max(lo(box) - lo(route), hi(route) - hi(box)); b > 1e-6)
                beyond.push_back(b);
        }
    const double allowed = in.options.nodeGap + double(beyond.size()) * in.options.trackGap;
    const double worst = beyond.empty() ? 0 : *std::max_element(beyond.begin(), beyond.end());
    EXPECT_LE(worst, allowed) << beyond.size() << " links leave the box";
}

struct Case {
    unsigned seed;
    bool clusters, ranks;
    Direction direction;
    bool annotations = true;  // without them, ranks are neighbour layers
};

class RandomNets : public ::testing::TestWithParam<Case> { };

TEST_P(RandomNets, BoxesApartMembersInsideRoutesClear)
{
    const Case c = GetParam();
    LayoutInput in = test::randomNet(c.seed, 40, c.clusters, c.ranks, c.direction);
    if (!c.annotations)
        for (auto& link : in.links)
            link.annotation = QSizeF();
    const LayoutResult out = layoutNet(in);
    expectSound(in, out);
    if (c.ranks) {
        // One band per distinct rank, in order, and each node inside its own band.
        ASSERT_FALSE(out.ranks.empty());
        for (size_t v = 0; v < in.nodes.size(); ++v) {
            const auto& band = *std::find_if(
                out.ranks.begin(), out.ranks.end(), [&](const RankBand& b) { return b.rank == in.nodes[v].rank; });
            const QRectF& r = out.nodes[v];
            const double lo = c.direction == Direction::LeftToRight ? r.left() : r.top();
            const double hi = c.direction == Direction::LeftToRight ? r.right() : r.bottom();
            EXPECT_GE(lo, band.from);
            EXPECT_LE(hi, band.to);
        }
    } else {
        // Links go forward except where a cycle had to be broken.
        int backwards = 0;
        for (const auto& l : in.links) {
            if (l.hidden || l.from == l.to)
                continue;
            const double a =
                c.direction == Direction::LeftToRight ? out.nodes[l.from].center().x() : out.nodes[l.from].center().y();
            const double b =
                c.direction == Direction::LeftToRight ? out.nodes[l.to].center().x() : out.nodes[l.to].center().y();
            EXPECT_NE(a, b);
            backwards += a > b;
        }
        EXPECT_LT(backwards, int(in.links.size()) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Nets, RandomNets,
    ::testing::Values(Case {1, false, false, Direction::LeftToRight}, Case {2, true, false, Direction::LeftToRight},
        Case {3, true, false, Direction::TopToBottom}, Case {4, false, true, Direction::TopToBottom},
        Case {5, true, true, Direction::LeftToRight}, Case {6, true, true, Direction::TopToBottom},
        Case {7, true, false, Direction::LeftToRight}, Case {8, true, false, Direction::TopToBottom},
        Case {9, true, true, Direction::LeftToRight, false}, Case {10, false, true, Direction::TopToBottom, false}));

TEST(Layout, SameInputSameGeometry)
{
    const LayoutInput in = test::randomNet(11, 60, true, false, Direction::LeftToRight);
    const LayoutResult a = layoutNet(in), b = layoutNet(in);
    EXPECT_EQ(a.nodes, b.nodes);
    for (size_t i = 0; i < a.links.size(); ++i)
        EXPECT_EQ(a.links[i].points, b.links[i].points);
}

TEST(Layout, EmptyNetAndBadInput)
{
    const LayoutResult empty = layoutNet({});
    EXPECT_TRUE(empty.nodes.empty());
    EXPECT_GT(empty.extent.width(), 0);
    LayoutInput bad;
    bad.nodes.resize(1);
    bad.links.push_back({0, 3});
    EXPECT_THROW(layoutNet(bad), std::invalid_argument);
    bad.links.clear();
    bad.clusters.push_back({0, {}});
    EXPECT_THROW(layoutNet(bad), std::invalid_argument);
}

TEST(Layout, ProgressRisesAndCancelStops)
{
    const LayoutInput in = test::randomNet(3, 200, true, false, Direction::LeftToRight);
    std::vector<int> seen;
    layoutNet(in, [&](int done, int total) {
        EXPECT_EQ(total, 100);
        seen.push_back(done);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    const LayoutResult cancelled = layoutNet(in, [](int done, int) { return done < 30; });
    EXPECT_TRUE(cancelled.cancelled);
}

// A window that pumps on every report must keep hearing from a long phase while its percentage stands still:
// after a report that took longer than the gap, the same percentage comes again, and cancelling there stops.
TEST(Layout, StillPercentageReportedAgainAndCancellable)
{
    const LayoutInput in = test::randomNet(3, 200, true, false, Direction::LeftToRight);
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        std::vector<int> seen;
        bool slept = false;
        const LayoutResult out = layoutNet(in, [&](int done, int) {
            const bool again = !seen.empty() && seen.back() == done;
            seen.push_back(done);
            if (!slept && done >= 25) {
                slept = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
            return !(cancel && again);
        });
        EXPECT_NE(std::adjacent_find(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(out.cancelled, cancel);
    }
}

TEST(Layout, LongChainAndWideFanFinish)
{
    LayoutInput chain;
    chain.nodes.assign(30000, {QSizeF(100, 43)});
    for (int i = 0; i + 1 < 30000; ++i)
        chain.links.push_back({i, i + 1});
    const LayoutResult c = layoutNet(chain);
    EXPECT_LT(c.nodes[0].center().x(), c.nodes[29999].center().x());
    LayoutInput fan;
    fan.nodes.assign(5000, {QSizeF(100, 43)});
    for (int i = 1; i < 5000; ++i)
        fan.links.push_back({0, i, Routing::Orthogonal});
    const LayoutResult f = layoutNet(fan);
    EXPECT_EQ(f.links.size(), 4999u);
}

// Applications of chained jobs, each after one to three earlier ones, as schedulers' nets are. Framing each
// application must cost few crossings: only siblings that share layers are bound to one order.
TEST(Layout, ApplicationNetsFramedCheaplyAndCompact)
{
    std::mt19937 rnd(3);
    auto pick = [&](int lo, int hi) { return lo + int(rnd() % unsigned(hi - lo + 1)); };
    LayoutInput framed;
    std::vector<std::pair<int, int>> apps;  // first and last job
    while (framed.nodes.size() < 3000) {
        const int first = int(framed.nodes.size()), size = pick(4, 24);
        framed.clusters.push_back({-1, QSizeF(60, 14)});
        for (int i = 0; i < size; ++i) {
            framed.nodes.push_back({QSizeF(100, 43)});
            framed.nodes.back().cluster = int(apps.size());
            for (int k = std::min(i, pick(1, 2)); k > 0; --k)
                framed.links.push_back({first + i - pick(1, std::min(i, 5)), first + i});
        }
        for (int k = std::min(int(apps.size()), pick(1, 3)); k > 0; --k)
            framed.links.push_back({apps[pick(0, int(apps.size()) - 1)].second, first});
        apps.push_back({first, first + size - 1});
    }
    LayoutInput flat = framed;
    flat.clusters.clear();
    for (auto& node : flat.nodes)
        node.cluster = -1;
    const LayoutResult withFrames = layoutNet(framed), without = layoutNet(flat);
    expectSound(framed, withFrames);
    EXPECT_LT(withFrames.crossings, without.crossings * 1.1);
    // Compact across the layers: long links and sparse layers must not stretch the net far beyond its widest
    // layer (before boxes were drawn towards their neighbours it was over ten times as high).
    std::map<double, double> layerHeight;
    double top = 1e18, bottom = -1e18;
    for (const QRectF& box : without.nodes) {
        layerHeight[box.center().x()] += box.height() + flat.options.nodeGap;
        top = std::min(top, box.top());
        bottom = std::max(bottom, box.bottom());
    }
    double widest = 0;
    for (const auto& [x, height] : layerHeight)
        widest = std::max(widest, height);
    EXPECT_LT(bottom - top, 4 * widest);
    expectRoutesNearTheBoxes(flat, without);
    expectRoutesNearTheBoxes(framed, withFrames);
}

TEST(Layout, BundlesShareTrunkOnlyFromThreshold)
{
    LayoutInput in;
    in.nodes.assign(7, {QSizeF(800, 400)});
    for (int i = 1; i < 7; ++i)
        in.links.push_back({0, i, Routing::Orthogonal});
    in.options.bundleThreshold = 6;
    LayoutResult out = layoutNet(in);
    for (const auto& l : out.links) {
        EXPECT_EQ(l.bundle, out.links[0].bundle);
        EXPECT_EQ(l.points.front(), out.links[0].points.front());
    }
    EXPECT_GE(out.links[0].bundle, 0);
    in.options.bundleThreshold = 7;
    out = layoutNet(in);
    EXPECT_EQ(out.links[0].bundle, -1);
}

TEST(Layout, CollapsedClusterStandsForItsMembers)
{
    LayoutInput in;
    in.clusters = {{-1, QSizeF(500, 200)}, {0, QSizeF(500, 200)}};
    in.nodes = {
        {QSizeF(100, 50), NodeShape::Rectangle, 1}, {QSizeF(100, 50), NodeShape::Rectangle, 0}, {QSizeF(100, 50)}};
    in.links = {{0, 1}, {2, 0}, {1, 2}};
    const CollapsedInput c = collapseClusters(in, {true, false}, {QSizeF(300, 100), QSizeF()});
    ASSERT_EQ(c.input.nodes.size(), 2u);
    EXPECT_EQ(c.nodeOf[0], c.nodeOf[1]);
    EXPECT_EQ(c.clusterNode[0], c.nodeOf[0]);
    EXPECT_EQ(c.linkOf[0], -1);  // inside the cluster
    EXPECT_EQ(c.input.links[c.linkOf[1]].to, c.nodeOf[0]);
    expectSound(c.input, layoutNet(c.input));
}

}  // namespace
}  // namespace netkit
