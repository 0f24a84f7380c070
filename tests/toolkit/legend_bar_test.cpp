#include "toolkit/legend_bar.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using Style = CCfgTypes::_DEF::_BARCHART::_AREA::_BAR_STYLE;

CLegendBar::CTextLegendDescriptor Texts(std::vector<std::pair<QString, QString>> pairs)
{
    CLegendBar::CTextLegendDescriptor texts;
    texts.pairs = std::move(pairs);
    return texts;
}

QString CurrentLabel(const CLegendBar& bar) { return bar.Tabs()->tabText(bar.Tabs()->currentIndex()); }

std::vector<bool> VisibleTabs(const CLegendBar& bar)
{
    std::vector<bool> visible;
    for (int i = 0; i < bar.Tabs()->count(); ++i)
        visible.push_back(bar.Tabs()->isTabVisible(i));
    return visible;
}

}  // namespace

TEST(LegendBar, OrdersByLegendPosition)
{
    // legend_pos a 3, b 0, c -1, d 3, e 1 -> e, a, d, c.
    EXPECT_EQ(legend::LegendOrder({3, 0, -1, 3, 1}), std::vector<int>({4, 0, 3, 2}));
    EXPECT_TRUE(legend::LegendOrder({0, 0}).empty());
}

TEST(LegendBar, DescriptorsCompareTheirContentsAndKind)
{
    CLegendBar::CNetNodeLegendDescriptor nodes;
    nodes.nodes.resize(1);
    nodes.nodes[0].id = QStringLiteral("JOB");
    nodes.nodes[0].fields[QStringLiteral("NAME")].width = 10;
    const auto clone = nodes.Clone();
    EXPECT_EQ(clone->GetKind(), CLegendBar::Nodes);
    EXPECT_TRUE(clone->IsEqual(nodes));
    // A field format counts; so does the kind.
    CLegendBar::CNetNodeLegendDescriptor wider = nodes;
    wider.nodes[0].fields[QStringLiteral("NAME")].width = 11;
    EXPECT_FALSE(wider.IsEqual(nodes));
    EXPECT_FALSE(CLegendBar::CNetLinkLegendDescriptor().IsEqual(CLegendBar::CNetNodeLegendDescriptor()));
    // The bar height is not compared, but cloned.
    CLegendBar::CBarAreaLegendDescriptor bars;
    bars.bar_height = 20;
    CLegendBar::CBarAreaLegendDescriptor higher = bars;
    higher.bar_height = 30;
    EXPECT_TRUE(higher.IsEqual(bars));
    EXPECT_EQ(static_cast<const CLegendBar::CBarAreaLegendDescriptor&>(*higher.Clone()).bar_height, 30);
}

// The tabs follow the kinds given; each combination of kinds keeps the tab the user chose last.
TEST(LegendBar, TabsFollowTheKindsAndRememberTheUsersChoice)
{
    CLegendBar bar;
    EXPECT_EQ(VisibleTabs(bar), std::vector<bool>({false, false, false, false}));
    const CLegendBar::CNetNodeLegendDescriptor nodes;
    const CLegendBar::CNetLinkLegendDescriptor links;
    const auto texts = Texts({{QStringLiteral("JOB"), QStringLiteral("Job name")}});

    bar.SetLegend({&nodes, &links});
    EXPECT_EQ(VisibleTabs(bar), std::vector<bool>({false, true, true, false}));
    EXPECT_EQ(CurrentLabel(bar), QStringLiteral("  Nodes  "));
    bar.Tabs()->setCurrentIndex(CLegendBar::Links);

    bar.SetLegend({&texts});
    EXPECT_EQ(VisibleTabs(bar), std::vector<bool>({true, false, false, false}));
    EXPECT_EQ(CurrentLabel(bar), QStringLiteral("  Text  "));
    EXPECT_EQ(bar.TextLegend()->topLevelItem(0)->text(1), QStringLiteral("Job name"));

    bar.SetLegend({&nodes, &links});
    EXPECT_EQ(CurrentLabel(bar), QStringLiteral("  Links  "));

    bar.ClearLegend();
    EXPECT_EQ(VisibleTabs(bar), std::vector<bool>({false, false, false, false}));
    // An empty list after an empty one is equal and changes nothing.
    bar.SetLegend({});
    EXPECT_EQ(VisibleTabs(bar), std::vector<bool>({false, false, false, false}));
}

TEST(LegendBar, AnEqualListDoesNotRedraw)
{
    CLegendBar bar;
    CLegendBar::CBarAreaLegendDescriptor bars;
    bars.bar_height = 20;
    bars.styles[QStringLiteral("LATE")].legend = QStringLiteral("Late");
    auto texts = Texts({{QStringLiteral("RC"), QStringLiteral("Return code")}});
    bar.SetLegend({&texts, &bars});
    const qint64 drawn = bar.GraphLegend(CLegendBar::Bars)->Bitmap().cacheKey();
    const QTreeWidgetItem* item = bar.TextLegend()->topLevelItem(0);

    bars.bar_height = 40;
    bar.SetLegend({&texts, &bars});
    EXPECT_EQ(bar.GraphLegend(CLegendBar::Bars)->Bitmap().cacheKey(), drawn);
    EXPECT_EQ(bar.TextLegend()->topLevelItem(0), item);

    bars.styles[QStringLiteral("LATE")].percent_height = 50;
    bar.SetLegend({&texts, &bars});
    EXPECT_NE(bar.GraphLegend(CLegendBar::Bars)->Bitmap().cacheKey(), drawn);
    EXPECT_EQ(bar.GraphLegend(CLegendBar::Bars)->Bitmap().height(), 46);
}

TEST(LegendBar, TextLegendListsShortAndLongTexts)
{
    CLegendBar::CTextLegend list;
    list.Fill({{QStringLiteral("JOB"), QStringLiteral("Job name")}, {QStringLiteral("RC"), QString()}});
    list.Fill({{QStringLiteral("JOB"), QStringLiteral("Job name")}, {QStringLiteral("RC"), QString()}});
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Short Text"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Long Text"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("Job name"));
    EXPECT_EQ(list.columnWidth(0), 150);
    EXPECT_EQ(list.columnWidth(1), 1600);
}

// Two styles of 20-pixel bars; one left out by legend_pos 0, one without a label.
TEST(LegendBar, BarLegendDrawsEachStyleInItsRow)
{
    CLegendBar::CBarAreaLegendDescriptor bars;
    bars.bar_height = 20;
    Style late;
    late.bgcolor = 0x0000FF;  // red
    late.lncolor = 0;
    late.percent_height = 50;
    late.legend_pos = 2;
    late.legend = QStringLiteral("Late");
    Style done;
    done.bgcolor = 0x00FF00;  // green
    done.lncolor = 0xFF0000;  // blue
    done.lntype = 2;
    done.legend_pos = -1;
    Style hidden = late;
    hidden.legend_pos = 0;
    bars.styles = {{QStringLiteral("A_DONE"), done}, {QStringLiteral("B_LATE"), late}, {QStringLiteral("C"), hidden}};

    CLegendBar::CBarAreaLegend legend;
    legend.Render(bars);
    const QImage& image = legend.Bitmap();
    const int label = QFontMetrics(CLegendBar::CGraphLegend::LabelFont()).horizontalAdvance(QStringLiteral("Late"));
    ASSERT_EQ(image.size(), QSize(label + 140 + 20, 2 * 26));
    const QColor background = CLegendBar::CGraphLegend::Background();
    // Late first (positive position): 10 of 20 pixels high, from y 3 + 5; framed in black.
    EXPECT_EQ(image.pixelColor(60, 3 + 5 + 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 3 + 4), background);
    EXPECT_EQ(image.pixelColor(60, 3 + 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(129, 3 + 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(130, 3 + 10), background);
    // Done second: the whole height, its top frame dashed in blue.
    EXPECT_EQ(image.pixelColor(60, 26 + 3 + 10), QColor(Qt::green));
    int blue = 0;
    for (int x = 10; x < 130; ++x)
        blue += image.pixelColor(x, 26 + 3) == QColor(Qt::blue);
    EXPECT_GT(blue, 30);
    EXPECT_LT(blue, 100);

    legend.Render(CLegendBar::CBarAreaLegendDescriptor());
    EXPECT_TRUE(legend.Bitmap().isNull());
}

// A legend taller than its window scrolls by the wheel, 20 pixels a notch; a taller window hides the bar.
TEST(LegendBar, GraphLegendScrollsOverItsBitmap)
{
    CLegendBar::CBarAreaLegendDescriptor bars;
    bars.bar_height = 20;
    for (int i = 0; i < 20; ++i)
        bars.styles[QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))].legend = QStringLiteral("Style");
    CLegendBar::CBarAreaLegend legend;
    legend.resize(400, 150);
    legend.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&legend));
    legend.Render(bars);
    QApplication::processEvents();
    ASSERT_EQ(legend.Bitmap().height(), 20 * 26);
    QScrollBar* bar = legend.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    const auto wheel = [&legend](int delta) {
        QWheelEvent event(QPointF(10, 10), legend.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(legend.viewport(), &event);
    };
    wheel(-120);
    EXPECT_EQ(bar->value(), 20);
    wheel(-240);
    EXPECT_EQ(bar->value(), 60);
    wheel(120);
    EXPECT_EQ(bar->value(), 40);
    // Half notches add up and never scroll against the wheel.
    wheel(-60);
    EXPECT_EQ(bar->value(), 40);
    wheel(-60);
    EXPECT_EQ(bar->value(), 60);

    legend.resize(400, 700);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
}
