#include "netkit/node_shape.h"

#include <QLineF>
#include <QPolygonF>
#include <cmath>

namespace netkit {

NodeShape shapeFromId(int id) { return id >= 1 && id <= 11 ? NodeShape(id) : NodeShape::Rectangle; }

QPainterPath shapeOutline(NodeShape shape, const QRectF& r)
{
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    const double h = r.height(), cy = r.center().y(), cx = r.center().x();
    QPainterPath path;
    auto polygon = [&](std::initializer_list<QPointF> points) {
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
    };
    switch (shape) {
    case NodeShape::Parallelogram:
        polygon({{l + h / 2, t}, {rt, t}, {rt - h / 2, b}, {l, b}});
        break;
    case NodeShape::If:
        polygon({{l + h / 4, t}, {rt - h / 4, t}, {rt, cy}, {rt - h / 4, b}, {l + h / 4, b}, {l, cy}});
        break;
    case NodeShape::Oval:
        path.addRoundedRect(r, h / 2, h / 2);
        break;
    case NodeShape::Rounded:
        path.addRoundedRect(r, h / 4, h / 4);
        break;
    case NodeShape::Circle:
    case NodeShape::Ellipse:
        path.addEllipse(r);
        break;
    case NodeShape::ArrowLeft:
        polygon({{l + h / 3, t}, {rt, t}, {rt - h / 3, cy}, {rt, b}, {l + h / 3, b}, {l, cy}});
        break;
    case NodeShape::ArrowRight:
        polygon({{l, t}, {rt - h / 3, t}, {rt, cy}, {rt - h / 3, b}, {l, b}, {l + h / 3, cy}});
        break;
    case NodeShape::TriangleLeft:
        polygon({{l, cy}, {rt, t}, {rt, b}});
        break;
    case NodeShape::TriangleUp:
        polygon({{l, b}, {cx, t}, {rt, b}});
        break;
    default:
        path.addRect(r);
        break;
    }
    return path;
}

QRectF shapeBounds(NodeShape shape, const QRectF& box)
{
    const double w = box.width(), h = box.height();
    switch (shape) {
    case NodeShape::Parallelogram:
    case NodeShape::Oval:
        return box.adjusted(-h / 2, 0, h / 2, 0);
    case NodeShape::If:
    case NodeShape::Rounded:
        return box.adjusted(-h / 4, 0, h / 4, 0);
    case NodeShape::Circle: {
        const double s = std::sqrt(w * w + h * h);
        return QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    }
    case NodeShape::Ellipse: {
        const double s = std::sqrt(w * w / 4 + h * h);
        return QRectF(box.center().x() - s, box.center().y() - s / 2, 2 * s, s);
    }
    case NodeShape::ArrowLeft:
    case NodeShape::ArrowRight:
        return box.adjusted(-h / 3, 0, h / 3, 0);
    case NodeShape::TriangleLeft:
        return box.adjusted(-w, -h / 2, 0, h / 2);
    case NodeShape::TriangleUp: {
        const double g = h / 1.732, c = w * 0.866;
        return box.adjusted(-g, -c, g, 0);
    }
    default:
        return box;
    }
}

QRectF shapeBox(NodeShape shape, const QRectF& outer, const QSizeF& box)
{
    // Bounds grow around the box symmetrically except for the two triangles, which grow to one side.
    QRectF r(QPointF(0, 0), box);
    const QRectF grown = shapeBounds(shape, r);
    const QPointF offset(-grown.left() / grown.width() * outer.width(), -grown.top() / grown.height() * outer.height());
    if (grown.width() <= 0 || grown.height() <= 0)
        return outer;
    const double sx = outer.width() / grown.width(), sy = outer.height() / grown.height();
    return QRectF(outer.left() + offset.x(), outer.top() + offset.y(), box.width() * sx, box.height() * sy);
}

QPointF outlineHit(NodeShape shape, const QRectF& outer, const QPointF& outside, const QPointF& inside)
{
    QLineF ray(outside, inside);
    if (ray.length() <= 0)
        return inside;
    ray.setLength(ray.length() + outer.width() + outer.height());
    const QPolygonF polygon = shapeOutline(shape, outer).toFillPolygon();
    QPointF best = inside;
    double bestDistance = -1;
    for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
        QPointF hit;
        if (ray.intersects(QLineF(polygon[i], polygon[i + 1]), &hit) != QLineF::BoundedIntersection)
            continue;
        const double d = QLineF(outside, hit).length();
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = hit;
        }
    }
    return best;
}

}  // namespace netkit
