// Ordering within layers: median and mean sweeps down and up with transposition, crossings counted with an
// accumulator tree (Barth, Juenger, Mutzel) after each half, the best order kept, then sifting (Matuszewski,
// Schoenfeld, Molitor): each vertex tried at every place among its cluster's run, by exact crossing deltas against
// both neighbour layers. Small and medium nets then also sift whole clusters among their siblings. Clusters stay
// contiguous in every layer, and two siblings that share layers keep one order in all of them, so that frames are
// rectangles holding only their members. Siblings that share no layer are free: a sweep orders the clusters that
// begin in a layer by their medians and keeps those that go on from the layer before in its order.

#include "netkit/layout_graph.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <future>
#include <limits>
#include <mutex>
#include <numeric>
#include <span>
#include <thread>

namespace netkit::detail {

namespace {

// The links between two neighbour layers as the sequence of their lower ends, ordered by upper end and then by
// lower end: walking the lower layer in order and dealing each link to its upper end's bucket sorts them
// without comparisons. `pos` holds every vertex's index in its layer.
template <typename Lists>
int64_t crossingsBetween(const std::vector<int>& upper, const std::vector<int>& lower, const std::vector<int>& pos,
    const Lists& up, std::vector<int>& tree, std::vector<int>& sequence)
{
    std::vector<int>& start = tree;  // borrowed: bucket starts first, the accumulator tree after
    start.assign(upper.size() + 1, 0);
    for (int w : lower)
        for (int u : up[w])
            ++start[pos[u] + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    sequence.resize(start.back());
    for (size_t i = 0; i < lower.size(); ++i)
        for (int u : up[lower[i]])
            sequence[start[pos[u]]++] = int(i);
    // Each link crosses the links dealt before it whose lower ends lie further on: those dealt, less those
    // counted at or before its own end by a Fenwick tree over the lower layer.
    const int n = int(lower.size());
    tree.assign(n + 1, 0);
    int64_t crossings = 0;
    for (size_t dealt = 0; dealt < sequence.size(); ++dealt) {
        int atOrBefore = 0;
        for (int i = sequence[dealt] + 1; i > 0; i &= i - 1)
            atOrBefore += tree[i];
        crossings += int64_t(dealt) - atOrBefore;
        for (int i = sequence[dealt] + 1; i <= n; i += i & -i)
            ++tree[i];
    }
    return crossings;
}

// A stable sort that sorts short lists in place: the layer sort runs once per cluster of every layer of every
// sweep, mostly on a few members, and the library's stable sort takes a buffer from the heap each time.
template <typename It, typename Less> void insertionSort(It first, It last, Less less)
{
    for (It i = first; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *(j - 1)); --j)
            *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

template <typename It, typename Less> void stableSort(It first, It last, Less less)
{
    if (last - first > 32)
        std::stable_sort(first, last, less);
    else
        insertionSort(first, last, less);
}

// The same with a buffer kept by the caller for longer lists: runs of 32 sorted in place, then merged.
template <typename It, typename Less>
void stableSort(It first, It last, Less less, std::vector<typename std::iterator_traits<It>::value_type>& buffer)
{
    constexpr std::ptrdiff_t kRun = 32;
    const std::ptrdiff_t n = last - first;
    for (std::ptrdiff_t run = 0; run < n; run += kRun)
        insertionSort(first + run, first + std::min(run + kRun, n), less);
    if (n <= kRun)
        return;
    buffer.resize(size_t(n));
    const auto into = buffer.begin();
    bool inBuffer = false;  // where the merged runs are
    for (std::ptrdiff_t width = kRun; width < n; width *= 2) {
        for (std::ptrdiff_t left = 0; left < n; left += 2 * width) {
            const std::ptrdiff_t mid = std::min(left + width, n), right = std::min(left + 2 * width, n);
            if (inBuffer)
                std::merge(into + left, into + mid, into + mid, into + right, first + left, less);
            else
                std::merge(first + left, first + mid, first + mid, first + right, into + left, less);
        }
        inBuffer = !inBuffer;
    }
    if (inBuffer)
        std::move(into, into + n, first);
}

// Crossings among links given as (upper index, lower index): pairs ordered one way on one layer and the other way
// on the other. May sort `links`; the buffers are borrowed.
int64_t inversions(std::vector<std::pair<int, int>>& links, std::vector<int>& sequence, std::vector<int>& buffer)
{
    if (links.size() <= 32) {  // most: comparing every pair costs less than sorting them
        int64_t count = 0;
        for (size_t i = 0; i < links.size(); ++i)
            for (size_t j = i + 1; j < links.size(); ++j) {
                const auto [a0, a1] = links[i];
                const auto [b0, b1] = links[j];
                count += int((a0 < b0 && b1 < a1) || (b0 < a0 && a1 < b1));
            }
        return count;
    }
    std::sort(links.begin(), links.end());
    sequence.resize(links.size());
    for (size_t i = 0; i < links.size(); ++i)
        sequence[i] = links[i].second;
    buffer.resize(links.size());
    int64_t count = 0;
    // Bottom-up merge sort, counting for every element the smaller ones after it.
    for (size_t width = 1; width < sequence.size(); width *= 2) {
        for (size_t left = 0; left < sequence.size(); left += 2 * width) {
            const size_t mid = std::min(left + width, sequence.size()),
                         right = std::min(left + 2 * width, sequence.size());
            size_t i = left, j = mid, k = left;
            while (i < mid && j < right) {
                if (sequence[j] < sequence[i]) {
                    count += int64_t(mid - i);
                    buffer[k++] = sequence[j++];
                } else
                    buffer[k++] = sequence[i++];
            }
            while (i < mid)
                buffer[k++] = sequence[i++];
            while (j < right)
                buffer[k++] = sequence[j++];
        }
        sequence.swap(buffer);
    }
    return count;
}

constexpr size_t kTrialBudget = 60000;
// Nets without clusters get more starts: theirs are cheaper. At 2,000 nodes about eight starts, all run (see
// kPlainPatience), found 1 % fewer crossings than five that stopped after two without gain (ten seeds).
constexpr size_t kPlainTrialBudget = 90000;
constexpr int kMostTrials = 16;
// Sweep passes of a start, and after a start whose clusters took their order from a free one.
constexpr int kPasses = 24;
constexpr int kSettledPasses = 4;
// Threads that run starts at once.
constexpr int kMostWorkers = 4;
// Nets of a single start from this size (as kFullEffortSize counts it) count their crossings on threads.
constexpr size_t kThreadedCountSize = 100000;
// A net without clusters that gets all kMostTrials starts stops after this many in a row found no fewer
// crossings: later ones seldom gain there and cost as much. One that gets fewer, being larger, runs them all, as
// its later starts still found better orders. Clustered nets keep every start, as their free-order starts are
// what reach their best orders.
constexpr int kPlainPatience = 2;
// Beyond this size (vertices and links, long links counted by their segments) sweeps and sifting rounds get
// fewer, so that nets with many long links, as time ranks make them, stay about linear in their size.
constexpr size_t kFullEffortSize = 150000;
// How far sifting looks each way: wide layers of large nets would otherwise cost the square of their width.
constexpr int kSiftReach = 96;
// Rounds of the tie sort walked one by one before the keys are sorted outright (see tieSort).
constexpr size_t kTieRounds = 256;
// Transposition rounds over all layers of a net without clusters beyond kFullEffortSize; up to it they go on
// until a round gains nothing.
constexpr int kLargeTransposeRounds = 12;
// Rounds of shakeAndSift beyond kFullEffortSize.
constexpr int kLargeShakes = 2;
// A net without clusters gets the settled transposition and shakeAndSift only while it has at most this many
// segments of long links per node. On nets layered by time ranks, mostly segments, their equal swaps flip ties
// between segments for seconds: the sample site's 3,000-job net took 12.5 s to its first paint against 1.6 s
// with the transposition per layer.
constexpr size_t kThoroughSegments = 4;
// Nets up to this size also move whole clusters among their siblings: a round costs about the clusters times
// their reach times the stretch of the layers their places change, too much for large nets. On the bench's
// 10,000-node clustered net (72,592 vertices and links) one round after the start takes a second and saves a
// thirtieth of the crossings, which brings them below dot's.
constexpr size_t kClusterSiftSize = 100000;
constexpr int kClusterReach = 12;
// Rounds of cluster moves after each start, and on the best order at the end; nets beyond kManyCyclesSize get
// only the rounds after their starts.
constexpr int kTrialCycles = 1;
constexpr int kCycles = 6;
constexpr size_t kManyCyclesSize = 20000;

class Orderer {
public:
    // `up` and `down`: the neighbour lists, which the graph's own need not hold; `byOrigin`: each vertex by its
    // number in the caller's graph, which the starts and the cluster means go by.
    Orderer(Graph& g, const FlatLists& up, const FlatLists& down, const std::vector<int>& byOrigin)
        : g_(g),
          clusters_(int(g.clusterParent.size())),
          up_(up),
          down_(down),
          byOrigin_(byOrigin),
          plain_(g.clusterParent.empty()),
          size_(g.vertices.size() + down.flat.size())
    {
        npos_.assign(g.vertices.size(), 0);
        // Positions and clusters in arrays of their own: the sweeps read them for every neighbour, and the
        // vertices' records are too wide to stay in the cache on nets with many long links.
        size_t segments = 0;
        pos_.reserve(g.vertices.size());
        cluster_.reserve(g.vertices.size());
        layer_.reserve(g.vertices.size());
        for (const auto& v : g.vertices) {
            pos_.push_back(v.pos);
            cluster_.push_back(v.cluster);
            layer_.push_back(v.layer);
            segments += v.kind == VertexKind::Segment;
        }
        thorough_ = plain_ && segments <= kThoroughSegments * (g.vertices.size() - segments);
        key_.assign(g.vertices.size(), 0);
        one_.resize(g.vertices.size());
        for (size_t v = 0; v < g.vertices.size(); ++v)
            one_[v] = {up[v].size() == 1 ? up[v][0] : -1, down[v].size() == 1 ? down[v][0] : -1};
        gorder_.resize(clusters_);
        std::iota(gorder_.begin(), gorder_.end(), 0);
        sum_.assign(clusters_ + 1, 0);
        count_.assign(clusters_ + 1, 0);
        children_.resize(clusters_ + 1);
        direct_.resize(clusters_ + 1);
        touched_.assign(clusters_ + 1, false);
        firstAt_.assign(clusters_, -1);
    }

    // Trial 0 fills the layers breadth first from the sources, as they fill from the left, trial 1 from the sinks
    // in reverse order; later ones alternate and shuffle the starts and each vertex's neighbours (fixed seeds: the
    // layout stays the same). A net with one source would otherwise give the same start every time.
    void initialOrder(int trial)
    {
        const int n = int(g_.vertices.size());
        std::vector<bool> seen(n, false);
        for (auto& layer : g_.layers)
            layer.clear();
        std::iota(gorder_.begin(), gorder_.end(), 0);
        std::vector<int> starts(byOrigin_);
        uint64_t state = 0x9e3779b97f4a7c15ull * uint64_t(trial);
        if (trial == 1)
            std::reverse(starts.begin(), starts.end());
        if (trial >= 2) {
            for (int i = n - 1; i > 0; --i) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                std::swap(starts[i], starts[int((state >> 33) % uint64_t(i + 1))]);
            }
        }
        const auto& before = trial % 2 == 0 ? up_ : down_;
        std::vector<int> queue;
        auto visitFrom = [&](int s) {
            queue.clear();
            queue.push_back(s);
            seen[s] = true;
            for (size_t i = 0; i < queue.size(); ++i) {
                const int v = queue[i];
                g_.layers[layer_[v]].push_back(v);
                const size_t first = queue.size();
                for (const auto* side : {&down_, &up_})
                    for (int w : (*side)[v])
                        if (!seen[w]) {
                            seen[w] = true;
                            queue.push_back(w);
                        }
                if (trial >= 2)
                    for (size_t k = queue.size(); k > first + 1; --k) {
                        state = state * 6364136223846793005ull + 1442695040888963407ull;
                        std::swap(queue[k - 1], queue[first + (state >> 33) % (k - first)]);
                    }
            }
        };
        for (int s : starts)
            if (!seen[s] && before[s].empty())
                visitFrom(s);
        for (int s : starts)
            if (!seen[s])
                visitFrom(s);
        refreshPositions();
        settleClusters();
    }

    // Sweeps from one start, then sifting of vertices and of whole clusters while that gains; the crossings of
    // the order it leaves.
    int64_t improve(int trial, int trials, size_t size, Progress& progress)
    {
        trial_ = trial;
        initialOrder(trial);
        // From the third start on, a clustered net is first ordered as if it had none, and its clusters then
        // take their order from where their members went: the constrained sweeps alone keep the cluster order
        // of their start nearly as it is, and that is often a poor one.
        // The constrained sweeps after that seldom gain, as the clusters' order is already their medians'.
        const bool free = clusters_ > 0 && trial >= 2;
        if (free)
            orderFree(size, [&](double f) { progress.step(2, (trial + f / 2) / trials); });
        int64_t bestCount = crossings();
        bestCount = sweeps(
            bestCount, size, [&](double f) { progress.step(2, (trial + (free ? 0.5 + f / 2 : f)) / trials); },
            free ? kSettledPasses : kPasses);
        bestCount = siftRounds(bestCount, size);
        if (thorough_)
            bestCount = shakeAndSift(bestCount, size);
        bestCount = siftBlocks(bestCount, size, kTrialCycles);
        return bestCount;
    }

    // Sweeps that ignore the clusters, then the clusters made whole again around the order found. Sifting that
    // order first changed little: settling the clusters moves most vertices again.
    template <typename Report> void orderFree(size_t size, Report report)
    {
        const int clusters = clusters_;
        clusters_ = 0;
        sweeps(crossings(), size, report);
        clusters_ = clusters;
        settleClusters();
    }

    // Median sweeps down and up with transposition; leaves the best order met, if better than `bestCount`.
    template <typename Report> int64_t sweeps(int64_t bestCount, size_t size, Report report, int most = kPasses)
    {
        std::vector<std::vector<int>> best = g_.layers;
        std::vector<int> bestGlobal = gorder_;
        const int passes =
            std::min(most, size <= kFullEffortSize ? kPasses : std::max(4, int(kPasses * kFullEffortSize / size)));
        int stale = 0;
        auto judge = [&](int64_t count, const std::vector<std::vector<int>>& layers, const std::vector<int>& global) {
            if (count >= bestCount)
                return false;
            bestCount = count;
            best = layers;
            bestGlobal = global;
            return true;
        };
        // With the crossings counted on threads, each half's count runs on a copy of its order while this thread
        // sweeps the next half, and is judged before the next half's, as one after the other. A second half's count
        // runs ahead only where the pass after it runs whatever it finds, unless it finds none: that pass is then
        // left as if it had not begun.
        const bool overlap = countThreads_ > 1 && g_.layers.size() > 2;
        struct Pending {
            std::vector<std::vector<int>> layers;
            std::vector<int> pos, global;
            std::future<int64_t> count;  // last, so that it is waited for before the copies go
        } pending;
        auto launch = [&] {
            pending.layers = g_.layers;
            pending.pos = pos_;
            pending.global = gorder_;
            pending.count = std::async(
                std::launch::async, [&] { return countShared(pending.layers, pending.pos, countThreads_ - 1, false); });
        };
        auto collect = [&] { return judge(pending.count.get(), pending.layers, pending.global); };
        bool ahead = false;  // the pending count is the second half of the pass before
        bool aheadGained = false;  // whether that pass gained before it
        bool stop = false;
        for (int pass = 0; pass < passes && bestCount > 0 && stale < 8 && !stop; ++pass) {
            bool gained = false;
            const bool tiesBefore = reverseTies_;
            const int passBefore = pass_;
            // Equal medians swap on every other pass (Gansner et al.), which frees sweeps stuck on ties; among
            // clusters it does more harm than good. Without clusters ties move on the passes whose transposition
            // keeps equal pairs, so that every pass has one of the two: with tieSort that left 9 % fewer crossings
            // before sifting at 2,000 nodes (ten seeds) than moving them on the other passes.
            reverseTies_ = pass % 2 == (plain_ ? 0 : 1);
            pass_ = alternate_ && clusters_ == 0 ? pass : 0;
            for (int half = 0; half < 2; ++half) {
                if (half == 0)
                    for (size_t l = 1; l < g_.layers.size(); ++l)
                        sweep(int(l), up_);
                else
                    for (int l = int(g_.layers.size()) - 2; l >= 0; --l)
                        sweep(l, down_);
                syncSiblingOrder();
                transpose(pass % 2 == 1);
                if (ahead) {
                    ahead = false;
                    stale = collect() || aheadGained ? 0 : stale + 1;
                    report(double(pass) / passes);
                    if (bestCount == 0) {
                        reverseTies_ = tiesBefore;
                        pass_ = passBefore;
                        stop = true;
                        break;
                    }
                }
                if (overlap && half == 0) {
                    launch();
                    continue;
                }
                if (pending.count.valid())
                    gained = collect() || gained;
                if (overlap && pass + 1 < passes && bestCount > 0 && (gained ? 0 : stale + 1) < 8) {
                    aheadGained = gained;
                    ahead = true;
                    launch();
                } else {
                    gained = judge(crossings(bestCount), g_.layers, gorder_) || gained;
                }
            }
            if (!ahead && !stop) {
                stale = gained ? 0 : stale + 1;
                report(double(pass + 1) / passes);
            }
        }
        g_.layers = std::move(best);
        gorder_ = std::move(bestGlobal);
        refreshPositions();
        return bestCount;
    }

    // Sifting moves only by exact gains, so the count never rises and is kept by summing them; it stops once a
    // round gains nothing. A layer whose sifting moved nothing is not sifted again until it or a neighbour layer
    // changes: the moves depend on those three layers alone, and most siftings move nothing.
    int64_t siftRounds(int64_t bestCount, size_t size)
    {
        const int rounds = size <= kFullEffortSize ? 12 : 2;
        const int layers = int(g_.layers.size());
        std::vector<int> changed(layers, 0), quiet(layers, -1);
        int clock = 0;
        int64_t count = bestCount;
        auto siftLayer = [&](int l) {
            if (quiet[l] > changed[l] && (l == 0 || quiet[l] > changed[l - 1]) &&
                (l + 1 == layers || quiet[l] > changed[l + 1]))
                return;
            ++clock;
            count += sift(l);
            (siftMoved_ ? changed : quiet)[l] = clock;
        };
        for (int round = 0; round < rounds && bestCount > 0; ++round) {
            for (int l = 0; l < layers; ++l)
                siftLayer(l);
            for (int l = layers - 1; l >= 0; --l)
                siftLayer(l);
            if (count >= bestCount)
                break;
            bestCount = count;
        }
        return bestCount;
    }

    // Sifting stops where no single vertex gains by a move; moving vertices where the count stays the same
    // (equal neighbours swapped, then each vertex sifted to its farthest place that costs nothing) and sifting
    // again often finds more. Repeated while that gains. Against stopping at sifting: at 2,000 nodes 2.4 % fewer
    // crossings (ten seeds), at 10,000 1.5 %, where the ordering takes four fifths longer. Swapping equal
    // neighbours alone gave half of that at 2,000 nodes.
    int64_t shakeAndSift(int64_t bestCount, size_t size)
    {
        const int most = size <= kFullEffortSize ? std::numeric_limits<int>::max() : kLargeShakes;
        for (int round = 0; round < most && bestCount > 0; ++round) {
            transposeSettled(true);
            siftTies_ = true;
            for (size_t l = 0; l < g_.layers.size(); ++l)
                sift(int(l));
            siftTies_ = false;
            const int64_t count = siftRounds(crossings(), size);
            if (count >= bestCount)
                break;
            bestCount = count;
        }
        return bestCount;
    }

    // Rounds of cluster moves, each followed by vertex sifting, while they gain.
    int64_t siftBlocks(int64_t bestCount, size_t size, int cycles)
    {
        for (int cycle = 0; cycle < cycles && bestCount > 0 && size <= kClusterSiftSize; ++cycle) {
            const int64_t moved = siftClusters(bestCount);
            if (moved >= bestCount)
                break;
            bestCount = siftRounds(moved, size);
        }
        return bestCount;
    }

    // Moves every cluster to its best place among its siblings, judged by the exact crossings of the layers it
    // spans. In each of those layers its block moves next to the nearest sibling that follows it in the new
    // order (or precedes it, if none follows), so clusters stay contiguous and in one sibling order.
    int64_t siftClusters(int64_t bestCount)
    {
        if (clusters_ < 2)
            return bestCount;
        const int layers = int(g_.layers.size());
        std::vector<int> lo(clusters_, layers), hi(clusters_, -1);
        for (const auto& x : g_.vertices)
            for (int c = x.cluster; c >= 0; c = g_.clusterParent[c]) {
                lo[c] = std::min(lo[c], x.layer);
                hi[c] = std::max(hi[c], x.layer);
            }
        std::vector<std::vector<int>> siblings(clusters_ + 1);
        for (int c = 0; c < clusters_; ++c)
            if (hi[c] >= 0)
                siblings[slot(g_.clusterParent[c])].push_back(c);
        at_.resize(g_.vertices.size());
        for (const auto& layer : g_.layers)
            for (size_t i = 0; i < layer.size(); ++i)
                at_[layer[i]] = int(i);
        std::vector<std::vector<int>> saved;
        std::vector<int> values, shared, tree, sequence;
        std::vector<int64_t> deltas;
        std::vector<std::pair<int, int>> ranges, stretch, links;
        sharedIndex_.assign(clusters_, -1);
        for (int c = 0; c < clusters_; ++c) {
            progress_->tick();
            const int parent = g_.clusterParent[c];
            auto& sib = siblings[slot(parent)];
            if (sib.size() < 2 || hi[c] < 0)
                continue;
            std::sort(sib.begin(), sib.end(), [&](int a, int b) { return gorder_[a] < gorder_[b]; });
            // Only the siblings that share a layer with c tell its places apart.
            shared.clear();
            int current = 0;
            for (int s : sib)
                if (s == c)
                    current = int(shared.size());
                else if (lo[s] <= hi[c] && lo[c] <= hi[s])
                    shared.push_back(s);
            if (shared.empty())
                continue;
            saved.assign(g_.layers.begin() + lo[c], g_.layers.begin() + hi[c] + 1);
            // Where each block begins and ends in each of c's layers, c's own last; -1 where absent.
            const int ns = int(shared.size());
            for (int k = 0; k < ns; ++k)
                sharedIndex_[shared[k]] = k;
            sharedIndex_[c] = ns;
            ranges.assign(saved.size() * (ns + 1), {-1, -1});
            for (size_t l = 0; l < saved.size(); ++l)
                for (int i = 0; i < int(saved[l].size()); ++i) {
                    const int unit = unitIn(cluster_[saved[l][i]], parent);
                    if (unit < 0 || sharedIndex_[unit] < 0)
                        continue;
                    auto& r = ranges[l * (ns + 1) + sharedIndex_[unit]];
                    if (r.first < 0)
                        r.first = i;
                    r.second = i + 1;
                }
            for (int s : shared)
                sharedIndex_[s] = -1;
            sharedIndex_[c] = -1;
            // Place j: just before shared[j], or after the last one when j is their count. The index in layer l's
            // saved order before which c's block goes, or -1 where c's block stays.
            auto targetOf = [&](int j, int l) {
                const auto* range = &ranges[(l - lo[c]) * (ns + 1)];
                const auto [b0, b1] = range[ns];
                int target = -1;
                for (int k = j; k < ns && target < 0; ++k)
                    target = range[k].first;
                for (int k = j - 1; k >= 0 && target < 0; --k)
                    target = range[k].second;
                return b0 < 0 || (target >= b0 && target <= b1) ? -1 : target;
            };
            const int from = std::max(0, current - kClusterReach);
            const int to = std::min(int(shared.size()), current + kClusterReach);
            // Where c's block starts in layer l at place j, counted in the layer without it.
            auto startOf = [&](int j, int l) {
                const auto [b0, b1] = ranges[(l - lo[c]) * (ns + 1) + ns];
                const int target = j == current ? -1 : targetOf(j, l);
                return target < 0 ? b0 : target < b0 ? target : target - (b1 - b0);
            };
            // Writes place j into the given windows of c's layers; outside them the layers stay as they are.
            auto place = [&](int j, const std::vector<std::pair<int, int>>& in) {
                for (int l = lo[c]; l <= hi[c]; ++l) {
                    const auto [w0, w1] = in[l - lo[c]];
                    if (w0 >= w1)
                        continue;
                    const auto& kept = saved[l - lo[c]];
                    const auto [b0, b1] = ranges[(l - lo[c]) * (ns + 1) + ns];
                    const int size = b1 - b0, r = startOf(j, l);
                    auto& layer = g_.layers[l];
                    for (int i = w0; i < w1; ++i) {
                        const int k = i < r ? i : i - size;  // index in the layer without the block
                        layer[i] = i >= r && i < r + size ? kept[b0 + i - r] : kept[k < b0 ? k : k + size];
                        at_[layer[i]] = i;
                    }
                }
            };
            // Two places differ only from the first start of c's block to the end of the later one. Crossings
            // between links that both keep their ends' indices are the same at both, and so are those between such
            // a link and one with an end in that stretch, whose other ends all lie to one side of it. So the
            // crossings among the links with an end in the stretch tell the places apart exactly. Where the
            // stretches hold most of two layers, all their crossings are counted, which differ by as much.
            auto inStretch = [&](const std::vector<std::pair<int, int>>& in) {
                auto of = [&](int l) { return l >= lo[c] && l <= hi[c] ? in[l - lo[c]] : std::pair {0, 0}; };
                int64_t total = 0;
                for (int l = std::max(0, lo[c] - 1); l <= hi[c] && l + 1 < layers; ++l) {
                    const auto [u0, u1] = of(l);
                    const auto [d0, d1] = of(l + 1);
                    if (u0 >= u1 && d0 >= d1)
                        continue;
                    const auto& upper = g_.layers[l];
                    const auto& lower = g_.layers[l + 1];
                    if (2 * (u1 - u0 + d1 - d0) > int(upper.size() + lower.size())) {
                        total += crossingsBetween(upper, lower, at_, up_, tree, sequence);
                        continue;
                    }
                    links.clear();
                    for (int i = u0; i < u1; ++i)
                        for (int w : down_[upper[i]])
                            links.push_back({i, at_[w]});
                    for (int k = d0; k < d1; ++k)
                        for (int u : up_[lower[k]])
                            if (at_[u] < u0 || at_[u] >= u1)
                                links.push_back({at_[u], k});
                    total += inversions(links, sequence, tree);
                }
                return total;
            };
            // The stretches between places a and b.
            auto between = [&](int a, int b) {
                for (int l = lo[c]; l <= hi[c]; ++l) {
                    const auto [b0, b1] = ranges[(l - lo[c]) * (ns + 1) + ns];
                    const int ra = startOf(a, l), rb = startOf(b, l);
                    stretch[l - lo[c]] = b0 < 0 || ra == rb ? std::pair {0, 0}
                                                            : std::pair {std::min(ra, rb), std::max(ra, rb) + b1 - b0};
                }
                return stretch;
            };
            // Each side walked from the current place one sibling at a time, the change summed step by step.
            stretch.resize(saved.size());
            deltas.assign(to - from + 1, 0);
            for (int step : {-1, 1}) {
                int64_t delta = 0;
                int at = current;
                for (int j = current + step; j >= from && j <= to; j += step) {
                    const auto& in = between(at, j);
                    delta -= inStretch(in);
                    place(j, in);
                    delta += inStretch(in);
                    deltas[j - from] = delta;
                    at = j;
                }
                place(current, between(at, current));
            }
            int best = current;
            int64_t bestDelta = 0;
            for (int j = from; j <= to; ++j)
                if (j != current && deltas[j - from] < bestDelta) {
                    bestDelta = deltas[j - from];
                    best = j;
                }
            if (best == current)
                continue;
            place(best, between(current, best));
            bestCount += bestDelta;
            // The new sibling order: c just before shared[best], or after the last shared sibling.
            values.clear();
            for (int s : sib)
                values.push_back(gorder_[s]);
            sib.erase(std::find(sib.begin(), sib.end(), c));
            const auto at = best < int(shared.size()) ? std::find(sib.begin(), sib.end(), shared[best])
                                                      : std::find(sib.begin(), sib.end(), shared.back()) + 1;
            sib.insert(at, c);
            for (size_t i = 0; i < sib.size(); ++i)
                gorder_[sib[i]] = values[i];
        }
        refreshPositions();
        return bestCount;
    }

    // The crossings of the current order, by the positions kept here. Neighbour layers that are as when last
    // counted keep their count: late sweeps and sifting rounds change few layers. Counting stops once the total
    // reaches `bound`, which it then returns: the sweeps only ask whether an order beats the best one.
    int64_t crossings(int64_t bound = INT64_MAX)
    {
        const int gaps = int(g_.layers.size()) - 1;
        if (countThreads_ < 2 || gaps < 2) {
            const size_t layers = g_.layers.size();
            if (counted_.size() != layers) {
                counted_.assign(layers, {});
                pairCount_.assign(layers, -1);
            }
            same_.resize(layers);
            for (size_t l = 0; l < layers; ++l)
                same_[l] = counted_[l] == g_.layers[l];
            auto kept = [&](size_t l) { return pairCount_[l] >= 0 && same_[l] && same_[l + 1]; };
            int64_t total = 0;
            for (size_t l = 0; l + 1 < layers; ++l)
                if (kept(l))
                    total += pairCount_[l];
            size_t l = 0;
            for (; l + 1 < layers && total < bound; ++l)
                if (!kept(l)) {
                    pairCount_[l] = crossingsBetween(g_.layers[l], g_.layers[l + 1], pos_, up_, tree_, sequence_);
                    total += pairCount_[l];
                }
            // Counts from l on that were not kept are stale; the layers up to l are counted as they are now.
            for (size_t k = l; k + 1 < layers; ++k)
                if (!kept(k))
                    pairCount_[k] = -1;
            for (size_t k = 0; k < layers && k <= l; ++k)
                if (!same_[k])
                    counted_[k] = g_.layers[k];
            return total < bound ? total : bound;
        }
        // A single start leaves the other cores idle: the gaps are counted on threads, this one taking the first
        // share.
        return countShared(g_.layers, pos_, countThreads_, true);
    }

    // The crossings of `layers` at positions `pos`, in `shares` of about equal numbers of vertices (the sum does not
    // depend on them), each on a thread of its own; with `here`, this thread takes the first.
    int64_t countShared(const std::vector<std::vector<int>>& layers, const std::vector<int>& pos, int shares, bool here)
    {
        const int gaps = int(layers.size()) - 1;
        if (gaps < 1)
            return 0;
        shares = std::clamp(shares, 1, gaps);
        std::vector<int> from(shares + 1, gaps);
        from[0] = 0;
        {
            size_t total = 0, seen = 0;
            for (int l = 0; l < gaps; ++l)
                total += layers[l].size() + layers[l + 1].size();
            int share = 1;
            for (int l = 0; l < gaps && share < shares; ++l) {
                seen += layers[l].size() + layers[l + 1].size();
                if (seen * shares >= total * share)
                    from[share++] = l + 1;
            }
        }
        std::vector<int64_t> counts(shares, 0);
        std::vector<std::exception_ptr> failures(shares);  // a worker's own error, raised again here
        auto count = [&](int share, std::vector<int>& tree, std::vector<int>& sequence) {
            for (int l = from[share]; l < from[share + 1]; ++l)
                counts[share] += crossingsBetween(layers[l], layers[l + 1], pos, up_, tree, sequence);
        };
        {
            std::vector<std::jthread> threads;
            for (int share = here ? 1 : 0; share < shares; ++share)
                threads.emplace_back([&, share] {
                    try {
                        std::vector<int> tree, sequence;
                        count(share, tree, sequence);
                    } catch (...) {
                        failures[share] = std::current_exception();
                    }
                });
            if (here)
                count(0, tree_, sequence_);
        }
        for (const auto& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
        int64_t total = 0;
        for (int64_t c : counts)
            total += c;
        return total;
    }

    int64_t run(Progress& progress)
    {
        progress_ = &progress;
        // Small nets get several starts, large ones fewer, so that the work grows about with the net's size.
        const size_t size = g_.vertices.size() + down_.flat.size();
        const size_t budget = plain_ ? kPlainTrialBudget : kTrialBudget;
        const int trials = std::clamp(int(budget / std::max<size_t>(1, size)), 1, kMostTrials);
        alternate_ = trials > 1 && clusters_ > 0;
        std::vector<std::vector<int>> best;
        std::vector<int> bestGlobal;
        int64_t bestCount = -1;
        int sinceBest = 0;
        // Whether the starts go on after one that found `count` crossings, the best kept.
        auto take = [&](int64_t count, auto&& layers, auto&& global) {
            if (bestCount < 0 || count < bestCount) {
                bestCount = count;
                best = std::forward<decltype(layers)>(layers);
                bestGlobal = std::forward<decltype(global)>(global);
                sinceBest = 0;
            } else if (++sinceBest >= kPlainPatience && clusters_ == 0 && trials == kMostTrials) {
                return false;
            }
            return bestCount != 0;
        };
        // The starts in the order they are judged. A clustered net with several starts skips the constrained one
        // from the sinks: its free starts are what reach its best orders.
        std::vector<int> plan(trials);
        std::iota(plan.begin(), plan.end(), 0);
        if (clusters_ > 0 && trials > 2)
            plan.erase(plan.begin() + 1);
        const int workers = std::min({int(plan.size()), kMostWorkers, usableCores()});
        countThreads_ = workers > 1 || size < kThreadedCountSize ? 1 : std::min(kMostWorkers, usableCores());
        if (workers > 1)
            parallelStarts(plan, trials, workers, size, progress, take);
        else
            for (int trial : plan)
                if (const int64_t count = improve(trial, trials, size, progress); !take(count, g_.layers, gorder_))
                    break;
        g_.layers = std::move(best);
        gorder_ = std::move(bestGlobal);
        refreshPositions();
        bestCount = siftBlocks(bestCount, size, size <= kManyCyclesSize ? kCycles : 0);
        for (size_t v = 0; v < g_.vertices.size(); ++v)
            g_.vertices[v].pos = pos_[v];
        return bestCount;
    }

private:
    // The starts are independent, so they run on worker threads, each on its own copy of the graph, and are
    // judged in their order as one after the other would be: the result is the same. The calling thread
    // reports progress meanwhile (a window pumps on it), and stops the workers when the layout is cancelled.
    template <typename Take>
    void parallelStarts(
        const std::vector<int>& plan, int trials, int workers, size_t size, Progress& progress, Take& take)
    {
        struct Start {
            bool done = false;
            int64_t count = 0;
            std::vector<std::vector<int>> layers;
            std::vector<int> global;
        };
        const int count = int(plan.size());
        std::vector<Start> starts(count);
        // A clustered net's constrained start orders no free start first and takes the least time: it goes last,
        // so that the workers finish closer together. Nets without clusters go in order, as they stop early.
        std::vector<int> startOrder(count);
        std::iota(startOrder.begin(), startOrder.end(), 0);
        if (clusters_ > 0 && count > 2)
            std::rotate(startOrder.begin(), startOrder.begin() + 1, startOrder.end());
        std::exception_ptr failure;  // a worker's own error (out of memory, say), raised again on this thread
        std::mutex lock;
        std::condition_variable finished;
        std::atomic<int> next {0};
        std::atomic<bool> stop {false};
        std::vector<std::thread> threads;
        auto work = [&] {
            Graph copy = g_;
            Orderer orderer(copy, up_, down_, byOrigin_);
            orderer.alternate_ = alternate_;
            const LayoutProgress quiet = [&stop](int, int) { return !stop.load(); };
            Progress own(quiet);
            orderer.progress_ = &own;
            try {
                for (int taken = next++; taken < count && !stop; taken = next++) {
                    const int k = startOrder[taken];
                    const int64_t found = orderer.improve(plan[k], trials, size, own);
                    const std::lock_guard<std::mutex> hold(lock);
                    starts[k] = {true, found, copy.layers, orderer.gorder_};
                    finished.notify_one();
                }
            } catch (const Cancelled&) {
            } catch (...) {
                const std::lock_guard<std::mutex> hold(lock);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                finished.notify_one();
            }
        };
        struct Join {
            std::atomic<bool>& stop;
            std::vector<std::thread>& threads;
            ~Join()
            {
                stop = true;
                for (auto& t : threads)
                    t.join();
            }
        } join {stop, threads};
        for (int w = 0; w < workers; ++w)
            threads.emplace_back(work);
        for (int judged = 0; judged < count;) {
            progress.tick();
            {
                std::unique_lock<std::mutex> hold(lock);
                const bool ready = finished.wait_for(
                    hold, std::chrono::milliseconds(20), [&] { return starts[judged].done || failure; });
                if (failure)
                    std::rethrow_exception(failure);
                if (!ready)
                    continue;
            }
            Start& start = starts[judged++];
            if (!take(start.count, std::move(start.layers), std::move(start.global)))
                break;
            progress.step(2, double(judged) / count);
        }
    }

    // Crossings among the links of a and b when a stands first, and when b does; the lists hold sorted positions.
    static std::pair<int64_t, int64_t> pairCrossings(std::span<const int> a, std::span<const int> b)
    {
        // pairs (x in a, y in b) with y < x cross when a stands first, those with x < y when b does.
        if (a.size() == 1 && b.size() == 1)  // most pairs on nets with long links: two segments
            return {b[0] < a[0], a[0] < b[0]};
        int64_t first = 0, second = 0;
        size_t j = 0, k = 0;
        for (int x : a) {
            while (j < b.size() && b[j] < x)
                ++j;
            while (k < b.size() && b[k] <= x)
                ++k;
            first += int64_t(j);
            second += int64_t(b.size() - k);
        }
        return {first, second};
    }

    // Crossings of a before b minus those of b before a.
    static int64_t swapGain(std::span<const int> a, std::span<const int> b)
    {
        const auto [first, second] = pairCrossings(a, b);
        return first - second;
    }

    // The sorted positions of the neighbours of every vertex of layer l, by its index in the layer then; the
    // neighbour layers stay as they are while l is improved. Dealing each neighbour layer in its order to the lists
    // sorts them without comparisons.
    void neighbourPositions(int l) { neighbourPositions(l, upPos_, downPos_); }

    void neighbourPositions(int l, FlatLists& upOut, FlatLists& downOut)
    {
        const auto& layer = g_.layers[l];
        slotOf_.resize(g_.vertices.size());
        for (size_t i = 0; i < layer.size(); ++i)
            slotOf_[layer[i]] = int(i);
        auto positions = [&](const FlatLists& side, const FlatLists& back, int other, FlatLists& out) {
            out.start.resize(layer.size() + 1);
            out.start[0] = 0;
            for (size_t i = 0; i < layer.size(); ++i)
                out.start[i + 1] = out.start[i] + int(side[layer[i]].size());
            out.flat.resize(out.start.back());
            if (other < 0 || other >= int(g_.layers.size()))
                return;
            next_.assign(out.start.begin(), out.start.end() - 1);
            const auto& dealt = g_.layers[other];
            for (size_t i = 0; i < dealt.size(); ++i)
                for (int w : back[dealt[i]])
                    out.flat[next_[slotOf_[w]]++] = int(i);
        };
        positions(up_, down_, l - 1, upOut);
        positions(down_, up_, l + 1, downOut);
    }

    // Moves every vertex of layer l to its best place within the run of its cluster's vertices around it; the
    // neighbour layers stay as they are, so each move only lowers the crossings. The change in crossings, negative
    // where any vertex moved.
    int64_t sift(int l)
    {
        progress_->tick();
        auto& layer = g_.layers[l];
        const size_t m = layer.size();
        siftMoved_ = false;
        if (m < 2)
            return 0;
        // The lists are kept by the vertex's first slot, since the layer changes as vertices move.
        neighbourPositions(l);
        auto& places = placesOf(l);
        order_.assign(layer.begin(), layer.end());
        int64_t change = 0;
        for (int v : order_) {
            const int at = pos_[v];
            const Place self = places[at];
            const int cluster = self.cluster;
            // Crossings with v before the vertex at place i, less those with it after.
            auto gain = [&](int i) -> int64_t {
                const Place& w = places[i];
                if ((self.up | self.down | w.up | w.down) >= 0)
                    return int(w.up < self.up) - int(self.up < w.up) + int(w.down < self.down) -
                        int(self.down < w.down);
                return swapGain(upPos_[self.slot], upPos_[w.slot]) + swapGain(downPos_[self.slot], downPos_[w.slot]);
            };
            auto unitAt = [&](int i) {
                const int of = places[i].cluster;
                return of == cluster || ignoringClusters() ? kDirect : unitIn(of, cluster);
            };
            // v may pass vertices of its own cluster and whole blocks of the clusters inside it, never leave it.
            int best = at;
            int64_t bestDelta = 0;
            // A segment passing segments of its own cluster, most of the work on nets with long links: each is a
            // unit of its own whose gain is a sign, in a loop without the general case's tests.
            const bool single = (self.up | self.down) >= 0;
            const bool anyCluster = ignoringClusters();
            for (int step : {-1, 1}) {
                int64_t delta = 0;
                int i = at + step;
                const int stop =
                    step < 0 ? std::max(0, at - kSiftReach) - 1 : std::min(int(m) - 1, at + kSiftReach) + 1;
                while (i >= 0 && i < int(m) && std::abs(i - at) <= kSiftReach) {
                    if (single) {
                        const int first = i;
                        for (; i != stop; i += step) {
                            const Place& w = places[i];
                            if ((w.cluster != cluster && !anyCluster) || (w.up | w.down) < 0)
                                break;
                            const int g = int(w.up < self.up) - int(self.up < w.up) + int(w.down < self.down) -
                                int(self.down < w.down);
                            delta += step < 0 ? g : -g;
                            if (delta < bestDelta || (siftTies_ && delta == 0 && bestDelta == 0)) {
                                bestDelta = delta;
                                best = i;
                            }
                        }
                        if (i != first)
                            continue;
                    }
                    const int unit = unitAt(i);
                    if (unit == kOutside)
                        break;
                    // A place of the same cluster as the one before it is in the same unit.
                    do {
                        delta += step < 0 ? gain(i) : -gain(i);
                        i += step;
                    } while (unit != kDirect && i >= 0 && i < int(m) &&
                        (places[i].cluster == places[i - step].cluster || unitAt(i) == unit));
                    if (delta < bestDelta || (siftTies_ && delta == 0 && bestDelta == 0)) {
                        bestDelta = delta;
                        best = i - step;
                    }
                }
            }
            if (best == at)
                continue;
            change += bestDelta;
            siftMoved_ = true;
            if (best < at) {
                std::rotate(layer.begin() + best, layer.begin() + at, layer.begin() + at + 1);
                std::rotate(places.begin() + best, places.begin() + at, places.begin() + at + 1);
            } else {
                std::rotate(layer.begin() + at, layer.begin() + at + 1, layer.begin() + best + 1);
                std::rotate(places.begin() + at, places.begin() + at + 1, places.begin() + best + 1);
            }
            for (int i = std::min(best, at); i <= std::max(best, at); ++i)
                pos_[layer[i]] = i;
        }
        for (size_t i = 0; i < m; ++i)
            npos_[layer[i]] = (double(i) + 0.5) / double(m);
        return change;
    }

    // Per place of a layer: cluster, slot of its lists, the one neighbour's position above and below (-1 where a
    // side has none or several).
    struct Place {
        int cluster, slot, up, down;
    };

    // What moves within layer l read, by place in the layer, to be moved along with the vertices: most vertices of
    // nets with long links are segments with one neighbour on each side, whose crossings need no lists. Needs
    // neighbourPositions(l).
    std::vector<Place>& placesOf(int l)
    {
        fillPlaces(l, upPos_, downPos_, places_);
        return places_;
    }

    void fillPlaces(int l, const FlatLists& upPos, const FlatLists& downPos, std::vector<Place>& out) const
    {
        const auto& layer = g_.layers[l];
        out.resize(layer.size());
        for (size_t i = 0; i < layer.size(); ++i) {
            const auto up = upPos[int(i)], down = downPos[int(i)];
            out[i] = {cluster_[layer[i]], int(i), up.size() == 1 ? up[0] : -1, down.size() == 1 ? down[0] : -1};
        }
    }

    // Per layer, what transposeSettled reads of it (as neighbourPositions and placesOf give them), kept up to date
    // by every swap instead of built again for each visit of a layer.
    struct KeptLayer {
        FlatLists up, down;
        std::vector<Place> places;
    };

    // After x (at index i of layer l) and y (at i + 1) swapped: the neighbour layers' lists and places that held
    // their positions. Lists stay sorted: only the run of i and i + 1 in each changes.
    void keepSwap(int l, int x, int y, int i)
    {
        if (++stamp_ == 0) {
            std::fill(mark_.begin(), mark_.end(), 0u);
            stamp_ = 1;
        }
        auto fix = [&](const FlatLists& side, int nl, bool theirDown) {
            if (nl < 0 || nl >= int(kept_.size()))
                return;
            auto& k = kept_[nl];
            FlatLists& lists = theirDown ? k.down : k.up;
            for (int v : {x, y})
                for (int w : side[v]) {
                    if (mark_[w] == stamp_)
                        continue;
                    mark_[w] = stamp_;
                    markPair(nl, pos_[w] - 1);
                    markPair(nl, pos_[w]);
                    Place& place = k.places[pos_[w]];
                    int* const b = lists.flat.data() + lists.start[place.slot];
                    int* const e = lists.flat.data() + lists.start[place.slot + 1];
                    if (e - b == 1) {  // a segment's: one of x and y
                        *b = *b == i ? i + 1 : i;
                        (theirDown ? place.down : place.up) = *b;
                        continue;
                    }
                    int* const lo = std::lower_bound(b, e, i);
                    int* const mid = std::upper_bound(lo, e, i);
                    int* const hi = std::upper_bound(mid, e, i + 1);
                    // y's links now end at i, x's at i + 1.
                    int* const split = lo + (hi - mid);
                    std::fill(lo, split, i);
                    std::fill(split, hi, i + 1);
                }
        };
        fix(up_, l - 1, true);
        fix(down_, l + 1, false);
    }

    // Pair i of layer l (its places i and i + 1) is to be judged again on the layer's next visit.
    void markPair(int l, int i)
    {
        if (i >= 0 && i + 1 < int(g_.layers[l].size()))
            dirty_[l][size_t(i) >> 6] |= uint64_t(1) << (i & 63);
    }

    static constexpr int kDirect = -2, kOutside = -3;

    // Where a vertex of cluster `of` stands within cluster `within`: a direct member, inside one of its child
    // clusters (that child's number), or outside it.
    int unitIn(int of, int within) const
    {
        if (of == within)
            return kDirect;
        for (int c = of; c >= 0; c = g_.clusterParent[c])
            if (g_.clusterParent[c] == within)
                return c;
        return kOutside;
    }

    // Crossings among the links of a and b to one neighbour layer when a stands first, and when b does, from their
    // neighbours in any order: transposition compares each pair about once per sweep, too seldom to pay for sorted
    // lists of every vertex. A pair with many links sorts theirs.
    std::pair<int64_t, int64_t> sideCrossings(const FlatLists& side, int a, int b)
    {
        const int *a0 = side.flat.data() + side.start[a], *a1 = side.flat.data() + side.start[a + 1];
        const int *b0 = side.flat.data() + side.start[b], *b1 = side.flat.data() + side.start[b + 1];
        const int* pos = pos_.data();
        if ((a1 - a0) * (b1 - b0) > 64) {
            auto sorted = [&](const int* from, const int* to, std::vector<int>& out) {
                out.clear();
                for (const int* w = from; w != to; ++w)
                    out.push_back(pos[*w]);
                std::sort(out.begin(), out.end());
                return std::span<const int>(out);
            };
            return pairCrossings(sorted(a0, a1, pa_), sorted(b0, b1, pb_));
        }
        int64_t first = 0, second = 0;
        for (const int* x = a0; x != a1; ++x) {
            const int px = pos[*x];
            for (const int* y = b0; y != b1; ++y) {
                first += pos[*y] < px;
                second += px < pos[*y];
            }
        }
        return {first, second};
    }

    // Swaps neighbours of one cluster while that lowers the crossings (a few rounds per layer).
    void transpose(bool onEqual)
    {
        if (thorough_) {
            transposeSettled(onEqual);
            return;
        }
        const bool anyCluster = !ignoringClusters();
        const int* cluster = cluster_.data();
        const One* one = one_.data();
        int* pos = pos_.data();
        for (size_t l = 0; l < g_.layers.size(); ++l) {
            progress_->tick();
            int* layer = g_.layers[l].data();
            const int m = int(g_.layers[l].size());
            bool swapped = false;
            // Pairs that kept their vertices since a round left them as they were stay so.
            settled_.assign(m + 1, 0);
            for (int round = 0; round < 12; ++round) {
                bool improved = false;
                for (int i = 0; i + 1 < m; ++i) {
                    if (settled_[i])
                        continue;
                    settled_[i] = 1;
                    const int a = layer[i], b = layer[i + 1];
                    if (anyCluster && cluster[a] != cluster[b])
                        continue;
                    const One oa = one[a], ob = one[b];
                    int64_t before, after;
                    if ((oa.up | oa.down | ob.up | ob.down) >= 0) {
                        const int au = pos[oa.up], ad = pos[oa.down], bu = pos[ob.up], bd = pos[ob.down];
                        before = int(bu < au) + int(bd < ad);
                        after = int(au < bu) + int(ad < bd);
                    } else {
                        const auto [upFirst, upSecond] = sideCrossings(up_, a, b);
                        const auto [downFirst, downSecond] = sideCrossings(down_, a, b);
                        before = upFirst + downFirst;
                        after = upSecond + downSecond;
                    }
                    if (after < before || (onEqual && after == before && before > 0)) {
                        layer[i] = b;
                        layer[i + 1] = a;
                        pos[b] = i;
                        pos[a] = i + 1;
                        improved = improved || after < before;
                        swapped = true;
                        settled_[i] = settled_[i + 1] = 0;
                        if (i > 0)
                            settled_[i - 1] = 0;
                    }
                }
                if (!improved)
                    break;
            }
            if (swapped)
                for (int i = 0; i < m; ++i)
                    npos_[layer[i]] = (double(i) + 0.5) / double(m);
        }
    }

    // Transposition of a net without clusters: rounds over all layers until one gains nothing, each round
    // visiting the layers that changed or lie next to one that did, since a swap changes what its neighbour
    // layers gain by theirs. Against a few rounds per layer, each once, that left 8 % fewer crossings before
    // sifting at 2,000 nodes (ten seeds); with tieSort 2.6 % fewer at 10,000, at three times the time there.
    // Beyond kFullEffortSize its rounds are capped: uncapped they made the 50,000-node net's layout nine times
    // as slow.
    void transposeSettled(bool onEqual)
    {
        const int layers = int(g_.layers.size());
        std::vector<char> due(layers, 1);
        const int most = size_ <= kFullEffortSize ? std::numeric_limits<int>::max() : kLargeTransposeRounds;
        kept_.resize(layers);
        dirty_.resize(layers);
        for (int l = 0; l < layers; ++l) {
            auto& k = kept_[l];
            neighbourPositions(l, k.up, k.down);
            fillPlaces(l, k.up, k.down, k.places);
            dirty_[l].assign((g_.layers[l].size() + 63) / 64, 0);
            for (int i = 0; i + 1 < int(g_.layers[l].size()); ++i)
                markPair(l, i);
        }
        mark_.resize(g_.vertices.size(), 0);
        int64_t gain = 0;
        int round = 0;
        do {
            gain = 0;
            for (int l = 0; l < layers; ++l) {
                if (!due[l])
                    continue;
                due[l] = 0;
                progress_->tick();
                auto& layer = g_.layers[l];
                auto& places = kept_[l].places;
                const FlatLists &upPos = kept_[l].up, &downPos = kept_[l].down;
                // Only pairs whose places or neighbour lists changed since they were last judged, in order: the
                // others would stay as they are again. Pairs behind the scan are marked after it.
                auto& bits = dirty_[l];
                behind_.clear();
                for (size_t word = 0; word < bits.size(); ++word)
                    while (bits[word]) {
                        const size_t i = word * 64 + size_t(std::countr_zero(bits[word]));
                        bits[word] &= bits[word] - 1;
                        const Place &a = places[i], &b = places[i + 1];
                        int64_t before, after;
                        if ((a.up | a.down | b.up | b.down) >= 0) {
                            before = int(b.up < a.up) + int(b.down < a.down);
                            after = int(a.up < b.up) + int(a.down < b.down);
                        } else {
                            const auto [upFirst, upSecond] = pairCrossings(upPos[a.slot], upPos[b.slot]);
                            const auto [downFirst, downSecond] = pairCrossings(downPos[a.slot], downPos[b.slot]);
                            before = upFirst + downFirst;
                            after = upSecond + downSecond;
                        }
                        if (after < before || (onEqual && after == before && before > 0)) {
                            std::swap(layer[i], layer[i + 1]);
                            std::swap(places[i], places[i + 1]);
                            pos_[layer[i]] = int(i);
                            pos_[layer[i + 1]] = int(i + 1);
                            keepSwap(l, layer[i + 1], layer[i], int(i));
                            markPair(l, int(i) + 1);
                            behind_.push_back(int(i) - 1);
                            behind_.push_back(int(i));
                            gain += before - after;
                            for (int k = std::max(0, l - 1); k <= std::min(layers - 1, l + 1); ++k)
                                due[k] = 1;
                        }
                    }
                for (int i : behind_)
                    markPair(l, i);
            }
        } while (gain > 0 && ++round < most);
        refreshPositions();
    }

    void refreshPositions()
    {
        for (const auto& layer : g_.layers)
            for (size_t i = 0; i < layer.size(); ++i) {
                pos_[layer[i]] = int(i);
                npos_[layer[i]] = (double(i) + 0.5) / double(layer.size());
            }
    }

    // Weighted median of the neighbours' positions (Gansner et al.); boxes without neighbours on that side
    // keep their place. Every other start of a clustered net takes the mean instead (Sugiyama et al.): the two get
    // stuck in different orders, and the best of all starts is kept. Nets without clusters keep the median in
    // every start: their mean starts seldom won, and without them the bench's plain nets got 1.4 % fewer
    // crossings at 2,000 nodes (twelve seeds) and 1.9 % at 500 (twenty), in the same time. The free sweeps of clustered
    // nets with several starts also change between the two on every pass, so that each frees the other from where it
    // got stuck: on the bench's clustered nets that saved a fortieth of the crossings at 2,000 nodes (six seeds) and
    // kept them at 500 (ten seeds). Plain nets lost by it at 500 nodes, and on the sample site's job net (one start) it
    // cost 3 % more crossings and half a second.
    double sweepKey(std::span<const int> nb)
    {
        if (nb.size() == 1)  // a segment's: median and mean alike
            return pos_[nb[0]];
        if (!g_.clusterParent.empty() && (trial_ + pass_) % 2 == 1) {
            double total = 0;
            for (int w : nb)
                total += pos_[w];
            return total / double(nb.size());
        }
        pa_.clear();
        for (int w : nb)
            pa_.push_back(pos_[w]);
        stableSort(pa_.begin(), pa_.end(), std::less<int>());
        const size_t m = pa_.size() / 2;
        if (pa_.size() % 2 == 1)
            return pa_[m];
        if (pa_.size() == 2)
            return (pa_[0] + pa_[1]) / 2.0;
        const double left = pa_[m - 1] - pa_.front(), right = pa_.back() - pa_[m];
        if (left + right == 0)
            return (pa_[m - 1] + pa_[m]) / 2.0;
        return (pa_[m - 1] * right + pa_[m] * left) / (left + right);
    }

    // Sorts by key_ as `rounds` rounds of a bubble sort that swaps equal keys too: once the keys are in order,
    // each round carries the first of every run of equal keys to the run's end. Ties so take new places on every
    // sweep instead of flipping back and forth, which on the bench's plain nets at 2,000 nodes left 4 % fewer
    // crossings before sifting than reversing them (ten seeds). Rounds are walked one by one only while keys are out of
    // order (a few after the first sweeps, at most kTieRounds); the rest rotate the runs at once.
    void tieSort(std::vector<int>& list, size_t rounds)
    {
        const size_t k = list.size();
        if (k < 2)
            return;
        size_t done = 0;
        bool sorted = false;
        while (done < rounds && done < kTieRounds && !sorted) {
            sorted = true;
            for (size_t i = 0; i + 1 < k; ++i)
                if (key_[list[i]] >= key_[list[i + 1]]) {
                    sorted = sorted && key_[list[i]] == key_[list[i + 1]];
                    std::swap(list[i], list[i + 1]);
                }
            ++done;
        }
        if (!sorted)
            std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return key_[a] < key_[b]; });
        const size_t rest = rounds - done;
        for (size_t i = 0; i < k && rest > 0;) {
            size_t j = i + 1;
            while (j < k && key_[list[j]] == key_[list[i]])
                ++j;
            std::rotate(list.begin() + i, list.begin() + i + rest % (j - i), list.begin() + j);
            i = j;
        }
    }

    void sweep(int l, const FlatLists& fixedSide)
    {
        progress_->tick();
        auto& layer = g_.layers[l];
        if (clusters_ == 0) {
            auto& movable = sortResult_;
            movable.resize(layer.size());
            size_t count = 0;
            for (int v : layer)
                if (fixedSide.start[v] != fixedSide.start[v + 1]) {
                    key_[v] = sweepKey(fixedSide[v]);
                    movable[count++] = v;
                }
            movable.resize(count);
            if (reverseTies_ && plain_)
                tieSort(movable, layer.size());
            else
                stableSort(
                    movable.begin(), movable.end(),
                    [&](int a, int b) {
                        return key_[a] < key_[b] || (reverseTies_ && key_[a] == key_[b] && pos_[a] > pos_[b]);
                    },
                    sortBuffer_);
            size_t next = 0;
            for (int& slot : layer)
                if (fixedSide.start[slot] != fixedSide.start[slot + 1])
                    slot = movable[next++];
        } else {
            // Keys on the scale of this layer, so that boxes without neighbours keep their place among the rest.
            const double scale =
                double(layer.size()) / std::max<size_t>(1, g_.layers[l + (&fixedSide == &up_ ? -1 : 1)].size());
            for (int v : layer)
                key_[v] = fixedSide[v].empty() ? pos_[v] : sweepKey(fixedSide[v]) * scale;
            sortLayer(l, &fixedSide == &up_ ? l - 1 : l + 1);
        }
        for (size_t i = 0; i < layer.size(); ++i) {
            pos_[layer[i]] = int(i);
            npos_[layer[i]] = (double(i) + 0.5) / double(layer.size());
        }
    }

    // New sibling order of the clusters from their mean positions over all layers, then every layer re-sorted
    // by its current positions so that all layers agree with it.
    void settleClusters()
    {
        if (clusters_ > 0) {
            std::vector<double> total(clusters_, 0);
            std::vector<int> members(clusters_, 0);
            for (int v : byOrigin_)
                for (int c = cluster_[v]; c >= 0; c = g_.clusterParent[c]) {
                    total[c] += npos_[v];
                    ++members[c];
                }
            std::vector<int> byOrder(clusters_);
            std::iota(byOrder.begin(), byOrder.end(), 0);
            std::sort(byOrder.begin(), byOrder.end(), [&](int a, int b) { return gorder_[a] < gorder_[b]; });
            auto mean = [&](int c) { return members[c] ? total[c] / members[c] : 0.0; };
            std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) { return mean(a) < mean(b); });
            for (int i = 0; i < clusters_; ++i)
                gorder_[byOrder[i]] = i;
        }
        for (size_t l = 0; l < g_.layers.size(); ++l) {
            for (int v : g_.layers[l])
                key_[v] = npos_[v];
            sortLayer(int(l));
        }
        refreshPositions();
    }

    // The sibling order after a sweep, in which each layer has its own: a linear extension of the orders of all
    // layers, which exists since siblings sharing layers agree in all of them (intervals pairwise sharing a layer
    // share one). Free siblings are ranked by their mean positions.
    void syncSiblingOrder()
    {
        if (clusters_ == 0)
            return;
        // Its lists are members, kept between calls: it runs after every half of every pass.
        auto& after = syncAfter_;
        auto &before = syncBefore_, &last = syncLast_, &used = syncUsed_;
        auto &members = syncMembers_, &ready = syncReady_, &order = syncOrder_;
        auto &total = syncTotal_, &mean = syncMean_;
        after.resize(clusters_);
        for (auto& list : after)
            list.clear();
        before.assign(clusters_, 0);
        last.assign(clusters_ + 1, -1);
        used.clear();
        total.assign(clusters_, 0);
        members.assign(clusters_, 0);
        for (const auto& layer : g_.layers) {
            for (int v : layer)
                for (int c = cluster_[v]; c >= 0; c = g_.clusterParent[c]) {
                    total[c] += npos_[v];
                    ++members[c];
                    const int p = slot(g_.clusterParent[c]);
                    if (last[p] == c)
                        continue;
                    if (last[p] < 0)
                        used.push_back(p);
                    else {
                        after[last[p]].push_back(c);
                        ++before[c];
                    }
                    last[p] = c;
                }
            for (int p : used)
                last[p] = -1;
            used.clear();
        }
        mean.resize(clusters_);
        for (int c = 0; c < clusters_; ++c)
            mean[c] = members[c] ? total[c] / members[c] : 0.0;
        auto later = [&](int a, int b) { return mean[a] > mean[b] || (mean[a] == mean[b] && gorder_[a] > gorder_[b]); };
        ready.clear();
        for (int c = 0; c < clusters_; ++c)
            if (before[c] == 0)
                ready.push_back(c);
        std::make_heap(ready.begin(), ready.end(), later);
        order.resize(clusters_);
        int next = 0;
        while (!ready.empty()) {
            std::pop_heap(ready.begin(), ready.end(), later);
            const int c = ready.back();
            ready.pop_back();
            order[c] = next++;
            for (int d : after[c])
                if (--before[d] == 0) {
                    ready.push_back(d);
                    std::push_heap(ready.begin(), ready.end(), later);
                }
        }
        // The layers stay as they are, and so do the positions.
        if (next == clusters_)
            gorder_.swap(order);
        else
            settleClusters();  // cannot happen while layers agree; restores agreement if they ever do not
    }

    int slot(int cluster) const { return cluster < 0 ? clusters_ : cluster; }
    // While a start is ordered as if the net had none, its vertices still name their clusters.
    bool ignoringClusters() const { return clusters_ == 0 && !g_.clusterParent.empty(); }

    // Sorts one layer by key_, each cluster's members together; a cluster's members and the clusters beside them
    // are merged by key. Sibling clusters keep their global order, or, with an anchor layer, those present there
    // keep their order in it and the others go among them by key.
    void sortLayer(int l, int anchor = -1)
    {
        auto& layer = g_.layers[l];
        if (clusters_ == 0) {
            std::stable_sort(layer.begin(), layer.end(), [&](int a, int b) { return key_[a] < key_[b]; });
            return;
        }
        // Working lists of the sort are members, kept between calls: it runs for every layer of every sweep.
        auto& used = sortUsed_;
        used.clear();
        auto touch = [&](int s) {
            if (!touched_[s]) {
                touched_[s] = true;
                used.push_back(s);
            }
        };
        touch(clusters_);
        for (int v : layer) {
            int c = cluster_[v];
            direct_[slot(c)].push_back(v);
            for (; c >= 0; c = g_.clusterParent[c]) {
                const int s = slot(c);
                if (!touched_[s]) {
                    touch(s);
                    children_[slot(g_.clusterParent[c])].push_back(c);
                }
                sum_[s] += key_[v];
                ++count_[s];
            }
        }
        auto byKey = [&](int a, int b) { return key_[a] < key_[b]; };
        auto byGlobal = [&](int a, int b) { return gorder_[a] < gorder_[b]; };
        auto meanKey = [&](int c) { return sum_[slot(c)] / count_[slot(c)]; };
        const bool anchored = anchor >= 0 && anchor < int(g_.layers.size());
        auto& firstSet = sortFirstSet_;
        firstSet.clear();
        if (anchored) {
            const auto& fixed = g_.layers[anchor];
            for (int i = 0; i < int(fixed.size()); ++i)
                for (int c = cluster_[fixed[i]]; c >= 0 && firstAt_[c] < 0; c = g_.clusterParent[c]) {
                    firstAt_[c] = i;
                    firstSet.push_back(c);
                }
        }
        auto &kept = sortKept_, &free = sortFree_, &result = sortResult_;
        result.clear();
        result.reserve(layer.size());
        for (int s : used) {
            stableSort(direct_[s].begin(), direct_[s].end(), byKey);
            auto& ch = children_[s];
            if (!anchored) {
                std::sort(ch.begin(), ch.end(), byGlobal);
                continue;
            }
            kept.clear();
            free.clear();
            for (int c : ch)
                (firstAt_[c] >= 0 ? kept : free).push_back(c);
            std::sort(kept.begin(), kept.end(), [&](int a, int b) { return firstAt_[a] < firstAt_[b]; });
            stableSort(free.begin(), free.end(), [&](int a, int b) {
                return meanKey(a) < meanKey(b) || (meanKey(a) == meanKey(b) && gorder_[a] < gorder_[b]);
            });
            ch.clear();
            size_t i = 0, j = 0;
            while (i < kept.size() || j < free.size())
                ch.push_back(j == free.size() || (i < kept.size() && meanKey(kept[i]) <= meanKey(free[j])) ? kept[i++]
                                                                                                           : free[j++]);
        }
        for (int c : firstSet)
            firstAt_[c] = -1;
        auto& stack = sortStack_;
        stack.assign(1, {clusters_, 0, 0});
        while (!stack.empty()) {
            SortFrame& f = stack.back();
            const auto& d = direct_[f.slot];
            const auto& ch = children_[f.slot];
            if (f.d == d.size() && f.c == ch.size()) {
                stack.pop_back();
                continue;
            }
            const bool takeChild =
                f.d == d.size() || (f.c < ch.size() && sum_[slot(ch[f.c])] / count_[slot(ch[f.c])] < key_[d[f.d]]);
            if (takeChild) {
                const int s = slot(ch[f.c++]);
                stack.push_back({s, 0, 0});
            } else
                result.push_back(d[f.d++]);
        }
        layer.swap(result);
        for (int s : used) {
            touched_[s] = false;
            direct_[s].clear();
            children_[s].clear();
            sum_[s] = 0;
            count_[s] = 0;
        }
    }

    Graph& g_;
    int clusters_;
    std::vector<double> npos_, key_, sum_;
    std::vector<int> gorder_, count_, pa_, pb_, order_;
    std::vector<int> layer_;  // per vertex: its layer, which the breadth-first fill of every start reads
    std::vector<int> pos_, cluster_;  // per vertex: index in its layer, innermost cluster
    // Per vertex: its one neighbour in the layer before and in the layer after, -1 where a side has none or several;
    // most vertices of nets with long links are segments, whose crossings need no lists.
    struct One {
        int up, down;
    };
    std::vector<One> one_;
    std::vector<std::vector<int>> syncAfter_;  // working lists of syncSiblingOrder()
    std::vector<int> syncBefore_, syncLast_, syncUsed_, syncMembers_, syncReady_, syncOrder_;
    std::vector<double> syncTotal_, syncMean_;
    std::vector<char> settled_;
    // An explicit stack of (slot, next direct, next child) instead of recursion on the cluster depth.
    struct SortFrame {
        int slot;
        size_t d, c;
    };
    std::vector<SortFrame> sortStack_;
    std::vector<int> sortUsed_, sortFirstSet_, sortKept_, sortFree_, sortResult_, sortBuffer_;
    const FlatLists &up_, &down_;
    const std::vector<int>& byOrigin_;
    std::vector<int> tree_, sequence_;  // buffers of the crossing count
    std::vector<std::vector<int>> counted_;  // each layer as when crossings() last counted it
    std::vector<int64_t> pairCount_;  // crossings between layers l and l + 1 then
    std::vector<char> same_;
    FlatLists upPos_, downPos_;
    std::vector<KeptLayer> kept_;
    std::vector<std::vector<uint64_t>> dirty_;  // per layer, a bit per pair of neighbours that transposeSettled judges
    std::vector<int> behind_;
    std::vector<uint32_t> mark_;  // per vertex: the stamp of the last swap that updated it in keepSwap
    uint32_t stamp_ = 0;
    std::vector<int> slotOf_, next_, at_, sharedIndex_;
    std::vector<Place> places_;
    std::vector<int> firstAt_;  // per cluster: the index of its first member in the anchor layer, or -1
    std::vector<std::vector<int>> children_, direct_;
    std::vector<bool> touched_;
    bool reverseTies_ = false;
    bool siftTies_ = false;  // sifting also takes the farthest place that keeps the count
    bool siftMoved_ = false;  // whether the last sift() moved any vertex
    bool plain_ = false;  // the net has no clusters at all (not merely ignored for a while)
    bool thorough_ = false;  // plain, and not mostly segments of long links (see kThoroughSegments)
    size_t size_ = 0;  // vertices and links, as run() measures them
    int trial_ = 0;  // the start being improved
    int pass_ = 0;  // the pass of the sweeps, where they change between median and mean
    bool alternate_ = false;
    int countThreads_ = 1;  // threads that count the crossings of the whole order
    Progress* progress_ = nullptr;
};

}  // namespace

int64_t countCrossings(const Graph& g, const std::vector<std::vector<int>>& layers)
{
    std::vector<int> pos(g.vertices.size(), 0);
    for (const auto& layer : layers)
        for (size_t i = 0; i < layer.size(); ++i)
            pos[layer[i]] = int(i);
    std::vector<int> tree, sequence;
    int64_t total = 0;
    for (size_t l = 0; l + 1 < layers.size(); ++l)
        total += crossingsBetween(layers[l], layers[l + 1], pos, g.up, tree, sequence);
    return total;
}

// The ordering works on the vertices numbered layer by layer: the neighbours of a layer then lie in the two
// number ranges beside it, which stay in the cache on nets with many long links, where the caller's numbers
// (the segments of one link after each other) scatter every layer over the whole graph. Everything that goes by
// the numbers goes by the caller's, so the order found is the same.
int64_t orderLayers(Graph& g, Progress& progress)
{
    const int n = int(g.vertices.size());
    std::vector<int> renumbered(n, -1), original;
    original.reserve(n);
    for (const auto& layer : g.layers)
        for (int v : layer)
            if (renumbered[v] < 0) {
                renumbered[v] = int(original.size());
                original.push_back(v);
            }
    for (int v = 0; v < n; ++v)
        if (renumbered[v] < 0) {
            renumbered[v] = int(original.size());
            original.push_back(v);
        }
    // The neighbour lists go straight into flat lists: the local graph keeps none of its own. The copies walk the
    // caller's vertices in their own order and write each to its new place, so that a link's segments are read
    // one after the other.
    Graph local;
    local.clusterParent = g.clusterParent;
    local.clusterDepth = g.clusterDepth;
    local.vertices.resize(n);
    const FlatLists up(g.up, renumbered), down(g.down, renumbered);
    for (int v = 0; v < n; ++v)
        local.vertices[renumbered[v]] = g.vertices[v];
    local.layers.reserve(g.layers.size());
    for (const auto& layer : g.layers) {
        local.layers.emplace_back(layer.size());
        for (size_t i = 0; i < layer.size(); ++i)
            local.layers.back()[i] = renumbered[layer[i]];
    }
    Orderer orderer(local, up, down, renumbered);
    const int64_t count = orderer.run(progress);
    for (size_t l = 0; l < g.layers.size(); ++l) {
        auto& layer = g.layers[l];
        layer.resize(local.layers[l].size());
        for (size_t i = 0; i < layer.size(); ++i)
            layer[i] = original[local.layers[l][i]];
    }
    for (int v = 0; v < n; ++v)
        g.vertices[v].pos = local.vertices[renumbered[v]].pos;
    return count;
}

}  // namespace netkit::detail
