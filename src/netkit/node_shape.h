#pragma once
// The eleven node shapes: the outline of a shape in its outer bounds (what the layout places), the outer bounds
// that a shape needs around a box of fields, and where a line towards a node meets its outline. One source for
// the layout, the renderer and the hit test, so that links end on the drawn outline.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace netkit {

enum class NodeShape {
    Rectangle = 1,
    Parallelogram,
    If,
    Oval,
    Rounded,
    Circle,
    Ellipse,
    ArrowLeft,
    ArrowRight,
    TriangleLeft,
    TriangleUp,
};

// Any other value draws as a rectangle.
NodeShape shapeFromId(int id);

QPainterPath shapeOutline(NodeShape shape, const QRectF& outer);

// The bounds a shape takes around a box of fields (the box stays where it is).
QRectF shapeBounds(NodeShape shape, const QRectF& box);

// The box of fields inside outer bounds for a box of the given size.
QRectF shapeBox(NodeShape shape, const QRectF& outer, const QSizeF& box);

// The point where a line from `outside` towards `inside` first meets the outline; `inside` when it does not.
QPointF outlineHit(NodeShape shape, const QRectF& outer, const QPointF& outside, const QPointF& inside);

}  // namespace netkit
