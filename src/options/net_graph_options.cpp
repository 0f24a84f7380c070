#include "options/net_graph_options.h"

#include <algorithm>
#include <climits>

namespace netopt {

std::optional<int> ReadLevel(const QString& text, int low, int high)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    qsizetype at = 0;
    const bool negative = trimmed[0] == QLatin1Char('-');
    if (negative || trimmed[0] == QLatin1Char('+'))
        ++at;
    const qsizetype digits = at;
    qint64 value = 0;
    for (; at < trimmed.size() && trimmed[at] >= QLatin1Char('0') && trimmed[at] <= QLatin1Char('9'); ++at)
        value = std::min<qint64>(value * 10 + (trimmed[at].unicode() - '0'), qint64(INT_MAX) + 1);
    if (at == digits)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < low || value > high)
        return std::nullopt;
    return int(value);
}

QString LevelEntry(int level) { return QStringLiteral("Level: %1").arg(level); }

bool SameGraphOptions(const Net& working, const Net& snapshot)
{
    if (working.orientation != snapshot.orientation || working.bgcolor != snapshot.bgcolor ||
        working.selected != snapshot.selected || working.lncmd_pred != snapshot.lncmd_pred ||
        working.lncmd_succ != snapshot.lncmd_succ || working.bundling != snapshot.bundling)
        return false;
    if (working.rank && (!snapshot.rank || !(*working.rank == *snapshot.rank)))
        return false;
    for (const auto& [level, format] : working.cluster_formats) {
        const auto other = snapshot.cluster_formats.find(level);
        if (other == snapshot.cluster_formats.end() || !(other->second == format))
            return false;
    }
    return true;
}

void CommitGraphOptions(const Net& working, Net& snapshot)
{
    snapshot.orientation = working.orientation;
    snapshot.bgcolor = working.bgcolor;
    snapshot.selected = working.selected;
    if (working.rank)
        snapshot.rank = working.rank;
    snapshot.cluster_formats = working.cluster_formats;
    snapshot.lncmd_pred = working.lncmd_pred;
    snapshot.lncmd_succ = working.lncmd_succ;
    snapshot.bundling = working.bundling;
}

CCfg::_NET_GRAPH GraphSettings(const Net& working)
{
    CCfg::_NET_GRAPH graph;
    graph.bgcolor = working.bgcolor;
    graph.orientation = working.orientation;
    graph.cluster = working.selected;
    graph.rank = working.rank;
    graph.cluster_formats = working.cluster_formats;
    graph.dep_pred = working.lncmd_pred;
    graph.dep_succ = working.lncmd_succ;
    graph.bundling = working.bundling;
    return graph;
}

void WriteGraphOptions(CCfg& cfg, const QString& graphId, const Net& working)
{
    UserNetplan(cfg, graphId).graph = GraphSettings(working);
    TraceAndSave(cfg, QStringLiteral("Writing options for netplan: ") + graphId, "COptNetGraph::Write", __LINE__);
}

}  // namespace netopt
