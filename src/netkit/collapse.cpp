// Collapsed clusters as single nodes, so that the layout never needs to know about collapsing.

#include "netkit/net_layout.h"

namespace netkit {

CollapsedInput collapseClusters(
    const LayoutInput& input, const std::vector<bool>& collapsed, const std::vector<QSizeF>& clusterNodeSize)
{
    const int clusters = int(input.clusters.size());
    CollapsedInput out;
    out.input.clusters = input.clusters;
    out.input.options = input.options;
    out.clusterNode.assign(clusters, -1);
    auto isCollapsed = [&](int c) { return c < int(collapsed.size()) && collapsed[c]; };
    // The outermost collapsed cluster around each cluster, -1 for none; parents come first.
    std::vector<int> outer(clusters, -1);
    for (int c = 0; c < clusters; ++c) {
        const int p = input.clusters[c].parent;
        outer[c] = p >= 0 && outer[p] >= 0 ? outer[p] : (isCollapsed(c) ? c : -1);
    }
    for (const auto& node : input.nodes) {
        const int hiddenBy = node.cluster >= 0 ? outer[node.cluster] : -1;
        if (hiddenBy < 0) {
            out.nodeOf.push_back(int(out.input.nodes.size()));
            out.input.nodes.push_back(node);
            continue;
        }
        if (out.clusterNode[hiddenBy] < 0) {
            LayoutNode stand;
            stand.size = hiddenBy < int(clusterNodeSize.size()) ? clusterNodeSize[hiddenBy] : QSizeF(1000, 500);
            stand.cluster = input.clusters[hiddenBy].parent;
            stand.rank = node.rank;
            out.clusterNode[hiddenBy] = int(out.input.nodes.size());
            out.input.nodes.push_back(stand);
        }
        out.nodeOf.push_back(out.clusterNode[hiddenBy]);
    }
    std::vector<bool> standIn(out.input.nodes.size(), false);
    for (int c = 0; c < clusters; ++c)
        if (out.clusterNode[c] >= 0)
            standIn[out.clusterNode[c]] = true;
    for (const auto& link : input.links) {
        LayoutLink copy = link;
        copy.from = out.nodeOf[link.from];
        copy.to = out.nodeOf[link.to];
        if (copy.from == copy.to && standIn[copy.from]) {
            out.linkOf.push_back(-1);
            continue;
        }
        out.linkOf.push_back(int(out.input.links.size()));
        out.input.links.push_back(copy);
    }
    return out;
}

}  // namespace netkit
