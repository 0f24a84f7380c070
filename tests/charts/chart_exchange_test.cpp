#include "charts/chart_exchange.h"

#include "config/chart_settings.h"

#include "foundation/code_pages.h"
#include "foundation/text_file.h"
#include "foundation/xml.h"

#include "site_charts.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace ChartExchange;

template <class R>
void Names(const ChartMap<R>& map, const QString& id, int kind, std::vector<std::pair<int, QString>>& out)
{
    if (auto display = map.find(id); display != map.end())
        for (const auto& entry : display->second.charts)
            out.emplace_back(kind, entry.first);
}

// Every chart of the library, display by display, each display as the library dialog exports it.
QString ExportAll(const ChartLibrary& charts)
{
    std::map<QString, QString> displays;
    for (const auto* map : {&charts.vbar, &charts.hbar})
        for (const auto& [id, display] : *map)
            displays[id] = display.name;
    for (const auto& [id, display] : charts.pie)
        displays[id] = display.name;
    for (const auto& [id, display] : charts.line)
        displays[id] = display.name;
    auto root = NewRoot();
    for (const auto& [id, name] : displays) {
        CXmlSection& display = AddDisplay(*root, id, name);
        std::vector<std::pair<int, QString>> rows;
        Names(charts.line, id, KindLine, rows);
        Names(charts.pie, id, KindPie, rows);
        Names(charts.vbar, id, KindVBar, rows);
        Names(charts.hbar, id, KindHBar, rows);
        for (const auto& [kind, chart] : rows)
            EXPECT_TRUE(ExportChart(display, charts, kind, id, chart));
    }
    return ExportText(*root);
}

ChartLibrary Imported(const QString& text, ImportedChartList* list = nullptr)
{
    ChartLibrary charts;
    ImportedChartList imported;
    EXPECT_TRUE(ImportText(text, imported, charts));
    if (list)
        *list = imported;
    return charts;
}

// A line chart with what most often breaks a round trip: quotes and markup in texts, a national character,
// a LEFT_APPEND function and a band over a year-first date column.
const char* const kHardLine = R"x(<qorin_chart>
  <display id="RUNS" name="Run &lt;times&gt; ä">
    <chart_line name="a ""b"" &lt;&amp;&gt; ä">
      <data x="DAY" y="SECONDS" group="" num_format_x="" num_format_y="hhmmss" start_time="06:00:00"/>
      <virtual_columns>
        <virtual_column name="DAY" fnc="LEFT_APPEND(2,""xy"")" base="START" format="102"/>
      </virtual_columns>
      <single_curve legend="Say ""hi"" <&>" thickness="2" mark_size="4" mark_type="rhombus" lncolor="auto" mark_color="12;34;56" lntype="dashed_dotted" lnstyle="spline"/>
      <const>
        <curve legend="Target" value="900" thickness="1" lncolor="red" lntype="dotted"/>
      </const>
      <intersection>
        <area a="Say ""hi"" <&>" b="Target" fill_color="255;160;160" area="ba" opacity="40"/>
      </intersection>
      <vertical>
        <object type="band" color="transparent" format="34" num_format="" position="2026-12-14-22:00:00" frequency="1.00:00:00" width="0.06:00:00" opacity="40" zero="1"/>
        <object type="line" color="dark_gray" format="10" num_format="" position="2026-12-15-06:00:00" frequency="" lntype="dotted" thickness="9"/>
      </vertical>
      <options legend="none" shadow="1" hmajor="1" hminor="0" hinterlacing="0" vmajor="1" vminor="0" vinterlacing="1" xaxis="x &lt;&gt;" yaxis="" title="a ""b"" <&> ä" showdatalabels="1" textanglex="45" fontsize="14"/>
    </chart_line>
  </display>
</qorin_chart>)x";

const char* const kAutomaticArea = R"x(<qorin_chart>
  <display id="RUNS" name="Runs">
    <chart_line name="per job">
      <data x="DAY" y="SECONDS" group="JOB" num_format_x="" num_format_y="" start_time=""/>
      <multi_curve>
        <curve legend="" value="" thickness="1" mark_size="0" mark_type="" lncolor="auto" mark_color="black" lntype="solid" lnstyle="simple"/>
      </multi_curve>
      <const>
        <curve legend="Target" value="900" thickness="1" lncolor="red" lntype="dotted"/>
      </const>
      <intersection>
        <area a="" b="Target" fill_color="255;160;160" area="ba" opacity="40"/>
      </intersection>
      <options legend="none" shadow="0" hmajor="1" hminor="0" hinterlacing="0" vmajor="1" vminor="0" vinterlacing="0" xaxis="" yaxis="" title="" showdatalabels="0" textanglex="0" fontsize="10"/>
    </chart_line>
  </display>
</qorin_chart>)x";

TEST(ChartExchange, EverySampleChartSurvivesExportImportExport)
{
    CXmlDoc settings;
    ASSERT_TRUE(settings.Parse("<settings>\n" + standin::SampleChartSettings() + "</settings>"));
    ChartLibrary samples;
    cfg::ReadChartSections(*settings.GetRoot(), samples);
    const QString first = ExportAll(samples);
    ImportedChartList imported;
    const ChartLibrary again = Imported(first, &imported);
    EXPECT_EQ(imported.size(), 7u) << LastRefusal().toStdString();
    EXPECT_EQ(ExportAll(again).toStdString(), first.toStdString());

    const QString hard = QString::fromUtf8(kHardLine);
    const ChartLibrary line = Imported(hard, &imported);
    ASSERT_EQ(imported.size(), 1u) << LastRefusal().toStdString();
    const ChartLineDefinition* chart = FindChart(line.line, "RUNS", "a \"b\" &lt;&amp;&gt; ä");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->options->title, "a \"b\" <&> ä");
    EXPECT_EQ(chart->data->virtual_columns.front().fnc.append, "xy");
    EXPECT_EQ(chart->data->virtual_columns.front().length, 4);
    EXPECT_EQ(chart->vertical->objects.front().format, 34);
    EXPECT_EQ(chart->vertical->objects.front().color, -1);
    EXPECT_EQ(ExportAll(line).toStdString(), hard.toStdString());

    // An area may lie on an automatic curve, which has no legend of its own.
    const QString automatic = QString::fromUtf8(kAutomaticArea);
    const ChartLibrary areas = Imported(automatic, &imported);
    ASSERT_EQ(imported.size(), 1u) << LastRefusal().toStdString();
    const ChartLineDefinition* lined = FindChart(areas.line, "RUNS", "per job");
    ASSERT_TRUE(lined && lined->intersection);
    ASSERT_EQ(lined->intersection->areas.size(), 1u);
    EXPECT_EQ(ExportAll(areas).toStdString(), automatic.toStdString());
}

TEST(ChartExchange, FileFormAndSaveFailure)
{
    const qorin::test::TempDir dir;
    const ChartLibrary line = Imported(QString::fromUtf8(kHardLine));
    auto root = NewRoot();
    ChartLineDefinition chart(line.line.at("RUNS").charts.begin()->second);
    chart.multi_curve = std::make_unique<ChartLineDefinition::_PAGE_MULTI_CURVE>();
    ExportLine(AddDisplay(*root, "RUNS", "Runs"), "Line", chart);
    const QString path = QString::fromStdString(dir.file("chart_definition.xml"));
    ASSERT_TRUE(Save(*root, path));
    const std::string bytes = dir.read("chart_definition.xml");
    EXPECT_EQ(bytes.rfind("<qorin_chart>\r\n  <display id=\"RUNS\" name=\"Runs\">\r\n", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "</qorin_chart>");  // no final line break
    EXPECT_NE(bytes.find("title=\"a \"\"b\"\" <&> \xE4\""), std::string::npos);  // quotes doubled, ANSI
    EXPECT_NE(bytes.find("<multi_curve/>\r\n"), std::string::npos);

    // A file that cannot be written keeps what was there and says so in a box.
    qorin::test::ScriptedPrompter prompter {1};
    EXPECT_FALSE(Save(*root, QString::fromStdString(dir.file("missing/folder/x.xml"))));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes.front().text, "Failed to export the chart definition.");
}

// One chart element with its display, the chart's pages given as they stand.
QString File(const QString& element, const QString& pages, const QString& name = "c")
{
    return "<qorin_chart><display id=\"D\" name=\"Display\"><" + element + " name=\"" + name + "\">" + pages + "</" +
        element + "></display></qorin_chart>";
}

const QString kLineData = R"(<data x="X" y="Y" num_format_x="" num_format_y=""/>)";
const QString kLineOptions =
    R"(<options legend="none" shadow="0" hmajor="0" hminor="0" hinterlacing="0" vmajor="0" vminor="0" vinterlacing="0"/>)";
const QString kCurve =
    R"(<single_curve legend="L" lntype="solid" lnstyle="simple" thickness="%1" lncolor="auto" mark_size="%2"/>)";

QString LinePages(const QString& more, int thickness = 1, int mark = 0)
{
    return kLineData + kCurve.arg(thickness).arg(mark) + more + kLineOptions;
}

struct Case {
    const char* what;
    QString element;
    QString pages;
    const char* refusal;  // null: stored
};

class ImportChecks : public ::testing::TestWithParam<Case> { };

TEST_P(ImportChecks, StoreOrRefuse)
{
    const Case& c = GetParam();
    ImportedChartList imported;
    ChartLibrary charts;
    ASSERT_TRUE(ImportText(File(c.element, c.pages), imported, charts));
    if (c.refusal) {
        EXPECT_TRUE(imported.empty());
        EXPECT_EQ(LastRefusal(), QLatin1String(c.refusal));
        EXPECT_TRUE(charts.line.empty() && charts.pie.empty() && charts.vbar.empty() && charts.hbar.empty());
    } else {
        EXPECT_EQ(imported.size(), 1u) << LastRefusal().toStdString();
    }
}

const QString kPieOptions =
    R"(<options legend="%1" style3d="0" doughnut="0" legend_index="0" legend_value="0" legend_description="0" legend_percent="0" label_index="0" label_value="0" label_description="0" label_percent="0"%2/>)";
const QString kBarOptions = R"(<options legend="none" bundle_style="cluster" style3d="0" others="0" labels="0"%1/>)";
const QString kBarData = R"(<data bundle="B" series="S" assignment="auto" bundle_num_format=""/>)";
QString Area(const char* a, const char* b, const char* opacity = "40")
{
    return QString(R"(<const><curve legend="T" value="1" thickness="1" lncolor="red" lntype="solid"/></const>)"
                   R"(<intersection><area a="%1" b="%2" fill_color="red" area="ab" opacity="%3"/></intersection>)")
        .arg(a, b, opacity);
}
QString Vertical(const char* type, const char* color, const char* format, const char* rest, const char* position = "5")
{
    return QString(
        R"(<vertical><object type="%1" color="%2" format="%3" num_format="" position="%5" frequency="" %4/></vertical>)")
        .arg(type, color, format, rest, position);
}

INSTANTIATE_TEST_SUITE_P(Table, ImportChecks,
    ::testing::Values(Case {"line without curves", "chart_line", kLineData + "<multi_curve/>" + kLineOptions,
                          "missing important pages in chart_line definition"},
        Case {"thickness 1", "chart_line", LinePages({}, 1), nullptr},
        Case {"thickness 9", "chart_line", LinePages({}, 9), nullptr},
        Case {"thickness 0", "chart_line", LinePages({}, 0), "invalid thickness in the single_curve section"},
        Case {"thickness 10", "chart_line", LinePages({}, 10), "invalid thickness in the single_curve section"},
        Case {"mark size 21", "chart_line", LinePages({}, 1, 21), "invalid mark_size in the single_curve section"},
        Case {"marks without colour", "chart_line", LinePages({}, 1, 3),
            "invalid mark_color in the single_curve section"},
        Case {"num_format_x missing", "chart_line",
            R"(<data x="X" y="Y" num_format_y=""/>)" + kCurve.arg(1).arg(0) + kLineOptions,
            "invalid x-num_format in the data section"},
        Case {"empty y", "chart_line",
            R"(<data x="X" y=" " num_format_x="" num_format_y=""/>)" + kCurve.arg(1).arg(0) + kLineOptions,
            "x or y attribute is empty in the data section"},
        Case {"curves valued and not", "chart_line",
            kLineData +
                R"(<multi_curve><curve legend="A" value="a" thickness="1" lncolor="red" lntype="solid" lnstyle="simple" mark_size="0"/>)"
                R"(<curve legend="" value="" thickness="1" lncolor="red" lntype="solid" lnstyle="simple" mark_size="0"/></multi_curve>)" +
                kLineOptions,
            "invalid value in the multi_curve section - both empty and non empty values found"},
        Case {"curve value without legend", "chart_line",
            kLineData +
                R"(<multi_curve><curve legend="" value="a" thickness="1" lncolor="red" lntype="solid" lnstyle="simple" mark_size="0"/></multi_curve>)" +
                kLineOptions,
            "both value and legend must be entered or both of them must be empty"},
        Case {"area over a constant", "chart_line", LinePages(Area("T", "L")), nullptr},
        Case {"area over nothing", "chart_line", LinePages(Area("L", "l")),
            "invalid b-curve in the intersection section"},
        Case {"area opacity 55", "chart_line", LinePages(Area("L", "T", "55")),
            "invalid opacity in the intersection section"},
        Case {"band transparent", "chart_line",
            LinePages(Vertical("band", "transparent", "2", R"(width="3" opacity="10" zero="0")")), nullptr},
        Case {"band on a year-first date", "chart_line",
            LinePages(
                Vertical("band", "red", "34", R"(width="0.01:00:00" opacity="10" zero="0")", "2026-12-14-22:00:00")),
            nullptr},
        Case {"line transparent", "chart_line",
            LinePages(Vertical("line", "transparent", "2", R"(lntype="solid" thickness="1")")),
            "invalid color in the vertical section"},
        Case {"vertical dashed_dotted", "chart_line",
            LinePages(Vertical("line", "red", "2", R"(lntype="dashed_dotted" thickness="1")")),
            "invalid lntype in the vertical section"},
        Case {"vertical format 15", "chart_line",
            LinePages(Vertical("line", "red", "15", R"(lntype="solid" thickness="1")")),
            "invalid format in the vertical section"},
        Case {"virtual column format 105", "chart_line",
            kLineData +
                R"x(<virtual_columns><virtual_column name="V" fnc="LEFT(2)" base="B" format="105"/></virtual_columns>)x" +
                kCurve.arg(1).arg(0) + kLineOptions,
            "missing or incorrect format"},
        Case {"virtual column without function", "chart_line",
            kLineData +
                R"x(<virtual_columns><virtual_column name="V" fnc="UP(2)" base="B" format="2"/></virtual_columns>)x" +
                kCurve.arg(1).arg(0) + kLineOptions,
            "missing or incorrect fnc attribute"},
        Case {"angle 40", "chart_line",
            kLineData + kCurve.arg(1).arg(0) + kLineOptions.chopped(2) + R"( textanglex="40"/>)",
            "invalid textanglex in the options section"},
        Case {"font size 014", "chart_line",
            kLineData + kCurve.arg(1).arg(0) + kLineOptions.chopped(2) + R"( fontsize="014"/>)",
            "invalid fontsize in the options section"},
        Case {"font size 14 among blanks", "chart_line",
            kLineData + kCurve.arg(1).arg(0) + kLineOptions.chopped(2) + R"( fontsize=" 14 "/>)", nullptr},
        Case {"pie legend none", "chart_pie", R"(<data segment="S" assignment="auto"/>)" + kPieOptions.arg("none", ""),
            "invalid legend in chart_pie definition"},
        Case {"pie manual without segments", "chart_pie",
            R"(<data segment="S" assignment="manual"/>)" + kPieOptions.arg("left", ""),
            "invalid or empty assignment in chart_pie definition"},
        Case {"pie explosion 15", "chart_pie",
            R"(<data segment="S" assignment="auto"/><segments><segment legend="a" value="a" explosion="15" color="red"/></segments>)" +
                kPieOptions.arg("left", ""),
            "invalid explosion in chart_pie definition"},
        Case {"bar series unnamed", "chart_vbar",
            kBarData +
                R"(<multi_series><series color="red"/><series legend="" value="" color="auto"/></multi_series>)" +
                kBarOptions.arg(""),
            nullptr},
        Case {"bar series mixed", "chart_hbar",
            kBarData +
                R"(<multi_series><series color="red"/><series legend="a" value="a" color="auto"/></multi_series>)" +
                kBarOptions.arg(""),
            "all series must have the legend and value specified or all of them must be empty; a mixture is not "
            "allowed"},
        Case {"bar without series", "chart_vbar", kBarData + kBarOptions.arg(""),
            "missing important pages in chart_bar definition"},
        Case {"bar font 13", "chart_vbar",
            kBarData + R"(<single_series legend="s" color="auto"/>)" + kBarOptions.arg(R"( fontsize="13")"),
            "invalid fontsize in the options section"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ChartExchange, GoodChartsStoredRefusedOnesReportedAndKept)
{
    ChartLibrary charts;
    ImportedChartList imported;
    // The existing chart of the refused one's name stays as it was.
    ASSERT_TRUE(ImportText(File("chart_line", LinePages({}, 3), "second"), imported, charts));
    const QString file = "<qorin_chart><display id=\"D\" name=\"Other name\"><chart_pie name=\"pie\">"
                         R"(<data segment="S" assignment="auto"/>)" +
        kPieOptions.arg("left", "") + "</chart_pie><chart_line name=\"first\">" + LinePages({}) +
        "</chart_line><chart_line name=\"second\">" + LinePages({}, 10) + "</chart_line><chart_line name=\" \">" +
        LinePages({}) + "</chart_line></display>" + "<display id=\" \" name=\"x\"><chart_line name=\"blank\">" +
        LinePages({}) + "</chart_line></display>" + "</qorin_chart>";
    imported.clear();
    ASSERT_TRUE(ImportText(file, imported, charts));
    // Lines before pies, whatever the file's order; a blank chart name is skipped; the display keeps its first
    // name.
    const ImportedChartList expected {{"Other name", "first", "Line"}, {"Other name", "pie", "Pie"}};
    EXPECT_EQ(imported, expected);
    EXPECT_EQ(charts.line.at("D").name, "Display");
    EXPECT_EQ(charts.line.at("D").charts.at("second").single_curve->thickness, 3);
    EXPECT_EQ(charts.line.at("D").charts.size(), 2u);
    EXPECT_FALSE(charts.line.count(" ") || charts.line.count(""));

    // A good chart of the same name replaces it.
    ASSERT_TRUE(ImportText(File("chart_line", LinePages({}, 7), "second"), imported, charts));
    EXPECT_EQ(charts.line.at("D").charts.at("second").single_curve->thickness, 7);

    EXPECT_FALSE(ImportText("<qorin_chart><display>", imported, charts));
    EXPECT_TRUE(DeleteChart(charts, KindLine, "D", "first"));
    EXPECT_TRUE(DeleteChart(charts, KindLine, "D", "second"));
    EXPECT_FALSE(charts.line.count("D"));
}

TEST(ChartExchange, TheExampleFileImportsAndWritesBackTheSameBytes)
{
    const qorin::test::TempDir dir;
    const QString example = QStringLiteral(QORIN_SOURCE_DIR "/examples/chart_definitions.xml");
    ChartLibrary charts;
    ImportedChartList imported;
    ASSERT_TRUE(ImportData(example, imported, charts));
    EXPECT_EQ(imported.size(), 4u) << LastRefusal().toStdString();
    EXPECT_EQ(charts.line.size() + charts.pie.size() + charts.vbar.size() + charts.hbar.size(), 4u);
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse(ExportAll(charts)));
    const QString path = QString::fromStdString(dir.file("again.xml"));
    ASSERT_TRUE(Save(*doc.GetRoot(), path));
    QFile original(example);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(dir.read("again.xml"), original.readAll().toStdString());
}

}  // namespace

// The example file with one text changed: the chart it belongs to is left out and named with its reason, the
// others are stored. A control character in a name or text is refused, since the settings file keeps them.
TEST(ChartExchange, AChartLeftOutIsNamedWithItsReason)
{
    const QString jobs = "Batch - Jobs - Job overview";
    const QString runs = "Batch - Jobs - Run times";
    const QString payments = "Payments \"PAY\" & ledger <hourly>";
    struct Case {
        const char* what;
        QByteArray from;
        QByteArray to;
        size_t leftOut;
        ImportedChart first;
    };
    const Case cases[] = {
        {"a NUL in a chart name", "Jobs per class", QByteArray("Jobs\0per class", 14), 1,
            {jobs, QStringLiteral("Jobs") + QChar(0) + "per class (doughnut)", "Pie",
                "the name attribute of the chart_pie section holds a control character"}},
        {"a control character in a title", "title=\"Jobs per owner", "title=\"Jobs\x01per owner", 1,
            {jobs, "Jobs per owner and class (3-D)", "Horizontal bar",
                "the title attribute of the options section holds a control character"}},
        {"a control character in a display name", "- Job overview", "-\x1f Job overview", 3,
            {"Batch - Jobs -\x1f Job overview", "Jobs per class (doughnut)", "Pie",
                "the name attribute of the display section holds a control character"}},
        {"a band every millisecond", "frequency=\"1.00:00:00\" width", "frequency=\"0.00:00:00.001\" width", 1,
            {runs, payments, "Line", "invalid frequency in the vertical section"}},
        {"a huge number", "thickness=\"2\" mark_size", "thickness=\"99999999999999999999\" mark_size", 1,
            {runs, payments, "Line", "invalid thickness in the multi_curve section"}},
    };
    QFile example(QStringLiteral(QORIN_SOURCE_DIR "/examples/chart_definitions.xml"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray original = example.readAll();
    const qorin::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = original;
        ASSERT_TRUE(bytes.contains(c.from));
        dir.write("charts.xml", bytes.replace(c.from, c.to).toStdString());
        const QString path = QString::fromStdString(dir.file("charts.xml"));
        ChartLibrary charts;
        ImportedChartList imported, leftOut;
        ASSERT_TRUE(ImportData(path, imported, charts, &leftOut));
        EXPECT_EQ(imported.size(), 4 - c.leftOut);
        ASSERT_EQ(leftOut.size(), c.leftOut);
        EXPECT_EQ(leftOut.front(), c.first);
        for (const ImportedChart& chart : imported)
            EXPECT_TRUE(chart.reason.isEmpty());
    }

    // Nothing stored, yet charts were found: the report says why rather than that there were none.
    const std::string refused = QByteArray(original).replace("legend=", "legend=\"\x02\" x=").toStdString();
    dir.write("refused.xml", refused);
    qorin::test::ScriptedPrompter prompter {QStringList {QString::fromStdString(dir.file("refused.xml"))}};
    ChartLibrary charts;
    const std::optional<ImportReport> report = ImportChosenFile(charts);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->imported.empty());
    EXPECT_EQ(report->leftOut.size(), 4u);
    EXPECT_TRUE(prompter.boxes.empty());
}
