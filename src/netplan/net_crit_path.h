#pragma once
// The longest path from a start node over an abstract graph whose nodes are ints. The search is a depth-first
// walk that builds each node's path tree once (a memo) and leaves out every link that would close a cycle;
// then every node's total is its weight plus the largest total of its successors, the first of equal totals
// winning. Both run on explicit stacks, so the depth of the net costs no stack.
//
// A path may end only where may_end allows: the whole net's critical path ends anywhere, a critical route
// only at its end node.

#include "netplan/net_analysis.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

template <class T> class crit_path {
public:
    virtual ~crit_path() = default;

    // The path from `start` (node ids) and its total; false when no path exists or the evaluation stopped.
    bool compute(int start, std::vector<int>& path, double& total);

protected:
    // Called when a node's total is known; false stops the evaluation.
    virtual bool node_evaluated(int /*node*/) { return true; }
    virtual double get_value(int node) = 0;
    virtual int get_succ_count(int node) = 0;
    // The i-th successor, i counted from 1.
    virtual int get_succ(int node, int i) = 0;
    // Whether a path may end at the node when it has no successor to go on to.
    virtual bool may_end(int /*node*/) { return true; }

private:
    struct tree_node {
        int id = 0;
        double value = 0;
        double total = 0;
        int best = -1;  // index of the best successor's tree node
        bool in_progress = true;
        bool valid = false;  // a path from here may end somewhere
        std::vector<int> children;
    };
    int build_tree(int start);
    bool evaluate();
    void collect_path(int root, std::vector<int>& path, double& total) const;
    void clear();

    std::vector<tree_node> m_nodes;
    std::unordered_map<int, int> m_memo;  // node id -> tree node
    std::vector<int> m_finished;  // tree nodes in the order their trees were complete
};

// The critical path of the whole net: node 0 stands before every node without predecessor.
class CNetCritPath : public crit_path<long> {
public:
    using Weight = std::function<double(int)>;
    CNetCritPath(const netplan::NetGraph& graph, Weight weight) : m_graph(graph), m_weight(std::move(weight)) { }

protected:
    double get_value(int node) override { return node == 0 ? 0 : m_weight(node); }
    int get_succ_count(int node) override { return static_cast<int>(Successors(node).size()); }
    int get_succ(int node, int i) override;
    // The successors that a path may take from the node, in the chart's order.
    virtual std::vector<int> ListSuccessors(int node) const;

    const netplan::NetGraph& m_graph;

private:
    const std::vector<int>& Successors(int node);
    Weight m_weight;
    std::unordered_map<int, std::vector<int>> m_cache;
};

// The critical route: the longest path from the start node inside the route set that ends at the end node,
// which it never walks on from.
class CNetCritRoute : public CNetCritPath {
public:
    CNetCritRoute(const netplan::NetGraph& graph, Weight weight, std::set<int> route, int end)
        : CNetCritPath(graph, std::move(weight)), m_route(std::move(route)), m_end(end)
    {
    }

protected:
    std::vector<int> ListSuccessors(int node) const override;
    bool may_end(int node) override { return node == m_end; }

private:
    std::set<int> m_route;
    int m_end;
};

template <class T> bool crit_path<T>::compute(int start, std::vector<int>& path, double& total)
{
    path.clear();
    total = 0;
    const int root = build_tree(start);
    const bool done = evaluate();
    if (done && m_nodes[root].valid)
        collect_path(root, path, total);
    clear();
    return done && !path.empty();
}

template <class T> int crit_path<T>::build_tree(int start)
{
    struct frame {
        int tree;
        int next;  // the successor to look at next, from 1
        int count;
    };
    auto open = [this](int id) {
        const int at = static_cast<int>(m_nodes.size());
        m_nodes.push_back({id, get_value(id)});
        m_memo.emplace(id, at);
        return frame {at, 1, get_succ_count(id)};
    };
    std::vector<frame> stack {open(start)};
    while (!stack.empty()) {
        frame& top = stack.back();
        if (top.next > top.count) {
            m_nodes[top.tree].in_progress = false;
            m_finished.push_back(top.tree);
            stack.pop_back();
            continue;
        }
        const int succ = get_succ(m_nodes[top.tree].id, top.next++);
        const auto known = m_memo.find(succ);
        if (known == m_memo.end()) {
            const int parent = top.tree;
            frame child = open(succ);
            m_nodes[parent].children.push_back(child.tree);
            stack.push_back(child);
        } else if (!m_nodes[known->second].in_progress) {
            m_nodes[top.tree].children.push_back(known->second);
        }
        // A successor still in progress closes a cycle: no edge.
    }
    return 0;
}

template <class T> bool crit_path<T>::evaluate()
{
    // Every child finished before its parent, so one pass in finishing order sees children first.
    for (int at : m_finished) {
        tree_node& node = m_nodes[at];
        for (int child : node.children) {
            const tree_node& candidate = m_nodes[child];
            if (candidate.valid && (node.best < 0 || candidate.total > m_nodes[node.best].total))
                node.best = child;
        }
        if (node.best >= 0) {
            node.total = node.value + m_nodes[node.best].total;
            node.valid = true;
        } else {
            node.total = node.value;
            node.valid = may_end(node.id);
        }
        if (!node_evaluated(node.id))
            return false;
    }
    return true;
}

template <class T> void crit_path<T>::collect_path(int root, std::vector<int>& path, double& total) const
{
    for (int at = root; at >= 0; at = m_nodes[at].best) {
        path.push_back(m_nodes[at].id);
        total += m_nodes[at].value;
    }
}

template <class T> void crit_path<T>::clear()
{
    m_nodes.clear();
    m_memo.clear();
    m_finished.clear();
}
