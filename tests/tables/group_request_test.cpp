#include "fixtures.h"

#include "tables/group_request.h"
#include "tables/row_selection.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

TEST(GroupRequest, RemembersTheDialogsInput)
{
    const GroupRequest read = ParseGroupByValue("3;7:1:4-5:AS;9:I", 9);
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(read.columns[1].start, 1);
    EXPECT_EQ(read.columns[1].length, 4);
    EXPECT_EQ(read.columns[0].start, 0);
    EXPECT_EQ(GroupByValueText(read), "3;7:1:4-5:AS;9:I");
    // Too large or repeated columns are dropped; 0 is read; codes come back in their order.
    const GroupRequest dropped = ParseGroupByValue("12;3;3;0;x-2:IX;2:A", 9);
    ASSERT_EQ(dropped.columns.size(), 2u);
    EXPECT_EQ(dropped.columns[0].column, 3);
    EXPECT_EQ(dropped.columns[1].column, 0);
    ASSERT_EQ(dropped.aggregates.size(), 1u);
    EXPECT_EQ(dropped.aggregates[0].codes, "XI");
    // A part that is no number reads -1; the first "-" always ends the grouping part.
    const GroupRequest bad = ParseGroupByValue("1:y:4;2:3:x", 9);
    EXPECT_EQ(bad.columns[0].start, -1);
    EXPECT_EQ(bad.columns[0].length, 4);
    EXPECT_EQ(bad.columns[1].length, -1);
    EXPECT_EQ(ParseGroupByValue("1:-2:3", 9).columns[0].start, 0);
}

TEST(GroupRequest, OkRefusesWhatTheDialogForbids)
{
    const auto table = MakeTable({{"TEXT", 1, 4, 0, 4, 4, 1}, {"NUM", 5, 5, 0, 1, 5, 2}});
    struct Case {
        std::vector<GroupByRow> rows;
        int refusal;
    };
    const Case cases[] = {
        {{{1, true, "1", ""}}, 665},
        {{{1, true, "0", "2"}}, 666},
        {{{1, true, "1", "-2"}}, 666},
        {{{1, true, "2", "4"}}, 667},
        {{{1, true, " 1 ", "4"}}, 0},
        {{{1, true, "", "", "s"}}, 737},
        {{{1, true}, {2, false, "", "", "AQ"}}, 738},
        {{{2, true}, {1, false, "", "", " s, a "}}, 738},
        {{{2, true}, {1, false, "", "", "a x"}}, 739},
        {{{2, true}, {1, false, "", "", "XI"}}, 0},
        {{{2, true}, {1, false, "9", "9"}}, 667},  // a slice on a clear row is checked all the same
        {{{1, false}}, 178},
    };
    for (const Case& c : cases) {
        GroupRequest request;
        EXPECT_EQ(CheckGroupByRows(c.rows, *table, request), c.refusal) << c.rows.back().codes.toStdString();
    }
    GroupRequest request;
    ASSERT_EQ(CheckGroupByRows({{1, true, "2", "3"}, {2, false, "", "", " s a "}}, *table, request), 0);
    ASSERT_EQ(request.columns.size(), 1u);
    EXPECT_EQ(request.columns[0].start, 2);
    EXPECT_EQ(request.aggregates[0].codes, "AS");
    EXPECT_EQ(GroupByRefusalText(738), "Wrong aggregate function code specified. Allowed values are: A,S, X, I.");
}

TEST(RowSelection, KeepsRangesAndInvertsThem)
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
    selection.Limit(10);
    EXPECT_EQ(selection.Count(), 10u);
}

}  // namespace
