#pragma once
// What the histogram pane draws, before it is drawn: the curve and graph styles, the graphs and their curves
// made from the definition's histogram part, and each curve's load as a step function. A curve holds the
// bars it counted as change points (+weight at a start, -weight at an end) and their running sum in one sorted
// list of 16 bytes a change, so reading the load costs one binary search and drawing depends on the change
// times in view, not on the bars.
//
// Change times are keyed by the millisecond: an end made as start plus duration then meets the next bar's
// equal start in one key, and two back-to-back bars never count at once.

#include "timebar/bar_ctrl.h"
#include "timebar/bar_time.h"

#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

struct CBarHistInfo : CBarHistCreateInfo {
    struct CurveStyle {
        int fill = 0xFFFFFF;  // -1: a line only
        int penStyle = 0;
        int penWidth = 1;
        int line = 0;
        QString legend;
        QString id;
    };
    struct GraphStyle {
        int background = 0xFFFFFF, line = 0, text = 0, legend = 0;
        int boxText = 0, box = 0xFFFFFF, boxShade = 0x808080;
        CBarTab::FontSpec graphFont;
        CBarTab::FontSpec legendFont;
    };
    struct Graph;
    struct Curve {
        Curve(const CurveStyle* style, Graph* graph, const QString& patterns);
        // Whole-id, case-insensitive, "*" and "?" with backslash escapes; no pattern accepts nothing.
        bool Accepts(const QString& barStyle) const;
        void AddInterval(timebar::BarTime start, timebar::BarTime end, double weight);
        // Room for this many more intervals, so that a million bars do not grow the list by doubling.
        void Reserve(size_t intervals) { changes.reserve(changes.size() + 2 * intervals); }
        void Accumulate();
        void Clear();
        double ValueAt(timebar::BarTime time) const;
        std::unique_ptr<Curve> Clone(Graph* graph) const;

        const CurveStyle* style;
        Graph* graph;
        std::set<QString> patterns;
        // The bars counted since the last Clear.
        size_t counted = 0;
        // While counting: (millisecond, +weight at a start, -weight at an end), in the order added. Accumulate
        // sorts and sums them into `load`, the running sum after each change time, ascending by time.
        std::vector<std::pair<int64_t, double>> changes;
        std::vector<std::pair<int64_t, double>> load;
        double maximum = 10;
    };
    struct Graph {
        Graph(const GraphStyle* style, const QString& groupName) : style(style), groupName(groupName) { }
        // The same style and curves, without intervals and without group.
        std::unique_ptr<Graph> Clone() const;
        std::vector<std::unique_ptr<Curve>> curves;
        const GraphStyle* style;
        QString groupName;
    };

    int background = 0xFFFFFF;
    int selection = 0xFFFFC8;  // RGB(200, 255, 255)
    int height = 300;
    int scaleWidth = 200;
    std::map<QString, std::unique_ptr<CurveStyle>> curveStyles;
    std::map<QString, std::unique_ptr<GraphStyle>> graphStyles;
    std::vector<std::unique_ptr<Graph>> graphs;
};

namespace timebar {

// The histogram's create-info of a definition; none without a histogram part.
std::unique_ptr<CBarHistInfo> MakeHistInfo(const CCfg::_DEF::_BARCHART& definition);

// A histogram for one table group: a clone of the first graph counting that group only, its flag set; false
// when there is no graph to clone.
bool ShowGroupHistogram(CBarHistInfo& info, CBarTab::CTabCreateInfo& table, const QString& group);
// Removes every graph of the group and clears the histogram flag of every group of that title.
void HideGroupHistogram(CBarHistInfo& info, CBarTab::CTabCreateInfo& table, const QString& group);

// Counts the table's bars into every curve of the graph, group by group (only the graph's group when it names
// one, whose histogram flag is then set), and accumulates each curve; a new count replaces the last.
void FillCurves(CBarHistInfo::Graph& graph, CBarTab::CTabCreateInfo& table);
// FillCurves for every graph, after a build.
void FillAllCurves(CBarHistInfo& info, CBarTab::CTabCreateInfo& table);

}  // namespace timebar
