// Grouping: one row per group in text order with its count and exact aggregates; expanding gives the
// groups' rows back.
#include "fixtures.h"

#include "tables/column_format.h"
#include "tables/grouping.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

std::string Cell(const CTcpHPTPnl& table, const SharedRows& rows, size_t at, int column)
{
    const ColumnDescriptor* c = table.Column(column);
    return ColumnFormat::For(*c, column).Bytes(rows.Row(at));
}

TEST(Grouping, CountsAndSumsExactlyAndWidensWideSums)
{
    auto table = MakeTable({{"K", 1, 1, 0, 4, 1, 1}, {"N", 2, 2, 0, 1, 2, 2}, {"D", 4, 4, 2, 7, 4, 2}}, "Runs");
    auto legend = LegendOf(*table);
    SharedRows rows = MakeRows({"B050.10", "A601.50", "A601.25"});
    GroupRequest request;
    request.columns = {{1}};
    request.aggregates = {{2, "S"}, {3, "S"}};
    GroupedTable grouped = GroupRows(*table, legend.get(), rows, request);
    EXPECT_EQ(grouped.table->HEADER, QStringLiteral("Runs (Grouped)"));
    EXPECT_EQ(grouped.table->DSPL_ID, 0);
    EXPECT_EQ(grouped.table->DSPL_NAME, QStringLiteral("GROUP"));
    ASSERT_EQ(grouped.rows.size(), 2u);
    const std::vector<std::vector<std::string>> wanted = {{"2", "A", "120", "2.75"}, {"1", "B", "5", "0.10"}};
    for (size_t r = 0; r < 2; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(Cell(*grouped.table, grouped.rows, r, c), wanted[r][size_t(c - 1)]) << r << "," << c;
    EXPECT_EQ(grouped.table->Column(3)->HEADER, QStringLiteral("SUM(N)"));
    EXPECT_EQ(grouped.table->Column(3)->LEN, 3);
    EXPECT_EQ(grouped.legend->m_mapLegend.at(1), QStringLiteral("Count of grouped records"));

    const SharedRows expanded = ExpandGroups(*grouped.table, grouped.rows, {0}, request.columns, *table, rows);
    ASSERT_EQ(expanded.size(), 2u);
    EXPECT_EQ(expanded.Row(0), "A601.50");
    EXPECT_EQ(expanded.Row(1), "A601.25");
}

TEST(Grouping, AveragesMinimaAndMaximaOfDecimals)
{
    auto table = MakeTable({{"K", 1, 1, 0, 4, 1, 1}, {"D", 2, 5, 2, 7, 5, 2}});
    SharedRows rows = MakeRows({"x12.75", "x 1.50", "x 0.75", "y     "});
    GroupRequest request;
    request.columns = {{1}};
    request.aggregates = {{2, "ASXI"}};
    GroupedTable grouped = GroupRows(*table, nullptr, rows, request);
    ASSERT_EQ(grouped.rows.size(), 2u);
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 0, 3), "5.00");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 0, 4), "15.00");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 0, 5), "12.75");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 0, 6), "0.75");
    // A group without values keeps dashes in its minimum and maximum.
    const ColumnDescriptor* max = grouped.table->Column(5);
    EXPECT_EQ(CellBytes(grouped.rows.Row(1), max->START, max->LEN), "-----");
}

// Averages round as "%.0f" does (a tie to the even digit); float sums keep double precision; a float
// extreme shows its PREC and widens its column.
TEST(Grouping, IntegerAveragesRoundLikePrintfAndFloatsKeepTheirDigits)
{
    auto table = MakeTable({{"K", 1, 1, 0, 4, 1, 1}, {"N", 2, 2, 0, 1, 2, 2}, {"F", 4, 8, 2, 3, 8, 2}});
    SharedRows rows = MakeRows(
        {"a 2     1.5", "a 316777216", "b 3     0.5", "b 4     0.5", "c 1   0.125", "c 2   0.125", "c 2   0.125"});
    GroupRequest request;
    request.columns = {{1}};
    request.aggregates = {{2, "A"}, {3, "SX"}};
    GroupedTable grouped = GroupRows(*table, nullptr, rows, request);
    ASSERT_EQ(grouped.rows.size(), 3u);
    const std::vector<std::vector<std::string>> wanted = {
        {"2", "16777217.50", "16777216.00"}, {"4", "1.00", "0.50"}, {"2", "0.38", "0.12"}};
    for (size_t r = 0; r < 3; ++r)
        for (int c = 3; c <= 5; ++c) {
            const ColumnDescriptor* column = grouped.table->Column(c);
            EXPECT_EQ(Trim(CellBytes(grouped.rows.Row(r), column->START, column->LEN)), wanted[r][size_t(c - 3)])
                << r << "," << c;
        }
    EXPECT_EQ(grouped.table->Column(5)->LEN, 11);
}

TEST(Grouping, PartsAndShortRowsKeepTheirColumns)
{
    auto table = MakeTable({{"DAY", 1, 8, 0, 8, 10, 5}, {"NAME", 9, 3, 0, 4, 3, 1}});
    SharedRows rows = MakeRows({"20240305ABC", "20240311ABC", "2024", "20230101XYZ"});
    GroupRequest request;
    request.columns = {{1, 1, 6}, {2}};
    GroupedTable grouped = GroupRows(*table, nullptr, rows, request);
    ASSERT_EQ(grouped.rows.size(), 3u);
    EXPECT_EQ(grouped.table->Column(2)->HEADER, QStringLiteral("DAY:1:6"));
    EXPECT_EQ(grouped.table->Column(2)->TYPE, 4);
    EXPECT_EQ(grouped.table->Column(2)->FORMAT, 1);
    // The short row forms a group of its own; the others keep NAME in its column.
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 0, 2), "");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 1, 2), "202301");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 1, 3), "XYZ");
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 2, 1), "2");
    const SharedRows expanded = ExpandGroups(*grouped.table, grouped.rows, {2, 0}, request.columns, *table, rows);
    ASSERT_EQ(expanded.size(), 3u);
    EXPECT_EQ(expanded.Row(0), "20240305ABC");
    EXPECT_EQ(expanded.Row(2), "2024");
}

TEST(Grouping, ARowTooShortForTheSliceIsNotAGroupOfBlanks)
{
    auto table = MakeTable({{"DAY", 1, 4, 0, 4, 4, 1}, {"NAME", 5, 3, 0, 4, 3, 1}});
    SharedRows rows = MakeRows({"2024   ", "2024", "2024ABC", "2024   "});
    GroupRequest request;
    request.columns = {{2}};
    GroupedTable grouped = GroupRows(*table, nullptr, rows, request);
    ASSERT_EQ(grouped.rows.size(), 3u);
    // The missing value sorts first, then the blanks, then ABC.
    const std::vector<std::string> counts = {"1", "2", "1"};
    for (size_t r = 0; r < 3; ++r)
        EXPECT_EQ(Cell(*grouped.table, grouped.rows, r, 1), counts[r]) << r;
    EXPECT_EQ(Cell(*grouped.table, grouped.rows, 2, 2), "ABC");
    const SharedRows shortOnes = ExpandGroups(*grouped.table, grouped.rows, {0}, request.columns, *table, rows);
    ASSERT_EQ(shortOnes.size(), 1u);
    EXPECT_EQ(shortOnes.Row(0), "2024");
    const SharedRows blanks = ExpandGroups(*grouped.table, grouped.rows, {1}, request.columns, *table, rows);
    ASSERT_EQ(blanks.size(), 2u);
    EXPECT_EQ(blanks.Row(1), "2024   ");
}

}  // namespace
