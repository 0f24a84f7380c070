// The histogram pane in a shown window: it is there for a definition with a histogram, a group's own
// histogram comes and goes from the table's group menu path, and a click on a legend sample brings its curve
// to the front.

#include "bar_window.h"

#include "timebar/bar_ctrl_bif.h"
#include "timebar/bar_hist_paint.h"
#include "timebar/bar_print.h"
#include "timebar/ui/bar_hist_pane.h"

#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;
using namespace timebar;

struct HistWindow : Window {
    explicit HistWindow(int rows) : Window(rows, {1200, 700}) { QApplication::processEvents(); }
    CBarHistPane& Pane() const { return *wnd->HistPane(); }
    int Split() const { return wnd->AreaPane()->mapTo(wnd.get(), QPoint(0, 0)).x() - Pane().x(); }
};

}  // namespace

TEST(BarHistPane, GroupHistogramsComeAndGoWithTheirFlags)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    ASSERT_TRUE(w.Pane().isVisible());
    CBarHistInfo& info = *w.Pane().Info();
    ASSERT_EQ(info.graphs.size(), 1u);
    EXPECT_EQ(info.graphs[0]->curves[2]->maximum, 3);
    const int single = w.Pane().ContentHeight();
    auto& groups = w.ctrl->Table()->groups;
    ASSERT_GE(groups.size(), 2u);
    const QString first = groups[0].title, second = groups[1].title;
    w.wnd->ToggleGroupHistogram(first, true);
    w.wnd->ToggleGroupHistogram(second, true);
    ASSERT_EQ(info.graphs.size(), 3u);
    w.Shot("group_histograms");
    EXPECT_EQ(w.Pane().ContentHeight(), 3 * single);
    EXPECT_TRUE(groups[0].histogram);
    EXPECT_EQ(info.graphs[2]->groupName, second);
    // The group's own curves count that group only: its runs do not overlap.
    EXPECT_EQ(info.graphs[1]->curves[2]->maximum, 1);
    w.wnd->ToggleGroupHistogram(first, false);
    ASSERT_EQ(info.graphs.size(), 2u);
    EXPECT_EQ(info.graphs[1]->groupName, second);
    EXPECT_FALSE(groups[0].histogram);
    EXPECT_TRUE(groups[1].histogram);
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST(BarHistPane, ALegendClickBringsItsCurveToTheFront)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    CBarHistInfo& info = *w.Pane().Info();
    CBarHistRenderer renderer(*w.ctrl, info, w.Pane().logicalDpiY());
    QRect left, right;
    renderer.PartsOf(0, w.Pane().rect(), w.Split(), 0, left, right);
    const HistLayout layout = renderer.LayoutOf(0, left, right);
    const QString id = info.graphs[0]->curves[0]->style->id;
    const QPoint sample = layout.legend.at(id).sample.center();
    QTest::mouseMove(&w.Pane(), sample);
    QMouseEvent move(
        QEvent::MouseMove, sample, w.Pane().mapToGlobal(sample), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Pane(), &move);
    QTest::mouseClick(&w.Pane(), Qt::LeftButton, {}, sample);
    EXPECT_EQ(info.graphs[0]->curves.back()->style->id, id);
    const QImage shot = w.wnd->grab().toImage();
    if (const QByteArray folder = qgetenv("QORIN_SHOTS"); !folder.isEmpty())
        shot.save(QString::fromLocal8Bit(folder) + "/histogram.png");
}

TEST(BarHistPane, ABackgroundLeftToTheProgramIsTheWindowsOnScreenAndWhiteInImages)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    w.Pane().Info()->background = -1;  // transparent: the definition leaves it to the program
    const QColor dark(30, 30, 34);
    QPalette palette = w.Pane().palette();
    palette.setColor(QPalette::Base, dark);
    w.Pane().setPalette(palette);
    EXPECT_GT(ShareOf(w.Pane().grab().toImage(), dark), 0.3);

    const timebar::BarContent content = timebar::ContentOf(*w.ctrl);
    const QImage image = timebar::RenderChartImage(*w.ctrl, QSize(int(content.Width()), int(content.Height())));
    const QImage histogram = image.copy(0, int(content.tableHeight), image.width(), int(content.histHeight));
    EXPECT_EQ(ShareOf(histogram, dark), 0.0);
    EXPECT_GT(ShareOf(histogram, Qt::white), 0.3);
}

TEST(BarHistPane, ItsScrollBarAndTheWheelScrollTheGroupHistograms)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    QScrollBar* bar = w.wnd->HistScrollBar();
    ASSERT_LE(w.Pane().ContentHeight(), w.Pane().height());
    EXPECT_FALSE(bar->isEnabled()) << "one histogram fits its pane";
    auto& groups = w.ctrl->Table()->groups;
    ASSERT_GE(groups.size(), 2u);
    w.wnd->ToggleGroupHistogram(groups[0].title, true);
    w.wnd->ToggleGroupHistogram(groups[1].title, true);
    QApplication::processEvents();
    ASSERT_GT(w.Pane().ContentHeight(), w.Pane().height());
    ASSERT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), w.Pane().ContentHeight() - w.Pane().height());
    bar->setValue(30);
    EXPECT_EQ(w.Pane().ScrollY(), 30);
    // The wheel steps as the bar does, and the bar follows it.
    QWheelEvent wheel(QPointF(50, 10), QPointF(50, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w.Pane(), &wheel);
    EXPECT_EQ(w.Pane().ScrollY(), 30 + bar->singleStep());
    EXPECT_EQ(bar->value(), w.Pane().ScrollY());
    // Hiding a group histogram scrolls back to the top.
    w.wnd->ToggleGroupHistogram(groups[0].title, false);
    EXPECT_EQ(w.Pane().ScrollY(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST(BarHistPane, OneTimeLineRunsThroughTheBarsAndTheHistogram)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    CBarAreaPane& area = *w.wnd->AreaPane();
    w.wnd->SetTimeLine(true);
    auto move = [](QWidget& pane, QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, pane.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &event);
    };
    // Over the bars: the histogram draws the line at the same time, under the same x.
    move(area, {200, area.height() / 2});
    ASSERT_TRUE(area.timeLine);
    auto shown = w.Pane().ShownTimeLine();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->second, area.timeLine->time);
    EXPECT_EQ(w.Pane().mapTo(w.wnd.get(), QPoint(shown->first, 0)).x(), area.mapTo(w.wnd.get(), QPoint(200, 0)).x());
    // Over the histogram: the bar area's line follows.
    const QPoint inHist(w.Split() + 300, 20);
    move(w.Pane(), inHist);
    ASSERT_TRUE(area.timeLine);
    EXPECT_EQ(area.timeLine->x, 300 + w.wnd->AreaScrollX());
    EXPECT_EQ(w.Pane().ShownTimeLine()->second, area.timeLine->time);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w.Pane(), &leave);
    EXPECT_FALSE(area.timeLine);
    EXPECT_FALSE(w.Pane().ShownTimeLine());
}

TEST(BarHistPane, AZoomOrASplitterDragRepaintsTheHistogramUnderTheBars)
{
    ScriptedPrompter prompter;
    HistWindow w(40);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    w.Pane().installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    // At the left edge the scroll position stays 0, so only the zoom itself can ask for the paint.
    ASSERT_EQ(w.wnd->AreaScrollX(), 0);
    w.wnd->SetZoom(w.ctrl->Zoom() + 10);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    // The splitter between table and bars moves where the curves start, not the histogram's size.
    QSplitter* columns = nullptr;
    for (QSplitter* splitter : w.wnd->findChildren<QSplitter*>())
        if (splitter->orientation() == Qt::Horizontal)
            columns = splitter;
    ASSERT_TRUE(columns);
    const int split = w.Split();
    columns->setSizes({columns->sizes()[0] + 80, columns->sizes()[1] - 80});
    QApplication::processEvents();
    ASSERT_EQ(w.Split(), split + 80);
    counter.paints = 0;
    QMetaObject::invokeMethod(columns, "splitterMoved", Q_ARG(int, split + 80), Q_ARG(int, 1));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}
