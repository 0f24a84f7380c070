#pragma once
// A business chart as plain values: series of points, two axes, fills between curves, vertical lines and bands,
// and the look of titles, legend and labels. Builders fill it once; the one renderer draws it for the screen,
// the printer and image files alike. Nothing here knows where the numbers came from.

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace plotkit {

enum class ChartKind { Line, Bar, Pie };
enum class Dash { Solid, Dashed, Dotted, DashDot };
enum class Marker { None, Circle, Rectangle, Rhombus, Triangle };
enum class Curve { Simple, Spline, Step, ReversedStep };
enum class LegendPos { Hidden, Left, Top, Right, TopRight, Bottom };
enum class Stacking { Cluster, Stacked, Percent };

// One curve (line chart: x ascending), one bar series (one value per category) or the segments of a pie.
struct Series {
    QString name;
    QColor color;  // invalid: the palette's colour for the series' place
    std::vector<double> x;  // line charts only
    std::vector<double> y;
    QStringList labels;  // per point; empty entries get no label
    bool visible = true;
    bool inLegend = true;
    // Lines.
    double width = 1;
    Dash dash = Dash::Solid;
    Curve curve = Curve::Simple;
    Marker marker = Marker::None;
    int markerSize = 0;
    QColor markerColor;  // invalid: the line's colour
    bool shadow = false;
    // Pie segments, per point: colour (invalid: palette) and explosion in per cent of the radius.
    std::vector<QColor> pointColors;
    std::vector<int> explosion;
    QStringList legendTexts;  // pie legend entries per point; empty: the point's category
};

struct Axis {
    QString title;
    double min = 0;
    double max = 1;
    bool fixed = false;  // otherwise the renderer takes the data's range
    double major = 0;  // 0: chosen by the renderer
    int minorCount = 0;
    bool majorGrid = false;
    bool minorGrid = false;
    bool interlaced = false;
    int labelAngle = 0;  // degrees
    std::function<QString(double)> label;  // value -> text; empty: a plain number
    // The shown part of the range, for zoom and scroll; none: everything.
    std::optional<std::pair<double, double>> view;
};

// Fills where curve `upper` lies above curve `lower`, over the X range both cover.
struct Fill {
    int upper = 0;
    int lower = 0;
    QColor color;
};

// A vertical line (width 0 band) or band, repeated every `every` units in both directions when above 0; the
// repetitions are made while painting, at most one per pixel column.
struct VerticalMark {
    bool band = false;
    double position = 0;
    double every = 0;
    double width = 0;  // bands, in X units
    QColor color;
    double thickness = 1;
    Dash dash = Dash::Solid;
};

struct Chart {
    ChartKind kind = ChartKind::Line;
    QString title;
    int fontSize = 14;  // points; axis names ×1.4, the title ×1.6
    LegendPos legend = LegendPos::Right;
    std::vector<Series> series;
    Axis x;  // bars: the category axis
    Axis y;  // bars: the value axis
    QStringList categories;  // bars
    std::vector<Fill> fills;
    std::vector<VerticalMark> marks;
    bool dataLabels = false;
    // Bars.
    bool vertical = true;
    Stacking stacking = Stacking::Cluster;
    // Bars and pies.
    bool threeD = false;
    int rotateX = 30;  // elevation in degrees
    int rotateY = 30;  // turn in degrees
    // Pies.
    bool doughnut = false;
    int holePercent = 50;
    // Colours of the page; images are always on white.
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor grid = QColor(0xD0, 0xD0, 0xD0);
};

// The palette of automatic colours; the colour of place `index` repeats after its end.
QColor PaletteColor(int index);
// The colour a series or segment is drawn with.
QColor SeriesColor(const Chart& chart, int series);
QColor PointColor(const Chart& chart, const Series& series, int point);

}  // namespace plotkit
