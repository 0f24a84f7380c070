#include "toolkit/legend_bar.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CLegendBar> Legend(std::initializer_list<CLegendBar::Kind> kinds)
{
    auto tabs = std::make_unique<CLegendBar>();
    for (CLegendBar::Kind kind : kinds)
        tabs->AddLegend(kind, new QLabel);
    tabs->ShowRemembered();
    return tabs;
}

}  // namespace

// Each combination of kinds keeps the tab the user chose last, across the panes that views make anew.
TEST(LegendBar, EachCombinationOfKindsRemembersItsTab)
{
    auto net = Legend({CLegendBar::Nodes, CLegendBar::Links});
    EXPECT_EQ(net->tabText(net->currentIndex()), QStringLiteral("  Nodes  "));
    net->setCurrentIndex(1);

    const auto table = Legend({CLegendBar::Text});
    ASSERT_EQ(table->count(), 1);
    EXPECT_EQ(table->tabText(0), QStringLiteral("  Text  "));

    const auto back = Legend({CLegendBar::Nodes, CLegendBar::Links});
    EXPECT_EQ(back->tabText(back->currentIndex()), QStringLiteral("  Links  "));
    // A kind given twice keeps one tab, the later page.
    auto twice = Legend({CLegendBar::Text, CLegendBar::Text});
    EXPECT_EQ(twice->count(), 1);
}

TEST(LegendBar, TextLegendListsShortAndLongTexts)
{
    const CLegendBar::CTextLegend list(
        {{QStringLiteral("JOB"), QStringLiteral("Job name")}, {QStringLiteral("RC"), QString()}});
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Short Text"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Long Text"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("Job name"));
    EXPECT_EQ(list.columnWidth(0), 150);
}
