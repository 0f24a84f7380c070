#pragma once
// Draws the histogram pane onto any QPainter: one histogram bar per graph, stacked from the top, each with
// its value scale (and a group's title box) below the table and its load curves, axis, time scale and legend
// below the bar area, on the bar area's time axis. The layout of a bar is computed at every paint from the
// target's fonts, so the screen, a printer page and an image get the same picture at their resolution.

#include "timebar/bar_hist_info.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <optional>

namespace timebar {

// The value steps of a usable height: labelled ticks every `major`, small ticks every `minor`; all 0 when
// no height is left.
struct ValueSteps {
    double valuePerPixel = 0, major = 0, minor = 0;
};
ValueSteps StepsFor(double maximum, int usableHeight, int lineHeight);

struct HistLayout {
    struct LegendEntry {
        QRect sample, text;
    };
    QRect curves;  // the right part; its bottom is the axis
    QRect labels;  // from the pane's left to the curves, above the axis
    int axisY = 0;
    std::map<QString, LegendEntry> legend;  // by curve style id
    double maximum = 10;
    ValueSteps steps;
};

class CBarHistRenderer {
public:
    CBarHistRenderer(const CBarCtrl& ctrl, const CBarHistInfo& info, double dpi = 96, double scale = 1.0)
        : m_ctrl(ctrl), m_info(info), m_dpi(dpi), m_scale(scale)
    {
    }

    // The height of one histogram bar and of all of them.
    int BarHeight() const;
    int ContentHeight() const { return BarHeight() * int(m_info.graphs.size()); }
    // The parts of graph i in a pane whose right part starts at `split`, scrolled down by scrollY.
    void PartsOf(int graph, const QRect& target, int split, int scrollY, QRect& left, QRect& right) const;
    HistLayout LayoutOf(int graph, const QRect& left, const QRect& right) const;

    // `split`: the x where the curves start, under the bar area; scrollX: the area's content x at that split.
    void Paint(QPainter& painter, const QRect& target, int split, int64_t scrollX, int scrollY) const;
    // The step outline of a curve (exact, or sampled per pixel column for more than 5000 changes on screen).
    QPolygon Outline(const CBarHistInfo::Curve& curve, const HistLayout& layout, int64_t scrollX) const;

    bool print = false;
    // Where the definition leaves the background to the program (transparent): white on paper and in images,
    // the window's own colour on the screen.
    QColor canvas = Qt::white;
    // The least font height in the painter's units, as the table's renderer has it.
    int minFontPixels = 1;
    // The time line at a pane x, with the current values of every curve.
    std::optional<std::pair<int, BarTime>> timeLine;
    // The legend entry under the pointer: (graph, curve style id).
    std::pair<int, QString> hovered {-1, QString()};

private:
    QFont Font(const CBarTab::FontSpec& spec) const;
    void PaintBar(QPainter& painter, int graph, const QRect& left, const QRect& right, int64_t scrollX) const;
    void PaintValueScale(QPainter& painter, const CBarHistInfo::Graph& graph, const HistLayout& layout) const;
    void PaintTitleBox(QPainter& painter, const CBarHistInfo::Graph& graph, const HistLayout& layout) const;
    void PaintLegend(QPainter& painter, int index, const HistLayout& layout) const;
    void PaintTimeScale(
        QPainter& painter, const CBarHistInfo::Graph& graph, const HistLayout& layout, int64_t scrollX) const;
    void PaintCurrentValues(
        QPainter& painter, const CBarHistInfo::Graph& graph, const HistLayout& layout, const QRect& left) const;

    const CBarCtrl& m_ctrl;
    const CBarHistInfo& m_info;
    double m_dpi;
    double m_scale;
};

}  // namespace timebar
