// The grid's data side: typed multi-column sort, the filter bar with narrowing and inversion, and the
// selection helpers.
#include "fixtures.h"

#include "tables/grid_model.h"

#include <gtest/gtest.h>

using namespace qorin::test;

namespace {

class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto row = [](std::string name, std::string amount) {
            name.resize(6, ' ');
            return name + std::string(7 - amount.size(), ' ') + amount;
        };
        doc.SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, nullptr,
            MakeTable({{"NAME", 1, 6, 0, 4, 6, 1}, {"AMOUNT", 7, 7, 2, 7, 7, 2}}),
            MakeRows(
                {row("abc", "3.00"), row("ab", "-5.00"), row("B", "10.50"), row("abc", "-12.00"), row("b", "10.50")}),
            {}, 0, 0);
        model.Attach(&doc);
    }
    std::vector<uint32_t> Visible() const { return model.VisibleRows(); }
    CQorinDocTab doc;
    GridModel model;
};

TEST_F(Grid, SortsDecimalsByValueAndTextsByTheLocale)
{
    model.Sort({{1, true}});
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {3, 1, 0, 2, 4}));
    model.Sort({{1, false}, {0, true}});
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {4, 2, 0, 1, 3}));
    model.Sort({{0, true}});
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {1, 0, 3, 4, 2}));
    model.Sort({});
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
}

TEST_F(Grid, FiltersBySubstringOfTheShownTextAndNarrows)
{
    model.SetFilterText(0, QStringLiteral("AB"));
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {0, 1, 3}));
    model.SetFilterText(0, QStringLiteral("abc"));
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {0, 3}));
    model.SetFilterText(0, QStringLiteral("b"));
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
    model.SetFilterText(1, QStringLiteral("10.5"));
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {2, 4}));
    model.SetFilterText(0, QStringLiteral("a"));
    model.SetInverseFilter(true);
    EXPECT_TRUE(Visible().empty());
    model.SetFilterText(1, QStringLiteral("3.0"));
    EXPECT_EQ(Visible(), (std::vector<uint32_t> {2, 4}));
    model.SetInverseFilter(false);
    model.SetFilterText(0, QString());
    model.SetFilterText(1, QString());
    EXPECT_EQ(Visible().size(), 5u);
}

TEST_F(Grid, SortedAndFilteredPositionsLeadToDocumentRows)
{
    model.Sort({{1, false}});
    model.SetFilterText(0, QStringLiteral("b"));
    EXPECT_EQ(model.DocRowsOf({0}), (std::vector<uint32_t> {2}));
    EXPECT_EQ(model.DocRowsInDocumentOrder({2, 0, 2}), (std::vector<uint32_t> {0, 2}));
    EXPECT_EQ(model.SelectedColumnValues({0, 1, 2, 3}, 0), (QStringList {"B", "ab", "abc", "b"}));
    EXPECT_EQ(model.CellText(0, 1), QStringLiteral("10.50"));
    EXPECT_EQ(model.CellText(99, 1), QString());
}

TEST_F(Grid, InvertedSelectionsAreRanges)
{
    using R = GridModel::Range;
    EXPECT_EQ(GridModel::InvertRanges({}, 5), (std::vector<R> {{0, 4}}));
    EXPECT_EQ(GridModel::InvertRanges({{1, 2}, {4, 4}}, 5), (std::vector<R> {{0, 0}, {3, 3}}));
    EXPECT_TRUE(GridModel::InvertRanges({{0, 4}}, 5).empty());
    EXPECT_EQ(GridModel::InvertRanges({{3, 9}}, 5), (std::vector<R> {{0, 2}}));
}

TEST_F(Grid, WidthScanStopsAtTheCapAndTellsOfUnreadableColumns)
{
    std::vector<int> widths(2, 0);
    bool failed = true;
    model.ScanWidths(
        widths, 10, [](const QString& text) { return int(text.size()) * 10; }, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(widths, (std::vector<int> {40, 70}));
    doc.m_pTcpHPTPnl->m_mapColumns[2].FORMAT = 5;
    model.Attach(&doc);
    EXPECT_EQ(model.GetField(doc.GetLines()[0], 1), nullptr);
    model.ScanWidths(
        widths, 10, [](const QString& text) { return int(text.size()) * 10; }, failed);
    EXPECT_TRUE(failed);
}

}  // namespace
