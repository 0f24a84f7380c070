#include "bar_window.h"

#include "timebar/bar_ctrl_bif.h"
#include "timebar/bar_print.h"
#include "timebar/ui/bar_hist_pane.h"

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;
using namespace timebar;

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

TEST(BarCtrlWnd, BarsStandInTheirStylesUnderTheRuler)
{
    ScriptedPrompter prompter;
    Window w(40);
    ASSERT_TRUE(w.ctrl->IsInitialized());
    const auto& rows = w.ctrl->TableLayout().Rows();
    ASSERT_GT(rows.size(), 2u);
    ASSERT_EQ(rows[1].line, 0);  // the first group's first run
    const QImage shot = w.Shot("bars");
    EXPECT_EQ(shot.pixelColor(w.BarCentre(1, 0)), Rgb(122, 184, 138));
    // Table and bars share one y; the table's first data line is level with its bar.
    const QPoint cell = w.wnd->TablePane()->mapTo(w.wnd.get(), QPoint(3, rows[1].top + 2));
    EXPECT_EQ(shot.pixelColor(cell), Rgb(255, 255, 255));

    // Scrolled down, the rows under the ruler are cut at it.
    w.wnd->ShowRecord(20);
    const QImage scrolled = w.Shot("scrolled");
    const int header = w.ctrl->TableLayout().HeaderHeight();
    const QPoint ruler = w.wnd->AreaPane()->mapTo(w.wnd.get(), QPoint(w.BarCentre(1, 0).x(), header - 2));
    const QColor top = scrolled.pixelColor(ruler);
    EXPECT_NE(top, Rgb(122, 184, 138));
    EXPECT_NE(top, Rgb(222, 112, 100));
}

TEST(BarCtrlWnd, BuiltInPaneBackgroundsAreTheWindowsOnScreenAndWhiteInImages)
{
    ScriptedPrompter prompter;
    Window w(8);
    const QColor dark(30, 30, 34);
    QPalette palette = w.wnd->palette();
    palette.setColor(QPalette::Base, dark);
    w.wnd->setPalette(palette);
    // Between the bars the area shows its background.
    EXPECT_GT(ShareOf(w.wnd->AreaPane()->grab().toImage(), dark), 0.3);
    const BarContent content = ContentOf(*w.ctrl);
    const QImage image = RenderChartImage(*w.ctrl, QSize(int(content.Width()), int(content.Height())));
    EXPECT_EQ(ShareOf(image, dark), 0.0);
    EXPECT_GT(ShareOf(image, Qt::white), 0.3);
}

TEST(BarCtrlWnd, ClicksReachTheOwnerAndGroupsCollapse)
{
    ScriptedPrompter prompter;
    Window w(12);
    int clicked = -1;
    QObject::connect(w.wnd.get(), &CBarCtrlWnd::rowDoubleClicked, [&](int row, bool&) { clicked = row; });
    const auto rows = w.ctrl->TableLayout().Rows();
    QTest::mouseDClick(w.wnd->TablePane(), Qt::LeftButton, {}, QPoint(20, rows[1].top + 3));
    EXPECT_EQ(clicked, w.ctrl->Table()->groups[0].lines[0].user.row);
    clicked = -1;
    QTest::mouseDClick(
        w.wnd->AreaPane(), Qt::LeftButton, {}, w.wnd->AreaPane()->mapFrom(w.wnd.get(), w.BarCentre(1, 0)));
    EXPECT_EQ(clicked, w.ctrl->Table()->groups[0].lines[0].user.row);

    const size_t shown = rows.size();
    const int boxY = rows[0].top + rows[0].height / 2;
    QTest::mouseClick(w.wnd->TablePane(), Qt::LeftButton, {}, QPoint(9, boxY));
    EXPECT_FALSE(w.ctrl->Table()->groups[0].expanded);
    EXPECT_EQ(w.ctrl->TableLayout().Rows().size(), shown - w.ctrl->Table()->groups[0].lines.size());
    w.Shot("collapsed");

    // A drag on the bars selects its span; a click without a drag removes it.
    const QPoint from(100, 200), to(300, 200);
    QTest::mousePress(w.wnd->AreaPane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w.wnd->AreaPane(), to);
    QTest::mouseRelease(w.wnd->AreaPane(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(w.ctrl->m_selection);
    EXPECT_FALSE(w.ctrl->m_selection->dragging);
    EXPECT_LT(w.ctrl->m_selection->start.ms, w.ctrl->m_selection->end.ms);
    EXPECT_FALSE(w.ctrl->GetSelectedRows().empty());
    QTest::mouseClick(w.wnd->AreaPane(), Qt::LeftButton, {}, from);
    EXPECT_FALSE(w.ctrl->m_selection);

    // The histogram shows the selection as it is dragged.
    PaintCounter paints;
    QTest::qWait(20);
    w.wnd->HistPane()->installEventFilter(&paints);
    QTest::mousePress(w.wnd->AreaPane(), Qt::LeftButton, {}, from);
    QTest::qWait(20);
    const int pressed = paints.count;
    QTest::mouseMove(w.wnd->AreaPane(), to);
    QTest::qWait(20);
    EXPECT_GT(pressed, 0);
    EXPECT_GT(paints.count, pressed);
    QTest::mouseRelease(w.wnd->AreaPane(), Qt::LeftButton, {}, to);
}

TEST(BarCtrlWnd, ZoomKeepsTheTimeAtTheLeftEdge)
{
    ScriptedPrompter prompter;
    Window w(40);
    const int before = w.ctrl->Zoom();
    w.wnd->ScrollToTime(MakeTime(2024, 3, 5, 10), 0);
    const BarTime left = w.ctrl->Area()->scale.XToTime(w.wnd->AreaScrollX());
    w.wnd->SetZoom(before + 10);
    EXPECT_EQ(w.ctrl->Zoom(), before + 10);
    const BarTime after = w.ctrl->Area()->scale.XToTime(w.wnd->AreaScrollX());
    EXPECT_LT(std::llabs(after.ms - left.ms), 120 * kMsPerSecond);
    w.wnd->SetZoom(0);
    EXPECT_EQ(w.ctrl->Zoom(), 1);

    // At the left end the offset stays 0, and the histogram is drawn anew on the new time axis.
    PaintCounter paints;
    w.wnd->ScrollToTime(MakeTime(2000, 1, 1), 0);
    QTest::qWait(20);
    w.wnd->HistPane()->installEventFilter(&paints);
    w.wnd->SetZoom(30);
    QTest::qWait(20);
    EXPECT_EQ(w.wnd->AreaScrollX(), 0);
    EXPECT_GT(paints.count, 0);
}

TEST(BarCtrlWnd, ColumnsResizeKeysScrollAndTheTimeLineFollows)
{
    ScriptedPrompter prompter;
    Window w(60);
    CBarTab& layout = w.ctrl->TableLayout();
    // A drag on the border after the first column widens it; the columns after it follow.
    const int border = layout.ColumnLeft(0) + w.ctrl->Table()->headerFields[0].width;
    const int second = layout.ColumnLeft(1);
    QTest::mousePress(w.wnd->TablePane(), Qt::LeftButton, {}, QPoint(border, 5));
    QTest::mouseMove(w.wnd->TablePane(), QPoint(border + 30, 5));
    QTest::mouseRelease(w.wnd->TablePane(), Qt::LeftButton, {}, QPoint(border + 30, 5));
    EXPECT_EQ(w.ctrl->Table()->headerFields[0].width, 120);
    EXPECT_EQ(layout.ColumnLeft(1), second + 30);

    QTest::keyClick(w.wnd.get(), Qt::Key_End);
    EXPECT_EQ(w.wnd->ScrollY(), layout.ContentHeight() - w.wnd->AreaPane()->height());
    QTest::keyClick(w.wnd.get(), Qt::Key_Home);
    EXPECT_EQ(w.wnd->ScrollY(), 0);

    w.wnd->SetTimeLine(true);
    QTest::mouseMove(w.wnd->AreaPane(), QPoint(200, 150));
    ASSERT_TRUE(w.wnd->AreaPane()->timeLine);
    EXPECT_EQ(w.wnd->AreaPane()->timeLine->time, w.ctrl->Area()->scale.XToTime(200 + w.wnd->AreaScrollX()));
    w.Shot("timeline");
    // Past the scale's end there is no time to show.
    w.wnd->SetZoom(1);
    const int64_t end = w.ctrl->Area()->scale.Width() - w.wnd->AreaScrollX();
    ASSERT_LT(end + 20, w.wnd->AreaPane()->width());
    QTest::mouseMove(w.wnd->AreaPane(), QPoint(int(end) + 20, 150));
    EXPECT_FALSE(w.wnd->AreaPane()->timeLine);
    QTest::mouseMove(w.wnd->AreaPane(), QPoint(int(end) - 2, 150));
    EXPECT_TRUE(w.wnd->AreaPane()->timeLine);
    w.wnd->SetTimeLine(false);
    EXPECT_FALSE(w.wnd->AreaPane()->timeLine);
}

TEST(BarCtrlWnd, TheRowsPartFitsItsRowsAndTheLastColumnFollowsTheSplitter)
{
    ScriptedPrompter prompter;
    Window w(12, {1600, 800});
    ASSERT_TRUE(w.ctrl->HasHistogram());
    const CBarTab& layout = w.ctrl->TableLayout();
    const int bar = w.wnd->AreaScrollBar()->sizeHint().height();
    auto rowsPart = [&] { return w.wnd->PaneSplitter()->sizes().value(0); };
    // Twelve runs need less than the table's share of 70 per cent; the histogram takes the rest.
    ASSERT_LT(layout.ContentHeight() + bar, 560);
    EXPECT_EQ(rowsPart(), layout.ContentHeight() + bar);
    w.ctrl->TableLayout().SetAllExpanded(false);
    w.wnd->Relayout();
    EXPECT_EQ(rowsPart(), layout.ContentHeight() + bar);
    w.ctrl->TableLayout().SetAllExpanded(true);
    w.wnd->Relayout();
    EXPECT_EQ(rowsPart(), layout.ContentHeight() + bar);
    w.Shot("rows_part");

    // The splitter dragged to the right: the last column takes the room; back to the left, it gives it back.
    QSplitterHandle* handle = w.wnd->ColumnSplitter()->handle(1);
    const int before = layout.ContentWidth(), last = w.ctrl->Table()->headerFields.back().width;
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(60, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(60, 0));
    const int pane = w.wnd->ColumnSplitter()->sizes().value(0);
    ASSERT_GT(pane, before);
    EXPECT_EQ(layout.ContentWidth(), pane);
    EXPECT_EQ(w.ctrl->Table()->headerFields.back().width, last + pane - before);

    // Far to the right: no wider than the columns and all the bars need together.
    const int64_t most = layout.ContentWidth() + w.ctrl->Area()->scale.Width() + 3;
    ASSERT_LT(most, 1500);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(3000, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(3000, 0));
    EXPECT_EQ(w.wnd->ColumnSplitter()->sizes().value(0), most);
}

TEST(BarCtrlWnd, TheTablesWheelWaitsForRowsToScrollAndPagesHaveFixedSteps)
{
    ScriptedPrompter prompter;
    Window few(3, {1000, 800});
    const int zoom = few.ctrl->Zoom();
    QWheelEvent wheel(QPointF(20, 60), few.wnd->TablePane()->mapToGlobal(QPointF(20, 60)), {}, {0, 120}, Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(few.wnd->TablePane(), &wheel);
    EXPECT_EQ(few.ctrl->Zoom(), zoom);  // all rows are shown: the table's wheel does nothing
    QApplication::sendEvent(few.wnd->AreaPane(), &wheel);
    EXPECT_EQ(few.ctrl->Zoom(), zoom + 2);  // the bars' wheel zooms

    Window many(60);
    QScrollBar* across = many.wnd->AreaScrollBar();
    many.wnd->SetZoom(80);
    across->setValue(0);
    ASSERT_GT(across->maximum(), 800);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(across->value(), 400);
    QTest::keyClick(many.wnd.get(), Qt::Key_PageDown);
    EXPECT_EQ(many.wnd->ScrollY(), 20 * many.ctrl->TableLayout().LineStep() + 20);
}

}  // namespace
