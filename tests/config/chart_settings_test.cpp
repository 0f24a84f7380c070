#include "config/chart_settings.h"
#include "config/vertical_texts.h"

#include "foundation/xml.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

ChartLineDefinition SampleLine()
{
    ChartLineDefinition chart;
    chart.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    chart.data->x = QStringLiteral("DAY");
    chart.data->y = QStringLiteral("ELAPSED");
    chart.data->num_format_y = 5;
    VirtualColumnRecord day;
    day.name = QStringLiteral("DAY");
    day.baseName = QStringLiteral("START");
    day.format = 102;
    day.fnc.Parse(QStringLiteral("LEFT(8)"));
    day.Restore();
    chart.data->virtual_columns.push_back(day);
    chart.single_curve = std::make_unique<ChartLineDefinition::_PAGE_SINGLE_CURVE>();
    chart.single_curve->legend = QStringLiteral("Say \"hi\" <now>");
    chart.single_curve->lncolor = -2;
    chart.single_curve->lntype = 2;
    chart.vertical = std::make_unique<ChartLineDefinition::_PAGE_VERTICAL>();
    ChartLineDefinition::_VERTICAL band;
    band.type = 2;
    band.color = -1;
    band.format = 6;
    band.position = 45356.25;  // 2024-03-05 06:00
    band.frequency = 1;
    band.width = 0.125;
    band.opacity = 40;
    chart.vertical->objects.push_back(band);
    chart.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
    chart.options->title = QStringLiteral("Run times");
    chart.options->fontsize = 11;
    return chart;
}

}  // namespace

TEST(ChartSettings, LineDefinitionReadsBackAsWritten)
{
    ChartLibrary library;
    library.line[QStringLiteral("JOBS")].name = QStringLiteral("Jobs");
    library.line[QStringLiteral("JOBS")].charts[QStringLiteral("Daily")] = SampleLine();
    CXmlSection root(QStringLiteral("qorin_setting"));
    cfg::WriteChartSections(root, library);
    ChartLibrary back;
    cfg::ReadChartSections(root, back);
    const ChartLineDefinition* chart = FindChart(back.line, QStringLiteral("JOBS"), QStringLiteral("Daily"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(back.line.at(QStringLiteral("JOBS")).name, QStringLiteral("Jobs"));
    ASSERT_TRUE(chart->data && chart->single_curve && chart->vertical && chart->options);
    EXPECT_FALSE(chart->multi_curve || chart->constants || chart->intersection);
    EXPECT_EQ(chart->data->virtual_columns, SampleLine().data->virtual_columns);
    EXPECT_EQ(chart->data->virtual_columns.front().type, 4);
    EXPECT_EQ(chart->data->virtual_columns.front().serverFormat, 31);
    EXPECT_EQ(chart->data->num_format_y, 5);
    EXPECT_EQ(chart->single_curve->legend, QStringLiteral("Say \"hi\" <now>"));
    EXPECT_EQ(chart->single_curve->lncolor, -2);
    const auto& band = chart->vertical->objects.front();
    EXPECT_EQ(band.color, -1);
    EXPECT_NEAR(band.position, 45356.25, 1e-6);
    EXPECT_NEAR(band.width, 0.125, 1e-6);
    EXPECT_EQ(chart->options->name, QStringLiteral("Daily"));
    EXPECT_EQ(chart->options->fontsize, 11);
}

TEST(ChartSettings, LenientReaderKeepsDefaultsAndDropsBadVirtualColumns)
{
    CXmlSection element(QStringLiteral("chart"));
    auto& data = static_cast<CXmlSection&>(*element.AddChild(std::make_unique<CXmlSection>(QStringLiteral("data"))));
    data.AddAttribute(QStringLiteral("num_format_x"), QStringLiteral("\"weekly\""));
    auto& list =
        static_cast<CXmlSection&>(*data.AddChild(std::make_unique<CXmlSection>(QStringLiteral("virtual_columns"))));
    for (const char* fnc : {"LEFT(8", "LEFT(99999)", "MID(2,3)"}) {
        auto& column =
            static_cast<CXmlSection&>(*list.AddChild(std::make_unique<CXmlSection>(QStringLiteral("virtual_column"))));
        column.AddAttribute(QStringLiteral("name"), QStringLiteral("\"V%1\"").arg(QLatin1String(fnc).size()));
        column.AddAttribute(QStringLiteral("fnc"), QStringLiteral("\"%1\"").arg(QLatin1String(fnc)));
    }
    auto& options =
        static_cast<CXmlSection&>(*element.AddChild(std::make_unique<CXmlSection>(QStringLiteral("options"))));
    options.AddAttribute(QStringLiteral("fontsize"), QStringLiteral("\"big\""));
    ChartLineDefinition chart;
    cfg::ReadChartPages(element, chart);
    ASSERT_TRUE(chart.data && chart.options);
    EXPECT_EQ(chart.data->num_format_x, 0);
    ASSERT_EQ(chart.data->virtual_columns.size(), 1u);
    EXPECT_EQ(chart.data->virtual_columns.front().length, 3);
    EXPECT_EQ(chart.options->fontsize, 14);
}

TEST(ChartRecords, CopiesAreDeepAndDeletingTwiceIsHarmless)
{
    ChartLineDefinition source = SampleLine();
    ChartLineDefinition copy(source);
    copy.data->virtual_columns.front().name = QStringLiteral("OTHER");
    copy.options->fontsize = 30;
    EXPECT_EQ(source.data->virtual_columns.front().name, QStringLiteral("DAY"));
    EXPECT_EQ(source.options->fontsize, 11);
    copy.DeletePages();
    copy.DeletePages();
    EXPECT_FALSE(copy.data || copy.options || copy.vertical);
    const ChartBarDefinition empty;
    const ChartBarDefinition emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.data || emptyCopy.bundle || emptyCopy.options);
    EXPECT_EQ(ChartPieDefinition::_PAGE_OPTIONS().fontsize, 14);
}

TEST(ChartRecords, FunctionTexts)
{
    struct Case {
        const char* text;
        bool ok;
        int kind;
        int length;
        const char* formatted;
    };
    for (const Case& c : {Case {"LEFT(3)", true, 1, 3, "LEFT(3)"}, Case {"right ( 3 )", true, 2, 3, "RIGHT(3)"},
             Case {"Left\t(3)", true, 1, 3, "LEFT(3)"}, Case {"MID(2,3)", true, 3, 3, "MID(2,3)"},
             Case {"left_append(2,\"xy\")", true, 4, 4, "LEFT_APPEND(2,\"xy\")"},
             Case {"LEFT_APPEND(4,\"a\"b\")", true, 4, 7, "LEFT_APPEND(4,\"a\"b\")"},
             Case {"LEFT_APPEND(4,\"\")", true, 4, 4, "LEFT_APPEND(4,\"\")"},
             Case {"LEFT(32000)", true, 1, 32000, "LEFT(32000)"}, Case {"LEFT(3", false, 0, 0, ""},
             Case {"LEFT(-1)", false, 0, 0, ""}, Case {" LEFT(3)", false, 0, 0, ""}, Case {"LEFT(3) ", false, 0, 0, ""},
             Case {"LEFT(3)\n", false, 0, 0, ""}, Case {"LEFT(3)x", false, 0, 0, ""},
             Case {"LEFT(3,4)", false, 0, 0, ""}, Case {"MID(3)", false, 0, 0, ""}, Case {"", false, 0, 0, ""},
             Case {"LEFT(32001)", false, 0, 0, ""}, Case {"LEFT(2000000000)", false, 0, 0, ""},
             Case {"LEFT(99999999999)", false, 0, 0, ""}, Case {"LEFT_APPEND(31998,\"abc\")", false, 0, 0, ""},
             // The count is checked before the text's length is added to it.
             Case {"LEFT_APPEND(2147483647,\"00\")", false, 0, 0, ""}}) {
        VirtualColumnRecord::_FNC fnc;
        EXPECT_EQ(fnc.Parse(QLatin1String(c.text)), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(fnc, VirtualColumnRecord::_FNC()) << c.text;
            continue;
        }
        EXPECT_EQ(fnc.kind, c.kind) << c.text;
        EXPECT_EQ(fnc.GetLength(), c.length) << c.text;
        EXPECT_EQ(fnc.Format(), QLatin1String(c.formatted));
    }
    EXPECT_EQ(VirtualColumnFormatToType(106), 31);
    EXPECT_EQ(VirtualColumnFormatToKind(106), 4);
    EXPECT_EQ(VirtualColumnFormatToType(5), 0);
}

TEST(VerticalTexts, FormsFollowTheAxis)
{
    using namespace CWizzChartPageLineVertical;
    EXPECT_EQ(FormatPosition(45356.4375, 6, 0), QStringLiteral("2024-03-05-10:30:00"));
    EXPECT_EQ(FormatPosition(0.5, 8, 0), QStringLiteral("1899-12-30-12:00:00"));
    EXPECT_EQ(FormatPosition(42.9, 2, 1), QStringLiteral("42"));
    EXPECT_EQ(FormatFrequency(1.5, 6, 0), QStringLiteral("1.12:00:00"));
    EXPECT_EQ(FormatFrequency(1.5, 8, 0), QStringLiteral("0.36:00:00"));
    EXPECT_EQ(FormatFrequency(0, 6, 0), QString());
    double v = -1;
    EXPECT_TRUE(ParseFrequency(QStringLiteral("1.12:00:00"), 6, 0, v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(ParseFrequency(QStringLiteral("1.12:00"), 6, 0, v));
    EXPECT_FALSE(ParseFrequency(QStringLiteral("5"), 6, 0, v));
    EXPECT_TRUE(ParseFrequency(QStringLiteral("5"), 2, 0, v));
    EXPECT_DOUBLE_EQ(v, 5);
    EXPECT_TRUE(ParsePosition(QStringLiteral("2024-03-05-10:30:00"), 6, 0, v));
    EXPECT_NEAR(v, 45356.4375, 1e-9);
    EXPECT_FALSE(ParsePosition(QStringLiteral("2024-02-30-10:30:00"), 6, 0, v));
}

TEST(VerticalTexts, TimeIntervalsKeepTheirDaysAsHours)
{
    using namespace CWizzChartPageLineVertical;
    // 25 hours on a time axis, and a 24-hour width: both come back whole.
    for (const auto& [format, numFormat] : {std::pair {8, 0}, std::pair {2, 4}}) {
        EXPECT_EQ(FormatFrequency(25.0 / 24, format, numFormat), QStringLiteral("0.25:00:00"));
        EXPECT_EQ(FormatFrequency(1.0, format, numFormat), QStringLiteral("0.24:00:00"));
        EXPECT_EQ(FormatFrequency(0.25, format, numFormat), QStringLiteral("0.06:00:00"));
        double v = 0;
        ASSERT_TRUE(ParseFrequency(FormatFrequency(1.0, format, numFormat), format, numFormat, v));
        EXPECT_NEAR(v, 1.0, 1e-9);
    }
    EXPECT_EQ(FormatFrequency(1.5, 6, 0), QStringLiteral("1.12:00:00"));  // days stay days elsewhere
}

TEST(VerticalTexts, PlainNumbersAreSixtyFourBits)
{
    using namespace CWizzChartPageLineVertical;
    EXPECT_EQ(FormatPosition(5000000000.0, 2, 1), QStringLiteral("5000000000"));
    EXPECT_EQ(FormatFrequency(5000000000.0, 3, 0), QStringLiteral("5000000000"));
    double v = 0;
    ASSERT_TRUE(ParsePosition(QStringLiteral("5000000000"), 2, 1, v));
    EXPECT_EQ(v, 5000000000.0);
    ASSERT_TRUE(ParseFrequency(QStringLiteral("5000000000"), 2, 1, v));
    EXPECT_EQ(v, 5000000000.0);
    EXPECT_TRUE(ParsePosition(QStringLiteral("42abc"), 2, 1, v));  // scanf's way, as kept
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(ParseFrequency(QStringLiteral("99999999999999999999"), 2, 1, v));
}

TEST(VerticalTexts, LocaleAndVirtualDateFormatsTakeTheTimestampForm)
{
    using namespace CWizzChartPageLineVertical;
    for (int format : {101, 102, 103, 104, 105, 106}) {
        EXPECT_EQ(FormatPosition(45356.4375, format, 0), QStringLiteral("2024-03-05-10:30:00")) << format;
        EXPECT_EQ(GetIntervalKind(format, 0), 1) << format;
        double v = 0;
        ASSERT_TRUE(ParsePosition(QStringLiteral("2024-03-05-10:30:00"), format, 0, v)) << format;
        EXPECT_NEAR(v, 45356.4375, 1e-9);
    }
    EXPECT_EQ(GetIntervalKind(31, 0), 0);  // kept
    EXPECT_EQ(FormatPosition(1, 107, 0), QString());
}
