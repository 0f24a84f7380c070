#pragma once
// From a node definition to what is drawn: the resolved format, its fields placed in rows, and the look the
// one node painter takes. The net's build, its legend and the layout editor's sample all go this way, so a
// sample shows a node exactly as the net does.

#include "config/cfg.h"
#include "conversation/record_data.h"
#include "netkit/net_scene.h"
#include "netplan/net_chart.h"
#include "netplan/net_format.h"

#include <functional>
#include <optional>

namespace netplan {

using ColourIndex = std::function<int(int colour)>;

// How much wider than its text a measured field is, in 1/100 mm per pixel.
constexpr int kMeasuredWidth = 45;

// The format of a node definition for a record; false with the name of a layout field the record lacks.
// `dashed` draws the border dashed whatever the definition says. The net reads font sizes as pixels at
// 96 dpi (10 gives 8 points); samples take them as points.
bool ResolveNodeFormat(TextMeasurer& measurer, const CCfg::_DEF::_NETPLAN::_NODE& node, const CRecordData& record,
    bool dashed, bool pixelFonts, CNetFormat& format, QString& missing);
// The fields of a format placed in the layout's rows: fields side by side, the last of a row taking what the
// widest row leaves, rows top to bottom. Colours go into the chart's palette through `colour`.
ChartFormat PlaceFields(const CNetFormat& format, const CNodeLayout& layout, const ColourIndex& colour);
ChartHighlight PlaceHighlight(const CNetHighlight& highlight, const ColourIndex& colour);
// The look of a chart format and highlight with the texts of a data container.
netkit::NodeLook LookOf(const NetChart& chart, int format, int highlight, const DataContainer& data);
// A definition's thickness as points, and its line type.
double LinePoints(int thickness);
netkit::LineType LineTypeOf(int code);

// The text a layout field shows in a sample: its label, else the display name of the first column of that
// name, else the name itself.
QString SampleFieldText(
    const QString& field, const std::map<QString, QString>& labels, const CCfg::_DEF::_COLUMNS& columns);

// One field of a sample: its place in the rows and its cell (scene units, from the box's top left).
struct SampleCell {
    QString name;
    int row = 0;
    int column = 0;
    QRectF rect;
    QColor text;
};

struct NodeSample {
    netkit::NodeShape shape = netkit::NodeShape::Rectangle;
    QSizeF bounds;  // the shape, scene units
    netkit::NodeLook look;
    std::vector<SampleCell> cells;
};

// The node drawn for these rows of field names, each field showing `text` of its name (without rows, the bare
// body the net gives such a node); none when the definition cannot be drawn.
std::optional<NodeSample> MakeNodeSample(const CCfg::_DEF::_NETPLAN::_NODE& node, const std::vector<QStringList>& rows,
    const std::function<QString(const QString&)>& text, TextMeasurer& measurer);

}  // namespace netplan
