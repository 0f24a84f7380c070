// The control's analyses, walks, search and commands on small built nets: what the user gets in the
// search-result pane, the marks and the messages.

#include "net_fixture.h"

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

// A job net with a duration, a start date and a free text, keyed by environment and job.
const std::string kTimedNet = R"(<qorin_init><netplans>
  <graph id="GRAPHTIME" ver="1" label="Timed net" net_class="">
    <column_names>
      <column pos="1" db_name="ENV" dspl_name="Environment"/>
      <column pos="2" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="3" db_name="SUCC" dspl_name="Job"/>
      <column pos="4" db_name="DUR" dspl_name="Duration"/>
      <column pos="5" db_name="DAY" dspl_name="Day"/>
      <column pos="6" db_name="NOTE" dspl_name="Note"/>
    </column_names>
    <nodes>
      <node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC]]" tooltip="SUCC;NOTE"
            search_fields_include="SUCC;DAY;NOTE:Remark" list_fields_include="SUCC;NOTE:Remark"/>
    </nodes>
    <links pred="ENV;PRED" succ="ENV;SUCC"><link id="L" expr="1=1" layout=""/></links>
    <critical_path duration="DUR"/>
    <dep_by_level key="ENV;SUCC"/>
    <dep_by_level_no_mlt key="SUCC"/>
  </graph></netplans></qorin_init>)";

struct TimedRows : FixtureSource {
    TimedRows() : FixtureSource(QStringLiteral("GRAPHTIME"))
    {
        Column(QStringLiteral("ENV"), 4);
        Column(QStringLiteral("PRED"), 8);
        Column(QStringLiteral("SUCC"), 8);
        Column(QStringLiteral("DUR"), 8, 9, 8);
        Column(QStringLiteral("DAY"), 8, 8, 5);
        Column(QStringLiteral("NOTE"), 8);
    }
    // Durations as the server sends times (hhmmss), days as yyyymmdd.
    void Job(const QString& pred, const QString& succ, const QString& duration = QStringLiteral("000000"),
        const QString& note = {}, const QString& day = QStringLiteral("20240101"))
    {
        Row({QStringLiteral("PROD"), pred, succ, duration, day, note});
    }
};

struct Net {
    explicit Net(const std::function<void(TimedRows&)>& fill) : host(kTimedNet)
    {
        fill(rows);
        control = Build(host, rows);
    }
    FixtureHost host;
    TimedRows rows;
    std::unique_ptr<CNetCtrl> control;
};

TEST(NetAnalyses, ProofNetGivesRedundantLinkWalkAndCriticalPath)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    Net net([](TimedRows& rows) {
        rows.Job({}, QStringLiteral("A"), QStringLiteral("100000"));
        rows.Job(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("150300"));
        rows.Job(QStringLiteral("A"), QStringLiteral("B"));
        rows.Job(QStringLiteral("X"), QStringLiteral("B"));
        rows.Job(QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("010004"));
        rows.Job(QStringLiteral("A"), QStringLiteral("C"));
    });
    CNetCtrl& c = *net.control;
    ASSERT_TRUE(c.IsInitialized());

    c.SearchRedundantLinks();
    ASSERT_EQ(net.host.tabs.size(), 1u);
    EXPECT_EQ(net.host.tabs[0]->kind, 2);
    EXPECT_EQ(net.host.LastTab(), QStringList({QStringLiteral("1|A|C")}));

    net.host.levels = {999999, 999999};
    c.OnNodeCommand(CNetCtrl::kFindSuccessors, 1);
    EXPECT_EQ(net.host.tabs.back()->title, QStringLiteral("Successors"));
    // C, a direct successor of A, is met again behind B and takes that pass's level.
    EXPECT_EQ(net.host.LastTab(),
        QStringList({QStringLiteral("JOB|0|A"), QStringLiteral("JOB|1|B"), QStringLiteral("JOB|2|C")}));
    EXPECT_EQ(c.GetSelectedCount(), 3);

    c.SearchCriticalPath();
    EXPECT_EQ(net.host.tabs.back()->title, QStringLiteral("Critical Path (26:03:04)"));
    EXPECT_EQ(net.host.LastTab().size(), 3);

    // No loops: a message and no tab.
    const size_t tabs = net.host.tabs.size();
    c.SearchLoops();
    EXPECT_EQ(net.host.tabs.size(), tabs);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kNoLoops);
}

TEST(NetAnalyses, LoopsAndCriticalRouteThroughACycle)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    Net net([](TimedRows& rows) {
        rows.Job(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("000100"));
        rows.Job(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("050000"));
        rows.Job(QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("000100"));
    });
    CNetCtrl& c = *net.control;
    c.SearchLoops();
    EXPECT_EQ(net.host.LastTab(), QStringList({QStringLiteral("1.1|S"), QStringLiteral("1.2|A")}));

    // Round the cycle a node met again takes the later pass's level; the successors' walk starts from an
    // empty map, so it meets S again and E a second time, and S keeps its predecessor level.
    c.OnNodeCommand(CNetCtrl::kFindPredAndSucc, 1);
    EXPECT_EQ(net.host.LastTab(),
        QStringList({QStringLiteral("JOB|3|E"), QStringLiteral("JOB|-1|A"), QStringLiteral("JOB|-2|S")}));

    // Route ends unset, then set: the critical route does not follow the cycle's long node.
    c.SearchCriticalRoute();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kNoRouteEnds);
    const std::vector<CNetCtrl::MenuEntry> before = c.NodeMenu();
    EXPECT_EQ(before.back().text, QStringLiteral("End node: <not selected>"));
    c.OnNodeCommand(CNetCtrl::kRouteStart, 1);
    c.OnNodeCommand(CNetCtrl::kRouteEnd, 3);
    EXPECT_EQ(c.NodeMenu().back().text, QStringLiteral("End node: PROD;E"));
    c.SearchCriticalRoute();
    EXPECT_EQ(net.host.tabs.back()->title, QStringLiteral("Critical Route: PROD;S -> PROD;E (0:02:00)"));
    EXPECT_EQ(net.host.LastTab(), QStringList({QStringLiteral("JOB|0|S"), QStringLiteral("JOB|1|E")}));
    // Every node has a predecessor: no critical path.
    prompter.Add(MessageButton::Ok);
    c.SearchCriticalPath();
    EXPECT_EQ(prompter.boxes.back().text, CNetCtrl::kNoCriticalPath);
}

TEST(NetAnalyses, SearchMatchesWholeTextsAndDatesByValue)
{
    ScriptedPrompter prompter;
    Net net([](TimedRows& rows) {
        rows.Job({}, QStringLiteral("A(B"));
        rows.Job({}, QStringLiteral("JOB1"));
        rows.Job({}, QStringLiteral("125"), QStringLiteral("000000"), {}, QStringLiteral("20240305"));
        rows.Job({}, QStringLiteral("1x5"));
    });
    CNetCtrl& c = *net.control;
    ASSERT_EQ(c.SearchableNodeTypes(), std::vector<QString>({QStringLiteral("JOB")}));
    struct Case {
        QString column, value;
        QStringList found;  // job names
    };
    const Case cases[] = {
        {QStringLiteral("SUCC"), QStringLiteral("a(b"), {QStringLiteral("A(B")}},
        {QStringLiteral("SUCC"), QStringLiteral("JOB"), {}},
        {QStringLiteral("SUCC"), QStringLiteral("job?"), {QStringLiteral("JOB1")}},
        {QStringLiteral("SUCC"), QStringLiteral("1.5"), {}},
        {QStringLiteral("SUCC"), QStringLiteral("1?5"), {QStringLiteral("125"), QStringLiteral("1x5")}},
        {QStringLiteral("SUCC"), QStringLiteral("*a*a*a*b"), {}},
        {QStringLiteral("DAY"), QStringLiteral("5.3.2024"), {QStringLiteral("125")}},
        {QStringLiteral("DAY"), QStringLiteral("*.3.2024"), {QStringLiteral("125")}},
    };
    for (const Case& test : cases) {
        net.host.tabs.clear();
        if (test.found.isEmpty())
            prompter.Add(MessageButton::Ok);
        net.host.values = {{test.column, test.value}};
        c.OnAnalysisCommand(CNetCtrl::kSearchCommandBase + 1);
        QStringList names;
        for (const QString& row : net.host.LastTab())
            names << row.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(names, test.found) << test.value.toStdString();
    }
    EXPECT_TRUE(prompter.Done());
    // The search tab's columns: the caption of the definition, else the legend's.
    net.host.values = {};
    c.OnAnalysisCommand(CNetCtrl::kSearchCommandBase + 1);
    ASSERT_EQ(net.host.tabs.back()->columns.size(), 3u);
    EXPECT_EQ(net.host.tabs.back()->columns[0].heading, QStringLiteral("SUCC"));
    EXPECT_EQ(net.host.tabs.back()->columns[2].heading, QStringLiteral("Remark"));
}

TEST(NetAnalyses, ResultTabsOfOtherControlsAreIgnored)
{
    ScriptedPrompter prompter;
    Net net([](TimedRows& rows) {
        rows.Job({}, QStringLiteral("A"));
        rows.Job(QStringLiteral("A"), QStringLiteral("B"));
    });
    CNetCtrl& c = *net.control;
    CResultData foreign;
    foreign.kind = 1;
    foreign.creatorNumber = c.InstanceNumber() + 1;
    c.ShowSearchResult(foreign, {1, 2});
    EXPECT_EQ(c.GetSelectedCount(), 0);
    CResultData own = foreign;
    own.creatorNumber = c.InstanceNumber();
    c.ShowSearchResult(own, {});
    EXPECT_EQ(c.GetSelectedCount(), 0);
    c.ShowSearchResult(own, {2, 99});
    EXPECT_EQ(c.GetMarkedNodes(), std::vector<int>({2}));
    own.kind = 2;
    c.ShowSearchResult(own, {1});
    EXPECT_EQ(c.GetMarkedNodes(), std::vector<int>({1, 2}));
    EXPECT_TRUE(c.IsLinkMarked(1));
}

TEST(NetAnalyses, RequestTextTooltipsAndCopy)
{
    ScriptedPrompter prompter;
    Net net([](TimedRows& rows) {
        rows.Job({}, QStringLiteral("A&B"), QStringLiteral("000000"), QStringLiteral("x<y"));
        rows.Job(QStringLiteral("A&B"), QStringLiteral("C"));
    });
    CNetCtrl& c = *net.control;
    EXPECT_EQ(c.DepByLevelRequest(2, 2, 1), QStringLiteral("DISPLAY=GRAPHTIME;PLEVEL=2;SLEVEL=1;KEY1=C"));
    net.host.version.m_mapValues[QStringLiteral("MLT")] = QStringLiteral("Y");
    EXPECT_EQ(c.DepByLevelRequest(2, 0, 3), QStringLiteral("DISPLAY=GRAPHTIME;PLEVEL=0;SLEVEL=3;KEY1=PROD;KEY2=C"));

    EXPECT_EQ(c.GetNodeTooltip(*c.NodeParam(1)), QStringLiteral("A&&B-x<y"));
    EXPECT_EQ(c.GetLinkTooltip(*c.NodeParam(1), *c.NodeParam(2)), QStringLiteral("A&&B-x<y -> C"));
    net.host.config.m_usr.net_general.tooltips = 1;  // read again at each call
    EXPECT_TRUE(c.GetNodeTooltip(*c.NodeParam(1)).isEmpty());

    EXPECT_TRUE(c.SelectionHtml().isEmpty());
    c.MarkNode(1);
    const QString html = c.SelectionHtml();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<TABLE BORDER=1>\r\n<TR>")));
    EXPECT_TRUE(html.contains(QStringLiteral("x&lt;y")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>\r\n")));
}

}  // namespace
}  // namespace qorin::test
