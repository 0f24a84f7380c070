#include "site_charts.h"
#include "wizard_fixture.h"

#include "config/chart_settings.h"
#include "foundation/xml.h"
#include "wizards/chart_store.h"
#include "wizards/line_curve_models.h"
#include "wizards/line_data_model.h"
#include "wizards/line_list_models.h"
#include "wizards/line_options_model.h"
#include "wizards/line_sheet_model.h"
#include "wizards/line_vertical_model.h"
#include "wizards/line_wizard_texts.h"

#include <gtest/gtest.h>

namespace linewizard {
namespace {

QString Settings(const ChartLibrary& library)
{
    CXmlDoc doc;
    doc.Parse(QStringLiteral("<qorin_setting/>"));
    cfg::WriteChartSections(*doc.GetRoot(), library);
    return doc.ToText();
}

// The wizard over a stored chart, every page left as it opened: Next on each page of the path, then Finish.
std::optional<Fault> NextAndFinish(LineSheetModel& sheet, LineChartStore store)
{
    const ChartLineDefinition* edited = sheet.Edited();
    DataPageModel dataPage;
    dataPage.Init(sheet.Display(), edited);
    DataRecord data;
    if (auto fault = dataPage.Apply(data))
        return fault;
    sheet.ApplyVirtualColumns(data.virtual_columns);
    LinePath path {&data};
    const ColumnDescriptor* grouping = sheet.Working().Column(data.group);
    SingleCurveRecord single;
    MultiCurveRecord multi;
    if (NextAfterData(data) == kSingleCurvePage) {
        SingleCurveModel page;
        page.Init(edited);
        if (auto fault = page.Apply(single))
            return fault;
        path.single = &single;
    } else {
        MultiCurveModel page;
        page.Init(edited, grouping);
        page.OnSetActive(grouping);
        if (auto fault = page.Apply())
            return fault;
        multi = page.Record();
        path.multi = &multi;
    }
    const ColumnDescriptor* y = sheet.Working().Column(data.y);
    ConstModel constants;
    constants.Init(edited, y);
    constants.OnSetActive(y);
    const ConstRecord lines = constants.Record();
    path.constants = &lines;
    IntersectionRecord areas;
    if (NextAfterConstants(path) == kIntersectionPage) {
        IntersectionModel page;
        page.Init(edited);
        page.OnSetActive(path);
        areas = page.Record();
        path.intersection = &areas;
    }
    const XAxis axis = XAxisOf(data, sheet.Working());
    VerticalModel vertical;
    vertical.Init(edited, axis, {::Settings().locale, false});
    vertical.OnSetActive(axis);
    const VerticalRecord objects = vertical.Record();
    path.vertical = &objects;
    OptionsModel options;
    options.Init(edited, &data, sheet.Working());
    return FinishLineChart(options, edited, path, sheet.Working(), std::move(store), sheet.built);
}

// A chart as the wizard writes one: a single curve without markers over integer days, a constant, a band and
// a line repeated by the hour.
const char* const kSingleCurve = R"(<chart_line>
    <display id="GRAPHOPCRUN" name="Batch - Jobs - Run times">
      <chart name="Daily records">
        <data x="RECORDS" y="CPU" group="" num_format_x="yyyymmdd" num_format_y="int" start_time=""/>
        <single_curve legend="Records" thickness="3" mark_size="0" mark_type="circle" lncolor="34;139;34" mark_color="black" lntype="dashed" lnstyle="spline"/>
        <const>
          <curve legend="Budget" value="12.5" thickness="1" lncolor="auto" lntype="solid"/>
        </const>
        <vertical>
          <object type="band" color="transparent" format="2" num_format="yyyymmdd" position="2024-03-05-00:00:00" frequency="7.00:00:00" width="1.12:00:00" opacity="30" zero="1"/>
          <object type="line" color="red" format="2" num_format="yyyymmdd" position="2024-03-06-06:00:00" frequency="0.01:00:00" lntype="dotted" thickness="9"/>
        </vertical>
        <options legend="left" shadow="1" hmajor="0" hminor="0" hinterlacing="1" vmajor="0" vminor="1" vinterlacing="0" xaxis="Day" yaxis="CPU" title="" showdatalabels="1" textanglex="45" fontsize="20"/>
      </chart>
    </display>
  </chart_line>
)";

TEST(LineFinish, StoredChartsComeBackByteForByte)
{
    CXmlDoc admin;
    ASSERT_TRUE(admin.Parse("<settings>\n" + standin::SampleChartSettings() + "</settings>"));
    ChartLibrary library, more;
    cfg::ReadChartSections(*admin.GetRoot(), library);
    ASSERT_TRUE(admin.Parse("<settings>\n" + QLatin1String(kSingleCurve) + "</settings>"));
    cfg::ReadChartSections(*admin.GetRoot(), more);
    library.line.at(QStringLiteral("GRAPHOPCRUN")).charts.merge(more.line.at(QStringLiteral("GRAPHOPCRUN")).charts);
    const QString before = Settings(library);
    const CTcpHPTPnl display = test::RunTimes();
    int charts = 0;
    for (const auto& [id, entry] : library.line)
        for (const auto& [name, stored] : entry.charts) {
            ++charts;
            ChartLibrary working = library;
            LineSheetModel sheet(display, nullptr, FindChart(working.line, id, name));
            int saves = 0, questions = 0;
            const auto fault =
                NextAndFinish(sheet, {working.line, [&] { return ++questions, false; }, [&] { ++saves; }});
            ASSERT_FALSE(fault) << name.toStdString() << ": " << fault->text.toStdString();
            EXPECT_EQ(questions, 0);
            EXPECT_EQ(saves, 1);
            EXPECT_EQ(Settings(working).toStdString(), before.toStdString()) << name.toStdString();
            EXPECT_EQ(sheet.Working().DSPL_ID, 2000);
            EXPECT_EQ(sheet.Working().DSPL_NAME, QStringLiteral("GRAPHOPCRUN, Modified"));
        }
    EXPECT_EQ(charts, 2);
}

}  // namespace
}  // namespace linewizard

namespace linewizard {
namespace {

struct FinishRun {
    ChartLibrary library;
    int questions = 0, saves = 0;
    bool yes = false;
    CTcpHPTPnl working;
    std::optional<Fault> Finish(const QString& name, const ChartLineDefinition* edited)
    {
        working = test::RunTimes();  // every wizard starts from fresh copies
        OptionsModel options;
        options.Init(edited, nullptr, working);
        options.name = name;
        ChartLineDefinition built;
        const LineChartStore store {library.line,
            [this] {
                ++questions;
                return yes;
            },
            [this] { ++saves; }};
        return FinishLineChart(options, edited, LinePath {}, working, store, built);
    }
    const ChartLineDefinition* Chart(const char* name) const
    {
        return FindChart(library.line, QStringLiteral("GRAPHOPCRUN"), QLatin1String(name));
    }
};

TEST(LineFinish, NamesQuestionsAndTheModifiedDisplay)
{
    FinishRun run;
    ASSERT_FALSE(run.Finish(QStringLiteral("  "), nullptr));  // no name: drawn, not stored
    EXPECT_TRUE(run.library.line.empty());
    EXPECT_EQ(run.saves, 0);
    EXPECT_EQ(run.working.HEADER, QStringLiteral("Batch - Jobs - Run times, Modified"));
    EXPECT_EQ(run.working.DSPL_ID, 2000);
    ASSERT_FALSE(run.Finish(QStringLiteral("A"), nullptr));
    EXPECT_EQ(run.library.line.at(QStringLiteral("GRAPHOPCRUN")).name, QStringLiteral("Batch - Jobs - Run times"));
    ASSERT_FALSE(run.Finish(QStringLiteral("a"), nullptr));  // names compare with case
    EXPECT_EQ(run.questions, 0);
    EXPECT_EQ(run.Finish(QStringLiteral("A"), nullptr)->text, QString());  // No: the page stays
    EXPECT_EQ(run.questions, 1);
    EXPECT_EQ(run.saves, 2);
    EXPECT_EQ(chart_store::OverwriteQuestion(), Text(561));

    // Editing A: its own name asks nothing; a new name adds B and keeps A; an existing one asks.
    const ChartLineDefinition a = *run.Chart("A");
    ASSERT_FALSE(run.Finish(QStringLiteral("A"), &a));
    ASSERT_FALSE(run.Finish(QStringLiteral("B"), &a));
    EXPECT_TRUE(run.Chart("A") && run.Chart("B"));
    EXPECT_EQ(run.questions, 1);
    run.yes = true;
    ASSERT_FALSE(run.Finish(QStringLiteral("a"), &a));
    EXPECT_EQ(run.questions, 2);
    EXPECT_EQ(run.Finish(QString(), &a)->text, Text(563));
    EXPECT_EQ(run.library.line.at(QStringLiteral("GRAPHOPCRUN")).charts.size(), 3u);
}

TEST(LineFinish, OptionsProposeAndTakeOverOnlyForTheSameColumns)
{
    const CTcpHPTPnl working = test::RunTimes();
    DataRecord data;
    data.x = 5;
    data.y = 7;
    OptionsModel page;
    page.Init(nullptr, &data, working);
    EXPECT_EQ(page.xaxis, QStringLiteral("START_STAMP"));
    EXPECT_EQ(page.yaxis, QStringLiteral("SECONDS"));
    EXPECT_EQ(page.title, working.HEADER);
    EXPECT_EQ(page.legend, 4);
    EXPECT_EQ(page.Record().fontsize, 14);

    ChartLineDefinition chart;
    chart.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
    chart.data->x = QStringLiteral("START_STAMP");
    chart.data->y = QStringLiteral("CPU");
    chart.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
    chart.options->xaxis = QStringLiteral("Started");
    chart.options->yaxis = QStringLiteral("Processor");
    chart.options->textanglex = 45;
    chart.options->fontsize = 13;
    chart.options->legend = 7;
    OptionsModel edited;
    edited.Init(&chart, &data, working);
    EXPECT_EQ(edited.xaxis, QStringLiteral("Started"));
    EXPECT_EQ(edited.yaxis, QStringLiteral("SECONDS"));
    EXPECT_EQ(edited.rotation, QStringLiteral("45"));
    EXPECT_EQ(edited.Check(true)->text, Text(585));
    edited.legend = 0;
    EXPECT_EQ(edited.Check(true)->text, Text(735));
    edited.rotation.clear();
    EXPECT_EQ(edited.Check(true)->text, Text(734));
}

}  // namespace
}  // namespace linewizard
