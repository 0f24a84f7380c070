// The explorer bar: docking on every side, folding on the left only, and the tree sliding out over the view.
#include "explorers/ui/explorer_bar.h"

#include <QCursor>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct Frame {
    QTreeWidget* tree = new QTreeWidget;
    QLineEdit* view = new QLineEdit;
    CExpChildFrame frame {tree, view, 220};
    Frame()
    {
        frame.resize(900, 600);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
};

TEST(ExplorerBar, DocksOnEverySideButFoldsOnTheLeftOnly)
{
    Frame f;
    CExpBar* bar = f.frame.Bar();
    EXPECT_EQ(bar->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(bar->features(), QDockWidget::DockWidgetMovable) << "it can neither float nor close";
    EXPECT_EQ(f.frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(bar->isAncestorOf(f.tree));
    EXPECT_TRUE(bar->Pin()->isVisible());
    for (const Qt::DockWidgetArea area : {Qt::RightDockWidgetArea, Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        f.frame.addDockWidget(area, bar);
        EXPECT_EQ(f.frame.dockWidgetArea(bar), area);
        EXPECT_FALSE(bar->Pin()->isVisible()) << area;
        EXPECT_FALSE(f.frame.SetAutoHide(true)) << area;
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(f.tree->isVisible());
    }
    f.frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
    EXPECT_TRUE(bar->Pin()->isVisible());
}

TEST(ExplorerBar, TheFoldedTreeSlidesOutOverTheViewAndBack)
{
    Frame f;
    CExpBar* bar = f.frame.Bar();
    QTest::mouseClick(bar->Pin(), Qt::LeftButton);
    ASSERT_TRUE(f.frame.AutoHide());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(f.frame.Tab()->isVisible());
    EXPECT_FALSE(f.tree->isVisible());
    // The view takes the bar's place, all but the tab.
    EXPECT_LT(f.view->geometry().left(), f.frame.Tab()->width() + 10);

    // A click on the tab slides the tree out over the view, with the focus in it.
    QTest::mouseClick(f.frame.Tab(), Qt::LeftButton);
    ASSERT_TRUE(f.frame.Slide()->isVisible());
    EXPECT_TRUE(f.tree->isVisible());
    EXPECT_TRUE(f.frame.Slide()->geometry().intersects(f.view->geometry()));
    EXPECT_GE(f.frame.Slide()->width(), 200);
    // With the pointer and the focus elsewhere it slides back in.
    QCursor::setPos(f.frame.mapToGlobal(QPoint(800, 500)));
    QTest::qWait(400);
    EXPECT_TRUE(f.frame.Slide()->isVisible()) << "the focus is still in the tree";
    f.view->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.frame.Slide()->isVisible(); }, 2000));

    // The pin of the slid-out tree docks the bar again, tree and width.
    f.frame.SlideOut();
    auto* pin = f.frame.Slide()->findChild<QToolButton*>(QStringLiteral("auto_hide"));
    ASSERT_TRUE(pin);
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_FALSE(f.frame.AutoHide());
    EXPECT_FALSE(f.frame.Slide()->isVisible());
    EXPECT_FALSE(f.frame.Tab()->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isAncestorOf(f.tree));
    EXPECT_TRUE(f.tree->isVisible());
}

}  // namespace
