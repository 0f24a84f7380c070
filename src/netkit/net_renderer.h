#pragma once
// The one renderer of nets, for the screen, thumbnails, print and image files: it draws a scene through any
// QPainter. The painter's transform maps scene units to the device; what would be too small to see at that
// scale (texts, shadows, arrow heads, outlines) is left out, so that a whole large net stays quick to draw.

#include "netkit/net_scene.h"

#include <QPainter>

namespace netkit {

enum class MarkStyle { Invert = 1, Pickmarks, Surround, SelectedColors };

struct RenderOptions {
    MarkStyle markStyle = MarkStyle::Invert;
    QColor markFill = QColor(255, 255, 160);
    QColor markLine = QColor(0, 0, 200);
    QColor background = Qt::white;
    bool fillBackground = true;
    double minTextPixels = 4;  // texts smaller than this are not drawn
};

// Scene units per point: the scene counts 1/100 mm.
constexpr double kUnitsPerPoint = 2540.0 / 72.0;

// Draws the part of the scene inside `visible` (scene units; empty: all of it).
void renderNet(
    QPainter& painter, const NetScene& scene, const RenderOptions& options = {}, const QRectF& visible = QRectF());

// A transform that shows `source` (scene units) inside `target` (device units), centred, keeping proportions.
QTransform fitTransform(const QRectF& source, const QRectF& target);

// Draws one node look into a box: used for the net, its legend and samples alike.
void paintNode(QPainter& painter, const QRectF& rect, NodeShape shape, const NodeLook& look, double pixelsPerUnit,
    const RenderOptions& options, bool marked);

}  // namespace netkit
