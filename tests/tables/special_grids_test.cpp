// The Adabas pivot and the call-chain rendering on small tables.
#include "fixtures.h"

#include "tables/adabas_pivot.h"
#include "tables/call_chain.h"
#include "tables/column_format.h"

#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qorin::test;

namespace {

// A table of `count` columns of `width` bytes each (the last `lastWidth`), all text but the last.
std::unique_ptr<CTcpHPTPnl> Table(int count, int width, int lastWidth, const char* first)
{
    auto table = MakeTable({});
    for (int n = 1; n <= count; ++n) {
        const int len = n == count ? lastWidth : width;
        table->m_mapColumns[n] = {n == 1 ? first : QStringLiteral("C%1").arg(n), 1 + (n - 1) * width, len, 0,
            n == count ? 1 : 4, len, n == count ? 2 : 1, n == count ? 2 : 1};
    }
    table->COL_CNT = count;
    return table;
}

// Cells at their columns' starts, the row padded to the end of the twelfth column.
std::string Row(const std::vector<std::pair<int, std::string>>& cells, int width)
{
    std::string row;
    for (const auto& [column, text] : cells) {
        row.resize(size_t((column - 1) * width), ' ');
        row += text;
    }
    row.resize(std::max(row.size(), size_t(12 * width)), ' ');
    return row;
}

std::string Cell(const CTcpHPTPnl& table, const SharedRows& rows, size_t at, int column)
{
    const ColumnDescriptor* c = table.Column(column);
    return std::string(Trim(CellBytesClipped(rows.Row(at), c->START, c->LEN)));
}

TEST(AdabasPivot, KeepsTheTenLargestCurvesAndSumsTheRestOnce)
{
    auto table = Table(11, 6, 4, "DBID");
    SharedRows rows;
    for (int curve = 1; curve <= 12; ++curve)
        rows.Append(CTcpHPResultLine::FromString(
            Row({{1, "7"}, {2, "K1"}, {3, "x"}, {10, QString("C%1").arg(curve, 2, 10, QChar('0')).toStdString()},
                    {11, std::string(3 - std::to_string(curve).size(), ' ') + std::to_string(curve)}},
                6)));
    const auto outcome = AdabasPivot::ModifyData(AdabasPivot::Variant::CmdActivity, *table, rows);
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.pivoted);
    EXPECT_TRUE(outcome.dbidFound);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(Cell(*table, rows, 0, 10), "C03");
    EXPECT_EQ(Cell(*table, rows, 9, 10), "C12");
    EXPECT_EQ(Cell(*table, rows, 10, 10), "Other");
    EXPECT_EQ(Cell(*table, rows, 10, 11), "3");
    EXPECT_EQ(Cell(*table, rows, 10, 1), "");
    EXPECT_EQ(Cell(*table, rows, 10, 3), "x");
    // Pivoted rows are not pivoted again.
    std::vector<std::string> before;
    for (size_t at = 0; at < rows.size(); ++at)
        before.emplace_back(rows.Row(at));
    EXPECT_FALSE(AdabasPivot::ModifyData(AdabasPivot::Variant::CmdActivity, *table, rows).pivoted);
    ASSERT_EQ(rows.size(), before.size());
    for (size_t at = 0; at < rows.size(); ++at)
        EXPECT_EQ(rows.Row(at), before[at]);
}

TEST(AdabasPivot, FillsMissingCurvesWithZeroAndCutsWideSumsToTheColumn)
{
    auto table = Table(11, 4, 2, "DBID");
    SharedRows rows;
    auto add = [&](const char* dbid, const char* key, const char* curve, const char* points) {
        rows.Append(CTcpHPResultLine::FromString(Row({{1, dbid}, {2, key}, {10, curve}, {11, points}}, 4)));
    };
    for (int c = 1; c <= 10; ++c)
        add("7", "K1", QString("A%1").arg(c, 2, 10, QChar('0')).toStdString().c_str(), "99");
    add("7", "K2", "A01", "99");
    add("8", "K1", "Z", "60");
    add("8", "K2", "Y", "70");
    add("8", "K2", "X", "60");
    add("8", "K2", "W", "xx");
    const auto outcome = AdabasPivot::ModifyData(AdabasPivot::Variant::CmdDuration, *table, rows);
    ASSERT_TRUE(outcome.ok);
    // K2 lacks nine kept curves; both keys get "Other" rows; the sum 130 keeps the first two of its digits.
    EXPECT_EQ(rows.size(), 11u + 9u + 2u);
    EXPECT_EQ(table->Column(11)->LEN, 2);
    EXPECT_EQ(Cell(*table, rows, rows.size() - 1, 11), "13");
    EXPECT_EQ(Cell(*table, rows, rows.size() - 1, 10), "Othe");
    EXPECT_EQ(Cell(*table, rows, rows.size() - 2, 11), "60");
    EXPECT_EQ(Cell(*table, rows, 0, 11), "99");
}

// File activity: curves are file numbers in ascending order, so of two equal smallest totals the lower number
// goes; a file cell that is no number counts as file -1, shown as "Other", cut to a narrow column.
TEST(AdabasPivot, FileActivityDropsTheLowerOfEqualFilesAndNamesFileMinusOneOther)
{
    auto table = Table(11, 4, 4, "DBID");
    SharedRows rows;
    auto add = [&](const char* key, const std::string& file, int points) {
        rows.Append(
            CTcpHPResultLine::FromString(Row({{1, "7"}, {2, key}, {10, file}, {11, std::to_string(points)}}, 4)));
    };
    for (int file = 1; file <= 8; ++file)
        add("K1", std::to_string(file), 50 + file);
    add("K1", "10", 5);
    add("K1", "11", 5);
    add("K2", "xx", 100);
    ASSERT_TRUE(AdabasPivot::ModifyData(AdabasPivot::Variant::FileActivity, *table, rows).pivoted);
    EXPECT_EQ(table->Column(10)->TYPE, 4);
    // Ten kept rows, K1's zero row of file -1, K2's nine zero rows, then "Other" of both keys.
    ASSERT_EQ(rows.size(), 22u);
    std::vector<std::string> files;
    for (size_t at = 0; at < rows.size(); ++at)
        files.push_back(Cell(*table, rows, at, 10));
    EXPECT_EQ(std::count(files.begin(), files.end(), "10"), 0);
    EXPECT_EQ(std::count(files.begin(), files.end(), "11"), 2);
    EXPECT_EQ(files[10], "Othe");
    EXPECT_EQ(Cell(*table, rows, 10, 11), "0");
    EXPECT_EQ(files[11], "1");
    EXPECT_EQ(Cell(*table, rows, 20, 11), "5");
    EXPECT_EQ(Cell(*table, rows, 21, 2), "K2");
    // The description stays as it came: made rows fit the columns, not the columns the made rows.
    EXPECT_EQ(table->Column(10)->LEN, 4);
    EXPECT_EQ(table->Column(11)->START, 41);
    EXPECT_EQ(Cell(*table, rows, 0, 11), "51");
    EXPECT_EQ(Cell(*table, rows, 0, 10), "1");
}

TEST(AdabasPivot, RefusesTablesWithoutItsColumns)
{
    auto noDbid = Table(11, 4, 4, "XBID");
    SharedRows rows = MakeRows({"1"});
    EXPECT_EQ(AdabasPivot::ModifyData(AdabasPivot::Variant::FileActivity, *noDbid, rows).failure,
        QStringLiteral("DBID column not found"));
    auto few = Table(10, 4, 4, "DBID");
    few->m_mapColumns[9].TYPE = 1;
    few->m_mapColumns[9].FORMAT = 2;
    EXPECT_EQ(AdabasPivot::ModifyData(AdabasPivot::Variant::FileActivity, *few, rows).failure,
        QStringLiteral("Not enough columns found"));
    // The file variant retypes its column only once the columns were found.
    EXPECT_EQ(few->Column(9)->TYPE, 1);
    EXPECT_EQ(few->Column(9)->FORMAT, 2);
    EXPECT_FALSE(AdabasPivot::ModifyData(AdabasPivot::Variant::FileActivity, *noDbid, rows).dbidFound);
    EXPECT_TRUE(AdabasPivot::ModifyData(AdabasPivot::Variant::FileActivity, *few, rows).dbidFound);
    EXPECT_EQ(AdabasPivot::VariantOfDisplay(QStringLiteral("GRAPHSMFADAFILE")), AdabasPivot::Variant::FileActivity);
}

std::unique_ptr<CTcpHPTPnl> ChainTable()
{
    auto table = Table(12, 8, 2, "C1");
    return table;
}

std::string Link(const char* from, const char* to, const char* level, const char* kind = "")
{
    return Row({{4, from}, {5, to}, {6, kind}, {12, level}}, 8);
}

TEST(CallChain, LevelsRunBackFromAndOnFromTheStart)
{
    auto table = ChainTable();
    SharedRows rows = MakeRows({Link("A", "S", "0"), Link("B", "A", ""), Link("S", "C", ""), Link("C", "D", ""),
        Link("X", "Y", "", "DUMMY"), Link("Q", "R", "D")});
    const auto outcome = CallChain::Render(*table, rows);
    ASSERT_TRUE(outcome.rendered);
    EXPECT_FALSE(outcome.truncated);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> wanted = {
        {"A", " 0"}, {"B", "-1"}, {"S", "+1"}, {"C", "+2"}};
    for (size_t at = 0; at < wanted.size(); ++at) {
        EXPECT_EQ(Cell(*table, rows, at, 4), wanted[at].first);
        EXPECT_EQ(std::string(CellBytes(rows.Row(at), table->Column(12)->START, 2)), wanted[at].second);
    }
}

TEST(CallChain, DeepChainsStopAtTheLimitAndWideLevelsKeepTheirFirstCharacters)
{
    auto table = ChainTable();
    SharedRows rows;
    rows.Append(CTcpHPResultLine::FromString(Link("N0", "S", "0")));
    for (int at = 0; at < 150000; ++at)
        rows.Append(CTcpHPResultLine::FromString(
            Link(("N" + std::to_string(at + 1)).c_str(), ("N" + std::to_string(at)).c_str(), "")));
    const auto outcome = CallChain::Render(*table, rows);
    EXPECT_TRUE(outcome.truncated);
    ASSERT_EQ(rows.size(), size_t(CallChain::kRowLimit));
    // -10 and -99999 in a column of width 2; the column and the rows keep their width.
    EXPECT_EQ(table->Column(12)->LEN, 2);
    EXPECT_EQ(CellBytes(rows.Row(10), table->Column(12)->START, 2), "-1");
    EXPECT_EQ(CellBytes(rows.Row(rows.size() - 1), table->Column(12)->START, 2), "-9");
    EXPECT_EQ(rows.Row(rows.size() - 1).size(), Link("N1", "N0", "").size());
    EXPECT_TRUE(CallChain::IsRenderedTitle(QStringLiteral("Chains (Subtable)")));
    EXPECT_TRUE(CallChain::IsRenderedTitle(QStringLiteral("Chains (Expanded)")));
    EXPECT_FALSE(CallChain::IsRenderedTitle(QStringLiteral("(Subtable)")));
}

TEST(CallChain, MissingColumnsAreNamedAndTheRowsStay)
{
    auto table = ChainTable();
    table->m_mapColumns.erase(12);
    table->m_mapColumns.erase(6);
    SharedRows rows = MakeRows({Link("A", "S", "0")});
    const auto outcome = CallChain::Render(*table, rows);
    EXPECT_FALSE(outcome.rendered);
    EXPECT_EQ(outcome.missingColumns, (std::vector<int> {6, 12}));
    EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
