#include "netkit/net_renderer.h"

#include <QPainterPath>
#include <cmath>

namespace netkit {

namespace {

Qt::PenStyle penStyle(LineType type)
{
    switch (type) {
    case LineType::Dashed:
        return Qt::DashLine;
    case LineType::Dotted:
        return Qt::DotLine;
    case LineType::DashDotted:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPen scenePen(const QColor& color, double points, LineType type, double ppu)
{
    const double width = points * kUnitsPerPoint;
    QPen pen(color, width, penStyle(type), Qt::RoundCap, Qt::RoundJoin);
    if (width * ppu < 1.0) {
        pen.setWidthF(0);
        pen.setCosmetic(true);
    }
    return pen;
}

QColor inverted(const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha()); }

double pixelsPerUnit(const QPainter& painter)
{
    const QTransform& t = painter.worldTransform();
    return std::sqrt(std::abs(t.determinant()));
}

QFont sceneFont(const QFont& font)
{
    QFont f = font;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    f.setPixelSize(std::max(1, int(std::lround(points * kUnitsPerPoint))));
    return f;
}

void drawArrow(QPainter& painter, const QPolygonF& line, double size)
{
    if (line.size() < 2)
        return;
    const QPointF tip = line.back();
    QPointF from = line[line.size() - 2];
    QLineF shaft(tip, from);
    if (shaft.length() <= 0)
        return;
    shaft.setLength(size);
    const QPointF back = shaft.p2();
    const QPointF normal(-(back.y() - tip.y()) * 0.45, (back.x() - tip.x()) * 0.45);
    painter.drawPolygon(QPolygonF({tip, back + normal, back - normal}));
}

}  // namespace

QTransform fitTransform(const QRectF& source, const QRectF& target)
{
    if (source.width() <= 0 || source.height() <= 0)
        return QTransform::fromTranslate(target.left(), target.top());
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    const double dx = target.left() + (target.width() - source.width() * scale) / 2 - source.left() * scale;
    const double dy = target.top() + (target.height() - source.height() * scale) / 2 - source.top() * scale;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

void paintNode(QPainter& painter, const QRectF& rect, NodeShape shape, const NodeLook& look, double ppu,
    const RenderOptions& options, bool marked)
{
    const double pixels = std::min(rect.width(), rect.height()) * ppu;
    QColor fill = look.fill, line = look.line;
    if (marked && options.markStyle == MarkStyle::SelectedColors) {
        fill = options.markFill;
        line = options.markLine;
    } else if (marked && options.markStyle == MarkStyle::Invert) {
        fill = inverted(fill);
        line = inverted(line);
    }
    if (pixels < 3) {
        painter.fillRect(rect, fill.alpha() ? fill : line);
        return;
    }
    const QPainterPath outline = shapeOutline(shape, rect);
    if (look.shadow && pixels > 8) {
        const double offset = 1.5 * kUnitsPerPoint;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPath(outline.translated(offset, offset));
    }
    painter.setPen(scenePen(line, look.lineWidth, look.lineType, ppu));
    painter.setBrush(fill);
    painter.drawPath(outline);
    const QRectF box = look.box.isEmpty() ? rect : shapeBox(shape, rect, look.box);
    for (const TextField& field : look.fields) {
        const QRectF r = field.rect.translated(box.topLeft());
        if (field.background.alpha() > 0)
            painter.fillRect(
                r, marked && options.markStyle == MarkStyle::Invert ? inverted(field.background) : field.background);
        const QFont font = sceneFont(field.font);
        if (font.pixelSize() * ppu < options.minTextPixels || field.text.isEmpty())
            continue;
        painter.setFont(font);
        painter.setPen(marked && options.markStyle == MarkStyle::Invert ? inverted(field.color) : field.color);
        // A field of several lines (a table cell of a link's annotation) keeps its line breaks.
        const int lines = field.text.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine);
        painter.drawText(r, int(field.alignment | Qt::AlignVCenter) | lines, field.text);
    }
    if (look.strikeThrough) {
        painter.setPen(scenePen(line, look.lineWidth, LineType::Solid, ppu));
        painter.drawLine(QPointF(rect.left(), rect.bottom()), QPointF(rect.right(), rect.top()));
    }
    if (!marked)
        return;
    if (options.markStyle == MarkStyle::Pickmarks) {
        const double s = 5 / ppu;
        painter.setPen(Qt::NoPen);
        painter.setBrush(options.markLine);
        for (const QPointF& c : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight(),
                 QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()),
                 QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y())})
            painter.drawRect(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
    } else if (options.markStyle == MarkStyle::Surround) {
        QPen pen(options.markLine, 2, Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double m = 4 / ppu;
        painter.drawRect(rect.adjusted(-m, -m, m, m));
    }
}

void renderNet(QPainter& painter, const NetScene& scene, const RenderOptions& options, const QRectF& visibleIn)
{
    const QRectF visible = visibleIn.isEmpty() ? scene.extent : visibleIn;
    const double ppu = pixelsPerUnit(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, ppu * 40 > 1);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (options.fillBackground)
        painter.fillRect(visible.intersected(scene.extent), options.background);
    for (const SceneRank& rank : scene.ranks) {
        if (!rank.band.intersects(visible))
            continue;
        painter.fillRect(rank.title, scene.rankLook.fill);
        if (scene.rankLook.borders) {
            painter.setPen(scenePen(Qt::gray, 0.5, LineType::Solid, ppu));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rank.band);
        }
        const QFont font = sceneFont(scene.rankLook.font);
        if (font.pixelSize() * ppu >= options.minTextPixels && !rank.title.isEmpty()) {
            painter.setFont(font);
            painter.setPen(scene.rankLook.text);
            painter.drawText(rank.title, Qt::AlignCenter | Qt::TextSingleLine, rank.text);
        }
    }
    std::vector<int> nodes, links, clusters;
    scene.itemsIn(visible, &nodes, &links, &clusters);
    for (int i : clusters) {
        const SceneCluster& c = scene.clusters[i];
        if (!c.visible)
            continue;
        painter.setPen(scenePen(QColor(90, 90, 90), 0.75, LineType::Solid, ppu));
        painter.setBrush(c.frameFill);
        painter.drawRect(c.frame);
        paintNode(painter, c.title, NodeShape::Rectangle, c.titleLook, ppu, options, false);
    }
    const double arrow = 2.2 * kUnitsPerPoint * 1.6;
    for (int i : links) {
        const SceneLink& l = scene.links[i];
        if (l.points.size() < 2)
            continue;
        const QColor color = l.marked ? options.markLine : l.color;
        const double width = l.marked ? l.width + 1.5 : l.width;
        painter.setPen(scenePen(color, width, l.lineType, ppu));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(l.points);
        if (l.arrow && arrow * ppu >= 3) {
            painter.setPen(scenePen(color, 0.5, LineType::Solid, ppu));
            painter.setBrush(color);
            drawArrow(painter, l.points, arrow + width * kUnitsPerPoint);
        }
    }
    for (int i : nodes) {
        const SceneNode& n = scene.nodes[i];
        paintNode(painter, n.rect, n.shape, n.look, ppu, options, n.marked);
    }
    for (int i : links) {
        const SceneLink& l = scene.links[i];
        if (!l.annotation.isNull())
            paintNode(painter, l.annotation, NodeShape::Rectangle, l.annotationLook, ppu, options, l.marked);
    }
    painter.restore();
}

}  // namespace netkit
