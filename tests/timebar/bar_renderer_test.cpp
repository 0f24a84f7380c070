// The bar area as the renderer draws it, on an image.

#include "bar_fixture.h"
#include "timebar/bar_renderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

// The pixels of the definition's grid colour on one line of the bar area.
int GridPixels(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, y) == QColor(222, 226, 232);
    return count;
}

TEST(BarRenderer, AGroupRowHasItsGridLineWithItsSummaryBarOnly)
{
    ScriptedPrompter prompter;
    RunsChart chart(12);
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    const CBarTab& layout = chart.ctrl->TableLayout();
    auto paint = [&] {
        QImage image(600, layout.ContentHeight(), QImage::Format_RGB32);
        QPainter painter(&image);
        CBarRenderer(*chart.ctrl, layout).PaintArea(painter, image.rect(), 0, 0);
        return image;
    };
    const auto& rows = layout.Rows();
    const auto second =
        std::find_if(rows.begin() + 1, rows.end(), [](const CBarTab::Row& row) { return row.line < 0; });
    ASSERT_NE(second, rows.end());
    const int groupLine = second->top - 1, dataLine = rows[2].top - 1;
    EXPECT_GT(GridPixels(paint(), groupLine), 50);
    chart.ctrl->Table()->groups[second->group].summaryBar = false;
    const QImage without = paint();
    EXPECT_EQ(GridPixels(without, groupLine), 0);
    EXPECT_GT(GridPixels(without, dataLine), 50);  // data lines keep theirs
}

}  // namespace
