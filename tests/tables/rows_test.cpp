#include "fixtures.h"

#include "tables/grid_rows.h"

#include <gtest/gtest.h>

using qorin::test::Table;

namespace {

std::vector<QString> Shown(const GridRows& rows, int column)
{
    std::vector<QString> texts;
    for (int at = 0; at < rows.VisibleCount(); ++at)
        texts.push_back(rows.CellText(rows.DocumentRowAt(at), column));
    return texts;
}

TEST(GridRows, SortsByTypedValuesAndRestoresDocumentOrder)
{
    Table table({{"NAME", 1, 6, 0, 4, 6, 1}, {"AMOUNT", 7, 6, 2, 7, 6, 2}},
        {"M\xFCller  3.00", "apple  -5.00", "Zebra  10.50", "\xC4pfel -12.00", "apple    9.5"});
    GridRows rows;
    rows.Attach(table.tpnl, table.rows);
    rows.Sort({{1, true}});
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 1), (std::vector<QString> {"-12.00", "-5.00", "3.00", "9.5", "10.50"}));
    rows.Sort({{1, false}});
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 1), (std::vector<QString> {"10.50", "9.5", "3.00", "-5.00", "-12.00"}));
    // Locale order: case and umlauts sort among their letters, equal names keep document order.
    rows.Sort({{0, true}, {1, false}});
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 0), (std::vector<QString> {"Äpfel", "apple", "apple", "Müller", "Zebra"}));
    EXPECT_EQ(Shown(rows, 1)[1], "9.5");
    rows.Sort({});
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 0)[0], "Müller");
}

TEST(GridRows, FilterNarrowsOnlyMatchingRowsAndJoinsColumnsByAnd)
{
    Table table({{"A", 1, 4, 0, 4, 4, 1}, {"B", 5, 4, 0, 4, 4, 1}},
        {"abc xy  ", "abd xy  ", "ab  zz  ", "b   xy  ", "ABCDxyz "});
    GridRows rows;
    rows.Attach(table.tpnl, table.rows);
    rows.SetFilterText(0, "AB");
    EXPECT_EQ(rows.Filter().Tested(), 5u);
    rows.SetFilterText(0, "abc");
    EXPECT_EQ(rows.Filter().Tested(), 4u);  // only the rows that matched "ab"
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(rows.VisibleCount(), 2);
    rows.SetFilterText(0, "b");
    EXPECT_EQ(rows.Filter().Tested(), 5u);
    rows.SetFilterText(1, "xy");
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 0), (std::vector<QString> {"abc", "abd", "b", "ABCD"}));
    // Inverted: rows failing every column.
    rows.SetFilterText(0, "d");
    rows.RebuildVisibleRows(true);
    EXPECT_EQ(Shown(rows, 0), (std::vector<QString> {"ab"}));
    rows.SetFilterText(0, "");
    rows.SetFilterText(1, "");
    rows.RebuildVisibleRows(true);
    EXPECT_EQ(rows.VisibleCount(), 5);
}

TEST(GridRows, FilterReadsDisplayTextsWithUmlautsAndDates)
{
    Table table({{"N", 1, 7, 0, 4, 7, 1}, {"D", 8, 8, 0, 8, 10, 5}},
        {"M\xDCLLER 20240131", "Meier  20231224", "m\xFCller 19991231"});
    GridRows rows;
    rows.Attach(table.tpnl, table.rows);
    rows.SetFilterText(0, "mül");
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(rows.VisibleCount(), 2);
    rows.SetFilterText(0, "");
    rows.SetFilterText(1, ".12.");
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(Shown(rows, 0), (std::vector<QString> {"Meier", "müller"}));
}

TEST(GridRows, SelectionGivesRowsInDisplayAndDocumentOrder)
{
    Table table({{"K", 1, 1, 0, 4, 1, 1}}, {"c", "a", "b", "a", "d"});
    GridRows rows;
    rows.Attach(table.tpnl, table.rows);
    rows.Sort({{0, false}});
    rows.RebuildVisibleRows(false);
    rows.Selection().Select(0, 1);
    rows.Selection().Select(3, 3, true);
    EXPECT_EQ(rows.SelectedRows(), (std::vector<int> {4, 0, 1}));
    EXPECT_EQ(rows.SelectedRowsInDocumentOrder(), (std::vector<int> {0, 1, 4}));
    rows.Selection().Select(0, 4);
    EXPECT_EQ(rows.SelectedColumnValues(0), (std::set<QString> {"a", "b", "c", "d"}));
    // A filter drops selected positions beyond the visible rows.
    rows.SetFilterText(0, "a");
    rows.RebuildVisibleRows(false);
    EXPECT_EQ(rows.Selection().Count(), 2u);
}

TEST(RowSelection, InvertsByRanges)
{
    RowSelection selection;
    selection.Invert(5);
    ASSERT_EQ(selection.Ranges().size(), 1u);
    EXPECT_EQ(selection.Count(), 5u);
    selection.Invert(5);
    EXPECT_EQ(selection.Positions(), (std::vector<int> {0}));  // a full selection resets to the first row
    selection.Select(1, 2);
    selection.Select(4, 6, true);
    selection.Invert(6);
    EXPECT_EQ(selection.Positions(), (std::vector<int> {0, 3}));
    selection.Select(0, 999999);
    selection.Toggle(500000);
    EXPECT_EQ(selection.Ranges().size(), 2u);
    EXPECT_FALSE(selection.Contains(500000));
    EXPECT_TRUE(selection.Contains(999999));
    selection.Select(500000, 500000, true);
    EXPECT_EQ(selection.Ranges().size(), 1u);
}

}  // namespace
