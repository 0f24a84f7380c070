#include "fixtures.h"

#include "tables/exact_sum.h"
#include "tables/grouping.h"

#include <gtest/gtest.h>

using qorin::test::Table;

namespace {

std::vector<std::string> Texts(const ResultRows& rows)
{
    std::vector<std::string> texts;
    for (const CTcpHPResultLine* row : rows)
        texts.emplace_back(row->View());
    return texts;
}

TEST(Grouping, CountsSumsAndWidensAggregateColumns)
{
    Table table(
        {{"K", 1, 1, 0, 4, 1, 1}, {"N", 2, 2, 0, 1, 2, 2}, {"D", 4, 4, 2, 7, 4, 2}}, {"B050.10", "A601.50", "A601.25"});
    GroupedTable grouped;
    ASSERT_TRUE(GroupTable(table.tpnl, table.legend, table.rows, {{{1}}, {{2, "S"}, {3, "SX"}}}, grouped));
    EXPECT_EQ(Texts(grouped.rows), (std::vector<std::string> {"       2A1202.751.50", "       1B5  0.100.10"}));
    const CTcpHPTPnl& out = *grouped.table;
    EXPECT_EQ(out.DSPL_ID, 0);
    EXPECT_EQ(out.DSPL_NAME, "GROUP");
    EXPECT_EQ(out.HEADER, "Jobs (Grouped)");
    EXPECT_EQ(out.COL_CNT, 5);
    const ColumnDescriptor& sum = out.m_mapColumns.at(3);
    EXPECT_EQ(sum.HEADER, "SUM(n text)");
    EXPECT_EQ(sum.START, 10);
    EXPECT_EQ(sum.LEN, 3);  // widened from 2 for "120"
    EXPECT_EQ(sum.PLEN, 3);
    EXPECT_EQ(out.m_mapColumns.at(4).START, 13);
    EXPECT_EQ(grouped.legend->m_mapLegend.at(1), "Count of grouped records");
    EXPECT_EQ(grouped.legend->m_mapLegend.at(2), "k text");
    EXPECT_EQ(grouped.legend->m_mapLegend.at(5), "MAX(d text)");
}

TEST(Grouping, PadsShortRowsAndSlicesDatesAsText)
{
    Table table({{"A", 1, 3, 0, 4, 3, 1}, {"DAY", 4, 8, 0, 8, 10, 5}, {"N", 12, 3, 0, 1, 3, 2}},
        {"AB 20240305  1", "AB 20240399  2", "X", "AB 20231231"});
    GroupedTable grouped;
    GroupRequest request {{{2, 1, 6}, {1}}, {{3, "AI"}}};
    ASSERT_TRUE(GroupTable(table.tpnl, table.legend, table.rows, request, grouped));
    // The short rows add blanks, never shifted values; a group with no value keeps dashes for its minimum.
    EXPECT_EQ(Texts(grouped.rows),
        (std::vector<std::string> {"       1         0  ---", "       1202312AB 0  ---", "       2202403AB 2  1  "}));
    const ColumnDescriptor& part = grouped.table->m_mapColumns.at(2);
    EXPECT_EQ(part.HEADER, "DAY:1:6");
    EXPECT_EQ(part.LEN, 6);
    EXPECT_EQ(part.TYPE, 4);
    EXPECT_EQ(part.FORMAT, 1);
    EXPECT_EQ(grouped.legend->m_mapLegend.at(2), "day text:1:6");

    const auto rows = ExpandGroups(table.tpnl, table.rows, request.groups, *grouped.table, grouped.rows, {2, 0});
    EXPECT_EQ(rows, (std::vector<int> {0, 1, 2}));
}

TEST(Grouping, SumsAreExact)
{
    ExactSum decimals;
    for (const char* value : {"12.75", "1.50", "0.75"})
        decimals.AddDecimal(std::string_view(value));
    EXPECT_EQ(decimals.Text(2), "15.00");
    EXPECT_EQ(decimals.Average(3, 2), "5.00");
    ExactSum integers;
    for (int64_t value : {1, 2, 2})
        integers.AddInteger(value);
    EXPECT_EQ(integers.Average(3, 0), "2");
    ExactSum big;
    big.AddInteger(9007199254740993);
    big.AddInteger(9007199254740993);
    EXPECT_EQ(big.Text(0), "18014398509481986");
    ExactSum mixed;
    mixed.AddDecimal(std::string_view("-5.005"));
    mixed.AddDecimal(std::string_view("3"));
    EXPECT_EQ(mixed.Text(3), "-2.005");
    EXPECT_EQ(mixed.Text(2), "-2.00");  // half to even
    EXPECT_FALSE(mixed.AddDecimal(std::string_view("1.2.3")));
}

TEST(GroupRequest, RemembersAndChecksTheDialogsInput)
{
    const GroupRequest read = ParseGroupByValue("3;7:1:4-5:AS;9:I", 9);
    ASSERT_EQ(read.groups.size(), 2u);
    EXPECT_EQ(read.groups[1].start, 1);
    EXPECT_EQ(read.groups[1].length, 4);
    EXPECT_EQ(read.groups[0].start, 0);
    EXPECT_EQ(GroupByValueText(read), "3;7:1:4-5:AS;9:I");
    const GroupRequest dropped = ParseGroupByValue("12;3;3;0;x-2:XI", 9);
    ASSERT_EQ(dropped.groups.size(), 2u);
    EXPECT_EQ(dropped.groups[0].column, 3);
    EXPECT_EQ(dropped.groups[1].column, 0);
    EXPECT_EQ(dropped.aggregates[0].codes, "XI");

    Table table({{"TEXT", 1, 4, 0, 4, 4, 1}, {"NUM", 5, 5, 0, 1, 5, 2}});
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
        {{{2, true}, {1, false, "", "", "a x"}}, 739},
        {{{2, true}, {1, false, "", "", "XI"}}, 0},
        {{{1, false, "9", "9"}}, 667},
        {{{1, false}}, 178},
    };
    for (const Case& c : cases) {
        GroupRequest request;
        EXPECT_EQ(CheckGroupByRows(c.rows, table.tpnl, request), c.refusal) << c.rows[0].start.toStdString();
    }
    GroupRequest request;
    ASSERT_EQ(CheckGroupByRows({{2, true}, {1, false, "", "", " s, a "}}, table.tpnl, request), 738);
    ASSERT_EQ(CheckGroupByRows({{1, true}, {2, false, "", "", " s a "}}, table.tpnl, request), 0);
    EXPECT_EQ(request.aggregates[0].codes, "AS");
}

}  // namespace
