#include "chart_fixture.h"

#include "charts/bar_chart.h"
#include "charts/chart_values.h"
#include "charts/pie_chart.h"

#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <cstring>

using charts::test::Source;

namespace {

ChartBarDefinition BarDefinition(const char* bundle, const char* sum)
{
    ChartBarDefinition d;
    d.data = std::make_unique<ChartBarDefinition::_PAGE_DATA>();
    d.data->bundle = QLatin1String(bundle);
    d.data->sum = QLatin1String(sum);
    d.data->assignment = 1;
    d.single_series = std::make_unique<ChartBarDefinition::_PAGE_SINGLE_SERIES>();
    d.single_series->legend = QStringLiteral("Jobs");
    d.single_series->color = -2;
    d.options = std::make_unique<ChartBarDefinition::_PAGE_OPTIONS>();
    d.options->vertical = 1;
    return d;
}

ChartPieDefinition PieDefinition(const char* segment, const char* sum)
{
    ChartPieDefinition d;
    d.data = std::make_unique<ChartPieDefinition::_PAGE_DATA>();
    d.data->segment = QLatin1String(segment);
    d.data->sum = QLatin1String(sum);
    d.data->assignment = 1;
    d.options = std::make_unique<ChartPieDefinition::_PAGE_OPTIONS>();
    return d;
}

}  // namespace

TEST(ChartValues, TimesAndThousandsCarryOneMinus)
{
    EXPECT_EQ(charts::FormatTimeHMS(1.5), QStringLiteral("36:00:00"));
    EXPECT_EQ(charts::FormatTimeHM(1.5), QStringLiteral("36:00"));
    EXPECT_EQ(charts::FormatTimeHMS(-1.5 / 24), QStringLiteral("-1:30:00"));
    EXPECT_EQ(charts::FormatThousands(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(charts::FormatThousands(999), QStringLiteral("999"));
    EXPECT_EQ(charts::FormatThousands(12.9), QStringLiteral("12"));
    EXPECT_EQ(charts::FormatThousands(-1234), QStringLiteral("-1.234"));
    EXPECT_EQ(charts::FormatThousands(-5e12), QStringLiteral("-5.000.000.000.000"));
}

TEST(ChartValues, NumberSumsCountTheIntegerTheirTextStartsWith)
{
    struct Case {
        int type;
        const char* cell;
        double value;
    };
    const Case cases[] = {
        {7, "12.50", 12}, {7, "-3.90", -3}, {2, "-42", -42}, {4, "none", 0}, {4, "", 0}, {13, "5000000000", 5e9}};
    for (const Case& c : cases) {
        const ColumnDescriptor column {QStringLiteral("S"), 1, 12, 2, c.type, 12, 2, 2};
        charts::ColumnReader reader(column);
        double value = -1;
        ASSERT_TRUE(charts::RowValue(&reader, std::string(c.cell) + std::string(12 - strlen(c.cell), ' '), value));
        EXPECT_EQ(value, c.value) << c.cell;
    }
}

TEST(BarChart, NumberBundlesGoByTheirNineDigitKey)
{
    // FORMAT 2 bundles with a 64-bit sum. The keys are "%09d" texts in text order, so -1 comes before -2, and
    // of "" and "0" (both 000000000) only the first in key order stays.
    Source source({{"B", 1, 4, 1, 2}, {"S", 5, 12, 13, 2}},
        {"  10  5000000000", "   9           1", "   0           1", "               1", "  -1           1",
            "  -2       -1234"});
    ChartBarDefinition d = BarDefinition("B", "S");
    d.options->labels = 1;
    CBarChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    EXPECT_EQ(chart.Chart().categories, (QStringList {"-1", "-2", "", "9", "10"}));
    ASSERT_EQ(chart.Chart().series.size(), 1u);
    EXPECT_EQ(chart.Chart().series[0].y.back(), 5e9);
    EXPECT_EQ(chart.Chart().series[0].labels[1], QStringLiteral("-1.234"));
}

TEST(BarChart, OthersMergeBeyondFourHundredAndOne)
{
    for (int count : {401, 402}) {
        Source source({{"B", 1, 5, 4, 1}}, {});
        for (int i = 0; i < count; ++i)
            source.Add(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')).toStdString());
        ChartBarDefinition d = BarDefinition("B", "");
        d.options->others = 1;
        qorin::test::ScriptedPrompter boxes;
        if (count == 402)
            boxes.Add(1);
        CBarChart chart(&source, &d);
        ASSERT_TRUE(chart.BuildChart());
        const auto& c = chart.Chart();
        if (count == 401) {
            EXPECT_EQ(c.categories.size(), 401);
            EXPECT_TRUE(boxes.boxes.empty());
            continue;
        }
        EXPECT_EQ(c.categories.size(), 401);
        EXPECT_EQ(c.categories.back(), QStringLiteral("The sum of other bundles"));
        EXPECT_EQ(c.series[0].y.back(), 2);
        double total = 0;
        for (double v : c.series[0].y)
            total += v;
        EXPECT_EQ(total, 402);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Only 400 biggest")));
    }
}

TEST(BarChart, ManualBundlesAndSeriesAndBrokenDefinitions)
{
    Source source({{"B", 1, 3, 4, 1}, {"S", 4, 3, 4, 1}}, {"AAAX1 ", "ABBX2 ", "CCCY1 "});
    ChartBarDefinition d = BarDefinition("B", "");
    d.data->assignment = 2;
    d.data->series = QStringLiteral("S");
    d.single_series.reset();
    d.multi_series = std::make_unique<ChartBarDefinition::_PAGE_MULTI_SERIES>();
    d.multi_series->series = {
        {QStringLiteral("X*"), QStringLiteral("Xs"), -2}, {QStringLiteral("*1"), QStringLiteral("Ones"), -2}};
    d.bundle = std::make_unique<ChartBarDefinition::_PAGE_BUNDLE>();
    d.bundle->bundles = {{QStringLiteral("A*"), QStringLiteral("A")}, {QStringLiteral("AB*"), QStringLiteral("never")},
        {QStringLiteral("Z*"), QStringLiteral("Z")}};
    CBarChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    EXPECT_EQ(c.categories, (QStringList {"A", "never", "Z"}));
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.series[0].name, QStringLiteral("Ones"));  // name order
    EXPECT_EQ(c.series[0].y, (std::vector<double> {1, 0, 0}));
    EXPECT_EQ(c.series[1].y, (std::vector<double> {2, 0, 0}));
    // Both series pages, or a series column without the multi-series page: refused.
    ChartBarDefinition both = BarDefinition("B", "");
    both.multi_series = std::make_unique<ChartBarDefinition::_PAGE_MULTI_SERIES>();
    EXPECT_FALSE(CBarChart(&source, &both).BuildChart());
    ChartBarDefinition column = BarDefinition("B", "");
    column.data->series = QStringLiteral("S");
    EXPECT_FALSE(CBarChart(&source, &column).BuildChart());
}

TEST(BarChart, BundleNumberFormatsLeaveNonNumbersAlone)
{
    ChartBarDefinition d = BarDefinition("B", "");
    d.data->bundle_num_format = 4;
    CBarChart chart(nullptr, &d);
    EXPECT_EQ(chart.FormatBundleValue(QStringLiteral("0930")), QStringLiteral("09:30"));
    EXPECT_EQ(chart.FormatBundleValue(QStringLiteral("The sum of other bundles")),
        QStringLiteral("The sum of other bundles"));
    d.data->bundle_num_format = 5;
    EXPECT_EQ(chart.FormatBundleValue(QStringLiteral("093015")), QStringLiteral("09:30:15"));
}

TEST(PieChart, SegmentsLabelsAndTheSummary)
{
    // FORMAT 8 sums: 1.5 days under an empty name.
    Source source({{"N", 1, 3, 4, 1}, {"T", 4, 6, 1, 8}}, {"    43200", "    86400", "A<B  3600"});
    ChartPieDefinition d = PieDefinition("N", "T");
    d.options->label_description = d.options->label_value = 1;
    d.options->title = QStringLiteral("a<b");
    CPieChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    EXPECT_EQ(c.title, QStringLiteral("a<b"));
    EXPECT_EQ(c.categories, (QStringList {"<empty>", "A<B"}));
    EXPECT_EQ(c.series[0].labels[0], QStringLiteral("<empty>, 36:00:00"));
    EXPECT_EQ(c.legend, plotkit::LegendPos::Hidden);
    EXPECT_EQ(CPieChart::LabelText(2, QStringLiteral("x"), 5, 12.34, CPieChart::Index | CPieChart::Value, 2),
        QStringLiteral("3: 5"));
    EXPECT_EQ(CPieChart::LabelText(0, QStringLiteral("x"), 5, 12.34, CPieChart::Description | CPieChart::Percentage, 2),
        QStringLiteral("x, 12.3%"));

    Source many({{"N", 1, 3, 4, 1}}, {});
    for (int i = 0; i < 22; ++i)
        many.Add(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toStdString());
    d.data->sum.clear();
    qorin::test::ScriptedPrompter boxes {1};
    CPieChart merged(&many, &d);
    ASSERT_TRUE(merged.BuildChart());
    EXPECT_EQ(merged.Chart().categories.size(), 21);
    EXPECT_TRUE(merged.Chart().categories.contains(QStringLiteral("The sum of other segments")));
    ASSERT_EQ(boxes.boxes.size(), 1u);
}

TEST(PieChart, ATwiceNamedSumColumnIsItsLastForValuesAndLabels)
{
    Source source({{"N", 1, 1, 4, 1}, {"T", 2, 6, 1, 2}, {"T", 8, 6, 1, 8}}, {"A     1 86400", "A     1 43200"});
    ChartPieDefinition d = PieDefinition("N", "T");
    d.options->label_value = 1;
    CPieChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    EXPECT_EQ(chart.Chart().series[0].labels[0], QStringLiteral("36:00:00"));
    // Other formats print as "%.9G" does.
    EXPECT_EQ(CPieChart::LabelText(0, QString(), 1e10, 0, CPieChart::Value, 2), QStringLiteral("1E+10"));
    EXPECT_EQ(CPieChart::LabelText(0, QString(), 1234, 0, CPieChart::Value, 2), QStringLiteral("1234"));
}
