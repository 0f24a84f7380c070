// The histogram's drawing arithmetic: value steps, and step outlines that follow the bar edges on the time
// axis, sampled per pixel column only on the screen and only for very many change times.

#include "bar_fixture.h"
#include "timebar/bar_hist_paint.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;
using namespace timebar;

// The built chart with its curves counted, as the histogram pane counts them.
struct Chart : RunsChart {
    explicit Chart(int rows) : RunsChart(rows)
    {
        info = static_cast<CBarHistInfo*>(ctrl->HistInfo());
        if (info)
            for (auto& graph : info->graphs)
                FillCurves(*graph, *ctrl->Table());
    }
    CBarHistInfo* info = nullptr;
};

}  // namespace

TEST(BarHistPaint, ValueStepsFollowTheScaleAndTheLineHeight)
{
    const struct {
        double maximum;
        int height, line;
        double perPixel, major, minor;
    } cases[] = {
        {10, 200, 15, 0.05, 2, 0.4},  // one a line would crowd: doubled
        {250, 200, 15, 1.25, 50, 10},
        {100000, 100, 15, 1000, 50000, 10000},
        {10, 0, 15, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ValueSteps steps = StepsFor(c.maximum, c.height, c.line);
        EXPECT_DOUBLE_EQ(steps.valuePerPixel, c.perPixel) << c.maximum;
        EXPECT_DOUBLE_EQ(steps.major, c.major) << c.maximum;
        EXPECT_DOUBLE_EQ(steps.minor, c.minor) << c.maximum;
    }
}

TEST(BarHistPaint, TheStepsStandUnderTheBarEdgesAtAnyScroll)
{
    ScriptedPrompter prompter;
    Chart chart(12);
    ASSERT_TRUE(chart.info);
    ASSERT_EQ(chart.info->graphs.size(), 1u);
    const auto& all = *chart.info->graphs[0]->curves[2];  // every style
    EXPECT_EQ(all.maximum, 3);  // 25 minutes every 10 minutes
    CBarHistRenderer renderer(*chart.ctrl, *chart.info);
    QRect left, right;
    const QRect pane(0, 0, 1200, 300);
    renderer.PartsOf(0, pane, 300, 0, left, right);
    const HistLayout layout = renderer.LayoutOf(0, left, right);
    EXPECT_GT(layout.steps.valuePerPixel, 0);
    EXPECT_EQ(layout.maximum, 10);
    const TimeScale& scale = chart.ctrl->Area()->scale;
    for (int64_t scroll : {int64_t(0), int64_t(37)}) {
        const QPolygon outline = renderer.Outline(all, layout, scroll);
        ASSERT_GE(outline.size(), 4) << scroll;
        std::set<int> xs;
        for (const QPoint& point : outline)
            xs.insert(point.x());
        for (const auto& [ms, load] : all.load) {
            const int64_t x = right.left() + scale.TimeToX(BarTime::At(ms)) - scroll;
            if (x > right.left() && x < right.left() + right.width()) {
                EXPECT_TRUE(xs.count(int(x))) << ms << " at scroll " << scroll;
            }
        }
        EXPECT_EQ(outline.back().y(), layout.axisY);
    }
}

TEST(BarHistPaint, VeryManyChangesAreSampledOnTheScreenOnly)
{
    ScriptedPrompter prompter;
    Chart chart(4);
    ASSERT_TRUE(chart.info);
    auto& curve = *chart.info->graphs[0]->curves[0];
    const BarTime start = chart.ctrl->Area()->scale.start;
    for (int at : {5000, 5001}) {
        curve.Clear();
        for (int i = 0; i < at / 2; ++i)
            curve.AddInterval(start + i * 2000, start + i * 2000 + 1000, 1);
        if (at % 2)
            curve.AddInterval(start + 99999999, start + 99999999, 0);  // one more change time, no load
        curve.Accumulate();
        ASSERT_EQ(int(curve.load.size()), at);
        CBarHistRenderer renderer(*chart.ctrl, *chart.info);
        QRect left, right;
        renderer.PartsOf(0, QRect(0, 0, 900, 300), 300, 0, left, right);
        const HistLayout layout = renderer.LayoutOf(0, left, right);
        const int screen = int(renderer.Outline(curve, layout, 0).size());
        renderer.print = true;
        const int printed = int(renderer.Outline(curve, layout, 0).size());
        if (at == 5000)
            EXPECT_EQ(screen, printed);
        else
            EXPECT_LE(screen, 2 * (right.width() + 1) + 4);
    }
}

TEST(BarHistPaint, AnImageShowsTheCurvesInTheirColours)
{
    ScriptedPrompter prompter;
    Chart chart(40);
    ASSERT_TRUE(chart.info);
    QImage image(1200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    CBarHistRenderer renderer(*chart.ctrl, *chart.info);
    renderer.Paint(painter, image.rect(), 300, 0, 0);
    painter.end();
    int succ = 0;  // the SUCC curve's fill, RGB(122, 184, 138)
    for (int y = 0; y < image.height(); ++y)
        for (int x = 300; x < image.width(); ++x)
            succ += image.pixelColor(x, y) == QColor(122, 184, 138);
    EXPECT_GT(succ, 500);
}

TEST(BarHistPaint, TheTimeScaleEndsWhereTheRulerEnds)
{
    ScriptedPrompter prompter;
    Chart chart(12);
    ASSERT_TRUE(chart.info);
    for (const Unit unit : {Minute, Hour, Day, Month}) {
        chart.ctrl->SetScaleUnit(unit, 800);
        const int64_t end = chart.ctrl->Area()->scale.Width();
        const int split = 300, width = split + int(end) + 400;
        QImage image(width, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        CBarHistRenderer renderer(*chart.ctrl, *chart.info);
        renderer.Paint(painter, image.rect(), split, 0, 0);
        painter.end();
        QRect left, right;
        renderer.PartsOf(0, image.rect(), split, 0, left, right);
        const HistLayout layout = renderer.LayoutOf(0, left, right);
        // Under the axis, right of the ruler's end: neither ticks nor labels, only the graph's background.
        const QColor background = image.pixelColor(width - 1, layout.axisY + 3);
        int marks = 0;
        for (int y = layout.axisY + 1; y < layout.axisY + 40 && y < image.height(); ++y)
            for (int x = split + int(end) + 30; x < width; ++x)
                marks += image.pixelColor(x, y) != background;
        EXPECT_EQ(marks, 0) << "unit " << unit;
    }
}
