#pragma once
// The chart that a net control builds: nodes, links and clusters with the formats, highlights and texts they
// were given, before and independent of any layout. It stands where a chart kit's object store would: the
// control creates objects into it by handle (nodes and links numbered from 1 in creation order, which is the
// order queries report them in), and the layout and the scene are made from it. Colours are kept as indices
// into the chart's palette, which begins with the sixteen named colours.

#include "netkit/net_layout.h"
#include "netkit/node_shape.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace netplan {

// The value a node's rank is taken from: a moment, or a time of day when the column has no date.
struct RankValue {
    QDateTime moment;
    bool hasDate = false;
};

// The texts a format's fields show, by entry number (1 the rank value, 2 the first field).
struct DataContainer {
    std::vector<QString> entries;
    std::optional<RankValue> rank;
    const QString& Entry(int number) const;
    void Set(int number, const QString& text);
};

// One field of a chart format, placed in the format's box (1/100 mm from the box's top left).
struct ChartField {
    QString name;
    int entry = 0;
    QRectF rect;
    QFont font;  // in points
    int textColor = 8;
    int backColor = 0;  // 0 transparent
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct ChartFormat {
    netkit::NodeShape shape = netkit::NodeShape::Rectangle;
    bool shadow = false;
    QSizeF box;  // the box of fields
    QSizeF bounds;  // the shape around it
    std::vector<ChartField> fields;
};

struct ChartHighlight {
    int lineColor = 8;
    int backColor = 1;
    int thickness = 1;  // as the definition gives it
    int lineType = 1;
    bool strikeThrough = false;
};

enum class NodeKind { Data = 116, Cluster = 141 };

struct ChartNode {
    NodeKind kind = NodeKind::Data;
    int format = 0;
    int highlight = 0;
    DataContainer data;
    int param = -1;  // the node's parameter record, for data nodes
    int cluster = -1;  // data node: its innermost cluster; cluster node: the cluster it stands for
};

struct ChartLink {
    int from = 0;  // node handles
    int to = 0;
    int format = 0;  // 0: no annotation
    int highlight = 0;
    DataContainer data;
    netkit::Routing routing = netkit::Routing::Straight;
    bool arrow = true;
    bool visible = true;
};

struct ChartCluster {
    int level = 1;
    int parent = -1;  // the enclosing cluster, -1 at level 1
    int format = 0;  // of the title box and the cluster node
    int frameHighlight = 0;
    int nodeHighlight = 0;
    DataContainer key;  // the title's texts
    int node = 0;  // the cluster node's handle
    std::vector<int> members;  // data nodes and cluster nodes of the next deeper level
    bool collapsed = false;  // the frame is hidden and the cluster node stands for the members
};

class NetChart {
public:
    NetChart();

    // Palette: index 0 transparent, 1 to 16 the named colours, then colours as they are registered.
    int PaletteSize() const { return static_cast<int>(m_palette.size()); }
    void SetColor(int index, const QColor& colour);
    QColor Color(int index) const;

    int AddFormat(ChartFormat format);
    int AddHighlight(const ChartHighlight& highlight);
    int AddNode(ChartNode node);
    int AddLink(const ChartLink& link);
    int AddCluster(ChartCluster cluster);

    const ChartFormat& Format(int handle) const { return m_formats[handle - 1]; }
    const ChartHighlight& Highlight(int handle) const { return m_highlights[handle - 1]; }
    ChartNode& Node(int handle) { return m_nodes[handle - 1]; }
    const ChartNode& Node(int handle) const { return m_nodes[handle - 1]; }
    ChartLink& Link(int handle) { return m_links[handle - 1]; }
    const ChartLink& Link(int handle) const { return m_links[handle - 1]; }
    ChartCluster& Cluster(int index) { return m_clusters[index]; }
    const ChartCluster& Cluster(int index) const { return m_clusters[index]; }

    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    int LinkCount() const { return static_cast<int>(m_links.size()); }
    int ClusterCount() const { return static_cast<int>(m_clusters.size()); }
    int FormatCount() const { return static_cast<int>(m_formats.size()); }
    int HighlightCount() const { return static_cast<int>(m_highlights.size()); }

    // Removes the last node or link again, when a build step fails after creating it.
    void DropLastNode() { m_nodes.pop_back(); }
    void DropLastLink() { m_links.pop_back(); }

private:
    std::vector<QColor> m_palette;
    std::vector<ChartFormat> m_formats;
    std::vector<ChartHighlight> m_highlights;
    std::vector<ChartNode> m_nodes;
    std::vector<ChartLink> m_links;
    std::vector<ChartCluster> m_clusters;
};

}  // namespace netplan
