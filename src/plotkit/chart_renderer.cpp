// Layout of a chart: title on top, the legend at its side, axis names and tick labels around the plot area,
// then the kind's own painter inside it.
#include "plotkit/chart_renderer.h"
#include "plotkit/chart_parts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace plotkit {

namespace {

struct LegendEntry {
    QString text;
    QColor color;
    const Series* series = nullptr;  // lines draw their stroke and marker as the sample
};

std::vector<LegendEntry> LegendEntries(const Chart& chart)
{
    std::vector<LegendEntry> entries;
    if (chart.kind == ChartKind::Pie) {
        if (chart.series.empty())
            return entries;
        const Series& pie = chart.series.front();
        for (int i = 0; i < int(pie.y.size()); ++i) {
            QString text = i < pie.legendTexts.size() ? pie.legendTexts[i] : QString();
            if (text.isEmpty() && i < chart.categories.size())
                text = chart.categories[i];
            entries.push_back({text, PointColor(chart, pie, i), nullptr});
        }
        return entries;
    }
    for (int i = 0; i < int(chart.series.size()); ++i) {
        const Series& series = chart.series[size_t(i)];
        if (series.visible && series.inLegend)
            entries.push_back({series.name, SeriesColor(chart, i), chart.kind == ChartKind::Line ? &series : nullptr});
    }
    return entries;
}

bool Sideways(LegendPos pos) { return pos == LegendPos::Left || pos == LegendPos::Right || pos == LegendPos::TopRight; }

// Where the legend goes and how its entries stand: `rows` × `columns`, each entry's text given `text` pixels.
struct LegendGrid {
    LegendPos pos = LegendPos::Hidden;
    int rows = 0, columns = 0;
    double text = 0;
};

bool HasAxes(const Chart& chart) { return chart.kind != ChartKind::Pie; }

// The share of the chart that the legend may take, so that the plot keeps the rest: beside the plot at most a
// third of the width, above or below it at most a third of the height. A pie is round: beside it or below it
// the legend may also take what lies past the square that the pie fills.
QSizeF LegendShare(const Chart& chart, const QRectF& area)
{
    QSizeF share(area.width() / 3, area.height() / 3);
    if (!HasAxes(chart))
        share = share.expandedTo(QSizeF(area.width() - area.height(), area.height() - area.width()));
    return share;
}

// The legend keeps to its share, its texts shortened down to a few characters to stay there. A sideways legend
// that does not fit so goes below the plot, and a pie's legend that finds no room below goes beside the pie;
// one that fits nowhere is left out. `fixed` is an entry's width without its text.
LegendGrid FitLegend(LegendPos wanted, int count, double natural, double shortest, double fixed, double line,
    double gap, const QRectF& area, const QSizeF& share, bool round)
{
    const double least = std::min(natural, shortest);
    auto beside = [&](LegendPos pos) -> LegendGrid {
        const int rows = std::max(1, std::min(count, int((area.height() - gap) / line)));
        const int columns = (count + rows - 1) / rows;
        const double text = std::min(natural, (share.width() - gap) / columns - fixed);
        if (text >= least && rows * line + gap <= area.height())
            return {pos, rows, columns, text};
        return {};
    };
    auto below = [&](LegendPos pos) -> LegendGrid {
        const int maxRows = int((share.height() - gap) / line);
        if (maxRows < 1)
            return {};
        const int needed = (count + maxRows - 1) / maxRows;  // entries a row must hold
        const double text = std::min(natural, (area.width() - gap) / needed - fixed);
        if (text < least)
            return {};
        const int columns = std::clamp(int((area.width() - gap) / (fixed + text) + 1e-9), 1, count);
        return {pos, (count + columns - 1) / columns, columns, text};
    };
    if (Sideways(wanted)) {
        const LegendGrid side = beside(wanted);
        return side.pos != LegendPos::Hidden ? side : below(LegendPos::Bottom);
    }
    const LegendGrid under = below(wanted);
    return under.pos != LegendPos::Hidden || !round ? under : beside(LegendPos::Right);
}

// Lays out and draws the legend; gives the room it took from `area` and where it stands, empty when nowhere.
QRectF PlaceLegend(QPainter& painter, QRectF& area, const Chart& chart, const Fonts& fonts, bool draw)
{
    if (chart.legend == LegendPos::Hidden)
        return {};
    const std::vector<LegendEntry> entries = LegendEntries(chart);
    if (entries.empty())
        return {};
    const QFontMetricsF metrics(fonts.label);
    const double line = metrics.height() * 1.25;
    const double sample = metrics.height() * 1.6;
    const double gap = metrics.height() * 0.6;
    double widest = 0;
    for (const LegendEntry& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.text));
    const QSizeF share = LegendShare(chart, area);
    widest = std::min(widest + metrics.averageCharWidth(), share.width());
    const double fixed = sample + gap / 2 + gap;
    const LegendGrid grid = FitLegend(chart.legend, int(entries.size()), widest, metrics.averageCharWidth() * 6, fixed,
        line, gap, area, share, !HasAxes(chart));
    if (grid.pos == LegendPos::Hidden)
        return {};
    const double entryWidth = fixed + grid.text;
    const double width = grid.columns * entryWidth + gap;
    const double height = grid.rows * line + gap;
    std::vector<QRectF> boxes;
    QRectF frame;
    if (Sideways(grid.pos)) {
        const double left = grid.pos == LegendPos::Left ? area.left() : area.right() - width;
        const double top = grid.pos == LegendPos::TopRight ? area.top() : area.center().y() - height / 2;
        frame = QRectF(left, top, width, height);
        for (size_t i = 0; i < entries.size(); ++i)
            boxes.emplace_back(left + gap + double(i / size_t(grid.rows)) * entryWidth,
                top + gap / 2 + double(i % size_t(grid.rows)) * line, entryWidth - gap, line);
        if (grid.pos == LegendPos::Left)
            area.setLeft(area.left() + width + gap);
        else
            area.setRight(area.right() - width - gap);
    } else {
        const double left = area.center().x() - width / 2;
        const double top = grid.pos == LegendPos::Top ? area.top() : area.bottom() - height;
        frame = QRectF(left, top, width, height);
        for (size_t i = 0; i < entries.size(); ++i)
            boxes.emplace_back(left + gap + double(i % size_t(grid.columns)) * entryWidth,
                top + gap / 2 + double(i / size_t(grid.columns)) * line, entryWidth - gap, line);
        if (grid.pos == LegendPos::Top)
            area.setTop(area.top() + height + gap);
        else
            area.setBottom(area.bottom() - height - gap);
    }
    if (!draw)
        return frame;
    painter.save();
    painter.setPen(QPen(chart.grid, 1));
    painter.setBrush(chart.background);
    painter.drawRect(frame);
    painter.setFont(fonts.label);
    for (size_t i = 0; i < entries.size(); ++i) {
        const QRectF& box = boxes[i];
        const LegendEntry& entry = entries[i];
        const QRectF swatch(box.left(), box.center().y() - metrics.height() * 0.35, sample, metrics.height() * 0.7);
        if (entry.series) {
            painter.setPen(LinePen(entry.color, std::clamp(entry.series->width, 1.0, 4.0), entry.series->dash));
            painter.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
            if (entry.series->marker != Marker::None)
                DrawMarker(painter, swatch.center(), entry.series->marker,
                    std::min<double>(entry.series->markerSize, metrics.height() * 0.7),
                    entry.series->markerColor.isValid() ? entry.series->markerColor : entry.color);
        } else {
            painter.setPen(QPen(entry.color.darker(130), 1));
            painter.setBrush(entry.color);
            painter.drawRect(QRectF(swatch.left(), swatch.top(), swatch.height(), swatch.height()));
        }
        painter.setPen(chart.text);
        const QRectF textBox(swatch.right() + gap / 2, box.top(), box.right() - swatch.right() - gap / 2, box.height());
        painter.drawText(
            textBox, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(entry.text, Qt::ElideRight, textBox.width()));
    }
    painter.restore();
    return frame;
}

struct Layout {
    QRectF plot;
    QRectF legend;
    QRectF titleBox;
    Fonts fonts;
    bool leftName = false;  // the upright axis name is drawn
    bool bottomName = false;  // the bottom axis name is drawn
    double bottomLabels = 0;  // the height the bottom axis's tick labels may take
};

// The length the upright axis name may take: centred on the plot, it stays on the page below the title.
double UprightNameRoom(const QRectF& page, const QRectF& plot, double pad)
{
    return 2 * std::max(0.0, std::min(plot.center().y() - page.top() - pad, page.bottom() - pad - plot.center().y()));
}

// A name shortened to less than a few of its characters says nothing; its room goes to the plot instead.
bool UprightNameFits(const QFontMetricsF& name, const QString& title, double room)
{
    return room >= std::min(name.horizontalAdvance(title), name.horizontalAdvance(title.left(3) + QChar(0x2026)));
}

// The axis that runs along the bottom and the one upright, as the chart's orientation puts them.
const Axis& BottomAxis(const Chart& chart)
{
    return chart.kind == ChartKind::Bar && !chart.vertical ? chart.y : chart.x;
}
const Axis& LeftAxis(const Chart& chart) { return chart.kind == ChartKind::Bar && !chart.vertical ? chart.x : chart.y; }

// Tick labels along one axis: values with texts, or for the category axis the categories in view.
std::vector<std::pair<double, QString>> AxisLabels(const Chart& chart, bool xAxis, double lo, double hi, int count)
{
    std::vector<std::pair<double, QString>> labels;
    if (chart.kind == ChartKind::Bar && xAxis) {
        for (int i = std::max(0, int(std::ceil(lo))); i <= int(std::floor(hi)) && i < chart.categories.size(); ++i)
            labels.emplace_back(i, chart.categories[i]);
        return labels;
    }
    const Axis& axis = xAxis ? chart.x : chart.y;
    for (double v : TickValues(lo, hi, axis.major, count))
        labels.emplace_back(v, AxisText(axis, v));
    return labels;
}

// What a chart too small for all its parts leaves out, one step after the other, until the plot has its room.
enum class Spared { Nothing, Legend, AxisNames };

Layout MakeLayout(QPainter& painter, const QRect& rect, const Chart& chart, Spared spared = Spared::Nothing)
{
    Layout layout;
    layout.fonts = MakeFonts(painter, chart.fontSize);
    const QFontMetricsF label(layout.fonts.label);
    const double pad = label.height() * 0.6;
    QRectF area = QRectF(rect).adjusted(pad, pad, -pad, -pad);
    if (!chart.title.isEmpty()) {
        const QFontMetricsF title(layout.fonts.title);
        layout.titleBox = QRectF(area.left(), area.top(), area.width(), title.height() * 1.3);
        area.setTop(layout.titleBox.bottom() + pad / 2);
    }
    if (spared == Spared::Nothing)
        layout.legend = PlaceLegend(painter, area, chart, layout.fonts, false);
    const QRectF page = area.adjusted(-pad, -pad, pad, pad);
    if (HasAxes(chart)) {
        const QFontMetricsF name(layout.fonts.axisName);
        const bool names = spared != Spared::AxisNames;
        const QString& leftTitle = LeftAxis(chart).title;
        if (names && !leftTitle.isEmpty())
            area.setLeft(area.left() + name.height() * 1.2);
        layout.bottomName = names && !BottomAxis(chart).title.isEmpty();
        if (layout.bottomName)
            area.setBottom(area.bottom() - name.height() * 1.2);
        // Room for the upright axis's widest label and the bottom labels' height.
        const bool catLeft = chart.kind == ChartKind::Bar && !chart.vertical;
        const auto [lo, hi] = shownRange(chart, catLeft);
        double widest = 0;
        for (const auto& [value, text] : AxisLabels(chart, catLeft, lo, hi, 8))
            widest = std::max(widest, label.horizontalAdvance(text));
        const Axis& bottom = BottomAxis(chart);
        // The bottom labels, once: measured when they are turned, or for the overhang of the first and last
        // on a value or date axis. Upright category labels need neither.
        const bool catBottom = chart.kind == ChartKind::Bar && chart.vertical;
        std::vector<std::pair<double, QString>> bottomLabels;
        if (bottom.labelAngle != 0 || !catBottom) {
            const auto [blo, bhi] = shownRange(chart, !catLeft);
            bottomLabels = AxisLabels(chart, !catLeft, blo, bhi, 8);
        }
        const bool hangs = bottom.labelAngle == 0 && !catBottom && !bottomLabels.empty();
        // The first bottom label hangs left of the plot by half its width, the last one right.
        const double firstHang =
            hangs ? std::min(label.horizontalAdvance(bottomLabels.front().second) / 2 + 2, area.width() / 4) : 0;
        area.setLeft(area.left() + std::min(widest, area.width() / 3) + pad / 2 + 6);  // 6: off the axis
        double height = label.height();
        if (bottom.labelAngle != 0) {
            double longest = 0;
            for (const auto& [value, text] : bottomLabels)
                longest = std::max(longest, label.horizontalAdvance(text));
            const double a = std::abs(bottom.labelAngle) * M_PI / 180;
            height = std::min(longest * std::sin(a) + label.height() * std::cos(a), area.height() / 3);
        }
        layout.bottomLabels = height;
        area.setBottom(area.bottom() - height - pad / 2);
        // The last label may hang over the plot's end: a value or date label by half its width.
        double hang = label.averageCharWidth() * 3;
        if (hangs)
            hang = std::max(hang, label.horizontalAdvance(bottomLabels.back().second) / 2 + 2);
        area.setRight(area.right() - std::min(hang, area.width() / 4));
        area.setTop(area.top() + label.height() / 2);
        if (chart.kind == ChartKind::Bar && chart.threeD) {
            const QPointF depth = BarDepth(chart, std::min(area.width(), area.height()) / 12);
            area.setRight(area.right() - std::max(0.0, depth.x()));
            area.setTop(area.top() + std::max(0.0, -depth.y()));
        }
        layout.leftName =
            names && !leftTitle.isEmpty() && UprightNameFits(name, leftTitle, UprightNameRoom(page, area, pad));
        if (names && !leftTitle.isEmpty() && !layout.leftName)
            area.setLeft(area.left() - name.height() * 1.2);
        // Where the upright labels are narrower than the first bottom label's overhang, it gets room of its own.
        area.setLeft(std::max(area.left(), rect.left() + pad / 2 + firstHang));
    }
    // The plot is what the chart is for: where it would have less than a third of the chart's height or width
    // (a pie: less than a third of its shorter side), the legend is left out, and then the axis names.
    const bool cramped = HasAxes(chart)
        ? area.height() < rect.height() / 3.0 || area.width() < rect.width() / 3.0
        : std::min(area.width(), area.height()) < std::min(rect.width(), rect.height()) / 3.0;
    if (cramped) {
        if (!layout.legend.isEmpty())
            return MakeLayout(painter, rect, chart, Spared::Legend);
        if (layout.leftName || layout.bottomName)
            return MakeLayout(painter, rect, chart, Spared::AxisNames);
    }
    if (area.width() < 10)
        area.setWidth(10);
    if (area.height() < 10)
        area.setHeight(10);
    layout.plot = area;
    return layout;
}

void DrawText(QPainter& painter, const QPointF& anchor, const QString& text, Qt::Alignment align, int angle)
{
    const QFontMetricsF metrics(painter.font());
    const double w = metrics.horizontalAdvance(text), h = metrics.height();
    if (angle == 0) {
        double x = anchor.x(), y = anchor.y();
        if (align & Qt::AlignHCenter)
            x -= w / 2;
        else if (align & Qt::AlignRight)
            x -= w;
        if (align & Qt::AlignVCenter)
            y -= h / 2;
        else if (align & Qt::AlignBottom)
            y -= h;
        painter.drawText(QRectF(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    painter.save();
    painter.translate(anchor);
    painter.rotate(-angle);
    painter.drawText(QRectF(angle > 0 ? -w : 0, -h / 2, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

// `text` whole where it fits `width`, else cut at its end with an ellipsis; empty where not even its first
// character fits.
QString FittedText(const QFontMetricsF& metrics, const QString& text, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    return cut.size() > 1 && cut.endsWith(QChar(0x2026)) ? cut : QString();
}

struct TickLabel {
    QPointF at;  // on the axis
    QString text;
};

// The bottom labels that are drawn, and their texts. A category label that fits its slot always stands; a
// wider one stands whole where it clears its drawn neighbours. Turned labels are cut to the strip below the
// plot and to the page.
std::vector<TickLabel> BottomLabels(const std::vector<TickLabel>& labels, const QFontMetricsF& metrics,
    const QRectF& page, double slot, int angle, const Layout& layout)
{
    std::vector<TickLabel> shown;
    if (angle != 0) {
        const double a = std::abs(angle) * M_PI / 180;
        const double along = (layout.bottomLabels - metrics.height() * std::cos(a)) / std::sin(a);
        double lastEdge = -1e300;
        for (const TickLabel& tick : labels) {
            if (tick.at.x() - metrics.height() / 2 < lastEdge)
                continue;
            // Turned up, a label runs from its tick down to the left; turned down, to the right.
            const double across = (angle > 0 ? tick.at.x() - page.left() : page.right() - tick.at.x()) -
                metrics.height() * std::sin(a) / 2;
            const QString text = FittedText(metrics, tick.text, std::min(along, across / std::cos(a)));
            if (text.isEmpty())
                continue;
            lastEdge = tick.at.x() + metrics.height() / 2 + metrics.averageCharWidth();
            shown.push_back({tick.at, text});
        }
        return shown;
    }
    const double gap = metrics.averageCharWidth();
    std::vector<double> widths;
    for (const TickLabel& tick : labels)
        widths.push_back(metrics.horizontalAdvance(tick.text));
    auto fits = [&](size_t i) { return widths[i] + gap / 2 <= slot; };
    // Where the next label that keeps to its slot begins.
    std::vector<double> nextLeft(labels.size() + 1, 1e300);
    for (size_t i = labels.size(); i-- > 0;)
        nextLeft[i] = fits(i) ? labels[i].at.x() - widths[i] / 2 : nextLeft[i + 1];
    double lastRight = -1e300;
    for (size_t i = 0; i < labels.size(); ++i) {
        const double left = labels[i].at.x() - widths[i] / 2, right = left + widths[i];
        if (left < page.left() || right > page.right())
            continue;
        if (!fits(i) && (left < lastRight + gap || right + gap > nextLeft[i + 1]))
            continue;
        lastRight = right;
        shown.push_back(labels[i]);
    }
    return shown;
}

void PaintAxes(QPainter& painter, const QRectF& page, const Frame& frame, const Chart& chart, const Fonts& fonts,
    const Layout& layout)
{
    const QRectF& plot = frame.plot;
    const QFontMetricsF metrics(fonts.label);
    const QFontMetricsF name(fonts.axisName);
    const double pad = metrics.height() * 0.6;
    painter.save();
    painter.setFont(fonts.label);
    const bool catX = chart.kind == ChartKind::Bar;
    // Interlacing and grid lines first, beneath the data.
    for (int pass = 0; pass < 2; ++pass) {
        const bool xAxis = pass == 0;
        const Axis& axis = xAxis ? chart.x : chart.y;
        const double lo = xAxis ? frame.x0 : frame.y0, hi = xAxis ? frame.x1 : frame.y1;
        const bool category = catX && xAxis;
        std::vector<double> ticks;
        for (const auto& [value, text] : AxisLabels(chart, xAxis, lo, hi, 8))
            ticks.push_back(category ? value - 0.5 : value);
        const bool upright = xAxis == !frame.swap;  // lines across the plot run upright for the X axis
        auto lineAt = [&](double v) {
            const QPointF a = xAxis ? frame.At(v, frame.y0) : frame.At(frame.x0, v);
            return upright ? QLineF(a.x(), plot.top(), a.x(), plot.bottom())
                           : QLineF(plot.left(), a.y(), plot.right(), a.y());
        };
        if (axis.interlaced && ticks.size() > 1) {
            // A shade between page and text, faint in light and dark colours alike.
            const QColor band = QColor::fromRgbF(chart.background.redF() * 0.94 + chart.text.redF() * 0.06,
                chart.background.greenF() * 0.94 + chart.text.greenF() * 0.06,
                chart.background.blueF() * 0.94 + chart.text.blueF() * 0.06);
            for (size_t i = 0; i + 1 < ticks.size(); i += 2) {
                const QLineF a = lineAt(ticks[i]), b = lineAt(ticks[i + 1]);
                painter.fillRect(QRectF(a.p1(), b.p2()).normalized().intersected(plot), band);
            }
        }
        if (axis.minorGrid && axis.minorCount > 1 && ticks.size() > 1) {
            painter.setPen(QPen(chart.grid, 1, Qt::DotLine));
            const double step = (ticks[1] - ticks[0]) / axis.minorCount;
            for (double t = ticks[0] - (ticks[1] - ticks[0]); t <= hi; t += step)
                if (t >= lo && std::fmod(std::abs(t - ticks[0]), ticks[1] - ticks[0]) > step / 2)
                    painter.drawLine(lineAt(t));
        }
        if (axis.majorGrid) {
            painter.setPen(QPen(chart.grid, 1));
            for (double t : ticks)
                if (t >= lo && t <= hi)
                    painter.drawLine(lineAt(t));
        }
    }
    painter.setPen(QPen(chart.text, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // Tick labels: bottom then left. Each stands whole, is cut at its end to the room it has, or is left out;
    // none runs off the page.
    for (int pass = 0; pass < 2; ++pass) {
        const bool bottom = pass == 0;
        const bool xAxis = bottom != frame.swap;
        const Axis& axis = xAxis ? chart.x : chart.y;
        const double lo = xAxis ? frame.x0 : frame.y0, hi = xAxis ? frame.x1 : frame.y1;
        std::vector<TickLabel> labels;
        for (const auto& [value, text] : AxisLabels(chart, xAxis, lo, hi, 8))
            if (value >= lo - 1e-9 && value <= hi + 1e-9)
                labels.push_back({xAxis ? frame.At(value, frame.y0) : frame.At(frame.x0, value), text});
        if (bottom) {
            // Categories each have their slot; value labels stand where their ticks are.
            const double slot = catX && xAxis ? frame.Slot() : 0;
            for (const TickLabel& tick : BottomLabels(labels, metrics, page, slot, axis.labelAngle, layout)) {
                painter.drawLine(QPointF(tick.at.x(), plot.bottom()), QPointF(tick.at.x(), plot.bottom() + 4));
                DrawText(painter, QPointF(tick.at.x(), plot.bottom() + 5), tick.text, Qt::AlignHCenter | Qt::AlignTop,
                    axis.labelAngle);
            }
        } else {
            // Up to the page's edge, or the upright name's strip: the labels may take its padding.
            const double room = plot.left() - 6 - page.left() - (layout.leftName ? pad + name.height() * 1.2 : 2);
            // Labels may run up (values) or down (lying categories): keep a line's height apart.
            double lastEdge = -1e300;
            for (const TickLabel& tick : labels) {
                if (lastEdge > -1e299 && std::abs(tick.at.y() - lastEdge) < metrics.height())
                    continue;
                const QString text = FittedText(metrics, tick.text, room);
                if (text.isEmpty())
                    continue;
                lastEdge = tick.at.y();
                painter.drawLine(QPointF(plot.left() - 4, tick.at.y()), QPointF(plot.left(), tick.at.y()));
                DrawText(painter, QPointF(plot.left() - 6, tick.at.y()), text, Qt::AlignRight | Qt::AlignVCenter, 0);
            }
        }
    }
    painter.setFont(fonts.axisName);
    const QString bottomTitle = BottomAxis(chart).title, leftTitle = LeftAxis(chart).title;
    if (layout.bottomName)
        painter.drawText(QRectF(plot.left(), page.bottom() - pad - name.height() * 1.1, plot.width(), name.height()),
            Qt::AlignHCenter | Qt::AlignBottom, name.elidedText(bottomTitle, Qt::ElideRight, plot.width()));
    if (layout.leftName) {
        painter.save();
        painter.translate(page.left() + pad, plot.center().y());
        painter.rotate(-90);
        // Centred on the plot and shortened to the page's height there: it never runs into the title.
        const double room = UprightNameRoom(page, plot, pad);
        painter.drawText(QRectF(-room / 2, 0, room, name.height()), Qt::AlignCenter,
            name.elidedText(leftTitle, Qt::ElideRight, room));
        painter.restore();
    }
    painter.restore();
}

}  // namespace

Frame MakeFrame(const Chart& chart, const QRectF& plot, const Fonts& fonts)
{
    Frame frame;
    frame.plot = plot;
    std::tie(frame.x0, frame.x1) = shownRange(chart, true);
    std::tie(frame.y0, frame.y1) = shownRange(chart, false);
    frame.swap = chart.kind == ChartKind::Bar && !chart.vertical;
    if (!chart.y.view && !chart.y.fixed)
        FitBarLabels(frame, chart, fonts);
    return frame;
}

namespace {

// Device pixels per screen pixel (1/96 inch): above 1 on printers, whose pixels would make hairlines. A
// screen scaled up keeps 96 logical dots per inch and scales by itself.
double DeviceScale(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? std::max(1.0, device->logicalDpiY() / (96.0 * device->devicePixelRatioF())) : 1.0;
}

}  // namespace

int pixelSize(const QPainter& painter, double points)
{
    const QPaintDevice* device = painter.device();
    // Under the printer's scale a pixel is already a screen pixel.
    const double scale = std::max(1.0, std::abs(painter.worldTransform().m22()));
    const double dpi = device ? device->logicalDpiY() / scale : 96;
    return std::max(1, int(points * dpi / 72 + 0.5));
}

Fonts MakeFonts(const QPainter& painter, int points)
{
    Fonts fonts;
    const int size = std::max(1, points);
    fonts.label = QFont(QStringLiteral("Liberation Sans"));
    fonts.label.setPixelSize(pixelSize(painter, size));
    fonts.axisName = fonts.label;
    fonts.axisName.setPixelSize(pixelSize(painter, int(1.4 * size + 0.5)));
    fonts.axisName.setBold(true);
    fonts.title = fonts.label;
    fonts.title.setPixelSize(pixelSize(painter, int(1.6 * size + 0.5)));
    fonts.title.setBold(true);
    return fonts;
}

QRectF plotArea(QPainter& painter, const QRect& rect, const Chart& chart)
{
    return MakeLayout(painter, rect, chart).plot;
}

QRectF legendArea(QPainter& painter, const QRect& rect, const Chart& chart)
{
    return MakeLayout(painter, rect, chart).legend;
}

void paint(QPainter& painter, const QRect& deviceRect, const Chart& chart)
{
    painter.save();
    // Lines, markers and gaps are measured in screen pixels, so a printed chart looks as it does on screen.
    const double k = DeviceScale(painter);
    QRect rect = deviceRect;
    if (k > 1) {
        painter.translate(deviceRect.topLeft());
        painter.scale(k, k);
        rect = QRect(QPoint(), (QSizeF(deviceRect.size()) / k).toSize());
    }
    painter.setClipRect(rect);
    painter.fillRect(rect, chart.background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Layout layout = MakeLayout(painter, rect, chart);
    if (!chart.title.isEmpty()) {
        painter.setFont(layout.fonts.title);
        painter.setPen(chart.text);
        // A title wider than the chart is shortened at its end, keeping its size.
        painter.drawText(layout.titleBox, Qt::AlignCenter,
            QFontMetricsF(layout.fonts.title).elidedText(chart.title, Qt::ElideRight, layout.titleBox.width()));
    }
    // The page without its padding and title, then without the legend: where the axis names go.
    const double pad = QFontMetricsF(layout.fonts.label).height() * 0.6;
    QRectF area = QRectF(rect).adjusted(pad, pad, -pad, -pad);
    if (!chart.title.isEmpty())
        area.setTop(layout.titleBox.bottom() + pad / 2);
    if (!layout.legend.isEmpty())
        PlaceLegend(painter, area, chart, layout.fonts, true);
    area.adjust(-pad, -pad, pad, pad);
    if (chart.kind == ChartKind::Pie) {
        PaintPie(painter, layout.plot, chart, layout.fonts);
    } else {
        const Frame frame = MakeFrame(chart, layout.plot, layout.fonts);
        PaintAxes(painter, area, frame, chart, layout.fonts, layout);
        painter.save();
        painter.setClipRect(
            layout.plot.adjusted(-1, -std::max(0.0, -BarDepth(chart, layout.plot.height() / 12).y()) - 1,
                std::max(0.0, BarDepth(chart, layout.plot.height() / 12).x()) + 1, 1),
            Qt::IntersectClip);
        if (chart.kind == ChartKind::Bar) {
            PaintBars(painter, frame, chart, layout.fonts);
        } else {
            PaintMarks(painter, frame, chart);
            PaintFills(painter, frame, chart);
            PaintLines(painter, frame, chart, layout.fonts);
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace plotkit
