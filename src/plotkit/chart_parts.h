#pragma once
// The pieces the renderer is made of, shared between its files: the frame that maps values to pixels, tick
// walks, and the painters of each chart kind.

#include "plotkit/chart_model.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <optional>
#include <vector>

namespace plotkit {

// Maps values to device positions inside the plot area. `swap` puts X upright (lying bars).
struct Frame {
    QRectF plot;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool swap = false;
    double Px(double x) const { return plot.left() + (x - x0) / (x1 - x0) * plot.width(); }
    double Py(double y) const { return plot.bottom() - (y - y0) / (y1 - y0) * plot.height(); }
    double Xof(double px) const { return x0 + (px - plot.left()) / plot.width() * (x1 - x0); }
    // A category's place along its axis, in pixels.
    double Slot() const { return (swap ? plot.height() : plot.width()) / (x1 - x0); }
    // A point of (category or X, value) on the device, lying bars turned.
    QPointF At(double x, double y) const
    {
        if (!swap)
            return {Px(x), Py(y)};
        return {plot.left() + (y - y0) / (y1 - y0) * plot.width(), plot.top() + (x - x0) / (x1 - x0) * plot.height()};
    }
};

struct Fonts {
    QFont label;
    QFont axisName;
    QFont title;
};
// The definition's point size for labels and legend, 1.4 times it for axis names and 1.6 times it for the
// title, whatever the size of the page.
Fonts MakeFonts(const QPainter& painter, int points);

// Major tick values from lo to hi: every `major` when above 0, else a round step giving about `count` ticks.
std::vector<double> TickValues(double lo, double hi, double major, int count);
QString PlainNumber(double value);
QString AxisText(const Axis& axis, double value);

// Draws `text` in `rect` unless it overlaps one drawn before; the boxes are kept in a coarse grid.
class LabelSpace {
public:
    // A box is kept in the cell of its top left corner and looked for one cell around: wide enough for labels.
    explicit LabelSpace(double cell = 128) : m_cell(cell) { }
    bool Take(const QRectF& rect);

private:
    double m_cell;
    std::vector<std::pair<long long, QRectF>> m_boxes;  // sorted by cell key
};

// A value label that would stand over the plot's edge moves inside it; one larger than the plot is left out
// (empty). The edge never cuts a label.
std::optional<QRectF> LabelInside(QRectF label, const QRectF& plot);

Qt::PenStyle PenStyleOf(Dash dash);
QPen LinePen(const QColor& color, double width, Dash dash);
void DrawMarker(QPainter& painter, const QPointF& at, Marker marker, double size, const QColor& color);

void PaintLines(QPainter& painter, const Frame& frame, const Chart& chart, const Fonts& fonts);
void PaintMarks(QPainter& painter, const Frame& frame, const Chart& chart);
void PaintFills(QPainter& painter, const Frame& frame, const Chart& chart);
void PaintBars(QPainter& painter, const Frame& frame, const Chart& chart, const Fonts& fonts);
void PaintPie(QPainter& painter, const QRectF& area, const Chart& chart, const Fonts& fonts);
// The labels of a pie drawn in `area`, each with the line that ties it to its segment: one for every point with
// a label text, less those the pie's size or its sides leave no room for.
struct PieLabel {
    QRectF box;
    QPolygonF line;
};
std::vector<PieLabel> PieLabels(const QRectF& area, const Chart& chart, const Fonts& fonts);

// The value range the bars need: stacked sums, 0 .. 100 for per cent, else the values with 0 included.
std::pair<double, double> BarValueRange(const Chart& chart);
// The 3-D depth offset of bars on the device, for a slot of that many pixels and for the frame's slots.
QPointF BarDepth(const Chart& chart, double slot);
QPointF BarDepthIn(const Frame& frame, const Chart& chart);
// Widens an automatic value range until every value label stands inside the plot beside its bar's end.
void FitBarLabels(Frame& frame, const Chart& chart, const Fonts& fonts);
// Where the value labels of the bars in view go, before overlapping ones are left out.
std::vector<QRectF> BarLabelBoxes(const Frame& frame, const Chart& chart, const Fonts& fonts);

// The frame of the plot area: the shown ranges, with room for bar labels when the value range is automatic.
Frame MakeFrame(const Chart& chart, const QRectF& plot, const Fonts& fonts);

}  // namespace plotkit
