#include "chart_fixture.h"

#include "charts/line_chart.h"

#include "foundation/ole_dates.h"

#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

using charts::test::Source;

namespace {

// X and Y columns, one curve page or the other, and options.
ChartLineDefinition LineDefinition(const char* x, const char* y)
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
    ChartLineDefinition d = LineDefinition("T", "V");
    d.data->num_format_x = 4;
    CLineChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    EXPECT_EQ(c.x.min, 7 * 3600 + 58 * 60);
    EXPECT_EQ(c.x.max, 12 * 3600);
    EXPECT_EQ(c.x.major, 600);
    EXPECT_EQ(c.series[0].x.front(), 8 * 3600);
}

TEST(LineChart, AStartOfDayPutsEarlyRowsLastAndTheUnitFollowsTheTop)
{
    // Y as HHMM numbers from a day starting 06:00: 05:00 belongs to the end of that day.
    Source source({{"X", 1, 2, 1, 2}, {"Y", 3, 4, 1, 2}}, {" 11000", " 21100", " 30500"});
    ChartLineDefinition d = LineDefinition("X", "Y");
    d.data->num_format_y = 4;
    d.data->start_time = QStringLiteral("060000");
    CLineChart chart(&source, &d);
    ASSERT_TRUE(chart.BuildChart());
    const auto& c = chart.Chart();
    EXPECT_EQ(c.series[0].y, (std::vector<double> {4 * 3600, 5 * 3600, 23 * 3600}));
    EXPECT_EQ(c.y.major, 7200);  // the step of 23 hours, the top's time of day
    EXPECT_EQ(c.y.label(23 * 3600), QStringLiteral("05:00"));
}

TEST(LineChart, AutomaticCurvesTakeGroupsInOrderAndFillsNeedKnownCurves)
{
    Source source({{"X", 1, 3, 1, 2}, {"Y", 4, 3, 1, 2}, {"G", 7, 1, 4, 1}},
        {"  1 10A", "  2 20B", "  3 30A", "  4 40C", "  5 -5B"});
    ChartLineDefinition d = LineDefinition("X", "Y");
    d.data->group = QStringLiteral("G");
    d.single_curve.reset();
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
    // Two valued curves (one without a legend, drawn all the same) and one automatic curve cover A, B and C:
    // as many curves as group values, so no warning.
    d.multi_curve->curves.resize(3);
    d.multi_curve->curves[0].value = QStringLiteral("B*");
    d.multi_curve->curves[0].legend = QStringLiteral("Bees");
    d.multi_curve->curves[1].value = QStringLiteral("C");
    {
        qorin::test::ScriptedPrompter none;
        CLineChart covered(&source, &d);
        ASSERT_TRUE(covered.BuildChart());
        const auto& series = covered.Chart().series;
        ASSERT_EQ(series.size(), 3u);
        EXPECT_EQ(series[1].y, (std::vector<double> {40}));
        EXPECT_EQ(series[2].name, QStringLiteral("A"));
        EXPECT_TRUE(none.boxes.empty());
    }
    d.multi_curve->curves.resize(2);
    d.multi_curve->curves[0] = {};
    d.multi_curve->curves[1] = {};
    d.intersection = std::make_unique<ChartLineDefinition::_PAGE_INTERSECTION>();
    // An area on a curve that drew no series of its name (the automatic curves' empty legend, a legend gone
    // since) is left out; the chart and its other areas are still drawn.
    d.intersection->areas.push_back({QStringLiteral("A"), QStringLiteral("nobody"), 1, 0xFF, 50});
    d.intersection->areas.push_back({QString(), QStringLiteral("A"), 1, 0xFF, 50});
    d.intersection->areas.push_back({QStringLiteral("A"), QStringLiteral("B"), 2, 0xFF, 50});
    qorin::test::ScriptedPrompter again {1};
    CLineChart withAreas(&source, &d);
    ASSERT_TRUE(withAreas.BuildChart());
    ASSERT_EQ(withAreas.Chart().fills.size(), 1u);
    EXPECT_EQ(withAreas.Chart().fills[0].upper, 1);
    EXPECT_EQ(withAreas.Chart().fills[0].lower, 0);
}

TEST(LineChart, AnAreaMayBeBoundedByAConstantLine)
{
    Source source({{"X", 1, 3, 1, 2}, {"Y", 4, 3, 1, 2}}, {"  1 10", "  2 30", "  3 20"});
    ChartLineDefinition d = LineDefinition("X", "Y");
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
