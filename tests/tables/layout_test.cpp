#include "fixtures.h"

#include "tables/table_layout.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

TableLayout Layout(int frozen, std::initializer_list<TableLayoutColumn> columns) { return {frozen, columns}; }

TEST(TableLayouts, FitOnlyTheirTable)
{
    const auto table = MakeTable({{"A", 1, 1, 0, 4, 1, 1}, {"B", 2, 1, 0, 4, 1, 1}, {"C", 3, 1, 0, 4, 1, 1}});
    EXPECT_TRUE(Layout(1, {{3, 1}, {1, 0}, {2, 1}}).Matches(*table));
    EXPECT_FALSE(Layout(0, {{3, 1}, {1, 1}}).Matches(*table));  // one record short
    EXPECT_FALSE(Layout(0, {{3, 1}, {1, 1}, {1, 1}}).Matches(*table));  // a number twice
    EXPECT_FALSE(Layout(3, {{3, 1}, {1, 0}, {2, 1}}).Matches(*table));  // more frozen than shown
}

TEST(TableLayouts, ArrangeColumnsAndSortInRecordOrder)
{
    const auto owned =
        MakeTable({{"A", 1, 1, 0, 4, 1, 1}, {"B", 2, 1, 0, 4, 1, 1}, {"C", 3, 1, 0, 4, 1, 1}, {"D", 4, 1, 0, 4, 1, 1}});
    CTcpHPTPnl& table = *owned;
    table.FIX_COL = 1;
    const TableLayout layout = Layout(2, {{4, 1, "D", "Dee"}, {1, 1, "A", "Ay"}, {2, 0, "", "Bee"}, {3, 1, "", "See"}});
    const GridArrangement arranged = ArrangeByLayout(layout, table);
    EXPECT_EQ(arranged.shown, (std::vector<int> {3, 0, 2}));
    EXPECT_EQ(arranged.visible, (std::vector<bool> {true, false, true, true}));
    EXPECT_EQ(arranged.headers[3], "Dee");
    EXPECT_EQ(arranged.frozen, 2);
    EXPECT_EQ(arranged.sort, (std::vector<std::pair<int, bool>> {{3, false}, {0, true}}));
    EXPECT_EQ(VisibleColumnIds(&layout, table), (std::vector<int> {4, 1, 3}));
    EXPECT_EQ(VisibleColumnIds(nullptr, table), (std::vector<int> {1, 2, 3, 4}));

    // Sort keys: the layout's order (column 5 before 2), else by index.
    std::map<int, bool> sorted {{0, true}, {3, false}};
    EXPECT_EQ(SortKeyOrder(sorted, &layout), (std::vector<std::pair<int, bool>> {{3, false}, {0, true}}));
    EXPECT_EQ(SortKeyOrder(sorted, nullptr), (std::vector<std::pair<int, bool>> {{0, true}, {3, false}}));

    const GridArrangement plain = ArrangeByTable(table);
    EXPECT_EQ(plain.shown, (std::vector<int> {0, 1, 2, 3}));
    EXPECT_EQ(plain.frozen, 1);
    EXPECT_EQ(plain.headers[1], "B");
}

}  // namespace
