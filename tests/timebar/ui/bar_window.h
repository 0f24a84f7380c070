#pragma once
// The sample site's run-time display in a shown window, for the tests of the window and its panes.

#include "../bar_fixture.h"

#include "timebar/bar_renderer.h"
#include "timebar/ui/bar_ctrl_wnd.h"

#include <QTest>

namespace qorin::test {

// Counts the paints of a widget it filters.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The sample site's run times in a shown window.
struct Window : RunsChart {
    explicit Window(int rows, QSize size = {1000, 500}) : RunsChart(rows)
    {
        wnd = std::make_unique<CBarCtrlWnd>(*ctrl);
        wnd->resize(size);
        wnd->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
        wnd->ApplyContent();
    }
    QImage Shot(const char* name) const
    {
        QImage image = wnd->grab().toImage();
        if (const QByteArray folder = qgetenv("QORIN_SHOTS"); !folder.isEmpty())
            image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
        return image;
    }
    // Where a shown row's bar lies in the window.
    QPoint BarCentre(int row, int bar) const
    {
        CBarRenderer renderer(*ctrl, ctrl->TableLayout());
        int64_t left = 0, right = 0;
        int top = 0, bottom = 0;
        EXPECT_TRUE(renderer.BarExtent(row, bar, left, right, top, bottom));
        const QPoint inArea(int((left + right) / 2 - wnd->AreaScrollX()), (top + bottom) / 2 - wnd->ScrollY());
        return wnd->AreaPane()->mapTo(wnd.get(), inArea);
    }
    std::unique_ptr<CBarCtrlWnd> wnd;
};

// The share of an image's pixels that are of the colour.
inline double ShareOf(const QImage& image, const QColor& colour)
{
    long same = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            same += image.pixelColor(x, y) == colour;
    return double(same) / (double(image.width()) * image.height());
}

}  // namespace qorin::test
