#include "timebar/bar_tab.h"

#include <gtest/gtest.h>

namespace {

using Info = CBarTab::CTabCreateInfo;

// Groups of `lines` data lines each, titled "G<n>" unless `untitled`; every line 10 high.
struct Table {
    explicit Table(const std::vector<int>& lines, bool untitled = false)
    {
        info.groupStyles["G"] = {};
        info.dataLineStyles["L"] = {};
        info.headerFields.push_back({{}, 50, 0, 0, 36, "A"});
        info.headerFields.push_back({{}, 30, 0, 0, 36, "B"});
        int row = 0;
        for (size_t g = 0; g < lines.size(); ++g) {
            Info::CCIGroup group;
            group.title = untitled ? QString() : QStringLiteral("G%1").arg(g);
            group.groupStyle = &info.groupStyles["G"];
            for (int l = 0; l < lines[g]; ++l) {
                Info::CCIDataLine line;
                line.style = &info.dataLineStyles["L"];
                line.user.row = row++;
                group.lines.push_back(line);
            }
            info.groups.push_back(std::move(group));
        }
        layout.Layout(&info, 30, [this](const CBarTab::FontSpec&) { return ++measured, 10; });
    }
    Info info;
    CBarTab layout;
    int measured = 0;
};

TEST(BarTab, RowsLieUnderTheHeaderOneAfterTheOther)
{
    Table table({2, 1});
    const auto& rows = table.layout.Rows();
    ASSERT_EQ(rows.size(), 5u);
    // Header 30 + 1; a group row, then lines of 10 with one pixel under each.
    const std::vector<int> tops {31, 41, 52, 63, 73};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].top, tops[i]) << i;
    EXPECT_EQ(table.layout.ContentHeight(), 84);
    EXPECT_EQ(table.layout.ContentWidth(), 81);
    EXPECT_EQ(table.measured, 2);  // once per style
    const std::pair<int, int> hits[] = {{30, -1}, {31, 0}, {40, 0}, {41, 1}, {51, 1}, {52, 2}, {83, 4}, {84, -1}};
    for (const auto& [y, row] : hits)
        EXPECT_EQ(table.layout.RowAt(y), row) << y;
    EXPECT_EQ(table.layout.RowsIn(45, 60), (std::pair<int, int> {1, 3}));
    EXPECT_EQ(table.layout.RowsIn(0, 31), (std::pair<int, int> {0, 0}));
    EXPECT_EQ(table.layout.RowsIn(90, 100), (std::pair<int, int> {5, 5}));
    EXPECT_EQ(table.layout.ColumnBorderAt(49), 0);
    EXPECT_EQ(table.layout.ColumnBorderAt(52), 0);
    EXPECT_EQ(table.layout.ColumnBorderAt(80), -1);  // no band after the last column
}

TEST(BarTab, CollapsingMovesTheRowsBelow)
{
    Table table({2, 3});
    table.layout.SetExpanded(0, false);
    auto rows = table.layout.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].top, 41);  // the second group right under the first's row
    EXPECT_EQ(rows[1].line, -1);
    EXPECT_EQ(table.layout.RowOfResultRow(0), -1);
    EXPECT_EQ(table.layout.RowOfResultRow(2), 2);
    table.layout.SetAllExpanded(false);
    EXPECT_EQ(table.layout.Rows().size(), 2u);
    EXPECT_EQ(table.layout.ContentHeight(), 51);
    table.layout.SetAllExpanded(true);
    EXPECT_EQ(table.layout.Rows().size(), 7u);
    EXPECT_EQ(table.layout.ContentHeight(), 31 + 2 * 10 + 5 * 11);
}

TEST(BarTab, TheLastColumnFollowsTheSplitter)
{
    Table table({1});
    int& last = table.info.headerFields.back().width;
    // A wider pane: the last column takes the free room and the columns scroll back by the change.
    EXPECT_EQ(table.layout.FitLastColumn(100, 19, false, 15), 0);
    EXPECT_EQ(last, 49);
    EXPECT_EQ(table.layout.ContentWidth(), 100);
    EXPECT_EQ(table.layout.FitLastColumn(100, 5, true, 15), 10);  // no free room: the width stays
    EXPECT_EQ(last, 49);
    // A narrower one: the last column shrinks with it unless the columns scroll already, never below 0.
    EXPECT_EQ(table.layout.FitLastColumn(90, -10, false, 0), 0);
    EXPECT_EQ(last, 39);
    table.layout.FitLastColumn(60, -30, true, 0);
    EXPECT_EQ(last, 39);
    table.layout.FitLastColumn(0, -90, false, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(table.layout.FitLastColumn(10, 0, false, 7), 7);
}

TEST(BarTab, AnUntitledGroupHasNoRow)
{
    Table table({2}, true);
    const auto& rows = table.layout.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].height, 0);
    EXPECT_EQ(rows[1].top, 31);
    EXPECT_EQ(table.layout.RowAt(31), 1);
}

TEST(BarTab, AMillionRowsAreFoundByBinarySearch)
{
    Table table({1000000});
    const auto& rows = table.layout.Rows();
    ASSERT_EQ(rows.size(), 1000001u);
    const int y = rows[777777].top + 3;
    EXPECT_EQ(table.layout.RowAt(y), 777777);
    const auto [first, last] = table.layout.RowsIn(y, y + 100);
    EXPECT_EQ(first, 777777);
    EXPECT_EQ(last, 777777 + 10);
}

}  // namespace
