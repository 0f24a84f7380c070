#pragma once
// Random nets with everything a layout must cope with: cycles, self-links, parallel links, nested clusters,
// nodes outside clusters, annotations, ranks and mixed routing.

#include "netkit/net_layout.h"

#include <random>

namespace netkit::test {

inline LayoutInput randomNet(unsigned seed, int nodes, bool clusters, bool ranks, Direction direction)
{
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    LayoutInput in;
    in.options.direction = direction;
    in.options.useRanks = ranks;
    if (clusters) {
        for (int c = 0; c < 6; ++c)
            in.clusters.push_back({c < 3 ? -1 : pick(3), QSizeF(1900 + 200 * pick(4), 380)});
    }
    for (int i = 0; i < nodes; ++i) {
        LayoutNode node;
        node.shape = shapeFromId(1 + pick(11));
        node.size = shapeBounds(node.shape, QRectF(0, 0, 1300 + 100 * pick(6), 450)).size();
        node.cluster = clusters && pick(5) ? pick(6) : -1;
        node.rank = pick(6);
        in.nodes.push_back(node);
    }
    for (int k = 0; k < nodes * 3 / 2; ++k) {
        LayoutLink link;
        link.from = pick(nodes);
        link.to = pick(9) == 0 ? link.from : pick(nodes);
        link.routing = pick(2) ? Routing::Orthogonal : Routing::Straight;
        if (pick(6) == 0)
            link.annotation = QSizeF(1000, 360);
        link.hidden = pick(20) == 0;
        in.links.push_back(link);
    }
    return in;
}

}  // namespace netkit::test
