#include "charts/chart_zoom.h"

#include <gtest/gtest.h>

using charts::ChartZoom;

TEST(ChartZoom, StepsOfTwoFromTheLeftEndOfTheBuildsRange)
{
    plotkit::Chart chart;
    chart.x.min = 8 * 3600;  // a time of day axis from 08:00
    chart.x.max = 8 * 3600 + 4096;
    chart.x.major = 600;
    ChartZoom zoom;
    zoom.timeAxis = true;
    for (int i = 0; i < 3; ++i)
        zoom.Bigger(chart);
    EXPECT_EQ(zoom.factor, 8);
    ASSERT_TRUE(chart.x.view);
    EXPECT_EQ(chart.x.view->first, 8 * 3600);
    EXPECT_EQ(chart.x.view->second - chart.x.view->first, 512);
    EXPECT_EQ(chart.x.major, 30);  // laid out for the span shown
    zoom.ScrollTo(chart, 1e9);
    EXPECT_EQ(chart.x.view->second, chart.x.max);  // kept inside
    // A zoom step starts from the axis's left end again, not from the part scrolled to.
    zoom.Smaller(chart);
    EXPECT_EQ(zoom.factor, 4);
    EXPECT_EQ(chart.x.view->first, 8 * 3600);
    zoom.ScrollTo(chart, 8 * 3600 + 2048);
    zoom.Bigger(chart);
    EXPECT_EQ(chart.x.view->first, 8 * 3600);
    zoom.Smaller(chart);
    zoom.Smaller(chart);
    zoom.Smaller(chart);
    EXPECT_EQ(zoom.factor, 0);
    EXPECT_FALSE(chart.x.view);
    EXPECT_EQ(chart.x.major, 600);
    // In past a span of one second, as far as the factor stays an int.
    while (zoom.CanBigger(chart))
        zoom.Bigger(chart);
    EXPECT_EQ(zoom.factor, 1 << 30);
    EXPECT_DOUBLE_EQ(chart.x.view->second - chart.x.view->first, 4096.0 / (1 << 30));
    EXPECT_GE(chart.x.major, 1);
}

TEST(ChartZoom, APlainAxisZoomsAboutTheLeftEndShownAndOnlyBarsZoomOutPastEverything)
{
    plotkit::Chart bars;
    bars.kind = plotkit::ChartKind::Bar;
    bars.categories = {"a", "b", "c", "d"};
    ChartZoom zoom;
    zoom.Smaller(bars);
    EXPECT_EQ(zoom.factor, -2);
    EXPECT_EQ(bars.x.view, std::pair(-0.5, 7.5));
    zoom.Smaller(bars);
    EXPECT_EQ(bars.x.view, std::pair(-0.5, 15.5));
    zoom.Bigger(bars);
    zoom.Bigger(bars);
    EXPECT_EQ(zoom.factor, 0);
    EXPECT_FALSE(bars.x.view);
    zoom.Bigger(bars);
    zoom.ScrollTo(bars, 1.5);
    zoom.Bigger(bars);
    EXPECT_EQ(bars.x.view, std::pair(1.5, 2.5));
    zoom.Smaller(bars);
    EXPECT_EQ(bars.x.view, std::pair(1.5, 3.5));

    plotkit::Chart line;
    line.x.min = 0;
    line.x.max = 100;
    ChartZoom plain;
    plain.Smaller(line);
    EXPECT_EQ(plain.factor, 0);
    EXPECT_FALSE(line.x.view);
    plain.Bigger(line);
    plain.ScrollTo(line, 30);
    plain.Bigger(line);
    EXPECT_EQ(line.x.view, std::pair(30.0, 55.0));
}

TEST(ChartZoom, TurningBarsAndPies)
{
    // "Up" stops a pie at a tilt of 1; nothing else stops a turn.
    plotkit::Chart pie;
    pie.rotateX = 5;
    charts::TurnPie(pie, 'U');
    EXPECT_EQ(pie.rotateX, 1);
    charts::TurnPie(pie, 'L');
    EXPECT_EQ(pie.rotateY, 20);
    for (int i = 0; i < 40; ++i) {
        charts::TurnPie(pie, 'D');
        charts::TurnPie(pie, 'L');
    }
    EXPECT_EQ(pie.rotateX, 401);
    EXPECT_EQ(pie.rotateY, -380);
    charts::TurnPie(pie, 'C');
    EXPECT_EQ(pie.rotateY, 0);
    EXPECT_EQ(pie.rotateX, 45);
    plotkit::Chart bars;
    for (int i = 0; i < 20; ++i) {
        charts::TurnBars(bars, 'R');
        charts::TurnBars(bars, 'D');
    }
    EXPECT_EQ(bars.rotateY, charts::kDefaultTurn + 200);
    EXPECT_EQ(bars.rotateX, charts::kDefaultRise - 200);
    charts::TurnBars(bars, 'C');
    EXPECT_EQ(bars.rotateY, charts::kDefaultTurn);
    EXPECT_EQ(bars.rotateX, charts::kDefaultRise);
}
