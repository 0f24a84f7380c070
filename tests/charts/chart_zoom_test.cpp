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
    zoom.Smaller(chart);
    EXPECT_EQ(zoom.factor, 4);
    zoom.Smaller(chart);
    zoom.Smaller(chart);
    EXPECT_EQ(zoom.factor, 0);
    EXPECT_FALSE(chart.x.view);
    EXPECT_EQ(chart.x.major, 600);
    // In to a span of one second, no further.
    while (zoom.CanBigger(chart))
        zoom.Bigger(chart);
    EXPECT_EQ(zoom.factor, 4096);
    EXPECT_DOUBLE_EQ(chart.x.view->second - chart.x.view->first, 1);
}

TEST(ChartZoom, TurningBarsAndPies)
{
    plotkit::Chart pie;
    pie.rotateX = 5;
    charts::TurnPie(pie, 'U');
    EXPECT_EQ(pie.rotateX, 1);
    charts::TurnPie(pie, 'L');
    EXPECT_EQ(pie.rotateY, 20);
    charts::TurnPie(pie, 'C');
    EXPECT_EQ(pie.rotateY, 0);
    EXPECT_EQ(pie.rotateX, 45);
    plotkit::Chart bars;
    for (int i = 0; i < 20; ++i)
        charts::TurnBars(bars, 'R');
    EXPECT_EQ(bars.rotateY, 90);
    charts::TurnBars(bars, 'C');
    EXPECT_EQ(bars.rotateY, charts::kDefaultTurn);
}
