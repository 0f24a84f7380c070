// The time-bar option pages' logic without windows: the title "Auto Fill", the height arrows, the conditions
// typed and restored, the bar swap and what the pages write.

#include "options/bar_options.h"

#include <gtest/gtest.h>

using namespace baropt;

namespace {

CCfg::_DEF::_COLUMNS Columns(std::initializer_list<const char*> names)
{
    CCfg::_DEF::_COLUMNS columns;
    int position = 0;
    for (const char* name : names)
        columns[++position] = {QString::fromLatin1(name), QString::fromLatin1(name).toLower()};
    return columns;
}

Bar WithBars(std::initializer_list<std::pair<const char*, const char*>> bars)
{
    Bar barchart;
    barchart.column_names = Columns({"A", "B", "C"});
    barchart.table.emplace();
    auto& line = barchart.table->data_lines.emplace_back();
    for (const auto& [condition, style] : bars) {
        Bar::_TABLE::_BAR bar;
        bar.expr.Parse(QString::fromLatin1(condition));
        bar.bar_style = QString::fromLatin1(style);
        bar.start_time = QStringLiteral("A");
        line.bars.push_back(bar);
    }
    return barchart;
}

}  // namespace

TEST(BarOptions, AutoFillPrefersTheColumnsFromTheThirdOn)
{
    const auto columns = Columns({"APPL", "JOB", "DATE", "RC"});
    const struct {
        std::vector<bool> ticked;
        const char* title;
    } cases[] = {
        {{true, true, false, false}, "$APPL. - $JOB."},
        {{false, true, false, false}, "$JOB."},
        {{true, true, true, false}, "$DATE."},
        {{false, false, true, true}, "$DATE. - $RC."},
        {{false, false, false, false}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoFillTitle(c.ticked, columns), QString::fromLatin1(c.title)) << c.title;
    EXPECT_EQ(GroupByOf({false, true, false, true}, columns), QStringList({"JOB", "RC"}));
}

TEST(BarOptions, TheHeightStepsByOneWithinItsLimits)
{
    const struct {
        const char* text;
        bool up;
        int height;
    } cases[] = {{"70", true, 71}, {" 70 ", false, 69}, {"100", true, 100}, {"0", false, 0}, {"", true, 1},
        {"abc", false, 1}, {"-5", true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StepHeight(QString::fromLatin1(c.text), c.up), c.height) << c.text << c.up;
}

TEST(BarOptions, ConditionsNameOnlyTheDisplaysColumnsAndRestoreTakesTheLastBuiltInBar)
{
    const std::set<QString> columns {"A", "B"};
    ASSERT_TRUE(ValidCondition(QStringLiteral("  A = 1 "), columns));
    EXPECT_EQ(ValidCondition(QStringLiteral("  A = 1 "), columns)->GetExpression(), "A = 1");
    EXPECT_FALSE(ValidCondition(QStringLiteral("Z = 1"), columns));
    EXPECT_FALSE(ValidCondition(QStringLiteral("   "), columns));
    EXPECT_FALSE(ValidCondition(QStringLiteral("A = "), columns));

    const Bar builtIn = WithBars({{"A = 1", "OK"}, {"B = 2", "BAD"}, {"A = 3", "OK"}});
    EXPECT_EQ(DefaultCondition(builtIn, "OK")->GetExpression(), "A = 3");
    EXPECT_FALSE(DefaultCondition(builtIn, "NONE"));
}

TEST(BarOptions, ASwapMovesConditionAndStyleAndLeavesTheTimes)
{
    Bar working = WithBars({{"A = 1", "OK"}, {"B = 2", "BAD"}});
    working.table->data_lines[0].bars[1].start_time = QStringLiteral("C");
    const Bar snapshot = working;
    ASSERT_TRUE(SwapBars(working, 0, 1));
    EXPECT_FALSE(SwapBars(working, 1, 2));
    EXPECT_FALSE(SwapBars(working, -1, 0));
    const auto& bars = working.table->data_lines[0].bars;
    EXPECT_EQ(bars[0].bar_style, "BAD");
    EXPECT_EQ(bars[0].expr.GetExpression(), "B = 2");
    EXPECT_EQ(bars[0].start_time, "A");
    EXPECT_EQ(bars[1].start_time, "C");
    EXPECT_FALSE(DataUnchanged(working, snapshot, {1, 0}));
    SwapBars(working, 0, 1);
    EXPECT_TRUE(DataUnchanged(working, snapshot, {0, 1}));
}

TEST(BarOptions, StylesCompareEveryFieldAndTheSheetColoursBothParts)
{
    Bar working;
    working.area.emplace();
    working.histogram.emplace();
    working.area->bar_styles["OK"].legend = QStringLiteral("Ended");
    working.histogram->curve_styles["=ALL="].legend_text = QStringLiteral("All");
    const Bar snapshot = working;
    EXPECT_TRUE(StylesUnchanged(working, snapshot));
    SetSheetBackground(working, 0x123456);
    EXPECT_EQ(working.histogram->bgcolor, 0x123456);
    EXPECT_FALSE(StylesUnchanged(working, snapshot));
    working = snapshot;
    working.area->bar_styles["OK"].align = 3;  // not edited here, yet compared
    EXPECT_FALSE(StylesUnchanged(working, snapshot));
    working = snapshot;
    working.histogram->curve_styles["=ALL="].bgcolor = -1;
    EXPECT_FALSE(StylesUnchanged(working, snapshot));
}
