#include "plotkit/chart_parts.h"
#include "plotkit/chart_renderer.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

using namespace plotkit;

namespace {

QImage Render(const Chart& chart, QSize size = {800, 600})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, QRect(QPoint(), size), chart);
    return image;
}

bool IsColor(QRgb pixel, const QColor& color, int tolerance = 40)
{
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
        std::abs(qBlue(pixel) - color.blue()) <=
        tolerance;
}

// The device rectangle the plot takes in an image of that size.
QRectF PlotOf(const Chart& chart, QSize size = {800, 600})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    return plotArea(painter, QRect(QPoint(), size), chart);
}

// Where the bars' value labels of a chart of that size stand, with the plot and frame they were placed in.
struct BarLabelsOf {
    QRectF plot;
    Frame frame;
    std::vector<QRectF> labels;
};

BarLabelsOf LayBarLabels(const Chart& chart, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    BarLabelsOf laid;
    laid.plot = plotArea(painter, QRect(QPoint(), size), chart);
    const Fonts fonts = MakeFonts(painter, chart.fontSize);
    laid.frame = MakeFrame(chart, laid.plot, fonts);
    laid.labels = BarLabelBoxes(laid.frame, chart, fonts);
    return laid;
}

Chart LineChart(std::vector<double> x, std::vector<double> y)
{
    Chart chart;
    chart.legend = LegendPos::Hidden;
    chart.x.fixed = chart.y.fixed = true;
    chart.x.min = 0;
    chart.x.max = 100;
    chart.y.min = 0;
    chart.y.max = 100;
    Series series;
    series.x = std::move(x);
    series.y = std::move(y);
    series.color = Qt::red;
    series.width = 3;
    chart.series.push_back(series);
    return chart;
}

}  // namespace

TEST(ChartRenderer, HundredThousandPointsKeepOneRowSpike)
{
    std::vector<double> x, y;
    for (int i = 0; i < 100000; ++i) {
        x.push_back(i / 1000.0);
        y.push_back(i == 50000 ? 95 : 10 + (i % 7));
    }
    Chart chart = LineChart(x, y);
    chart.series[0].dash = Dash::Dashed;
    const QImage image = Render(chart);
    const QRectF plot = PlotOf(chart);
    const int column = int(plot.left() + 0.5 * plot.width());
    bool high = false;
    for (int dx = -2; dx <= 2 && !high; ++dx)
        for (int row = int(plot.top()); row < int(plot.top() + plot.height() * 0.1); ++row)
            high = high || IsColor(image.pixel(column + dx, row), Qt::red, 120);
    EXPECT_TRUE(high) << "the one-row spike to 95 must reach the top tenth";
}

TEST(ChartRenderer, RepeatedMarksFinerThanAPixelStillEnd)
{
    Chart chart = LineChart({0, 100}, {0, 0});
    chart.x.max = 1e9;
    chart.marks.push_back({false, 0, 1e-6, 0, Qt::blue, 1, Dash::Solid});
    chart.marks.push_back({true, 5, 1e-3, 1e-4, QColor(0, 200, 0, 80), 1, Dash::Solid});
    const QImage image = Render(chart);  // ends: one line per pixel column at most
    EXPECT_FALSE(image.isNull());
}

TEST(ChartRenderer, FillOnlyWhereTheUpperCurveIsAbove)
{
    Chart chart = LineChart({0, 100}, {20, 80});
    Series b;
    b.x = {0, 100};
    b.y = {80, 20};
    b.color = Qt::black;
    chart.series.push_back(b);
    chart.fills.push_back({0, 1, QColor(0, 0, 255)});
    const QImage image = Render(chart);
    const QRectF plot = PlotOf(chart);
    auto at = [&](double x, double y) {
        return image.pixel(int(plot.left() + x / 100 * plot.width()), int(plot.bottom() - y / 100 * plot.height()));
    };
    EXPECT_TRUE(IsColor(at(75, 50), Qt::blue));
    EXPECT_FALSE(IsColor(at(25, 50), Qt::blue));
    EXPECT_FALSE(IsColor(at(75, 90), Qt::blue));
}

TEST(ChartScales, BarValueRangeReachesNegativesAndStacks)
{
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.categories = {"a", "b"};
    Series one, two;
    one.y = {10, -20};
    two.y = {30, 5};
    chart.series = {one, two};
    struct Case {
        Stacking stacking;
        double lo, hi;
    };
    for (const Case& c :
        {Case {Stacking::Cluster, -21, 31.5}, Case {Stacking::Stacked, -21, 42}, Case {Stacking::Percent, 0, 100}}) {
        chart.stacking = c.stacking;
        const auto [lo, hi] = BarValueRange(chart);
        EXPECT_DOUBLE_EQ(lo, c.lo);
        EXPECT_DOUBLE_EQ(hi, c.hi);
    }
}

TEST(ChartScales, TicksAreRoundOrTheFixedUnit)
{
    EXPECT_EQ(TickValues(0, 100, 0, 5), (std::vector<double> {0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(TickValues(-7, 7, 5, 0), (std::vector<double> {-5, 0, 5}));
    EXPECT_TRUE(TickValues(5, 5, 0, 5).empty());
    EXPECT_LE(TickValues(0, 1e9, 1, 5).size(), 201u);  // a unit far too fine is coarsened
    // Zoomed in below the precision of the numbers: one tick, and an end.
    const double twoUlps = std::nextafter(std::nextafter(1e9, 2e9), 2e9);
    EXPECT_EQ(TickValues(1e9, twoUlps, 0, 5).size(), 1u);
    EXPECT_LE(TickValues(1e9, 1e9 + 1e-6, 1e-9, 5).size(), 201u);
}

TEST(ChartRenderer, AnglesPastNinetyDegreesTurnOn)
{
    Chart pie;
    pie.kind = ChartKind::Pie;
    pie.threeD = true;
    Series p;
    p.y = {1, 2};
    pie.series = {p};
    Chart bars;
    bars.kind = ChartKind::Bar;
    bars.threeD = true;
    bars.categories = {"a", "b"};
    Series b;
    b.y = {3, 5};
    bars.series = {b};
    auto tilted = [](Chart chart, int rise, int turn) {
        chart.rotateX = rise;
        chart.rotateY = turn;
        return Render(chart, {400, 300});
    };
    // Past the top view a pie flattens as far as it rose; boxes turned on past 90 degrees swing back.
    EXPECT_EQ(tilted(pie, 135, 0), tilted(pie, 45, 0));
    EXPECT_NE(tilted(pie, 135, 0), tilted(pie, 90, 0));
    EXPECT_EQ(tilted(bars, 30, 100), tilted(bars, 30, 80));
    EXPECT_NE(tilted(bars, 30, 100), tilted(bars, 30, 90));
    EXPECT_EQ(tilted(bars, 110, 30), tilted(bars, 70, 30));
}

TEST(ChartScales, LabelSpaceRefusesOverlaps)
{
    LabelSpace space;
    EXPECT_TRUE(space.Take(QRectF(10, 10, 40, 12)));
    EXPECT_FALSE(space.Take(QRectF(45, 15, 40, 12)));
    EXPECT_TRUE(space.Take(QRectF(51, 10, 40, 12)));
    EXPECT_TRUE(space.Take(QRectF(500, 500, 40, 12)));
}

TEST(ChartRenderer, EveryKindPaintsItsColours)
{
    Chart bars;
    bars.kind = ChartKind::Bar;
    bars.categories = {"a", "b", "c"};
    Series s;
    s.y = {3, 5, 2};
    s.color = QColor(200, 0, 0);
    bars.series = {s};
    Chart pie;
    pie.kind = ChartKind::Pie;
    pie.categories = {"x", "y"};
    Series p;
    p.y = {1, 1};
    p.pointColors = {QColor(200, 0, 0), QColor(200, 0, 0)};
    pie.series = {p};
    for (bool threeD : {false, true})
        for (bool vertical : {true, false})
            for (Chart* chart : {&bars, &pie}) {
                chart->threeD = threeD;
                chart->vertical = vertical;
                const QImage image = Render(*chart, {400, 300});
                int red = 0;
                for (int y = 0; y < image.height(); y += 2)
                    for (int x = 0; x < image.width(); x += 2)
                        red += IsColor(image.pixel(x, y), QColor(200, 0, 0), 30);
                EXPECT_GT(red, 500) << int(chart->kind) << threeD << vertical;
            }
}

TEST(ChartRenderer, BarLabelsStandInsideThePlot)
{
    // Wide labels on the longest bars, upright and lying, flat and turned, above and below zero.
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.dataLabels = true;
    chart.fontSize = 10;  // labels narrower than their bars' places
    chart.categories = {"north", "south", "east"};
    Series series;
    series.labels = {"1.234.567.890", "12", "987.654.321"};
    for (bool vertical : {true, false})
        for (bool threeD : {false, true})
            for (std::vector<double> values :
                {std::vector<double> {1234567890, 12, 987654321}, std::vector<double> {-1234567890, 12, 987654321}}) {
                chart.vertical = vertical;
                chart.threeD = threeD;
                series.y = values;
                chart.series = {series};
                const auto [plot, frame, labels] = LayBarLabels(chart, QSize(640, 400));
                ASSERT_EQ(labels.size(), 3u);
                for (const QRectF& label : labels)
                    EXPECT_TRUE(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label))
                        << vertical << threeD << values[0] << " label " << label.left() << "," << label.top() << " "
                        << label.width() << "x" << label.height() << " plot " << plot.left() << "," << plot.top() << " "
                        << plot.width() << "x" << plot.height();
                // A single series' bars stand centred on their categories, as the axis labels do.
                if (!threeD)
                    for (size_t c = 0; c < labels.size(); ++c) {
                        const QPointF middle = frame.At(double(c), 0);
                        EXPECT_NEAR(vertical ? labels[c].center().x() : labels[c].center().y(),
                            vertical ? middle.x() : middle.y(), 0.5);
                    }
                // The bars keep most of the plot: the longest still reaches past half of it.
                const QRectF& longest = labels[values[0] > 0 ? 0 : 2];
                EXPECT_GT(vertical ? plot.bottom() - longest.bottom() : longest.left() - plot.left(),
                    (vertical ? plot.height() : plot.width()) / 3);
            }
}

TEST(ChartRenderer, AValueLabelWiderThanItsBarMovesInsideThePlotWhole)
{
    // Twelve applications in a small chart: the labels are wider than their bars, the first and last would
    // stand over the plot's edges and be cut there.
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.dataLabels = true;
    Series series;
    for (int c = 0; c < 12; ++c) {
        chart.categories << QString("A%1").arg(c);
        series.y.push_back(250 - 10 * c);
        series.labels << QString::number(250 - 10 * c);
    }
    chart.series = {series};
    for (bool threeD : {false, true})
        for (const QSize size : {QSize(160, 120), QSize(320, 240)}) {
            chart.threeD = threeD;
            const auto [plot, frame, labels] = LayBarLabels(chart, size);
            EXPECT_EQ(labels.size(), 12u) << threeD << " " << size.width();
            for (const QRectF& label : labels)
                EXPECT_TRUE(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label))
                    << threeD << " " << size.width() << ": label " << label.left() << "," << label.top() << " "
                    << label.width() << " plot " << plot.left() << "," << plot.width();
        }
}

// A label sits on its stack: where it is broader than the stack's place on the axis it would cover the stacks
// beside it, and is left out; a chart with room keeps every one.
TEST(ChartRenderer, AStacksLabelsStayOverTheirOwnStack)
{
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.stacking = Stacking::Stacked;
    chart.dataLabels = true;
    chart.threeD = true;
    chart.legend = LegendPos::Hidden;
    for (int c = 0; c < 12; ++c)
        chart.categories << QString("A%1").arg(c);
    for (int s = 0; s < 4; ++s) {
        Series series;
        for (int c = 0; c < 12; ++c) {
            series.y.push_back(40000 + 1000 * c + 500 * s);
            series.labels << QString("%1:37:56").arg(10 + s);
        }
        chart.series.push_back(series);
    }
    for (bool vertical : {true, false}) {
        chart.vertical = vertical;
        for (const QSize size : {QSize(520, 280), QSize(2400, 1400)}) {
            const auto [plot, frame, labels] = LayBarLabels(chart, size);
            const double slot = (vertical ? plot.width() : plot.height()) / (frame.x1 - frame.x0);
            for (const QRectF& label : labels) {
                EXPECT_LE(vertical ? label.width() : label.height(), slot) << vertical << " " << size.width();
            }
            if (vertical) {
                EXPECT_EQ(labels.size(), size.width() > 1000 ? 48u : 0u) << size.width();
            }
        }
    }
}

TEST(ChartRenderer, APrintersPixelsDrawLinesAsThickAsTheScreens)
{
    // A flat red line 3 screen pixels wide, on a 96 dpi image and on a 300 dpi page of the same inches.
    for (const int dpi : {96, 300}) {
        const QSize size(8 * dpi, 6 * dpi);
        QImage page(size, QImage::Format_RGB32);
        page.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        page.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        {
            QPainter painter(&page);
            paint(painter, QRect(QPoint(), size), LineChart({0, 100}, {50, 50}));
        }
        int thick = 0;
        for (int y = 0; y < size.height(); ++y)
            thick += IsColor(page.pixel(size.width() / 2, y), Qt::red, 120) ? 1 : 0;
        EXPECT_NEAR(thick, 3.0 * dpi / 96, 2) << dpi;
    }
}

TEST(ChartRenderer, ADenseCurveCrossesTheColumnsItHasNoPointsIn)
{
    // Two clusters of 1,500 points each, far more than pixel columns, joined by one long rise.
    std::vector<double> x, y;
    for (int i = 0; i < 1500; ++i) {
        x.push_back(i / 150.0);
        y.push_back(10 + i % 2);
    }
    for (int i = 0; i < 1500; ++i) {
        x.push_back(90 + i / 150.0);
        y.push_back(90 + i % 2);
    }
    const Chart chart = LineChart(x, y);
    const QImage image = Render(chart);
    const QRectF plot = PlotOf(chart);
    const QPointF middle(plot.left() + plot.width() * 0.5, plot.bottom() - plot.height() * 0.5);
    bool crossed = false;
    for (int dy = -4; dy <= 4; ++dy)
        crossed = crossed || IsColor(image.pixel(middle.toPoint() + QPoint(0, dy)), Qt::red, 120);
    EXPECT_TRUE(crossed);
}

TEST(ChartRenderer, AnExplodedSliceOfATiltedPieShowsItsCutFace)
{
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.threeD = true;
    chart.rotateX = 45;
    chart.legend = LegendPos::Hidden;
    Series pie;
    pie.y = {1, 1, 1};
    pie.pointColors = {QColor(0xC0, 0x30, 0x30), QColor(0x30, 0xC0, 0x30), QColor(0x30, 0x30, 0xC0)};
    pie.explosion = {0, 0, 30};  // the left third, from 90 to 210 degrees, stands out
    chart.series.push_back(pie);
    const QImage image = Render(chart);
    const QColor face = pie.pointColors[2].darker(150);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsColor(image.pixel(x, y), face, 6) ? 1 : 0;
    EXPECT_GT(count, 200);
}

TEST(ChartRenderer, TextsKeepTheDefinitionsSizeInASmallChart)
{
    // The title's ink is as tall in a small chart as in a big one.
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.title = QStringLiteral("Hg");
    chart.fontSize = 10;
    auto inkRows = [&](QSize size) {
        const QImage image = Render(chart, size);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    const int big = inkRows({1600, 1200});
    EXPECT_GT(big, 10);
    EXPECT_NEAR(inkRows({400, 300}), big, 1);
}

// In a chart too small for it, the upright axis name is shortened to the plot's side, so that it runs neither
// into the title nor off the chart's bottom.
TEST(ChartRenderer, AnAxisNameTooLongForASmallChartIsShortened)
{
    Chart chart = LineChart({0, 100}, {0, 100});
    chart.fontSize = 10;
    chart.title = QStringLiteral("Run times of a payment and a ledger job, one run a night each");
    chart.y.title = QStringLiteral("Run time in hours, minutes and seconds");
    const QSize size(400, 300);
    const QImage image = Render(chart, size);
    const QRectF plot = PlotOf(chart, size);
    int lowest = 0;  // the lowest ink row left of the tick labels
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < plot.left() - 36; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                lowest = y;
    EXPECT_LT(lowest, plot.bottom() + 4);
}

namespace {

Chart SmallSegmentsPie()
{
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.legend = LegendPos::Hidden;
    chart.fontSize = 10;
    chart.dataLabels = true;
    Series pie;
    for (int i = 0; i < 21; ++i) {
        pie.y.push_back(i == 0 ? 1000 : 1);
        pie.labels.push_back(QStringLiteral("segment %1").arg(i + 1));
    }
    chart.series.push_back(pie);
    return chart;
}

}  // namespace

TEST(ChartRenderer, EveryPieLabelIsDrawnClearOfTheOthers)
{
    // Twenty thin segments side by side: each keeps its label, none covers another, all stay on the page.
    const Chart chart = SmallSegmentsPie();
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRectF plot = plotArea(painter, image.rect(), chart);
    const std::vector<PieLabel> labels = PieLabels(plot, chart, MakeFonts(painter, chart.fontSize));
    ASSERT_EQ(labels.size(), 21u);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(QRectF(image.rect()).contains(labels[i].box)) << i;
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const QRectF both = labels[i].box.intersected(labels[j].box);
            EXPECT_LT(both.width() * both.height(), 0.5) << i << " and " << j;
        }
    }
}

TEST(ChartRenderer, ASegmentsOwnColourOutlinesItAndDrawsItsLabelLine)
{
    const QColor red(200, 0, 0);
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.legend = LegendPos::Hidden;
    chart.dataLabels = true;
    chart.rotateY = 0;
    Series pie;
    pie.y = {1, 1};  // halves parted upright through the centre
    pie.labels = {QStringLiteral("first"), QStringLiteral("second")};
    pie.pointColors = {red, red};
    chart.series.push_back(pie);
    const QImage image = Render(chart);
    const QRectF plot = PlotOf(chart);
    const QPoint centre = plot.center().toPoint();
    for (int up = 5; up < 30; ++up)
        EXPECT_TRUE(IsColor(image.pixel(centre - QPoint(0, up)), red)) << up;
    QPainter painter;
    QImage scratch(image.size(), QImage::Format_RGB32);
    painter.begin(&scratch);
    const std::vector<PieLabel> labels = PieLabels(plot, chart, MakeFonts(painter, chart.fontSize));
    painter.end();
    ASSERT_EQ(labels.size(), 2u);
    for (const PieLabel& label : labels) {
        const QPoint middle = ((label.line[0] + label.line[1]) / 2).toPoint();
        bool reddish = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QRgb pixel = image.pixel(middle + QPoint(dx, dy));
                reddish = reddish || qRed(pixel) - qGreen(pixel) > 60;
            }
        EXPECT_TRUE(reddish) << middle.x() << "," << middle.y();
    }
}

namespace {

// The sample site's pie of run times: a dozen applications, each with its time in the legend.
Chart RunTimePie(LegendPos legend, int segments = 12)
{
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.threeD = true;
    chart.rotateX = 45;
    chart.title = QStringLiteral("Run time a day by application");
    chart.legend = legend;
    chart.fontSize = 10;
    chart.dataLabels = true;
    Series pie;
    for (int i = 0; i < segments; ++i) {
        pie.y.push_back(10 + i);
        pie.labels.push_back(QStringLiteral("%1%").arg(8 + i % 3));
        pie.legendTexts.push_back(QStringLiteral("Application %1 - %2:15:00").arg(QChar('A' + i)).arg(10 + i));
    }
    chart.series.push_back(pie);
    return chart;
}

Chart ThreeCurves(LegendPos legend)
{
    Chart chart = LineChart({0, 100}, {0, 100});
    chart.legend = legend;
    chart.fontSize = 10;
    chart.title = QStringLiteral("Payments against ledger");
    for (const char* name : {"Payments PAY0100", "Ledger LDG0200", "Average of the week"}) {
        chart.series.push_back(chart.series.front());
        chart.series.back().name = QLatin1String(name);
    }
    chart.series.erase(chart.series.begin());
    return chart;
}

Chart Named(Chart chart)
{
    chart.x.title = QStringLiteral("Started");
    chart.y.title = QStringLiteral("Run time");
    return chart;
}

}  // namespace

// The legend never takes the room the plot needs: it is bounded, goes below the plot, or is left out of a
// chart too small for it; a big chart keeps it where the definition puts it.
TEST(ChartRenderer, TheLegendLeavesThePlotItsShareOfTheChart)
{
    struct Case {
        const char* name;
        Chart chart;
        QSize size;
        bool legend;  // shown at all
        bool beside;  // shown where asked, at the side
    };
    const Case cases[] = {
        {"small pie, many segments", RunTimePie(LegendPos::Right), {320, 240}, false, false},
        {"small pie, few segments", RunTimePie(LegendPos::Right, 3), {320, 240}, true, true},
        {"small pie, legend below", RunTimePie(LegendPos::Bottom), {320, 240}, false, false},
        {"big pie", RunTimePie(LegendPos::Right), {1600, 1200}, true, true},
        {"small line chart", ThreeCurves(LegendPos::Right), {320, 240}, true, true},
        {"line chart", ThreeCurves(LegendPos::Right), {800, 600}, true, true},
        {"short line chart", ThreeCurves(LegendPos::Bottom), {460, 220}, true, false},
        {"shorter line chart", ThreeCurves(LegendPos::Bottom), {460, 170}, false, false},
        {"line chart in a small pane", Named(ThreeCurves(LegendPos::Bottom)), {230, 130}, false, false},
        // A pie in a wide, low pane fills a square of its height: the legend takes what lies beside it, also
        // one asked for below, where it finds no room.
        {"wide low pie", RunTimePie(LegendPos::Right), {1000, 160}, true, true},
        {"wide lower pie, many entries", RunTimePie(LegendPos::Right), {900, 110}, true, true},
        {"wide low pie, legend below", RunTimePie(LegendPos::Bottom), {1000, 120}, true, true},
        {"low pie, few segments, legend below", RunTimePie(LegendPos::Bottom, 4), {300, 150}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.size, QImage::Format_RGB32);
        QPainter painter(&image);
        const QRect rect(QPoint(), c.size);
        const QRectF plot = plotArea(painter, rect, c.chart);
        const QRectF legend = legendArea(painter, rect, c.chart);
        // A pie keeps at least a third of the chart's shorter side each way; a line chart gives some of its
        // plot to the axes' labels.
        const bool pie = c.chart.kind == ChartKind::Pie;
        if (pie) {
            EXPECT_GE(std::min(plot.width(), plot.height()), std::min(c.size.width(), c.size.height()) / 3.0);
        } else {
            EXPECT_GE(plot.width(), c.size.width() * 0.4);
            EXPECT_GE(plot.height(), c.size.height() * 0.3);
        }
        EXPECT_EQ(!legend.isEmpty(), c.legend);
        if (legend.isEmpty())
            continue;
        EXPECT_FALSE(legend.intersects(plot));
        EXPECT_TRUE(QRectF(rect).contains(legend));
        EXPECT_EQ(legend.left() > plot.right(), c.beside);
        // At most a third of the chart, or for a pie what lies past the square it fills.
        const double side = c.beside ? legend.width() : legend.height();
        const double third = (c.beside ? c.size.width() : c.size.height()) / 3.0;
        if (pie)
            EXPECT_LE(
                side, std::max(third, c.beside ? c.size.width() - plot.height() : c.size.height() - plot.width()));
        else
            EXPECT_LE(side, third);
    }
}

// An upright axis name that would be shortened to a lone "…" is left out, and the plot takes its strip.
TEST(ChartRenderer, AnAxisNameWithNoRoomLeftGivesItsStripToThePlot)
{
    Chart chart = ThreeCurves(LegendPos::Bottom);
    chart.x.title = QStringLiteral("Started");
    chart.y.title = QStringLiteral("Run time in hours, minutes and seconds");
    Chart nameless = chart;
    nameless.y.title.clear();
    EXPECT_NEAR(PlotOf(chart, {460, 110}).left(), PlotOf(nameless, {460, 110}).left(), 0.01);
    EXPECT_GT(PlotOf(chart).left(), PlotOf(nameless).left() + 10);
}

namespace {

const QStringList kApplications = {QStringLiteral("AML"), QStringLiteral("ARC"), QStringLiteral("CRD"),
    QStringLiteral("DEP"), QStringLiteral("DWH"), QStringLiteral("FXR"), QStringLiteral("LDG"), QStringLiteral("LON"),
    QStringLiteral("PAY"), QStringLiteral("RSK"), QStringLiteral("SEC"), QStringLiteral("STM")};

// Whether any pixel of the column differs from the page.
bool InkIn(const QImage& image, int x, const QColor& page = Qt::white)
{
    for (int y = 0; y < image.height(); ++y)
        if (!IsColor(image.pixel(x, y), page, 30))
            return true;
    return false;
}

Chart Bars(const QStringList& categories)
{
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.fontSize = 10;
    chart.categories = categories;
    return chart;
}

}  // namespace

// Tick labels wider than their room are cut at their end or left out; none is cut by the chart's edge.
TEST(ChartRenderer, TickLabelsStayOnThePage)
{
    Chart owners = Bars({QStringLiteral("CMPOPS"), QStringLiteral("CUSOPS"), QStringLiteral("DWHOPS")});
    owners.vertical = false;
    owners.legend = LegendPos::Hidden;
    Series jobs;
    jobs.y = {40, 60, 80};
    owners.series = {jobs};
    Chart times = LineChart({0, 100}, {0, 100});
    times.fontSize = 10;
    times.y.label = [](double v) { return QStringLiteral("00:%1:00").arg(int(v / 5), 2, 10, QChar('0')); };
    Chart dates = LineChart({0, 100}, {0, 100});
    dates.fontSize = 10;
    dates.x.label = [](double v) { return QStringLiteral("14.12.2026 %1:00").arg(int(v / 5), 2, 10, QChar('0')); };
    struct Case {
        const char* name;
        const Chart& chart;
        QSize size;
    };
    const Case cases[] = {
        {"lying categories", owners, {150, 150}},
        {"lying categories, narrower", owners, {120, 160}},
        {"time values", times, {120, 150}},
        {"dates below short values", dates, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Render(c.chart, c.size);
        for (int x : {0, 1, c.size.width() - 2, c.size.width() - 1})
            EXPECT_FALSE(InkIn(image, x)) << "column " << x;
        // The upright labels still say something.
        const QRectF plot = PlotOf(c.chart, c.size);
        bool ink = false;
        for (int x = 2; x < plot.left() - 6 && !ink; ++x)
            ink = InkIn(image, x);
        EXPECT_TRUE(ink);
    }
}

// A category label that fits its bar's slot is drawn, whatever its neighbours are, at every size.
TEST(ChartRenderer, EveryBarWithRoomForItsLabelKeepsIt)
{
    Chart chart = Bars(kApplications);
    chart.threeD = true;
    chart.stacking = Stacking::Stacked;
    chart.title = QStringLiteral("Run time a day by application and job class");
    chart.x.title = QStringLiteral("Application");
    chart.y.title = QStringLiteral("Run time a day (h:mm:ss)");
    for (const char* name : {"A", "B", "C", "P"}) {
        Series series;
        series.name = QLatin1String(name);
        for (int c = 0; c < kApplications.size(); ++c)
            series.y.push_back(10 + (c * 7 + name[0]) % 9);
        chart.series.push_back(series);
    }
    for (int width = 400; width <= 960; width += 20) {
        const QSize size(width, width * 5 / 8);
        const QImage image = Render(chart, size);
        QPainter painter;
        QImage scratch(size, QImage::Format_RGB32);
        painter.begin(&scratch);
        const QRectF plot = plotArea(painter, QRect(QPoint(), size), chart);
        const QFontMetricsF metrics(MakeFonts(painter, chart.fontSize).label);
        painter.end();
        const double slot = plot.width() / double(kApplications.size());
        for (int c = 0; c < kApplications.size(); ++c) {
            const double w = metrics.horizontalAdvance(kApplications[c]);
            if (w + metrics.averageCharWidth() > slot)
                continue;
            const double middle = plot.left() + (c + 0.5) * slot;
            int ink = 0;
            for (int y = int(plot.bottom() + 6); y < int(plot.bottom() + 5 + metrics.height()); ++y)
                for (int x = int(middle - w / 2); x <= int(middle + w / 2); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            EXPECT_GT(ink, 10) << width << " " << kApplications[c].toStdString();
        }
    }
}

// Where labels would shrink a pie, they give way: the pie keeps at least half its size, and labels that
// are drawn stand whole and clear of each other.
TEST(ChartRenderer, APiesLabelsGiveWayBeforeThePieDoes)
{
    Chart chart;
    chart.kind = ChartKind::Pie;
    chart.title = QStringLiteral("Share of the run time a day by application");
    chart.legend = LegendPos::Hidden;
    chart.fontSize = 10;
    chart.dataLabels = true;
    Series pie;
    for (int i = 0; i < kApplications.size(); ++i) {
        pie.y.push_back(70 + i % 3 * 10);
        pie.labels.push_back(QStringLiteral("%1, %2.%3%").arg(kApplications[i]).arg(7 + i % 3).arg(i));
    }
    chart.series = {pie};
    struct Case {
        QSize size;
        int labels;  // -1: either all or none
    };
    for (const Case& c : {Case {{160, 120}, 0}, Case {{1000, 120}, 0}, Case {{230, 170}, -1}, Case {{320, 240}, 12},
             Case {{800, 600}, 12}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const QImage image = Render(chart, c.size);
        QImage scratch(c.size, QImage::Format_RGB32);
        QPainter painter(&scratch);
        const QRectF plot = plotArea(painter, scratch.rect(), chart);
        const Fonts fonts = MakeFonts(painter, chart.fontSize);
        const std::vector<PieLabel> labels = PieLabels(plot, chart, fonts);
        if (c.labels >= 0)
            EXPECT_EQ(int(labels.size()), c.labels);
        else
            EXPECT_TRUE(labels.empty() || labels.size() == 12u) << labels.size();
        // The pie's width by its coloured pixels.
        int left = c.size.width(), right = -1;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                const QColor pixel(image.pixel(x, y));
                if (std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                        std::min({pixel.red(), pixel.green(), pixel.blue()}) >
                    60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        EXPECT_GE(right - left, std::min(plot.width(), plot.height()) / 2);
        const QFontMetricsF metrics(fonts.label);
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GE(labels[i].box.width() - 6, metrics.horizontalAdvance(chart.series[0].labels[int(i)]) - 0.01);
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << i << " and " << j;
        }
    }
}
