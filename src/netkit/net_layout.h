#pragma once
// The layered layout of a net: sizes in, geometry out. The caller measures every box (nodes, cluster titles,
// link annotations) and gets back where each one goes and the route of every link. The method is the layered
// one: cycles broken, layers by a bounded network simplex (or by given ranks), long links cut into segments,
// layer sweeps that keep clusters contiguous, Brandes-Koepf coordinates and track assignment for orthogonal
// links. It is deterministic, iterative throughout (no recursion on the depth of the net), reports progress
// and can be cancelled. The ordering's starts and the four alignments of the coordinates run on worker
// threads; progress is reported on the calling thread only, and the result does not depend on the threads.
// Units are the caller's (the net uses 1/100 mm).

#include "netkit/node_shape.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <vector>

namespace netkit {

enum class Direction { LeftToRight, TopToBottom };
enum class Routing { Straight, Orthogonal };

struct LayoutNode {
    QSizeF size;  // outer bounds of the node's shape
    NodeShape shape = NodeShape::Rectangle;  // links end on its outline
    int cluster = -1;  // innermost cluster, -1 for none
    int64_t rank = 0;  // used when LayoutInput::useRanks
};

struct LayoutCluster {
    int parent = -1;  // enclosing cluster, -1 at the top; a parent comes before its children
    QSizeF title;  // the title box, at the frame's top left
};

struct LayoutLink {
    int from = 0;
    int to = 0;
    Routing routing = Routing::Straight;
    QSizeF annotation;  // empty: none
    int look = 0;  // links of one look may be bundled
    bool hidden = false;
};

struct LayoutOptions {
    Direction direction = Direction::LeftToRight;
    bool useRanks = false;  // layer by LayoutNode::rank, one layer per distinct rank
    int bundleThreshold = 0;  // 4 or more: that many orthogonal links of one look with a common end share a trunk
    double nodeGap = 400;  // between boxes of one layer
    double layerGap = 1200;  // between layers, before tracks
    double clusterPad = 250;  // frame around its members
    double trackGap = 120;  // between parallel link runs
    double margin = 500;  // around the whole net
};

struct LayoutInput {
    std::vector<LayoutNode> nodes;
    std::vector<LayoutCluster> clusters;
    std::vector<LayoutLink> links;
    LayoutOptions options;
};

// Called with (done, total) whenever the percentage changes; returning false cancels the layout.
using LayoutProgress = std::function<bool(int done, int total)>;

struct LinkGeometry {
    QPolygonF points;  // from the link's source to its target; empty for a hidden link
    QRectF annotation;
    int bundle = -1;  // links drawn together share a number
};

struct ClusterGeometry {
    QRectF frame;
    QRectF title;
    bool empty = true;  // a cluster without members gets no frame
};

struct RankBand {
    int64_t rank = 0;
    double from = 0;  // along the layer axis (x left to right, y top to bottom)
    double to = 0;
};

struct LayoutResult {
    std::vector<QRectF> nodes;
    std::vector<ClusterGeometry> clusters;
    std::vector<LinkGeometry> links;
    std::vector<RankBand> ranks;  // only occupied ranks, in ascending order
    QRectF extent;
    int64_t crossings = 0;  // between layers, as the sweeps counted them
    bool cancelled = false;
};

// Throws std::invalid_argument for a link or cluster index out of range or a cluster cycle.
LayoutResult layoutNet(const LayoutInput& input, const LayoutProgress& progress = {});

// The input with the given clusters collapsed: each becomes one node of the given size, links re-attach to the
// outermost collapsed cluster and links inside one vanish. nodeOf maps every original node to its node in the
// result (a collapsed cluster's node index for hidden members); linkOf maps links, -1 for those that vanish.
struct CollapsedInput {
    LayoutInput input;
    std::vector<int> nodeOf;
    std::vector<int> linkOf;
    std::vector<int> clusterNode;  // per original cluster: its node when collapsed, else -1
};
CollapsedInput collapseClusters(
    const LayoutInput& input, const std::vector<bool>& collapsed, const std::vector<QSizeF>& clusterNodeSize);

}  // namespace netkit
