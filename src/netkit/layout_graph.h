#pragma once
// The working graph of the layout, shared by its phases. Internally layers run along u and the cross axis is v
// (u = x for left to right); the driver swaps axes for top to bottom. Vertices are the real nodes first, then
// segments of long links, annotation boxes and the placeholders that keep a cluster present in every layer it
// spans.

#include "netkit/net_layout.h"

#include <QThread>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace netkit::detail {

// The cores this process may run on: a process pinned to a few cores gets no more threads than those.
inline int usableCores() { return QThread::idealThreadCount(); }

// A vertex's neighbours in the layer before or after it. Up to two stay in place: most vertices are segments of
// long links with one neighbour on each side, and a heap block for each of their lists cost more than the rest of
// the vertex to make, walk and free.
class NeighbourList {
public:
    NeighbourList() = default;
    NeighbourList(const NeighbourList& other) { assign(other.begin(), other.size_); }
    NeighbourList(NeighbourList&& other) noexcept { take(other); }
    NeighbourList& operator=(const NeighbourList& other)
    {
        if (this != &other) {
            release();
            assign(other.begin(), other.size_);
        }
        return *this;
    }
    NeighbourList& operator=(NeighbourList&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~NeighbourList() { release(); }

    void push_back(int v)
    {
        if (size_ == capacity_)
            grow(capacity_ * 2);
        data()[size_++] = v;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + size_; }
    int operator[](size_t i) const { return data()[i]; }

private:
    static constexpr uint32_t kInPlace = 2;
    bool inPlace() const { return capacity_ == kInPlace; }
    int* data() { return inPlace() ? here_ : heap_; }
    const int* data() const { return inPlace() ? here_ : heap_; }
    void grow(uint32_t capacity)
    {
        int* bigger = static_cast<int*>(std::malloc(sizeof(int) * capacity));
        if (!bigger)
            throw std::bad_alloc();
        std::memcpy(bigger, data(), sizeof(int) * size_);
        release();
        heap_ = bigger;
        capacity_ = capacity;
    }
    // Into an empty or released list: a released one keeps its old size, which grow() would copy.
    void assign(const int* from, uint32_t count)
    {
        size_ = 0;
        if (count > kInPlace)
            grow(count);
        std::memcpy(data(), from, sizeof(int) * count);
        size_ = count;
    }
    void take(NeighbourList& other)
    {
        std::memcpy(static_cast<void*>(this), &other, sizeof *this);
        other.size_ = 0;
        other.capacity_ = kInPlace;
    }
    void release()
    {
        if (!inPlace())
            std::free(heap_);
        capacity_ = kInPlace;
    }

    uint32_t size_ = 0, capacity_ = kInPlace;
    union {
        int here_[kInPlace];
        int* heap_;
    };
};

// Lists of ints in one flat array, list i from start[i] to start[i + 1]: the sweeps, alignments and compaction
// walk neighbour lists for every vertex, and a vector per list scatters them over the heap on nets with many
// long links.
struct FlatLists {
    std::vector<int> start, flat;
    FlatLists() = default;
    template <typename List> explicit FlatLists(const std::vector<List>& lists)
    {
        start.reserve(lists.size() + 1);
        start.push_back(0);
        for (const auto& list : lists) {
            flat.insert(flat.end(), list.begin(), list.end());
            start.push_back(int(flat.size()));
        }
    }
    // The lists with every vertex renumbered: list v becomes list number[v], its entries numbered alike. Filled
    // in the lists' own order, where they lie in memory one after the other.
    template <typename List> FlatLists(const std::vector<List>& lists, const std::vector<int>& number)
    {
        const size_t n = lists.size();
        start.assign(n + 1, 0);
        for (size_t v = 0; v < n; ++v)
            start[number[v] + 1] = int(lists[v].size());
        for (size_t k = 0; k < n; ++k)
            start[k + 1] += start[k];
        flat.resize(size_t(start[n]));
        for (size_t v = 0; v < n; ++v) {
            int* into = flat.data() + start[number[v]];
            for (int w : lists[v])
                *into++ = number[w];
        }
    }
    std::span<const int> operator[](int v) const { return {flat.data() + start[v], size_t(start[v + 1] - start[v])}; }
};

enum class VertexKind : uint8_t { Real, Segment, Annotation, Placeholder };

struct Vertex {
    VertexKind kind = VertexKind::Real;
    int layer = 0;
    int cluster = -1;
    double thick = 0;  // along u
    double size = 0;  // along v, including room above for a self-link
    double lead = 0;  // room above the box along v (self-links)
    double v = 0;  // top along v once placed
    int pos = 0;  // index within its layer
};

// A link as a chain of vertices from the lower layer to the higher; flat links (one layer) have two.
struct Chain {
    int link = -1;
    bool reversed = false;  // drawn from the last vertex to the first
    bool flat = false;
    std::vector<int> vertices;
};

struct Graph {
    std::vector<Vertex> vertices;
    std::vector<std::vector<int>> layers;
    std::vector<NeighbourList> up;  // neighbours in the layer before, per vertex
    std::vector<NeighbourList> down;  // neighbours in the layer after
    std::vector<Chain> chains;
    std::vector<int> clusterParent;
    std::vector<int> clusterDepth;
};

// Cancels by throwing; the driver turns it into a cancelled result.
struct Cancelled { };

class Progress {
public:
    explicit Progress(const LayoutProgress& report) : report_(report) { }
    // Phase p of the layout at fraction f (0..1).
    void step(int phase, double fraction);
    // Within a long stretch of one percentage: reports it again once kTickGap has passed, so that a caller that
    // pumps its window on each report keeps painting and can cancel. Cheap enough for every layer of a loop.
    void tick();

private:
    static constexpr std::chrono::milliseconds kTickGap {50};
    void report(int percent);
    const LayoutProgress& report_;
    int last_ = -1;
    std::chrono::steady_clock::time_point lastReport_;
};

// Phases, each iterative.
std::vector<bool> breakCycles(int nodes, const std::vector<std::pair<int, int>>& edges);
std::vector<int> rankNetworkSimplex(
    int nodes, const std::vector<std::pair<int, int>>& edges, const std::vector<int>& minLength, Progress& progress);
int64_t orderLayers(Graph& g, Progress& progress);
int64_t countCrossings(const Graph& g, const std::vector<std::vector<int>>& layers);
void placeCross(Graph& g, const LayoutOptions& options, const std::vector<QSizeF>& titles, Progress& progress);
int lowestCommonCluster(const Graph& g, int a, int b);

}  // namespace netkit::detail
