#include "bar_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;
using namespace timebar;
using Info = CBarTab::CTabCreateInfo;

// Jobs with a start and an end timestamp, or a start and a duration in seconds.
std::string Definition(
    const std::string& emptyTime, const std::string& groupBy = "APPL", const std::string& area = R"(<area sort="">)")
{
    return R"(<qorin_init><barcharts><barchart id="RUNS" ver="1" label="Runs"><column_names>
      <column pos="1" db_name="JOB"/><column pos="2" db_name="APPL"/><column pos="3" db_name="START"/>
      <column pos="4" db_name="END"/><column pos="5" db_name="SECS"/><column pos="6" db_name="RC"/></column_names>
      <table empty_time_info=")" +
        emptyTime + R"("><header><field label="Job" width="60"/><field label="RC" width="30" align="right"/></header>
      <group_style id="G"/><data_line_style id="L"/><data_line_style id="D"/>
      <groups group_by=")" +
        groupBy + R"(" tab_title_format=" $APPL. $JOB." bar_title_format=" $APPL. ">
        <group expr="APPL = 'X*'" group_style="G" bar_style="SUM" summary_bar="1" expanded="0"/>
        <group expr="1=1" group_style="G"/></groups>
      <data_lines columns="JOB;RC">
        <data_line expr="RC = 9" data_line_style="D"><bar expr="1=1" start_time="START" duration="SECS" bar_style="DUR"/></data_line>
        <data_line expr="1=1" data_line_style="L">
          <bar expr="RC = 0" start_time="START" end_time="END" bar_style="OK" bar_title_format="$JOB."/>
          <bar expr="RC > 0" start_time="START" end_time="END" bar_style="BAD"/></data_line>
      </data_lines></table>)" +
        area + R"(<bar_style id="OK"/><bar_style id="BAD" lntype="dotted"/><bar_style id="SUM"/>
        <bar_style id="DUR"/></area></barchart></barcharts></qorin_init>)";
}

struct Chart {
    explicit Chart(const std::string& xml) : host(xml), source("RUNS")
    {
        EXPECT_TRUE(host.loaded);
        source.Column("JOB", 8);
        source.Column("APPL", 4);
        source.Column("START", 14, 10, 10);
        source.Column("END", 14, 10, 10);
        source.Column("SECS", 6, 2, 2);
        source.Column("RC", 4, 1, 2);
    }
    void Row(
        const char* job, const char* appl, const char* start, const char* end, const char* rc, const char* secs = "")
    {
        source.Row({job, appl, start, end, secs, rc});
    }
    const Info& Build()
    {
        ctrl = CBarCtrl::CreateInstance(&host, &source, QString());
        ctrl->InitAll();
        static const Info empty;
        return ctrl->Table() ? *ctrl->Table() : empty;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const auto& group : ctrl->Table()->groups)
            titles.push_back(group.title);
        return titles;
    }
    BarFixtureHost host;
    FixtureSource source;
    std::unique_ptr<CBarCtrl> ctrl;
};

TEST(BarContent, GroupsDataLinesAndBars)
{
    ScriptedPrompter prompter;
    Chart chart(Definition("show"));
    chart.Row("JOB1", "XA", "20240305080000", "20240305100000", "0");
    chart.Row("JOB2", "B", "20240305090000", "20240305110000", "4");
    chart.Row("JOB3", "XA", "20240305093000", "", "0", "");
    chart.Row("JOB4", "xa", "20240305120000", "", "9", "600");
    const Info& info = chart.Build();
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    EXPECT_EQ(chart.host.busy, 0);
    // In the order of first occurrence, told apart by case, titled by group_by columns only; the title is
    // trimmed, the group's bar title is not.
    EXPECT_EQ(chart.Titles(), (QStringList {"XA $JOB.", "B $JOB.", "xa $JOB."}));
    const auto& first = info.groups[0];
    EXPECT_EQ(first.barTitle, QStringLiteral(" XA "));
    EXPECT_FALSE(first.expanded);
    EXPECT_TRUE(first.summaryBar);
    EXPECT_EQ(first.user.rows, (std::vector<int> {0, 2}));
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.BarCount(first.lines[1]), 0u);  // "show": a line without bars
    ASSERT_EQ(first.BarCount(first.lines[0]), 1u);
    EXPECT_EQ(first.BarTitle(0), "$JOB.");
    EXPECT_TRUE(first.BarTitle(1).isEmpty());
    EXPECT_EQ(first.bars[0].style->id, "OK");
    EXPECT_EQ(first.summaryStart, MakeTime(2024, 3, 5, 8));
    EXPECT_EQ(first.summaryEnd, MakeTime(2024, 3, 5, 10));
    EXPECT_EQ(info.groups[1].bars[0].style->penStyle, 2);
    // A duration: end = start + seconds.
    EXPECT_EQ(info.groups[2].lines[0].style->id, "D");
    EXPECT_EQ(info.groups[2].bars[0].user.End(), MakeTime(2024, 3, 5, 12, 10));
    EXPECT_EQ(chart.ctrl->CellText(1, 1), "4");
    // The scale spans every bar: 4 hours and 10 minutes select hours.
    const auto* area = chart.ctrl->Area();
    EXPECT_EQ(area->scale.unit, Hour);
    EXPECT_EQ(area->scale.start, MakeTime(2024, 3, 5, 7));
    EXPECT_EQ(area->scale.end, MakeTime(2024, 3, 5, 14));
    EXPECT_EQ(chart.ctrl->Zoom(), area->scale.GetZoom());
    // The legend's Bars tab: the area's styles.
    EXPECT_EQ(chart.ctrl->GetLegendDescriptor()->styles.size(), 4u);
    EXPECT_GT(chart.ctrl->GetLegendDescriptor()->bar_height, 0);
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST(BarContent, RowsWithoutTimes)
{
    for (const char* mode : {"show", "skip", "error"}) {
        ScriptedPrompter prompter;
        if (QString::fromLatin1(mode) == "error") {
            prompter.Add(0);
            prompter.Add(0);
        }
        Chart chart(Definition(mode));
        chart.Row("JOB1", "A", "", "", "0");
        chart.Row("JOB2", "A", "20240305080000", "20240305100000", "0");
        const Info& info = chart.Build();
        if (QString::fromLatin1(mode) == "error") {
            EXPECT_FALSE(chart.ctrl->IsInitialized());
            EXPECT_EQ(BoxTexts(prompter), (QStringList {CBarCtrl::kFailedToCreate, CBarCtrl::kFailedToAllocate}));
            continue;
        }
        ASSERT_EQ(info.groups.size(), 1u) << mode;
        EXPECT_EQ(info.groups[0].user.rows.size(), 2u) << mode;
        EXPECT_EQ(info.groups[0].lines.size(), QString::fromLatin1(mode) == "skip" ? 1u : 2u) << mode;
    }
}

TEST(BarContent, ATimeThatIsNoDateIsLeftOutOfTheRange)
{
    ScriptedPrompter prompter;
    Chart chart(Definition("show"));
    chart.Row("JOB1", "A", "20240305080000", "20240305100000", "0");
    chart.Row("JOB2", "A", "99991231230000", "", "9", "7200");  // ends after the last day there is
    const Info& info = chart.Build();
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    ASSERT_EQ(info.groups[0].bars.size(), 2u);
    EXPECT_FALSE(info.groups[0].bars[1].user.endValid);
    EXPECT_EQ(info.groups[0].summaryStart, MakeTime(2024, 3, 5, 8));
    EXPECT_EQ(info.groups[0].summaryEnd, MakeTime(2024, 3, 5, 10));
    EXPECT_EQ(chart.ctrl->Area()->scale.unit, Minute);
    EXPECT_EQ(chart.ctrl->Area()->scale.end, MakeTime(2024, 3, 5, 10, 16));
}

TEST(BarContent, NoGroupingMakesOneUntitledGroup)
{
    ScriptedPrompter prompter;
    Chart chart(Definition("show", ""));
    chart.Row("JOB1", "A", "20240305080000", "20240305100000", "0");
    chart.Row("JOB2", "B", "20240305090000", "20240305100000", "0");
    const Info& info = chart.Build();
    ASSERT_EQ(info.groups.size(), 1u);
    EXPECT_TRUE(info.groups[0].title.isEmpty());
    EXPECT_TRUE(info.groupStyles.count(QString()));
    EXPECT_FALSE(info.groupStyles.at(QString()).expandable);
    EXPECT_TRUE(info.barStyles.count(QString()));
}

TEST(BarContent, TheSortIsStableAndReordersTheControlsRows)
{
    ScriptedPrompter prompter;
    Chart chart(Definition("show", "APPL", R"(<area sort="RC">)"));
    chart.Row("JOB1", "A", "20240305080000", "20240305100000", "4");
    chart.Row("JOB2", "B", "20240305080000", "20240305100000", "0");
    chart.Row("JOB3", "A", "20240305080000", "20240305100000", "4");
    chart.Row("JOB4", "C", "20240305080000", "20240305100000", "0");
    chart.Build();
    EXPECT_EQ(chart.Titles(), (QStringList {"B $JOB.", "C $JOB.", "A $JOB."}));
    QStringList jobs;
    for (int row = 0; row < 4; ++row)
        jobs.push_back(chart.ctrl->CellText(row, 0));
    EXPECT_EQ(jobs, (QStringList {"JOB2", "JOB4", "JOB1", "JOB3"}));
    // The document keeps its order.
    EXPECT_EQ(chart.source.rows.Row(0).substr(0, 4), "JOB1");
}

TEST(BarContent, ASortColumnWithoutReadableValuesKeepsTheOrder)
{
    ScriptedPrompter prompter;
    BarFixtureHost host(Definition("show", "APPL", R"(<area sort="JOB">)"));
    FixtureSource source("RUNS");
    source.Column("JOB", 8, 12);  // a type no field reads
    source.Column("APPL", 4);
    source.Column("START", 14, 10, 10);
    source.Column("END", 14, 10, 10);
    source.Column("SECS", 6, 2, 2);
    source.Column("RC", 4, 1, 2);
    for (const char* appl : {"C", "A", "B"})
        source.Row({"J", appl, "20240305080000", "20240305100000", "", "0"});
    auto ctrl = CBarCtrl::CreateInstance(&host, &source, QString());
    ctrl->InitAll();
    ASSERT_TRUE(ctrl->IsInitialized());
    QStringList titles;
    for (const auto& group : ctrl->Table()->groups)
        titles.push_back(group.title.left(1));
    EXPECT_EQ(titles, (QStringList {"C", "A", "B"}));
}

// Enough rows that several threads read them in parts: the parts join as one pass over the rows builds.
TEST(BarContent, ManyRowsJoinInRowOrder)
{
    constexpr int kRows = 140000;
    auto fill = [](Chart& chart, int emptyAt) {
        for (int n = 0; n < kRows; ++n) {
            const QByteArray job = QStringLiteral("J%1").arg(n, 6, 10, QLatin1Char('0')).toLatin1();
            // Three groups from the start, one first met in the middle and one only near the end.
            const QByteArray appl = n == 100000 ? "MID" : n >= kRows - 10 ? "LATE" : "A" + QByteArray::number(n % 3);
            const bool empty = n % 1000 == 999 || n == emptyAt;
            chart.Row(job.constData(), appl.constData(), empty ? "" : "20240305080000",
                empty ? "" : (n % 2 ? "20240305090000" : "20240305100000"), "0");
        }
    };
    {
        ScriptedPrompter prompter;
        Chart chart(Definition("skip"));
        fill(chart, -1);
        const Info& info = chart.Build();
        ASSERT_TRUE(chart.ctrl->IsInitialized());
        EXPECT_EQ(chart.Titles(), (QStringList {"A0 $JOB.", "A1 $JOB.", "A2 $JOB.", "MID $JOB.", "LATE $JOB."}));
        size_t rows = 0, lines = 0;
        for (const auto& group : info.groups) {
            EXPECT_TRUE(std::is_sorted(group.user.rows.begin(), group.user.rows.end()));
            rows += group.user.rows.size();
            lines += group.lines.size();
            for (size_t i = 0; i < group.lines.size(); ++i) {
                const int row = group.lines[i].user.row;
                ASSERT_TRUE(i == 0 || row > group.lines[i - 1].user.row);
                // Each line's one bar, its title (titles name group_by columns only) and its end from its row.
                ASSERT_EQ(group.BarCount(group.lines[i]), 1u);
                const uint32_t bar = group.lines[i].firstBar;
                ASSERT_EQ(group.BarTitle(bar), "$JOB.");
                ASSERT_EQ(group.bars[bar].user.End(), MakeTime(2024, 3, 5, row % 2 ? 9 : 10));
            }
        }
        EXPECT_EQ(rows, size_t(kRows));
        EXPECT_EQ(lines, size_t(kRows - kRows / 1000));  // the rows without times have no line
        EXPECT_EQ(info.groups[3].user.rows, std::vector<int> {100000});
        EXPECT_EQ(info.groups[0].summaryEnd, MakeTime(2024, 3, 5, 10));
        EXPECT_TRUE(prompter.boxes.empty());
    }
    // A row near the end that fails the build fails it, however far it is from the first row.
    ScriptedPrompter prompter {0, 0};
    Chart chart(Definition("error"));
    fill(chart, kRows - 5);
    chart.Build();
    EXPECT_FALSE(chart.ctrl->IsInitialized());
    EXPECT_EQ(BoxTexts(prompter), (QStringList {CBarCtrl::kFailedToCreate, CBarCtrl::kFailedToAllocate}));
}

// A picture too small to read draws a cell as a bar of its text's length; dates and times reuse the length of
// their shape.
TEST(BarContent, ACellsLengthIsThatOfItsTrimmedText)
{
    std::string xml = Definition("show");
    xml.replace(xml.find(R"(columns="JOB;RC")"), 16, R"(columns="START;JOB")");
    Chart chart(xml);
    const char* const starts[] = {"20240305080000", "20241231235959", "", "2024030508", "00000000000000", "20240305",
        "19991231000000", "-", "20240305083000"};
    const char* const jobs[] = {"  A  ", "BB", "", "C D", " ", "EEEEEEEE", "F", "BB", "  A  "};
    for (size_t i = 0; i < std::size(starts); ++i)
        chart.Row(jobs[i], "A", starts[i], "", "0");
    chart.Build();
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    for (int cell : {0, 1}) {
        CBarCtrl::CellFormatter cells(*chart.ctrl, cell);
        for (int row = 0; row < int(std::size(starts)); ++row)
            EXPECT_EQ(cells.Length(row), chart.ctrl->CellText(row, cell).trimmed().size()) << cell << " " << row;
    }
}

TEST(BarContent, FailuresShowTheirBoxes)
{
    {
        // A definition without its area cannot be built.
        ScriptedPrompter prompter {0};
        Chart chart(R"(<qorin_init><barcharts><barchart id="RUNS" ver="1"><column_names>
          <column pos="1" db_name="JOB"/></column_names><table/></barchart></barcharts></qorin_init>)");
        chart.Row("JOB1", "A", "20240305080000", "20240305100000", "0");
        chart.Build();
        EXPECT_FALSE(chart.ctrl->IsInitialized());
        EXPECT_EQ(BoxTexts(prompter), QStringList {CBarCtrl::kFailedToAllocate});
    }
    {
        ScriptedPrompter prompter {0};
        Chart chart(Definition("show"));
        chart.source.header.DSPL_NAME = "OTHER";
        chart.Build();
        EXPECT_EQ(BoxTexts(prompter), QStringList {CBarCtrl::kDefinitionNotFound});
        EXPECT_EQ(chart.host.busy, 0);
    }
    ScriptedPrompter prompter {0};
    EXPECT_FALSE(CBarCtrl::CreateInstance(nullptr, nullptr, "CNoSuchKind"));
    EXPECT_EQ(BoxTexts(prompter), QStringList {CBarCtrl::kUnknownClass + ": CNoSuchKind"});
}

}  // namespace

namespace {

TEST(BarSearch, WildcardsAreFixedAndCaseSensitive)
{
    const std::tuple<const char*, const char*, bool> cases[] = {{"a?c", "abc", true}, {"a?c", "ABC", false},
        {"a?c", "abbc", false}, {"(x)", "(x)", true}, {"(x)", "x", false}, {"a*", "a", true}, {"*b*", "abc", true},
        {"a*c*e", "abxcxxe", true}, {"a*c*e", "abxcxxf", false}, {"", "", true}, {"*", "", true}, {"a.c", "abc", false},
        {"*", "*x", true}, {"*c", "*xc", true}, {"a\\b", "a\\b", true}, {"a\\b", "ab", false}, {"[1]", "[1]", true},
        {"[1]", "1", false}, {"ab", "abc", false}};
    for (const auto& [pattern, text, match] : cases)
        EXPECT_EQ(CBarCtrl::MatchSearchText(pattern, text), match) << pattern << " " << text;
    // Stars in a row never backtrack on each other.
    EXPECT_FALSE(CBarCtrl::MatchSearchText(QString(40, QLatin1Char('*')) + "b", QString(5000, QLatin1Char('a'))));
}

TEST(BarSearch, FindsRowsInTableOrderAndTellsTheirDetails)
{
    ScriptedPrompter prompter;
    BarFixtureHost host;
    FixtureSource source("BARJOBRUN");
    JobRuns(source, 30);
    auto ctrl = CBarCtrl::CreateInstance(&host, &source, QString());
    ctrl->InitAll();
    ASSERT_TRUE(ctrl->IsInitialized());
    // JOB0000 to JOB0029: the PAY group (every fourth) comes first, collapsed groups are searched too.
    ctrl->Table()->groups[0].expanded = false;
    auto found = ctrl->AllocSearchResultData({{"JOBNAME", "JOB001?"}, {"STATUS", "END*"}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, 4);
    EXPECT_EQ(found->creatorNumber, ctrl->InstanceNumber());
    ASSERT_EQ(found->columns.size(), 4u);  // the definition's search fields, in column order
    EXPECT_EQ(found->columns[0].heading, "Job name");
    EXPECT_EQ(found->order, (std::vector<int> {12, 16, 17, 10, 14, 18, 11, 15, 19}));  // 13 ended in error
    EXPECT_EQ(found->rows.at(12).at(0), "JOB0012");

    prompter.Add(0);
    EXPECT_FALSE(ctrl->AllocSearchResultData({{"JOBNAME", "job*"}}));
    EXPECT_EQ(BoxTexts(prompter), QStringList {CBarCtrl::kNoData});

    const auto details = ctrl->RowDetails(6);  // an error: the FAILED style's fields
    ASSERT_EQ(details.size(), 7u);
    EXPECT_EQ(details[0], (std::pair<QString, QString> {"Job name", "JOB0006"}));
    EXPECT_EQ(details.back().first, "Status");
    EXPECT_EQ(details.back().second, "ERROR");
    EXPECT_TRUE(ctrl->RowDetails(999).empty());
}

}  // namespace

namespace {

TEST(BarSelection, RowsMeetTheSpanByTheDateRules)
{
    Chart chart(Definition("show"));
    chart.Row("JA", "Y", "20240305080000", "20240305090000", "0");  // ends 0.4 s before the span: equal
    chart.Row("JB", "Y", "20240305091000", "20240305092000", "0");  // inside
    chart.Row("JC", "Y", "20240305080000", "20240305120000", "0");  // across
    chart.Row("JD", "Y", "20240305110000", "20240305100000", "0");  // ends before it starts, its end inside
    chart.Row("JE", "Y", "20240305103100", "20240305110000", "0");  // after
    chart.Row("JF", "Y", "20240305070000", "20240305085959", "0");  // 1.4 s before
    chart.Build();
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    const BarTime from = MakeTime(2024, 3, 5, 9) + 400, to = MakeTime(2024, 3, 5, 10, 30);
    chart.ctrl->m_selection = CBarCtrl::TimeSelection {from, to, true};
    EXPECT_TRUE(chart.ctrl->GetSelectedRows().empty()) << "not while it is dragged";
    chart.ctrl->m_selection->dragging = false;
    EXPECT_EQ(chart.ctrl->GetSelectedRows(), (std::vector<int> {0, 1, 2, 3}));
}

}  // namespace
