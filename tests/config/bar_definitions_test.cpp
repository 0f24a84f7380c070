#include "cfg_fixture.h"

#include "config/bar_overrides.h"
#include "config/settings_file.h"
#include "foundation/xml.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;
using Bar = CCfg::_DEF::_BARCHART;
using USR = CCfg::_USR;

const std::string kColumns = R"(<column_names><column pos="1" db_name="JOB" dspl_name="Job"/>
  <column pos="2" db_name="APPL" dspl_name="Application"/><column pos="3" db_name="START"/>
  <column pos="4" db_name="END"/><column pos="5" db_name="SECS"/><column pos="6" db_name="RC"/></column_names>)";

const std::string kArea = R"(<area gridline="1" sort="JOB"><bar_style id="OK" bgcolor="green" legend="Ended"/>
  <bar_style id="BAD" bgcolor="red" lntype="dashed"/><bar_style id="SUM" bgcolor="gray"/></area>)";

const std::string kHistogram = R"(<histogram bgcolor="transparent" height="120">
  <curve_style id="OK" legend_text="Ended"/><curve_style id="=ALL=" legend_text="All"/>
  <graph_style id="G" font_graph="Arial,9,bold"/>
  <graph graph_style="G"><curve curve_style="OK" accepted_bar_styles="OK"/>
    <curve curve_style="=ALL=" accepted_bar_styles="OK;BAD"/></graph></histogram>)";

std::string Table(const std::string& bars, const std::string& groups = R"(group_by="APPL")")
{
    return R"(<table empty_time_info="skip" search_fields="JOB:Job"><header><field label="Job" width="80"/></header>
  <group_style id="GS"/><data_line_style id="DS" list_fields_include="JOB;RC:Return code"/>
  <groups )" +
        groups +
        R"( tab_title_format="$APPL."><group expr="1=1" group_style="GS" bar_style="SUM" summary_bar="1"/></groups>
  <data_lines columns="JOB;RC"><data_line expr="1=1" data_line_style="DS">)" +
        bars + "</data_line></data_lines></table>";
}

const std::string kBars = R"(<bar expr="RC = 0" start_time="START" end_time="END" bar_style="OK"/>
  <bar expr="RC > 0" start_time="START" duration="SECS" bar_style="BAD" bar_title_format="$JOB."/>)";

std::string Init(const std::string& body, const std::string& id = "RUNS")
{
    return "<qorin_init><barcharts><barchart id=\"" + id + "\" ver=\"2\" label=\"Runs\">" + kColumns + body +
        "</barchart></barcharts></qorin_init>";
}

struct Bars : CfgFixture {
    bool Load(const std::string& text)
    {
        dir.write("bars.xml", text);
        return cfg.LoadDef({Folder() + "bars.xml"});
    }
};

TEST(BarDefinitions, TheEmbeddedDefinitionsHaveEveryPart)
{
    CfgFixture f;
    ASSERT_TRUE(f.cfg.LoadDef());
    EXPECT_TRUE(f.cfg.HasDefinition("BARJOBRUN", 1));
    EXPECT_FALSE(f.cfg.HasDefinition("BARJOBRUN", 2));
    const Bar runs = f.cfg.GetBarchartDef("BARJOBRUN", 1);
    ASSERT_TRUE(runs.table && runs.area && runs.histogram);
    EXPECT_EQ(runs.table->group_by, QStringList {"APPLICATION"});
    EXPECT_EQ(runs.table->data_lines.size(), 2u);
    EXPECT_EQ(runs.area->bar_styles.size(), 5u);
    EXPECT_EQ(runs.histogram->graphs.front().curves.size(), 3u);
    EXPECT_TRUE(f.cfg.GetBarchartDef("BARJOBHIST", -1).table);
    // Styles written while the sheet is left to the program keep the histogram's own background.
    f.cfg.m_usr.barcharts["BARJOBRUN"].styles.emplace().bgcolor = -1;
    const Bar restyled = f.cfg.GetBarchartDef("BARJOBRUN", 1);
    EXPECT_EQ(restyled.area->bgcolor, -1);
    EXPECT_EQ(restyled.histogram->bgcolor, runs.histogram->bgcolor);
    EXPECT_GE(runs.histogram->bgcolor, 0);
    const Bar smf = f.cfg.GetBarchartDef("BARSMFRUN", 1);
    EXPECT_EQ(smf.bar_class, "CBarCtrlGraphSmfJobruntimes");
    ASSERT_TRUE(smf.table && smf.area && smf.histogram);
    EXPECT_EQ(smf.table->data_lines.front().bars.size(), 4u);
}

TEST(BarDefinitions, ReadsEveryPart)
{
    Bars f;
    ASSERT_TRUE(f.Load(Init(Table(kBars) + kArea + kHistogram)));
    const Bar bar = f.cfg.GetBarchartDef("RUNS", 2);
    EXPECT_EQ(bar.label, "Runs");
    ASSERT_TRUE(bar.table);
    const auto& table = *bar.table;
    EXPECT_EQ(table.empty_time_info, 4);
    EXPECT_EQ(table.search_fields.size(), 1u);
    EXPECT_EQ(table.header_fields.at(0).label, "Job");
    EXPECT_EQ(table.data_line_styles.at("DS").list_fields_include.at(1).second, "Return code");
    EXPECT_EQ(table.columns, (QStringList {"JOB", "RC"}));
    const auto& bars = table.data_lines.at(0).bars;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].end_time, "END");
    EXPECT_EQ(bars[1].duration, "SECS");
    EXPECT_EQ(bar.area->bar_styles.at("BAD").lntype, 2);
    EXPECT_EQ(bar.area->sort, "JOB");
    EXPECT_EQ(bar.histogram->bgcolor, -1);
    EXPECT_EQ(bar.histogram->graph_styles.at("G").font_graph.weight, 700);
    EXPECT_EQ(bar.histogram->graphs[0].curves[1].accepted_bar_styles, (std::set<QString> {"BAD", "OK"}));
}

TEST(BarDefinitions, RefusesWhatTheControlCannotBuild)
{
    const std::pair<const char*, std::string> cases[] = {
        {"group by an unknown column", Init(Table(kBars, R"(group_by="NONE")") + kArea)},
        {"end and duration", Init(Table(R"(<bar expr="1=1" start_time="START" end_time="END" duration="SECS"
            bar_style="OK"/>)") + kArea)},
        {"neither end nor duration", Init(Table(R"(<bar expr="1=1" start_time="START" bar_style="OK"/>)") + kArea)},
        {"an unknown bar style",
            Init(Table(R"(<bar expr="1=1" start_time="START" end_time="END" bar_style="X"/>)") + kArea)},
        {"bars without an area", Init(Table(kBars))},
        {"a condition of an unknown column", Init(Table(R"(<bar expr="NOPE = 1" start_time="START" end_time="END"
            bar_style="OK"/>)") + kArea)},
        {"a histogram without graphs", Init(kArea + R"(<histogram><curve_style id="A" legend_text="a"/>
            <graph_style id="G"/></histogram>)")},
        {"a curve of another style", Init(kArea + R"(<histogram><curve_style id="A" legend_text="a"/>
            <graph_style id="G"/><graph graph_style="G"><curve curve_style="B"/></graph></histogram>)")},
        {"neither table nor histogram", Init(kArea)},
    };
    for (const auto& [name, text] : cases) {
        Bars f;
        EXPECT_FALSE(f.Load(text)) << name;
        EXPECT_FALSE(f.cfg.HasDefinition("RUNS", 2)) << name;
    }
}

TEST(BarDefinitions, CopiesShareNothing)
{
    Bars f;
    ASSERT_TRUE(f.Load(Init(Table(kBars) + kArea)));
    Bar copy = f.cfg.GetBarchartDef("RUNS", 2);
    copy.table->data_lines[0].bars[0].expr.Parse("RC = 9");
    copy.area->bar_styles["OK"].bgcolor = 1;
    const Bar again = f.cfg.GetBarchartDef("RUNS", 2);
    EXPECT_EQ(again.table->data_lines[0].bars[0].expr.GetExpression(), "RC = 0");
    EXPECT_EQ(again.area->bar_styles.at("OK").bgcolor, 0x00FF00);
    ASSERT_TRUE(again.table->data_lines[0].bars[0].expr.m_tree);
}

USR::_BARCHART::_EXPRESSION Expression(const char* text, const char* style)
{
    USR::_BARCHART::_EXPRESSION entry;
    entry.expr.Parse(QString::fromLatin1(text));
    entry.style = QString::fromLatin1(style);
    return entry;
}

TEST(BarDefinitions, TheUsersOverrideMerges)
{
    Bars f;
    ASSERT_TRUE(f.Load(Init(Table(kBars) + kArea + kHistogram)));
    USR::_BARCHART& user = f.cfg.m_usr.barcharts["RUNS"];
    user.styles.emplace();
    user.styles->bgcolor = 0x112233;
    user.styles->sort = "APPL";
    user.styles->bars["BAD"] = {0x445566, 0x778899, 3, 50};
    user.styles->bars["GONE"] = {};
    user.styles->curves["OK"] = {0x010203, 0x040506};
    user.data.emplace();
    user.data->group_by = {"JOB"};
    user.data->tab_title_format = "$JOB.";
    // The two bars swap places; the second's condition names no column and keeps the built-in one.
    user.data->expressions = {Expression("RC = 8", "BAD"), Expression("WHO = 1", "OK")};

    const Bar merged = f.cfg.GetBarchartDef("RUNS", 2);
    EXPECT_EQ(merged.area->bgcolor, 0x112233);
    EXPECT_EQ(merged.area->sort, "APPL");
    EXPECT_EQ(merged.area->bar_styles.at("BAD").percent_height, 50);
    EXPECT_EQ(merged.area->bar_styles.at("BAD").legend, "");
    EXPECT_FALSE(merged.area->bar_styles.count("GONE"));
    EXPECT_EQ(merged.histogram->bgcolor, 0x112233);
    EXPECT_EQ(merged.histogram->curve_styles.at("OK").lncolor, 0x040506);
    EXPECT_EQ(merged.table->tab_title_format, "$JOB.");
    const auto& bars = merged.table->data_lines[0].bars;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].bar_style, "BAD");
    EXPECT_EQ(bars[0].expr.GetExpression(), "RC = 8");
    EXPECT_EQ(bars[0].duration, "SECS");  // the other fields from the built-in bar of that style
    EXPECT_EQ(bars[0].bar_title_format, "$JOB.");
    EXPECT_EQ(bars[1].expr.GetExpression(), "RC = 0");
    // The built-in definition itself is untouched.
    EXPECT_EQ(f.cfg.FindBarchartDef("RUNS", 2)->table->data_lines[0].bars[0].bar_style, "OK");

    // A group-by column the display lacks drops grouping and title; a count that differs keeps the bars.
    user.data->group_by = {"APPL", "NONE"};
    user.data->expressions.pop_back();
    const Bar dropped = f.cfg.GetBarchartDef("RUNS", 2);
    EXPECT_TRUE(dropped.table->group_by.isEmpty());
    EXPECT_TRUE(dropped.table->tab_title_format.isEmpty());
    EXPECT_EQ(dropped.table->data_lines[0].bars[0].bar_style, "OK");
    EXPECT_EQ(dropped.table->data_lines[0].bars.size(), 2u);
}

TEST(BarDefinitions, OverridesReadBackAndLockedPagesAreNotRead)
{
    USR user;
    USR::_BARCHART& entry = user.barcharts["RUNS"];
    entry.styles.emplace();
    entry.styles->gridline = 1;
    entry.styles->bgcolor = -1;
    entry.styles->bars["OK"] = {0x00FF00, 0, 4, 80};
    entry.styles->curves["=ALL="] = {-1, 0x0000FF};
    entry.data.emplace();
    entry.data->group_by = {"APPL", "JOB"};
    entry.data->tab_title_format = "$APPL. - $JOB.";
    entry.data->expressions = {Expression("RC = 0", "OK"), Expression("RC > 0", "BAD")};
    const auto doc = cfg::BuildSettings(user, "1.0");

    for (const bool locked : {false, true}) {
        const std::set<QString> groups {"barcharts.data", "barcharts.styles"};
        cfg::ApplyOptions options;
        options.locked = locked ? &groups : nullptr;
        USR read;
        std::set<QString> found;
        cfg::ApplySettings(*doc->GetRoot(), read, options, found);
        const USR::_BARCHART& back = read.barcharts.at("RUNS");
        ASSERT_EQ(back.styles.has_value(), !locked);
        ASSERT_EQ(back.data.has_value(), !locked);
        if (locked)
            continue;
        EXPECT_EQ(back.styles->bgcolor, -1);
        EXPECT_EQ(back.styles->bars, entry.styles->bars);
        EXPECT_EQ(back.styles->curves, entry.styles->curves);
        EXPECT_EQ(back.data->group_by, entry.data->group_by);
        EXPECT_EQ(back.data->tab_title_format, entry.data->tab_title_format);
        ASSERT_EQ(back.data->expressions.size(), 2u);
        EXPECT_EQ(back.data->expressions[1].expr.GetExpression(), "RC > 0");
        EXPECT_EQ(back.data->expressions[1].style, "BAD");
    }
}

}  // namespace
