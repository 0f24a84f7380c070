#include "wizards/chart_store.h"
#include "wizards/wizard_columns.h"

#include <gtest/gtest.h>

namespace {

ColumnDescriptor Column(int type, int format)
{
    ColumnDescriptor c;
    c.HEADER = "C";
    c.TYPE = type;
    c.FORMAT = format;
    return c;
}

}  // namespace

TEST(WizardColumns, ValuesMustFitTheirColumnAsAWhole)
{
    struct Case {
        int type, format;
        const char* typed;
        bool accepted;
        const char* normal;
    };
    const Case cases[] = {
        {2, 2, "12", true, "12"},
        {2, 2, " -7 ", true, " -7 "},
        {2, 2, "12a", false, ""},
        {2, 2, "abc", false, ""},
        {13, 2, "5000000000", true, "5000000000"},
        {3, 3, "1.5", true, "1.5"},
        {3, 3, "1.5x", false, ""},
        {4, 1, "abc", true, "ABC"},  // text columns keep their upper-case form
        {4, 16, "abc", true, "abc"},
    };
    for (const Case& c : cases) {
        QString value = c.typed;
        EXPECT_EQ(wizard_columns::CheckValue(value, Column(c.type, c.format)), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(value, c.normal) << c.typed;
        }
    }
}

TEST(WizardColumns, ListsAndLookUps)
{
    CTcpHPTPnl layout;
    layout.AddColumn("Job", 1, 8, 0, 4, 8, 1);
    layout.AddColumn("Runs", 9, 4, 0, 2, 4, 2);
    layout.AddColumn("Time", 13, 5, 0, 9, 5, 7);
    layout.AddColumn("Date", 18, 10, 0, 9, 10, 10);
    const auto summable = wizard_columns::Columns(layout, wizard_columns::IsSummable);
    ASSERT_EQ(summable.size(), 2u);
    EXPECT_EQ(summable[0].header, "Runs");
    EXPECT_EQ(summable[1].header, "Time");
    const auto all = wizard_columns::Columns(layout);
    EXPECT_EQ(wizard_columns::FindHeader(all, "runs"), 1);
    EXPECT_EQ(wizard_columns::FindHeader(all, "gone"), -1);
    EXPECT_EQ(wizard_columns::HeaderOf(layout, all[3].number), "Date");
    EXPECT_EQ(wizard_columns::HeaderOf(layout, -1), "");
    EXPECT_EQ(wizard_columns::ParseFontSize("14"), 14);
    EXPECT_EQ(wizard_columns::ParseFontSize(""), -1);
    EXPECT_EQ(wizard_columns::ParseFontSize("x"), -1);
}

TEST(ChartStore, AsksOnlyWhenAnotherChartWouldBeReplaced)
{
    ChartMap<ChartPieDefinition> map;
    int asked = 0;
    auto yes = [&] { return ++asked, true; };
    auto no = [&] { return ++asked, false; };

    // The display's first chart makes its entry with the table's header.
    EXPECT_TRUE(chart_store::Prepare(map, "D", "Header", "P", std::nullopt, no));
    EXPECT_EQ(map["D"].name, "Header");
    int saved = 0;
    chart_store::Store(map, "D", "P", ChartPieDefinition(), [&] { ++saved; });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(asked, 0);

    // A new chart of an existing name: No keeps it, Yes replaces it.
    EXPECT_FALSE(chart_store::Prepare(map, "D", "Other", "P", std::nullopt, no));
    EXPECT_EQ(map["D"].charts.count("P"), 1u);
    EXPECT_TRUE(chart_store::Prepare(map, "D", "Other", "P", std::nullopt, yes));
    EXPECT_EQ(map["D"].charts.count("P"), 0u);
    EXPECT_EQ(map["D"].name, "Header");
    EXPECT_EQ(asked, 2);

    chart_store::Store(map, "D", "P", ChartPieDefinition(), {});
    // The edited chart keeps its name: no question. Another case is another name.
    EXPECT_TRUE(chart_store::Prepare(map, "D", "", "P", QString("P"), no));
    chart_store::Store(map, "D", "P", ChartPieDefinition(), {});
    EXPECT_TRUE(chart_store::Prepare(map, "D", "", "p", QString("P"), no));
    EXPECT_EQ(map["D"].charts.count("P"), 1u);
    // Renamed onto another stored chart: asked.
    chart_store::Store(map, "D", "Q", ChartPieDefinition(), {});
    EXPECT_FALSE(chart_store::Prepare(map, "D", "", "Q", QString("P"), no));
    EXPECT_EQ(asked, 3);
}
