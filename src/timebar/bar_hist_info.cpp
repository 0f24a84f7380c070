#include "timebar/bar_hist_info.h"

#include "foundation/parallel_parts.h"
#include "foundation/texts.h"
#include "foundation/wildcard.h"

#include <algorithm>
#include <unordered_map>

using Info = CBarHistInfo;
using timebar::BarTime;

namespace {

// Split at every ";": a piece between two separators is an empty pattern; a trailing one adds nothing.
std::set<QString> Patterns(const QString& text)
{
    std::set<QString> patterns;
    if (text.isEmpty())
        return patterns;
    QStringList pieces = text.split(QLatin1Char(';'));
    if (text.endsWith(QLatin1Char(';')))
        pieces.removeLast();
    patterns.insert(pieces.begin(), pieces.end());
    return patterns;
}

QString Joined(const std::set<QString>& patterns)
{
    return QStringList(patterns.begin(), patterns.end()).join(QLatin1Char(';'));
}

}  // namespace

Info::Curve::Curve(const CurveStyle* style, Graph* graph, const QString& patterns)
    : style(style), graph(graph), patterns(Patterns(patterns))
{
}

bool Info::Curve::Accepts(const QString& barStyle) const
{
    return std::any_of(patterns.begin(), patterns.end(),
        [&barStyle](const QString& pattern) { return CQoTools::GlobMatch(pattern, barStyle); });
}

void Info::Curve::AddInterval(BarTime start, BarTime end, double weight)
{
    ++counted;
    changes.emplace_back(start.ms, weight);
    changes.emplace_back(end.ms, -weight);
}

void Info::Curve::Clear()
{
    counted = 0;
    changes.clear();
    load.clear();
}

namespace {

using Change = std::pair<int64_t, double>;

bool Earlier(const Change& a, const Change& b) { return a.first < b.first; }

// One run of changes by time, equal times in the order they came: a radix sort, as a million bars make two
// million changes and a comparison sort of them took most of the histogram's build.
void RadixByTime(Change* first, Change* last)
{
    const auto [low, high] = std::minmax_element(first, last, Earlier);
    const uint64_t base = uint64_t(low->first), span = uint64_t(high->first) - base;
    std::vector<Change> spare(size_t(last - first));
    Change* from = first;
    Change* to = spare.data();
    constexpr int kBits = 11;
    constexpr uint64_t kMask = (1u << kBits) - 1;
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += kBits) {
        std::vector<size_t> start(kMask + 2, 0);
        for (const Change* change = from; change != from + (last - first); ++change)
            ++start[((uint64_t(change->first) - base) >> shift & kMask) + 1];
        for (size_t digit = 1; digit < start.size(); ++digit)
            start[digit] += start[digit - 1];
        for (const Change* change = from; change != from + (last - first); ++change)
            to[start[(uint64_t(change->first) - base) >> shift & kMask]++] = *change;
        std::swap(from, to);
    }
    if (from != first)
        std::copy(from, from + (last - first), first);
}

// Sorted in parts on several threads and the parts merged in order, so that equal times keep the order they
// came in.
void SortByTime(std::vector<Change>& changes)
{
    if (changes.size() < 4096) {
        std::stable_sort(changes.begin(), changes.end(), Earlier);
        return;
    }
    const int parts = int(std::clamp<size_t>(changes.size() >> 18, 1, size_t(CQoTools::ThreadsToUse(8))));
    std::vector<size_t> bounds;
    for (int p = 0; p <= parts; ++p)
        bounds.push_back(changes.size() * size_t(p) / size_t(parts));
    CQoTools::RunParts(parts, parts,
        [&](int p) { RadixByTime(changes.data() + bounds[size_t(p)], changes.data() + bounds[size_t(p) + 1]); });
    for (int width = 1; width < parts; width *= 2)
        for (int p = 0; p + width < parts; p += 2 * width)
            std::inplace_merge(changes.begin() + ptrdiff_t(bounds[size_t(p)]),
                changes.begin() + ptrdiff_t(bounds[size_t(p + width)]),
                changes.begin() + ptrdiff_t(bounds[size_t(std::min(parts, p + 2 * width))]), Earlier);
}

}  // namespace

void Info::Curve::Accumulate()
{
    // In place: the sorted changes become the load, equal times summed into one entry.
    SortByTime(changes);
    double sum = 0;
    maximum = 0;
    size_t out = 0;
    for (size_t at = 0; at < changes.size();) {
        const int64_t ms = changes[at].first;
        for (; at < changes.size() && changes[at].first == ms; ++at)
            sum += changes[at].second;
        changes[out++] = {ms, sum};
        maximum = std::max(maximum, sum);
    }
    changes.resize(out);
    if (changes.capacity() > 2 * out)
        changes.shrink_to_fit();
    if (out == 0)
        maximum = 10;
    // The changes are taken: a new count starts with Clear.
    load = std::move(changes);
    changes.clear();
}

double Info::Curve::ValueAt(BarTime time) const
{
    // Equal within half a second counts as the change itself.
    const auto next = std::lower_bound(load.begin(), load.end(), time.ms - 499,
        [](const std::pair<int64_t, double>& change, int64_t ms) { return change.first < ms; });
    if (next == load.end())
        return 0;
    if (next->first <= time.ms + 499)
        return next->second;
    return next == load.begin() ? 0 : std::prev(next)->second;
}

std::unique_ptr<Info::Curve> Info::Curve::Clone(Graph* graph) const
{
    return std::make_unique<Curve>(style, graph, Joined(patterns));
}

std::unique_ptr<Info::Graph> Info::Graph::Clone() const
{
    auto copy = std::make_unique<Graph>(style, QString());
    for (const auto& curve : curves)
        copy->curves.push_back(curve->Clone(copy.get()));
    return copy;
}

namespace timebar {

std::unique_ptr<CBarHistInfo> MakeHistInfo(const CCfg::_DEF::_BARCHART& definition)
{
    if (!definition.histogram)
        return nullptr;
    const auto& part = *definition.histogram;
    auto info = std::make_unique<CBarHistInfo>();
    info->background = part.bgcolor;
    info->selection = part.sel_color;
    info->height = part.height;
    info->scaleWidth = definition.table ? 0 : part.scale_width;
    for (const auto& [id, style] : part.curve_styles)
        info->curveStyles.emplace(id,
            std::make_unique<Info::CurveStyle>(
                Info::CurveStyle {style.bgcolor, 0, 1, style.lncolor, style.legend_text, id}));
    for (const auto& [id, style] : part.graph_styles)
        info->graphStyles.emplace(id,
            std::make_unique<Info::GraphStyle>(Info::GraphStyle {style.bgcolor, style.lncolor, style.txcolor,
                style.legend_color, style.txcolor_box, style.bgcolor_box, style.shade_color_box,
                CBarTab::FontSpec::From(style.font_graph), CBarTab::FontSpec::From(style.font_legend)}));
    auto find = [](const auto& map, const QString& id) {
        const auto found = map.find(id);
        return found == map.end() ? nullptr : found->second.get();
    };
    for (const auto& graph : part.graphs) {
        auto made = std::make_unique<Info::Graph>(find(info->graphStyles, graph.graph_style), graph.group_name);
        for (const auto& curve : graph.curves)
            made->curves.push_back(std::make_unique<Info::Curve>(
                find(info->curveStyles, curve.curve_style), made.get(), Joined(curve.accepted_bar_styles)));
        info->graphs.push_back(std::move(made));
    }
    return info;
}

void FillCurves(CBarHistInfo::Graph& graph, CBarTab::CTabCreateInfo& table)
{
    using Style = CBarTab::CTabCreateInfo::CCIBarStyle;
    // A group histogram's groups are marked first; then the curves count apart from each other, side by side
    // on several threads, as each reads every bar of a million-row chart.
    if (!graph.groupName.isEmpty() && !graph.curves.empty())
        for (auto& group : table.groups)
            if (group.title == graph.groupName)
                group.histogram = true;
    const int curves = int(graph.curves.size());
    CQoTools::RunParts(curves, CQoTools::ThreadsToUse(curves), [&](int at) {
        CBarHistInfo::Curve& curve = *graph.curves[size_t(at)];
        // A new count replaces the last one: the window may lay out the same build again.
        curve.Clear();
        // The patterns are tried once per style, not once per bar.
        std::unordered_map<const Style*, bool> accepted;
        const Style* last = nullptr;
        bool lastAccepted = false;
        auto accepts = [&](const Style* style) {
            // Bars of one style mostly follow each other.
            if (style == last && last)
                return lastAccepted;
            const auto [found, added] = accepted.try_emplace(style, false);
            if (added)
                found->second = curve.Accepts(style ? style->id : QString());
            last = style;
            lastAccepted = found->second;
            return found->second;
        };
        // Two passes, counting and then adding, so that the list is made once at its size.
        for (const bool add : {false, true}) {
            size_t count = 0;
            for (const auto& group : table.groups) {
                if (!graph.groupName.isEmpty() && group.title != graph.groupName)
                    continue;
                for (const auto& bar : group.bars) {
                    // A time with invalid status has no place on the scale.
                    if (!bar.user.startValid || !bar.user.endValid || !accepts(bar.style))
                        continue;
                    if (add)
                        curve.AddInterval(bar.user.Start(), bar.user.End(), bar.user.weight);
                    else
                        ++count;
                }
            }
            if (!add)
                curve.Reserve(count);
        }
        curve.Accumulate();
    });
}

bool ShowGroupHistogram(CBarHistInfo& info, CBarTab::CTabCreateInfo& table, const QString& group)
{
    if (info.graphs.empty())
        return false;
    auto graph = info.graphs.front()->Clone();
    graph->groupName = group;
    FillCurves(*graph, table);
    info.graphs.push_back(std::move(graph));
    return true;
}

void HideGroupHistogram(CBarHistInfo& info, CBarTab::CTabCreateInfo& table, const QString& group)
{
    // The table's menu hides a group's graphs wherever they stand, also a first graph of the definition that
    // names the group; the histogram's own menu never offers that one.
    if (group.isEmpty())
        return;
    std::erase_if(info.graphs, [&group](const auto& graph) { return graph->groupName == group; });
    for (auto& each : table.groups)
        if (each.title == group)
            each.histogram = false;
}

void FillAllCurves(CBarHistInfo& info, CBarTab::CTabCreateInfo& table)
{
    for (auto& graph : info.graphs)
        FillCurves(*graph, table);
}

}  // namespace timebar
