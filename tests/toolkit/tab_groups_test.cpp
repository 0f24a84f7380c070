#include "fixtures.h"

#include "toolkit/legend_bar.h"
#include "toolkit/tab_groups.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Groups : testing::Test {
    BusyFlag busy;
    ViewRegistry registry;
    std::unique_ptr<FrameWindow> frame;
    std::vector<TestView*> views;

    void SetUp() override
    {
        registry.Register(KindTable,
            [](ViewHost&, std::any payload) { return std::make_unique<TestView>(std::any_cast<QString>(payload)); });
        frame = std::make_unique<FrameWindow>(busy, registry);
        frame->resize(1000, 700);
        frame->show();
        for (const char* title : {"A", "B", "C"})
            views.push_back(static_cast<TestView*>(frame->NewDocument(KindTable, QString(title))));
    }
    TabGroups& tabs() { return frame->Tabs(); }
    QStringList Titles(int group)
    {
        QStringList titles;
        for (int i = 0; i < tabs().Group(group)->count(); ++i)
            titles << tabs().Group(group)->tabText(i);
        return titles;
    }
};

TEST_F(Groups, NewGroupsAndMovesFollowTheAllowedItems)
{
    ASSERT_EQ(frame->ActiveDocument(), views[2]);
    EXPECT_EQ(tabs().AllowedItems(), TabGroups::NewVertical | TabGroups::NewHorizontal);

    ASSERT_TRUE(tabs().NewGroup(true));
    EXPECT_EQ(tabs().GroupCount(), 2);
    EXPECT_EQ(tabs().Orientation(), Qt::Horizontal);
    EXPECT_EQ(Titles(0), (QStringList {"A", "B"}));
    EXPECT_EQ(Titles(1), (QStringList {"C"}));
    EXPECT_EQ(frame->ActiveDocument(), views[2]);
    // Alone in its group it can only go back; side by side forbids a horizontal group.
    EXPECT_EQ(tabs().AllowedItems(), TabGroups::MovePrevious);
    EXPECT_FALSE(tabs().NewGroup(false));

    tabs().Activate(views[0]->Widget());
    EXPECT_EQ(tabs().AllowedItems(), TabGroups::NewVertical | TabGroups::MoveNext);
    ASSERT_TRUE(tabs().MoveToNextGroup());
    EXPECT_EQ(Titles(0), (QStringList {"B"}));
    EXPECT_EQ(Titles(1), (QStringList {"C", "A"}));
    EXPECT_EQ(frame->ActiveDocument(), views[0]);

    // Moving the last tab of a group away removes the group.
    tabs().Activate(views[1]->Widget());
    ASSERT_TRUE(tabs().MoveToNextGroup());
    EXPECT_EQ(tabs().GroupCount(), 1);
    EXPECT_EQ(Titles(0), (QStringList {"C", "A", "B"}));
}

TEST_F(Groups, ActivationRoutesCommandsAndClosingTheLastClearsTheLegend)
{
    frame->Commands().Add({"ID_COPY", "Copy"});
    tabs().Activate(views[1]->Widget());
    frame->Commands().Action("ID_COPY")->trigger();
    EXPECT_EQ(views[1]->ran, QStringList {"ID_COPY"});
    EXPECT_TRUE(views[0]->ran.isEmpty());

    auto* bar = new CLegendBar;
    frame->AddPane("ID_VIEW_LEGEND", "Legend", "legend", bar, Qt::RightDockWidgetArea, {300, 300});
    frame->SetLegendBar(bar);
    CLegendBar::CTextLegendDescriptor texts;
    texts.pairs = {{"JOB", "Job name"}};
    frame->SetLegend({&texts});
    EXPECT_TRUE(bar->Tabs()->isTabVisible(CLegendBar::Text));
    frame->CloseDocument(views[0]);
    EXPECT_TRUE(bar->Tabs()->isTabVisible(CLegendBar::Text));  // one of several closed: legend stays
    EXPECT_TRUE(frame->CloseAllDocuments());
    EXPECT_FALSE(bar->Tabs()->isTabVisible(CLegendBar::Text));
    EXPECT_FALSE(frame->Commands().Action("ID_COPY")->isEnabled());
}

TEST_F(Groups, ClosingWhileBusyClosesNothing)
{
    busy.Begin();
    QCloseEvent close;
    QApplication::sendEvent(frame.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(frame->Documents().size(), 3u);
    frame->CloseDocument(views[0]);
    EXPECT_EQ(frame->Documents().size(), 3u);
    busy.End();

    // A document that refuses stops the closing; those before it are closed.
    views[0]->allowClose = false;
    QCloseEvent again;
    QApplication::sendEvent(frame.get(), &again);
    EXPECT_FALSE(again.isAccepted());
    ASSERT_EQ(frame->Documents().size(), 1u);
    EXPECT_EQ(frame->Documents().front(), views[0]);
    views[0]->allowClose = true;
    QCloseEvent last;
    QApplication::sendEvent(frame.get(), &last);
    EXPECT_TRUE(last.isAccepted());
}

TEST_F(Groups, ManyTabsOfOneDisplayKeepTitlesThatTellThemApart)
{
    for (int i = 0; i < 30; ++i)
        frame->NewDocument(KindTable, QStringLiteral("Batch - Dependencies - Job net %1").arg(i));
    QTabBar* bar = tabs().Group(0)->tabBar();
    for (int i = 3; i < bar->count(); ++i) {  // after A, B and C
        // A dozen characters, beside the close button and the style's margins.
        const QWidget* close = bar->tabButton(i, QTabBar::RightSide);
        const int room = bar->tabRect(i).width() - (close ? close->width() : 0) -
            bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        EXPECT_GE(room, bar->fontMetrics().horizontalAdvance(bar->tabText(i).left(12))) << i;
    }
    // The frame brings a document's tab to the front.
    frame->ActivateDocument(views[0]);
    EXPECT_EQ(frame->ActiveDocument(), views[0]);
}

// Documents of one title: numbered in the order they open, a closed one's number taken again, a renamed one
// numbered among its new title; the number goes with its tab into another group.
TEST_F(Groups, EqualTitlesAreNumbered)
{
    TestView* second = static_cast<TestView*>(frame->NewDocument(KindTable, QStringLiteral("A")));
    frame->NewDocument(KindTable, QStringLiteral("A"));
    EXPECT_EQ(Titles(0), (QStringList {"A", "B", "C", "A:2", "A:3"}));
    EXPECT_EQ(tabs().Group(0)->tabToolTip(4), "A:3");
    second->allowClose = true;
    frame->CloseDocument(second);
    frame->NewDocument(KindTable, QStringLiteral("A"));
    tabs().SetTitle(views[1]->Widget(), QStringLiteral("A"));
    EXPECT_EQ(Titles(0), (QStringList {"A", "A:4", "C", "A:3", "A:2"}));
    tabs().SetTitle(views[1]->Widget(), QStringLiteral("A"));
    EXPECT_EQ(tabs().ShownTitle(views[1]->Widget()), "A:4");
    tabs().Activate(views[1]->Widget());
    ASSERT_TRUE(tabs().NewGroup(true));
    EXPECT_EQ(Titles(1), (QStringList {"A:4"}));
}

TEST_F(Groups, TabCloseButtonAsksTheFrame)
{
    QTabWidget* group = tabs().Group(0);
    emit group->tabCloseRequested(0);
    EXPECT_EQ(frame->Documents().size(), 2u);
    EXPECT_EQ(Titles(0), (QStringList {"B", "C"}));
}

}  // namespace
