#pragma once
// The scene of a laid-out net: what is drawn where, with its look, and a spatial index for the questions that
// come on every mouse move and every paint (object at a point, nodes in a rectangle, items in view). Items are
// numbered from 0 in creation order, which is the order queries report them in.

#include "netkit/net_layout.h"
#include "netkit/node_shape.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

namespace netkit {

// One text of a node, cluster title or annotation, in the box of its item (scene units, from the box's top
// left). The font's point size is scaled with the scene like the boxes.
struct TextField {
    QRectF rect;
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor background = Qt::transparent;
    Qt::Alignment alignment = Qt::AlignCenter;
};

enum class LineType { Solid = 1, Dashed, Dotted, DashDotted };

struct NodeLook {
    QColor fill = Qt::white;
    QColor line = Qt::black;
    LineType lineType = LineType::Solid;
    double lineWidth = 1;  // in points, scaled with the scene
    bool shadow = false;
    bool strikeThrough = false;
    QSizeF box;  // the box of fields inside the shape; empty: the whole bounds
    std::vector<TextField> fields;
};

struct SceneNode {
    QRectF rect;
    NodeShape shape = NodeShape::Rectangle;
    NodeLook look;
    bool clusterNode = false;
    bool marked = false;
};

struct SceneLink {
    QPolygonF points;
    QColor color = Qt::black;
    LineType lineType = LineType::Solid;
    double width = 1;  // 1 to 4, in points
    bool arrow = true;
    int bundle = -1;
    QRectF annotation;
    NodeLook annotationLook;
    bool marked = false;
};

struct SceneCluster {
    QRectF frame;
    QRectF title;
    QColor frameFill = QColor(245, 245, 245);
    NodeLook titleLook;
    bool visible = true;
};

struct SceneRank {
    QRectF band;  // the rank's stretch of the net, title included
    QRectF title;  // its title box
    QString text;
};

struct RankLook {
    QFont font;
    QColor fill = Qt::white;
    QColor text = Qt::black;
    bool borders = false;
};

enum class HitKind { None, Node, Title, Frame, Link };

struct Hit {
    HitKind kind = HitKind::None;
    int index = -1;
    bool operator==(const Hit&) const = default;
};

class NetScene {
public:
    std::vector<SceneNode> nodes;
    std::vector<SceneCluster> clusters;
    std::vector<SceneLink> links;
    std::vector<SceneRank> ranks;
    RankLook rankLook;
    QRectF extent;

    // Takes the geometry of a layout; looks stay as they are (nodes, links and clusters are added as needed).
    void setGeometry(const LayoutResult& layout);
    // Puts a title box of the given height before every rank band (above for left to right, else beside),
    // moving the net to make room.
    void addRankTitles(const std::vector<QString>& texts, double height, Direction direction);
    // Builds the index; call after every change of geometry.
    void index();

    // The topmost item at a point: nodes, then titles, then links (within tolerance), then frames.
    Hit itemAt(const QPointF& point, double tolerance) const;
    // Nodes whose bounds intersect the rectangle, ascending.
    std::vector<int> nodesIn(const QRectF& rect) const;
    // Items to draw in a rectangle, each ascending.
    void itemsIn(
        const QRectF& rect, std::vector<int>* nodes, std::vector<int>* links, std::vector<int>* clusters) const;

private:
    enum Kind : uint8_t { NodeItem, LinkItem, ClusterItem };
    struct Entry {
        Kind kind;
        int index;
    };
    void insert(const QRectF& bounds, Entry entry);
    void collect(const QRectF& rect, std::vector<int>* out, Kind kind) const;

    double cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<Entry>> cells_;
    mutable std::vector<uint32_t> stamp_[3];
    mutable uint32_t visit_ = 0;
};

// Distance from a point to a polyline.
double distanceToPolyline(const QPointF& point, const QPolygonF& line);

}  // namespace netkit
