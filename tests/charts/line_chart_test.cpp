#include "chart_fixture.h"

#include "charts/line_chart.h"

#include "foundation/ole_dates.h"

#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

using charts::test::Source;

namespace {

// One curve of Y over X, with default options.
ChartLineDefinition SingleCurve(const char* x, const char* y)
{
    ChartLineDefinition d;
    d.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    d.data->x = QLatin1String(x);
    d.data->y = QLatin1String(y);
    d.single_curve = std::make_unique<ChartLineDefinition::_PAGE_SINGLE_CURVE>();
    d.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
    return d;
}

}  // namespace

TEST(TimeAxes, StepsAndAlignedStarts)
{
    EXPECT_EQ(CLineChart::GetTimeStepIndex(10), 14);
    EXPECT_EQ(CLineChart::GetTimeStepIndex(0), 1);
    EXPECT_EQ(CLineChart::GetTimeStepIndex(3651), 23);
    EXPECT_EQ(CLineChart::GetTimeStepSeconds(11), 3600);
    EXPECT_EQ(CLineChart::GetTimeStepMinorUnits(11), 4);
    EXPECT_EQ(CLineChart::GetTimeStepSeconds(24), 0);
    auto ole = [](int y, int mo, int d, int h, int mi, int s) {
        return CQoTools::MakeOleDate(y, mo, d, h, mi, s).days;
    };
    EXPECT_DOUBLE_EQ(CLineChart::AlignAxisStart(ole(2024, 3, 15, 10, 20, 30), 23), ole(2024, 2, 1, 0, 0, 0));
    EXPECT_NEAR(
        CLineChart::AlignAxisStart((10 * 3600 + 20 * 60 + 30) / 86400.0, 8), (10 * 3600 + 19 * 60) / 86400.0, 1e-9);
    EXPECT_DOUBLE_EQ(CLineChart::AlignAxisStart(ole(2024, 3, 5, 10, 30, 0), 16), ole(2024, 3, 4, 22, 0, 0));
    EXPECT_EQ(CLineChart::AlignAxisStart(-1, 5), 0);
    EXPECT_EQ(CLineChart::AlignAxisStart(0.3, 0), 0.3);
}

TEST(TimeAxes, LabelTexts)
{
    EXPECT_EQ(CLineChart::TimeAxisXLabel(QStringLiteral("%H:%M"), 90000), QStringLiteral("25:00"));
    EXPECT_EQ(CLineChart::TimeAxisYLabel(QStringLiteral("%H:%M"), 0.25, 82800), QStringLiteral("05:00"));
    EXPECT_EQ(CLineChart::TimeAxisYLabel(QStringLiteral("%H:%M"), 0.25, 0), QStringLiteral("06:00"));
    const double origin = CQoTools::MakeOleDate(2024, 3, 5, 10, 0, 0).days;
    EXPECT_EQ(CLineChart::TimestampAxisXLabel(QStringLiteral("%y-%m-%d %H:%M"), origin, 174600),
        QStringLiteral("2024-03-07 10:30"));
}

TEST(LineChart, TimeOfDayAxisStartsAtTheData)
{
    // HHMM numbers 08:00 to 12:00.
    Source source({{"T", 1, 4, 1, 2}, {"V", 5, 4, 1, 2}}, {"0800   1", "1000   5", "1200   2"});
    ChartLineDefinition d = SingleCurve("T", "V");
    d.data->num_format_x = 4;
    CLineChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    EXPECT_EQ(c.x.min, 7 * 3600 + 58 * 60);
    EXPECT_EQ(c.x.max, 12 * 3600);
    EXPECT_EQ(c.x.major, 600);
    EXPECT_EQ(c.series[0].x.front(), 8 * 3600);
}

TEST(LineChart, AutomaticCurvesTakeGroupsInOrderAndFillsNeedKnownCurves)
{
    Source source({{"X", 1, 3, 1, 2}, {"Y", 4, 3, 1, 2}, {"G", 7, 1, 4, 1}},
        {"  1 10A", "  2 20B", "  3 30A", "  4 40C", "  5 -5B"});
    ChartLineDefinition d;
    d.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    d.data->x = QStringLiteral("X");
    d.data->y = QStringLiteral("Y");
    d.data->group = QStringLiteral("G");
    d.multi_curve = std::make_unique<ChartLineDefinition::_PAGE_MULTI_CURVE>();
    d.multi_curve->curves.resize(2);
    d.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
    qorin::test::ScriptedPrompter boxes {1};
    CLineChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.series[0].name, QStringLiteral("A"));
    EXPECT_EQ(c.series[0].y, (std::vector<double> {10, 30}));
    EXPECT_EQ(c.series[1].name, QStringLiteral("B"));
    EXPECT_EQ(c.y.min, -5 * 1.05);  // negative values stay in view
    ASSERT_EQ(boxes.boxes.size(), 1u);  // C found no curve
    d.intersection = std::make_unique<ChartLineDefinition::_PAGE_INTERSECTION>();
    d.intersection->areas.push_back({QStringLiteral("A"), QStringLiteral("nobody"), 1, 0xFF, 50});
    qorin::test::ScriptedPrompter again {1};
    EXPECT_FALSE(CLineChart(&source, &d).BuildChart());
}

TEST(LineChart, AnAreaMayBeBoundedByAConstantLine)
{
    Source source({{"X", 1, 3, 1, 2}, {"Y", 4, 3, 1, 2}}, {"  1 10", "  2 30", "  3 20"});
    ChartLineDefinition d = SingleCurve("X", "Y");
    d.single_curve->legend = QStringLiteral("Runs");
    d.constants = std::make_unique<ChartLineDefinition::_PAGE_CONST>();
    d.constants->lines.push_back({QStringLiteral("15"), QStringLiteral("Limit"), 1, 0xFF, 1});
    d.intersection = std::make_unique<ChartLineDefinition::_PAGE_INTERSECTION>();
    d.intersection->areas.push_back({QStringLiteral("Runs"), QStringLiteral("Limit"), 1, 0xFF00, 50});
    CLineChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    ASSERT_EQ(c.series.size(), 2u);
    ASSERT_EQ(c.fills.size(), 1u);
    EXPECT_EQ(c.fills[0].upper, 0);
    EXPECT_EQ(c.fills[0].lower, 1);
}
