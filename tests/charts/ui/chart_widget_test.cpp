#include "charts/ui/chart_widget.h"

#include "toolkit/themes.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(ChartWidget, CurvesReadOnADarkWindowAndKeepTheirColours)
{
    plotkit::Chart chart;
    chart.legend = plotkit::LegendPos::Hidden;
    plotkit::Series curve;
    curve.x = {0, 1};
    curve.y = {0.5, 0.5};
    curve.width = 4;
    curve.color = QColor(0, 0, 0x80);  // navy
    chart.series = {curve};
    charts::ChartZoom zoom;
    ChartWidget widget(chart, zoom);
    QPalette dark = widget.palette();
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, Qt::white);
    widget.setPalette(dark);
    widget.resize(400, 300);
    const QImage image = widget.grab().toImage();
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > pixel.red() + 40)  // the curve's hue
                best = std::max(best, Contrast(pixel, dark.color(QPalette::Base)));
        }
    EXPECT_GE(best, 4.4);
    EXPECT_EQ(chart.series.front().color, QColor(0, 0, 0x80));
}
