#pragma once
// The analyses of a net, free of the chart and of windows: loops, redundant links, level walks, routes and
// longest paths over a graph of node handles. Nothing recurses on the length of a path, so a chain of any
// length ends; successors keep the chart's order, so ties go to the first successor like the rest of the
// program expects.

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace netplan {

// Nodes by handle (1 … n; 0 is never a node): each node's distinct successors and predecessors in the
// chart's order, and the links as (from, to) by link handle (1 … m).
struct NetGraph {
    std::vector<std::vector<int>> succ;  // index = handle; entry 0 unused
    std::vector<std::vector<int>> pred;
    std::vector<std::pair<int, int>> links;  // index = link handle - 1
    std::vector<char> data;  // whether a handle is a data node (cluster nodes are not)

    // A graph of `nodes` nodes and these links; parallel links give one successor entry.
    static NetGraph FromLinks(int nodes, const std::vector<std::pair<int, int>>& links);
    int NodeCount() const { return static_cast<int>(succ.size()) - 1; }
};

// The loops: strongly connected components of two or more nodes, and single nodes with a link to themselves,
// by component number; the nodes of each ascending.
std::map<int, std::set<int>> FindLoops(const NetGraph& graph);

// Link handles u -> v (u != v) whose v can also be reached from u by a path of two or more links that uses no
// link u -> v, ascending.
std::vector<int> FindRedundantLinks(const NetGraph& graph);

// Node handle -> level. The walks of the predecessor and successor commands and of the route search.
using FoundNodes = std::map<int, int>;

enum class WalkDirection { Predecessors, Successors };

// Walks `levels` generations from the start nodes (999999: until no new node turns up). A node met for the
// first time enters `found` with its generation (negative for predecessors); a node already in `found` takes
// the generation that met it last and is not walked again, so in A → B → A the predecessors of A give B −1
// and A −2. `visit` sees the start nodes and every generation walked, including the last one, which is not
// expanded.
void WalkLevels(const NetGraph& graph, WalkDirection direction, const std::vector<int>& start, FoundNodes& found,
    int levels, const std::function<void(int)>& visit = {});

// The nodes of every path from `from` to `to`: those reached from `from` that also reach `to`, by their
// level from `from`.
FoundNodes RouteNodes(const NetGraph& graph, int from, int to);

// Hours, minutes and seconds of a number of seconds, hours not reduced: "26:03:04".
QString FormatDuration(double seconds);

}  // namespace netplan
