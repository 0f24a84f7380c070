// A line chart of generated rows, built and drawn as the program does: into a PNG file, or repainted in a
// window-sized image after a zoom step. chart-bench POINTS OUT.png | chart-bench --repaint
#include "charts/chart_image.h"
#include "charts/line_chart.h"
#include "plotkit/chart_renderer.h"
#include "tables/result_source.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// X and Y as right-aligned numbers in fixed columns, as a result's rows hold them.
class Rows : public ResultSource {
public:
    explicit Rows(int count)
    {
        m_table.m_mapColumns[1] = {QStringLiteral("X"), 1, 10, 0, 2, 10, 2, 2};
        m_table.m_mapColumns[2] = {QStringLiteral("Y"), 11, 10, 0, 2, 10, 2, 2};
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(0, 400);
        for (int i = 0; i < count; ++i) {
            const int y = int(5000 + 3000 * std::sin(i / 2000.0)) + noise(random);
            char row[24];
            std::snprintf(row, sizeof row, "%10d%10d", i, y);
            m_rows.Append(CTcpHPResultLine::FromString(std::string_view(row, 20)));
        }
    }
    const CTcpHPTPnl* GetTPnl() const override { return &m_table; }
    const CTcpHPSayLegend* GetLegend() const override { return &m_legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return nullptr; }
    const SharedRows& GetLines() const override { return m_rows; }
    int GetDisplayVersion() const override { return 1; }

private:
    CTcpHPTPnl m_table;
    CTcpHPSayLegend m_legend;
    SharedRows m_rows;
};

// A solid curve 3 pixels wide: where more than two points share a pixel column the renderer fills the column
// from the lowest to the highest point, widened by the pen, without smoothing, as a wide line there covers.
ChartLineDefinition Solid()
{
    ChartLineDefinition d;
    d.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    d.data->x = QStringLiteral("X");
    d.data->y = QStringLiteral("Y");
    d.single_curve = std::make_unique<ChartLineDefinition::_PAGE_SINGLE_CURVE>();
    d.single_curve->legend = QStringLiteral("Y");
    d.single_curve->lncolor = 0x8B0000;
    d.single_curve->lntype = 1;
    d.single_curve->thickness = 3;
    d.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
    d.options->title = QStringLiteral("Points");
    return d;
}

// Milliseconds per paint of the chart zoomed to its middle half, the best of a few rounds.
double RepaintMs(int points)
{
    Rows rows(points);
    const ChartLineDefinition definition = Solid();
    CLineChart chart(&rows, &definition);
    chart.BuildChart();
    plotkit::Chart& c = chart.Chart();
    const double span = c.x.max - c.x.min;
    c.x.view = std::pair(c.x.min + span / 4, c.x.max - span / 4);
    QImage image(1600, 1200, QImage::Format_RGB32);
    double best = 1e9;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        plotkit::paint(painter, image.rect(), c);
        painter.end();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--repaint") {
        const double big = RepaintMs(100000), small = RepaintMs(1000);
        std::printf(
            "repaint 100000 points %.1f ms, 1000 points %.1f ms\nrepaint ratio %.2f\n", big, small, big / small);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: chart-bench POINTS OUT.png | chart-bench --repaint\n");
        return 2;
    }
    Rows rows(std::atoi(argv[1]));
    const ChartLineDefinition definition = Solid();
    CLineChart chart(&rows, &definition);
    if (!chart.BuildChart())
        return 1;
    QString error;
    const charts::ChartImageResult written = charts::ExportChart(
        chart.Chart(), QSize(1600, 1200), QStringLiteral("png"), QString::fromLocal8Bit(argv[2]), true, error);
    return written.path.isEmpty() ? 1 : 0;
}
