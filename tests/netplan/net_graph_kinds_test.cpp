// The graph kinds build their nets from rows: one table of rows per kind, the nodes (type and the rows they
// hold) and the links between them compared with what the rows say. The kinds run over the embedded
// definitions, the typed plans (which none embeds) over a fixture.

#include "net_fixture.h"
#include "netplan/graph_bif.h"

#include <QImage>

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

// Rows as cell texts under column names; a node is named by its type and the cell of a column of its first
// row, which the test chooses per type.
struct Table {
    QString graphId;
    int version = 1;
    QStringList columns;
    std::vector<QStringList> rows;
    std::map<QString, QString> labelColumn;  // node type -> column
    std::map<QString, int> lengths;  // 16 where none is given

    // The result in the definition's column order (columns are named by position), derived ones left out.
    FixtureSource Source(const CCfg& config) const
    {
        FixtureSource source(graphId, version);
        std::vector<int> from;
        for (const auto& [position, column] : config.m_def.netplans.at(graphId).at(version).column_names) {
            if (column.db_name.startsWith(QLatin1Char('_')))
                continue;
            const auto length = lengths.find(column.db_name);
            source.Column(column.db_name, length == lengths.end() ? 16 : length->second);
            from.push_back(static_cast<int>(columns.indexOf(column.db_name)));
        }
        for (const QStringList& row : rows) {
            QStringList cells;
            for (int at : from)
                cells << (at < 0 ? QString() : row.value(at));
            source.Row(cells);
        }
        return source;
    }
    QString Cell(int row, const QString& column) const { return rows[row].value(columns.indexOf(column)); }
};

struct Built {
    std::unique_ptr<CNetCtrl> net;
    QStringList nodes;  // "TYPE label" in creation order
    QStringList links;  // "from>to" by node names, in creation order
};

QString NodeName(const CNetCtrl& net, const Table& table, int node)
{
    const CNetCtrl::_NODE_PARAM* param = net.NodeParam(node);
    if (!param)
        return QStringLiteral("?");
    const auto column = table.labelColumn.find(param->type);
    return param->type + QLatin1Char(' ') +
        (column == table.labelColumn.end() ? QString() : table.Cell(param->rows.front(), column->second)).trimmed();
}

Built BuildKind(FixtureHost& host, FixtureSource& source, const Table& table, const QString& className)
{
    Built built;
    built.net = CNetCtrl::CreateInstance(&host, &source, className);
    if (!built.net)
        return built;
    built.net->SetWindowSize(QSizeF(800, 600), 96);
    built.net->InitAll();
    for (int node = 1; node <= built.net->NodeCount(); ++node)
        if (built.net->NodeParam(node))
            built.nodes << NodeName(*built.net, table, node);
    for (int link = 1; link <= built.net->LinkCount(); ++link) {
        const netplan::ChartLink& chartLink = built.net->Chart().Link(link);
        built.links << NodeName(*built.net, table, chartLink.from) + QLatin1Char('>') +
                NodeName(*built.net, table, chartLink.to);
    }
    return built;
}

QString ClassOf(const FixtureHost& host, const Table& table)
{
    return host.config.m_def.netplans.at(table.graphId).at(table.version).net_class;
}

TEST(GraphKinds, EveryEmbeddedGraphLoadsAndNamesAKnownClass)
{
    FixtureHost host;
    ASSERT_TRUE(host.loaded);
    const std::pair<const char*, int> graphs[] = {{"GRAPHZEKE", 3}, {"GRAPHZEKEPLAN", 3}, {"GRAPHORVEL", 1},
        {"GRAPHORVELFCST", 1}, {"GRAPHORVELITOFCST", 1}, {"GRAPHDSNORVEL", 1}, {"GRAPHCA7", 1}, {"GRAPHCA7NPR", 1},
        {"GRAPHCA7TRG", 1}, {"GRAPHCA7NO", 1}, {"GRAPHCAS", 1}, {"GRAPHCASCHFORCST", 1}, {"GRAPHJOBFLOW", 1},
        {"GRAPHDATAFLOW", 1}, {"GRAPHEXPLCALL", 1}, {"GRAPHSRCCALL", 1}, {"GRAPHSRCCALLPS", 1}, {"GRAPHUMR", 0},
        {"GRAPHOPC", 4}, {"GRAPHOPCCP", 4}};
    const QStringList known = CNetCtrl::KnownClasses();
    for (const auto& [id, version] : graphs) {
        SCOPED_TRACE(id);
        const auto graph = host.config.m_def.netplans.find(QLatin1String(id));
        ASSERT_NE(graph, host.config.m_def.netplans.end());
        ASSERT_TRUE(graph->second.count(version));
        const auto& definition = graph->second.at(version);
        EXPECT_TRUE(known.contains(definition.net_class)) << definition.net_class.toStdString();
        EXPECT_FALSE(definition.cluster_formats.empty());
        EXPECT_FALSE(definition.dep_by_level.isEmpty());
        // Searchable node types stand apart in the legend, so that each enters the search menu.
        std::set<int> positions;
        for (const auto& node : definition.nodes) {
            if (!node.search_fields_include.empty()) {
                EXPECT_TRUE(positions.insert(node.legend_pos).second) << node.id.toStdString();
            }
        }
    }
}

// Two equal rows: the kinds that link a pair once draw one link, the others one per row.
TEST(GraphKinds, EqualRowsLinkOnceOrTwiceByKind)
{
    struct Case {
        Table table;
        int links;
    };
    const QStringList twin {QStringLiteral("C"), QStringLiteral("E")};
    const Case cases[] = {
        {{QStringLiteral("GRAPHZEKE"), 3,
             {"UMRDATCLIENT", "UMRDATENV", "ZE3ZEKSB", "ZE3SID", "ZE3STYPE", "ZE3SJOB", "ZE3SDESC", "ZE3PID", "ZE3DEP",
                 "ZE3PDSN", "ZE3PVAR", "ZE3PPGM"},
             {twin + QStringList {"Z", "J1", "JOB", "JOBA", "", "", "", "D.S", "", ""},
                 twin + QStringList {"Z", "J1", "JOB", "JOBA", "", "", "DSN", "D.S", "", ""},
                 twin + QStringList {"Z", "J1", "JOB", "JOBA", "", "", "DSN", "D.S", "", ""}}},
            2},
        {{QStringLiteral("GRAPHORVEL"), 1,
             {"UMRDATCLIENT", "UMRDATENV", "AVGSYS", "AVGPID", "AVGSID", "AVGPTYP", "AVGPBK", "AVGPRED", "AVGLINK",
                 "AVGPDESC", "AVGSTYP", "AVGSBK", "AVGSUCC"},
             {twin + QStringList {"S", "R1", "N1", "RES", "", "R", " N ", "", "NET", "", "A"},
                 twin + QStringList {"S", "R1", "N1", "RES", "", "R", " N ", "", "NET", "", "A"}}},
            1},
        {{QStringLiteral("GRAPHCA7"), 1,
             {"UMRDATCLIENT", "UMRDATENV", "CA7SUBSYS", "DPSCHID", "DPTYPE", "DPART", "DPJOBRTYPE", "DPPPREDKEY",
                 "DPPSUCCKEY", "DPPUSR", "DPPNW", "DPPDSN"},
             {twin + QStringList {"S", "001", "USR", "TRG", "", "U1", "JOBA", "U1", "", ""},
                 twin + QStringList {"S", "001", "USR", "TRG", "", "U1", "JOBA", "U1", "", ""}}},
            2},
        {{QStringLiteral("GRAPHCAS"), 1,
             {"UMRDATCLIENT", "UMRDATENV", "CSESUBID", "CSESUCID", "CSEPREID", "CSEPJBNM", "CSETYPE", "CSEPTYP",
                 "CSESCHED"},
             {twin + QStringList {"S", "JOBA", "", "", "", ""}, twin + QStringList {"S", "JOBB", "JOBA", "", "", "I"},
                 twin + QStringList {"S", "JOBB", "JOBA", "", "", "I"}}},
            2},
        {{QStringLiteral("GRAPHJOBFLOW"), 1,
             {"UMRDATCLIENT", "UMRDATENV", "FLJSYSID", "FLJPREDKEY", "FLJSUCCKEY", "FLJWLINKTYP", "FLJDSNAME",
                 "FLJDSMEMBER"},
             {twin + QStringList {"S", "", "J1", "JOB--JOB", "", ""},
                 twin + QStringList {"S", "J1", "A.B", "DSN--DSN", "A.B", ""},
                 twin + QStringList {"S", "J1", "A.B", "DSN--DSN", "A.B", ""}}},
            2},
        {{QStringLiteral("GRAPHSRCCALL"), 1,
             {"UMRDATCLIENT", "UMRDATENV", "MSGDUMMY", "MSGPREDKEY", "MSGSUCCKEY", "MSGCALLMETH"},
             {twin + QStringList {"S", "", "P1", ""}, twin + QStringList {"S", "P1", "P2", "CALL"},
                 twin + QStringList {"S", "P1", "P2", "CALL"}}},
            2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.table.graphId.toStdString());
        ScriptedPrompter prompter;
        FixtureHost host;
        FixtureSource source = test.table.Source(host.config);
        Built built = BuildKind(host, source, test.table, ClassOf(host, test.table));
        ASSERT_TRUE(built.net && built.net->IsInitialized());
        EXPECT_EQ(built.net->LinkCount(), test.links) << built.nodes.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(built.nodes.size(), 2) << built.nodes.join(QLatin1Char(',')).toStdString();
    }
}

// A host that keeps the details it is asked to show.
struct DetailsHost : FixtureHost {
    using FixtureHost::FixtureHost;
    void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override { details = pairs; }
    std::vector<std::pair<QString, QString>> details;
};

Built Build(FixtureHost& host, const Table& table, FixtureSource& source)
{
    return BuildKind(host, source, table, ClassOf(host, table));
}

// A row makes its successor's node first, then its predecessor's, a NET predecessor included.
TEST(GraphKinds, OrvelNetsTakeTheirNodeFromTheFirstRowThatNamesThem)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    Table table {QStringLiteral("GRAPHORVEL"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "AVGSYS", "AVGPID", "AVGSID", "AVGPTYP", "AVGPRED", "AVGSTYP", "AVGSUCC",
            "AVGLINK"},
        {{"C", "E", "S", "A", "B", "NET", "Net A", "NET", "Net B", "J"},
            {"C", "E", "S", "R", "A", "RES", "Res R", "", "Net A", "N"},
            {"C", "E", "S", "X", "B", "JVA", "Jva X", "JVA", "Net B", "n"}},
        {}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    CNetCtrl& net = *built.net;
    ASSERT_TRUE(net.IsInitialized());
    QStringList nodes;
    for (int node = 1; node <= net.NodeCount(); ++node)
        nodes << net.NodeParam(node)->type + QLatin1Char(' ') + net.NodeValueText(node);
    EXPECT_EQ(nodes, QStringList({"NET Net B - B - ", "NET Net A - A - ", "RES Res R - R - ", "JVA Jva X - X - "}));
    // A JVA successor that is no JVA predecessor has no node; "n" is no "N". Net A is row 0's, row 1 joins.
    ASSERT_EQ(net.LinkCount(), 2);
    EXPECT_EQ(std::make_pair(net.Chart().Link(1).from, net.Chart().Link(1).to), std::make_pair(2, 1));
    EXPECT_EQ(std::make_pair(net.Chart().Link(2).from, net.Chart().Link(2).to), std::make_pair(3, 2));
    EXPECT_EQ(net.NodeParam(2)->rows, std::vector<int>({0, 1}));
}

// A NET made from a row in which it is the predecessor is drawn under the predecessor's columns, and every
// road that shows a node's texts reads those: search, analysis tabs, tooltips, requests and details.
TEST(GraphKinds, OrvelNetsMetAsPredecessorsShowTheirOwnTexts)
{
    ScriptedPrompter prompter;
    DetailsHost host;
    const Table table {QStringLiteral("GRAPHORVEL"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "AVGSYS", "AVGPID", "AVGSID", "AVGPTYP", "AVGPRED", "AVGPDESC", "AVGSTYP",
            "AVGSUCC", "AVGSDESC", "AVGLINK"},
        {{"C", "E", "S", "P", "B", "NET", "Net P", "About P", "NET", "Net B", "About B", "J"}}, {}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    CNetCtrl& net = *built.net;
    ASSERT_TRUE(net.IsInitialized());
    ASSERT_EQ(net.NodeCount(), 2);
    const int p = 2;
    EXPECT_EQ(net.NodeValueText(p), "Net P - P - ");
    EXPECT_EQ(net.GetValueOfVisibleNodeId(p), "C;E;S;P");
    EXPECT_EQ(net.GetNodeTooltip(*net.NodeParam(p)), "About P-S");
    EXPECT_EQ(net.GetNodeTooltip(*net.NodeParam(1)), "About B-S");

    const std::unique_ptr<CResultData> found =
        net.AllocSearchResultData(QStringLiteral("NET"), {{"AVGSUCC", "net p"}, {"AVGSDESC", "About*"}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->order, std::vector<int>({p}));

    net.FindPredecessors(1);
    EXPECT_EQ(host.LastTab(), QStringList({"NET|0|Net B - B - ", "NET|-1|Net P - P - "}));

    net.ShowNodeDetails(p);
    using Pairs = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(host.details,
        (Pairs {
            {"Net", "Net P"}, {"Key", "P"}, {"Type", "NET"}, {"BK", ""}, {"AVGSDESC", "About P"}, {"AVGSYS", "S"}}));
}

// Data flows into a step from a data set it shares (SHR) or sorts in, out to one it makes; the steps of a job
// are chained in numeric step order; a repeated DD statement links once; a hidden data-set type leaves out
// its nodes and links only, and hiding the step link, or annotating it with a field, leaves the chains. Only
// the node pass shows progress.
TEST(GraphKinds, OrvelDataSetFlowRunsWithTheDataAndChainsTheSteps)
{
    const Table table {QStringLiteral("GRAPHDSNORVEL"), 1,
        {"AVFJOBNAME", "AVFSTEPNUMBER", "AVFPROGRAMNAME", "AVFLIBRARYKEY", "AVFLIBRARYMEMBER", "AVFDDNAME",
            "AVFDATASETNAME", "AVFDSNMEMBER", "AVFDISP"},
        {{"J1", "10", "PGMC", "LIB", "MEM1", "OUT1", "A.B", "", "NEW"},
            {"J1", "1", "PGMA", "LIB", "MEM1", "IN", "A.B", "", "SHR"},
            {"J1", "2", "PGMB", "LIB", "MEM1", "SORTIN", "X.Y", "M", "NEW"},
            {"J1", "2", "PGMB", "LIB", "MEM1", "SYSUT2", "&&T", "", "NEW"},
            {"J2", "1", "", "LIB", "MEM2", "IN", "A.B", "", "SHR"},
            {"J1", "1", "PGMA", "LIB", "MEM1", "IN", "A.B", "", "SHR"}},
        {{"PGM", "AVFPROGRAMNAME"}, {"DSN", "AVFDATASETNAME"}, {"TMP", "AVFDATASETNAME"}}};
    for (const bool dsnHidden : {false, true}) {
        SCOPED_TRACE(dsnHidden);
        ScriptedPrompter prompter;
        FixtureHost host;
        auto& definition = host.config.m_def.netplans.at(table.graphId).at(1);
        for (auto& link : definition.links)
            if (link.id == QLatin1String("STEP-LINK")) {
                link.visible = dsnHidden ? 0 : link.visible;
                // What the link page writes when the user annotates the step link with a data-set field.
                ASSERT_TRUE(dsnHidden || link.layout.Parse(QStringLiteral("[[$AVFDATASETNAME]]")));
            }
        if (dsnHidden)
            for (auto& node : definition.nodes)
                node.visible = node.id == QLatin1String("DSN") ? 0 : node.visible;
        FixtureSource source = table.Source(host.config);
        Built built = Build(host, table, source);
        ASSERT_TRUE(built.net->IsInitialized());
        EXPECT_TRUE(host.progress.contains(QStringLiteral("Creating nodes (100 %)")))
            << host.progress.join(", ").toStdString();
        EXPECT_FALSE(host.progress.join(QLatin1Char(',')).contains(QLatin1String("Creating links")));
        const QStringList chains {"PGM PGMA>PGM PGMB", "PGM PGMB>PGM PGMC"};
        // The last row repeats the second: its step and data set only take its row.
        EXPECT_EQ(built.net->NodeParam(dsnHidden ? 2 : 3)->rows, std::vector<int>({1, 5}));
        if (dsnHidden) {
            EXPECT_EQ(built.nodes, QStringList({"PGM PGMC", "PGM PGMA", "PGM PGMB", "TMP &&T"}));
            EXPECT_EQ(built.links, QStringList({"PGM PGMB>TMP &&T"}) + chains);
        } else {
            EXPECT_EQ(built.nodes, QStringList({"PGM PGMC", "DSN A.B", "PGM PGMA", "PGM PGMB", "DSN X.Y", "TMP &&T"}));
            EXPECT_EQ(built.links,
                QStringList({"PGM PGMC>DSN A.B", "DSN A.B>PGM PGMA", "DSN X.Y>PGM PGMB", "PGM PGMB>TMP &&T"}) + chains);
        }
    }
}

// Events share one map (the first row fixes the type, UNKN is a job); PGM makes a node but never a link, an
// unknown code neither; codes are compared exactly.
TEST(GraphKinds, ZekeEventsLinkByTheirDependencyCode)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    const Table table {QStringLiteral("GRAPHZEKEPLAN"), 3,
        {"UMRDATCLIENT", "UMRDATENV", "ZE5ZEKSB", "ZE5SID", "ZE5STYPE", "ZE5PID", "ZE5DEP", "ZE5PDSN", "ZE5PPGM"},
        {{"C", "E", "Z", "E1", "UNKN", "", "", "", ""}, {"C", "E", "Z", "E2", "MSG", "E1", "EOJ", "", ""},
            {"C", "E", "Z", "E2", "JOB", "E1", "eoj", "", ""}, {"C", "E", "Z", "E2", "MSG", "", "PGM", "", "P1"},
            {"C", "E", "Z", "E2", "MSG", "", "DSN", "D.S", ""}, {"C", "E", "Z", "E3", "XXXX", "E2", "EOJ", "", ""}},
        {{"JOB", "ZE5SID"}, {"MSG", "ZE5SID"}, {"PGM", "ZE5PPGM"}, {"DSN", "ZE5PDSN"}}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.nodes, QStringList({"JOB E1", "MSG E2", "PGM P1", "DSN D.S"}));
    EXPECT_EQ(built.links, QStringList({"JOB E1>MSG E2", "DSN D.S>MSG E2"}));
    EXPECT_EQ(built.net->NodeParam(2)->rows, std::vector<int>({1, 2, 3, 4}));
}

// A node is found by links under the side key of the row that made it alone; links ignore the schedule id
// and go to the node made first; the kind of a dependency chooses the link.
TEST(GraphKinds, Ca7LinksFindTheirEndsByTheKeyOfTheRowThatMadeThem)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    const Table table {QStringLiteral("GRAPHCA7NPR"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "CA7SUBSYS", "DPSCHID", "DPTYPE", "DPART", "DPJOBRTYPE", "DPPPREDKEY",
            "DPPSUCCKEY", "DPPUSR", "DPPNW", "DPPDSN"},
        {{"C", "E", "S", "001", "DSN", "REQ", "", "K1", "JOBA", "", "", "D.S"},
            {"C", "E", "S", "001", "DSN", "REQ", "?", "K2", "JOBB", "", "", "D.S"},
            {"C", "E", "S", "001", "JOB", "CRE", "", "K2", "K2", "", "", "D.S"},
            {"C", "E", "S", "002", "JOB", "TRG", "", "JOBA", "JOBB", "", "", ""},
            {"C", "E", "S", "001", " USR", "TRG", "", "U", "JOBB", "U", "", ""},
            {"C", "E", "S", "001", "JOB", "CRE", "", "JOBA", "K1", "", "", "D.S"}},
        {{"JOB", "DPPSUCCKEY"}, {"DATASET", "DPPDSN"}}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.nodes, QStringList({"DATASET D.S", "JOB JOBA", "JOB JOBB", "JOB JOBB"}));
    // Rows 1 and 2 meet the data set under K2, which its making row 0 did not name; the job of schedule 002
    // is linked as the first JOBB; " USR" is no user requirement; row 5 creates the data set under K1.
    EXPECT_EQ(built.links, QStringList({"DATASET D.S>JOB JOBA", "JOB JOBA>JOB JOBB", "JOB JOBA>DATASET D.S"}));
    EXPECT_EQ(built.net->Chart().Link(2).to, 3);
    EXPECT_EQ(built.net->NodeParam(1)->rows, std::vector<int>({0, 1, 2, 5}));
}

// The row that makes a job decides its type: with the start type hidden a job gets its node from its first
// row with a predecessor. One link per row, typed by the predecessor type; an "M" row links the MVS job.
TEST(GraphKinds, CaSchedulerJobsTakeTheTypeOfTheRowThatMakesThem)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    for (auto& node : host.config.m_def.netplans.at(QStringLiteral("GRAPHCAS")).at(1).nodes)
        if (node.id == QLatin1String("JOB_START"))
            node.visible = 0;
    const Table table {QStringLiteral("GRAPHCAS"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "CSESUBID", "CSESUCID", "CSEPREID", "CSEPJBNM", "CSETYPE", "CSEPTYP"},
        {{"C", "E", "S", "JOBA", "", "", "", ""}, {"C", "E", "S", "JOBB", "", "", "", ""},
            {"C", "E", "S", "JOBB", "JOBA", "MVS1", "M", "E"}, {"C", "E", "S", "JOBB", "JOBC", "MVS1", "m", "N"}},
        {{"JOB", "CSESUCID"}, {"MVSJOB", "CSEPJBNM"}}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.nodes, QStringList({"JOB JOBB", "MVSJOB MVS1"}));
    EXPECT_EQ(built.links, QStringList({"MVSJOB MVS1>JOB JOBB"}));
    EXPECT_EQ(built.net->NodeParam(1)->rows, std::vector<int>({2, 3}));
}

// The first kind code types the successor (a temporary name makes TMP), both codes choose the link, and
// every record carries _DSN_MEM.
TEST(GraphKinds, FlowchartsTypeNodesAndLinksByKindCodes)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    const Table table {QStringLiteral("GRAPHDATAFLOW"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "FLOSYSID", "FLOPREDKEY", "FLOSUCCKEY", "FLOWLINKTYP", "FLODSNAME",
            "FLODSMEMBER"},
        {{"C", "E", "S", "", "S1", "STP--STP", "", ""}, {"C", "E", "S", "", "S2", "STP--STI", "", ""},
            {"C", "E", "S", "S1", "D1", "DSN--DSN", "A.B", "M"}, {"C", "E", "S", "D1", "S2", "DB2--STI", "", ""},
            {"C", "E", "S", "S1", "T1", "DSN--DSN", "&&TMP", "M"}, {"C", "E", "S", "S2", "B1", "DB2--STP", "", ""},
            {"C", "E", "S", "S1", "S2", "PGM--XXX", "", ""}},
        {{"PGM", "FLOSUCCKEY"}, {"DSN", "FLOSUCCKEY"}, {"TMP", "FLOSUCCKEY"}, {"DB2", "FLOSUCCKEY"}}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.nodes, QStringList({"PGM S1", "PGM S2", "DSN D1", "TMP T1", "DB2 B1"}));
    EXPECT_EQ(built.links,
        QStringList({"PGM S1>DSN D1", "DSN D1>PGM S2", "PGM S1>TMP T1", "PGM S2>DB2 B1", "PGM S1>PGM S2"}));
    // A row of a known successor joins its node, whatever its code.
    EXPECT_EQ(built.net->NodeParam(2)->rows, std::vector<int>({1, 3, 6}));
    EXPECT_EQ(CNetCtrlGraphFlow::DataSetWithMember(QStringLiteral("A.B"), QStringLiteral("M")), "A.B(M)");
    EXPECT_EQ(CNetCtrlGraphFlow::DataSetWithMember(QStringLiteral("DUMMY"), QStringLiteral("M")), "DUMMY");
    EXPECT_EQ(CNetCtrlGraphFlow::DataSetWithMember(QStringLiteral("&&T"), QStringLiteral("M")), "&&T");
    EXPECT_EQ(CNetCtrlGraphFlow::DataSetWithMember(QStringLiteral("&A"), QStringLiteral("M")), "&A(M)");
    EXPECT_EQ(CNetCtrlGraphFlow::DataSetWithMember(QStringLiteral("A.B"), QString()), "A.B");
}

// Explorer calls link by call level (the root, level 0, calls nothing); source calls leave out DUMMY.
TEST(GraphKinds, CallDiagramsLinkEveryCallOfTheirLevelAndWay)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    const Table explorer {QStringLiteral("GRAPHEXPLCALL"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "MSPSUBDATENV", "MSPMAINPGM", "MSPSUBPGM", "MSPCALLMETHOD", "MSPCALLLEVEL"},
        {{"C", "", "E1", "", "ROOT", "", "0"}, {"C", "E1", "E1", "ROOT", "SUBA", "CALL", " 01x"},
            {"C", "E1", "E2", "ROOT", "SUBA", "LINK", "1"}, {"C", "E1", "E1", "ROOT", "SUBA", "SQLCALL", "x1"}},
        {{"PROGRAM", "MSPSUBPGM"}}};
    FixtureSource rows = explorer.Source(host.config);
    Built built = Build(host, explorer, rows);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.nodes, QStringList({"PROGRAM ROOT", "PROGRAM SUBA", "PROGRAM SUBA"}));
    EXPECT_EQ(built.links, QStringList({"PROGRAM ROOT>PROGRAM SUBA", "PROGRAM ROOT>PROGRAM SUBA"}));

    EXPECT_EQ(CNetCtrlGraphExplCall::LinkTypeOf(QStringLiteral("FUNCREF")), "DEFAULT-LINK");
    EXPECT_EQ(CNetCtrlGraphSrcCall::LinkTypeOf(QStringLiteral("FUNCREF")), "FUNCREF-LINK");
    EXPECT_EQ(CNetCtrlGraphSrcCall::LinkTypeOf(QStringLiteral("DUMMY")), "");
    EXPECT_EQ(CNetCtrlGraphSrcCall::LinkTypeOf(QStringLiteral("dummy")), "DEFAULT-LINK");
    EXPECT_EQ(CNetCtrlGraphExplCall::LinkTypeOf(QStringLiteral("XCTL")), "XCTL-LINK");
}

// A line command on a source call's rows sends each program's own environment as UMRDATENV and the other way
// round, each cut or padded to the other's slice; the result keeps its lines. Without MSGPGMENV there is no
// own environment to send, and UMRDATENV goes blank.
TEST(GraphKinds, SourceCallLineCommandsSendTheProgramsEnvironment)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    Table table {QStringLiteral("GRAPHSRCCALL"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "MSGDUMMY", "MSGPREDKEY", "MSGSUCCKEY", "MSGCALLMETH", "MSGPGMENV"},
        {{"C", "EN", "S", "", "P1", "", "OWNENV"}, {"C", "EN", "S", "P1", "P2", "DUMMY", "X"}}, {},
        {{"UMRDATENV", 4}, {"MSGPGMENV", 8}}};
    FixtureSource rows = table.Source(host.config);
    auto net = CNetCtrl::CreateInstance(&host, &rows, QStringLiteral("CNetCtrlGraphSrcCall"));
    net->InitAll();
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->LinkCount(), 0);
    const QByteArray before = QByteArrayView(rows.rows.Row(0)).toByteArray();
    const ColumnDescriptor* env = rows.header.Column(2);
    const ColumnDescriptor* own = rows.header.Column(7);
    const std::vector<QByteArray> sent = net->LineCommandLines({1, 0});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mid(env->START - 1, env->LEN), "X   ");
    EXPECT_EQ(sent[1].mid(env->START - 1, env->LEN), "OWNE");
    EXPECT_EQ(sent[1].mid(own->START - 1, own->LEN), "EN      ");
    EXPECT_EQ(QByteArrayView(rows.rows.Row(0)).toByteArray(), before);

    // A result of six columns, and nodes that show none beyond them.
    for (auto& node : host.config.m_def.netplans.at(QStringLiteral("GRAPHSRCCALL")).at(1).nodes) {
        node.layout.RemoveField(QStringLiteral("MSGLANG"));
        node.layout.RemoveField(QStringLiteral("MSGPGMENV"));
        node.fields.erase(QStringLiteral("MSGLANG"));
        node.fields.erase(QStringLiteral("MSGPGMENV"));
    }
    FixtureSource shorter(QStringLiteral("GRAPHSRCCALL"));
    for (const char* column : {"UMRDATCLIENT", "UMRDATENV", "MSGDUMMY", "MSGPREDKEY", "MSGSUCCKEY", "MSGCALLMETH"})
        shorter.Column(QLatin1String(column), 4);
    shorter.Row({"C", "EN", "S", "", "P1", ""});
    auto plain = CNetCtrl::CreateInstance(&host, &shorter, QStringLiteral("CNetCtrlGraphSrcCall"));
    plain->InitAll();
    ASSERT_TRUE(plain->IsInitialized());
    QByteArray line = QByteArrayView(shorter.rows.Row(0)).toByteArray();
    const ColumnDescriptor* shorterEnv = shorter.header.Column(2);
    ASSERT_EQ(line.mid(shorterEnv->START - 1, shorterEnv->LEN), "EN  ");
    line.replace(shorterEnv->START - 1, shorterEnv->LEN, "    ");
    EXPECT_EQ(plain->LineCommandLines({0}), std::vector<QByteArray> {line});
}

// A right click acts on the marked nodes' rows and the clicked node's; with several marked, on theirs alone.
TEST(GraphKinds, ContextMenusActOnTheMarkedRowsAndTheClickedNode)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    Table table {QStringLiteral("GRAPHSRCCALL"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "MSGDUMMY", "MSGPREDKEY", "MSGSUCCKEY", "MSGCALLMETH"},
        {{"C", "E", "S", "", "P1", ""}, {"C", "E", "S", "P1", "P2", "CALL"}, {"C", "E", "S", "P3", "P2", "CALL"},
            {"C", "E", "S", "", "P3", ""}},
        {}};
    FixtureSource rows = table.Source(host.config);
    auto net = CNetCtrl::CreateInstance(&host, &rows, QStringLiteral("CNetCtrlGraphSrcCall"));
    net->InitAll();
    ASSERT_TRUE(net->IsInitialized());
    ASSERT_EQ(net->NodeParam(2)->rows, (std::vector<int> {1, 2}));
    bool several = true;
    EXPECT_EQ(net->ContextMenuRows(2, several), (std::vector<int> {1, 2}));
    EXPECT_FALSE(several);
    // One marked row: the node menu, its line commands on the clicked node's rows.
    net->MarkNode(1);
    EXPECT_EQ(net->ContextMenuRows(2, several), (std::vector<int> {1, 2}));
    EXPECT_FALSE(several);
    // More marked rows than one: the line commands alone, on them and the clicked node's rows.
    net->MarkNode(3);
    EXPECT_EQ(net->ContextMenuRows(3, several), (std::vector<int> {0, 3}));
    EXPECT_TRUE(several);
    EXPECT_EQ(net->ContextMenuRows(2, several), (std::vector<int> {0, 3, 1, 2}));
    // One marked node of two rows counts as several.
    net->UnmarkAllNodes();
    net->MarkNode(2);
    EXPECT_EQ(net->ContextMenuRows(1, several), (std::vector<int> {1, 2, 0}));
    EXPECT_TRUE(several);
}

// The join pairs become four derived fields, one pair a line, unnumbered pairs left out, an empty side ".".
TEST(GraphKinds, MetaModelListsItsJoinPairsLineByLine)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    Table table {QStringLiteral("GRAPHUMR"), 0,
        {"UMRDATCLIENT", "UMRDATENV", "MM4SYSDUMMY", "MM4PREDDSPL", "MM4SUCCDSPL", "MM4SUCCDESC", "MM4LCKEY",
            "MM4LCLONGD", "MM4TABF2", "MM4COLF2", "MM4TABT2", "MM4COLT2", "MM4TABT7", "MM4COLT7"},
        {{"C", "E", "S", "", "D1", "Jobs", "", "", "", "", "", "", "", ""},
            {"C", "E", "S", "D1", "D2", "Runs", "RUNS", "Run times of the job", "T1", "A", "T2", "B", "T3", "D"}},
        {{"DISPLAY", "MM4SUCCDSPL"}}};
    FixtureSource rows = table.Source(host.config);
    Built built = Build(host, table, rows);
    ASSERT_TRUE(built.net->IsInitialized());
    EXPECT_EQ(built.links, QStringList({"DISPLAY D1>DISPLAY D2"}));
    CRecordData record;
    std::map<int, QString> names;
    for (const auto& [position, column] : host.config.m_def.netplans.at(table.graphId).at(0).column_names)
        names[position] = column.db_name;
    ASSERT_TRUE(CRecordData::Create(record, QByteArrayView(rows.rows.Row(1)), rows.header, names, true));
    built.net->AddDerivedFields(record);
    const std::pair<const char*, const char*> expected[] = {
        {"_NUM_LEFT", "2\n7"}, {"_TXT_LEFT", "T1.A\n."}, {"_NUM_RIGHT", "2\n7"}, {"_TXT_RIGHT", "T2.B\nT3.D"}};
    for (const auto& [name, text] : expected) {
        const CRecordData::CField* field = record.GetField(QLatin1String(name));
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field->GetText(), QLatin1String(text)) << name;
    }
}

// No embedded display names the typed plans, so a fixture does: each node and link id once, a hidden one
// where the test asks.
std::string TypedPlanDefinition(const char* hidden, const char* missing = "")
{
    std::string nodes, links;
    for (const char* id : {"FILE", "RESOURCE", "GLOBALPROMPT", "LOCALPROMPT", "JOB", "SCHEDULE"})
        nodes += std::string("<node id=\"") + id + "\" expr=\"1=1\" layout=\"[[$TWDSUCCID]]\" visible=\"" +
            (std::string(id) == hidden ? "0" : "1") + "\"/>";
    for (const char* id : {"PROMPT-LINK", "FILE-LINK", "RESOURCE-LINK", "JOB-LINK", "SCHEDULE-LINK"})
        if (std::string(id) != missing)
            links += std::string("<link id=\"") + id + "\" expr=\"1=1\" layout=\"\" visible=\"" +
                (std::string(id) == hidden ? "0" : "1") + "\"/>";
    std::string columns;
    int position = 0;
    for (const char* column : {"UMRDATCLIENT", "UMRDATENV", "TWSSYS", "TWSTYPE", "TWDSUCCID", "TWDPREDID", "TWDPREDCPU",
             "TWDPREDNAME", "TWDPREDTEXT", "TWDPREDTYPE"})
        columns += "<column pos=\"" + std::to_string(++position) + "\" db_name=\"" + column + "\" dspl_name=\"x\"/>";
    return "<qorin_init><netplans><graph id=\"GRAPHTWS\" ver=\"1\" label=\"Plan\" net_class=\"CNetCtrlGraphTwsVrex\">"
           "<column_names>" +
        columns + "</column_names><nodes>" + nodes + "</nodes><links>" + links +
        "</links><clusters selected=\"\"><cluster id=\"SYS\" match=\"TWSSYS\" layout=\"[[$TWSSYS]]\"/>"
        "<cluster_format level=\"1\"/></clusters></graph></netplans></qorin_init>";
}

// A file is one node for every job that needs it, a prompt one per waiting job; a job and a schedule of one
// id are two nodes; a pair is linked once; a hidden type leaves out its nodes and links.
TEST(GraphKinds, TypedPlansMakeANodePerObjectAndLinkEachPairOnce)
{
    const Table table {QStringLiteral("GRAPHTWS"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "TWSSYS", "TWSTYPE", "TWDSUCCID", "TWDPREDID", "TWDPREDCPU", "TWDPREDNAME",
            "TWDPREDTEXT", "TWDPREDTYPE"},
        {{"C", "E", "S", "J", "J1", "", "CPU", "", "/f/a", "F"}, {"C", "E", "S", "J", "J2", "", "CPU", "", "/f/a", "F"},
            {"C", "E", "S", "J", "J1", "", "CPU", "P", "ok?", "G"},
            {"C", "E", "S", "J", "J2", "", "CPU", "P", "ok?", "G"},
            {"C", "E", "S", "S", "J1", "J1", "CPU", "", "", "J"}, {"C", "E", "S", "J", "J2", "J1", "CPU", "", "", "J"},
            {"C", "E", "S", "J", "J2", "J1", "CPU", "", "", "J"}, {"C", "E", "S", "J", "J2", "J9", "CPU", "", "", "j"}},
        {{"FILE", "TWDPREDTEXT"}, {"GLOBALPROMPT", "TWDSUCCID"}, {"JOB", "TWDSUCCID"}, {"SCHEDULE", "TWDSUCCID"}}};
    struct Case {
        const char* hidden;
        QStringList nodes, links;
    };
    const Case cases[] = {
        {"", {"FILE /f/a", "JOB J1", "JOB J2", "GLOBALPROMPT J1", "GLOBALPROMPT J2", "SCHEDULE J1"},
            {"FILE /f/a>JOB J1", "FILE /f/a>JOB J2", "GLOBALPROMPT J1>JOB J1", "GLOBALPROMPT J2>JOB J2",
                "JOB J1>SCHEDULE J1", "JOB J1>JOB J2"}},
        {"FILE", {"JOB J1", "JOB J2", "GLOBALPROMPT J1", "GLOBALPROMPT J2", "SCHEDULE J1"},
            {"GLOBALPROMPT J1>JOB J1", "GLOBALPROMPT J2>JOB J2", "JOB J1>SCHEDULE J1", "JOB J1>JOB J2"}},
        {"JOB-LINK", {"FILE /f/a", "JOB J1", "JOB J2", "GLOBALPROMPT J1", "GLOBALPROMPT J2", "SCHEDULE J1"},
            {"FILE /f/a>JOB J1", "FILE /f/a>JOB J2", "GLOBALPROMPT J1>JOB J1", "GLOBALPROMPT J2>JOB J2",
                "JOB J1>SCHEDULE J1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hidden);
        ScriptedPrompter prompter;
        FixtureHost host(TypedPlanDefinition(test.hidden));
        ASSERT_TRUE(host.loaded);
        FixtureSource source = table.Source(host.config);
        Built built = Build(host, table, source);
        ASSERT_TRUE(built.net->IsInitialized());
        EXPECT_EQ(built.nodes, test.nodes);
        EXPECT_EQ(built.links, test.links);
    }
    // The last row links nothing, yet its link type must exist.
    ScriptedPrompter prompter {MessageButton::Ok};
    FixtureHost host(TypedPlanDefinition("", "SCHEDULE-LINK"));
    ASSERT_TRUE(host.loaded);
    Table unlinked = table;
    unlinked.rows = {table.rows.front(), table.rows.back()};
    FixtureSource source = unlinked.Source(host.config);
    EXPECT_FALSE(Build(host, unlinked, source).net->IsInitialized());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes.front().text, QStringLiteral("Failed to create the netplan control."));
}

// A deleted predecessor shows its name without "D:" in the details of its node type only.
TEST(GraphKinds, OpcDetailsShowADeletedPredecessorByName)
{
    ScriptedPrompter prompter;
    DetailsHost host;
    host.config.m_def.netplans.at(QStringLiteral("GRAPHOPCCP")).at(4).rank.reset();
    const Table table {QStringLiteral("GRAPHOPCCP"), 4,
        {"UMRDATCLIENT", "UMRDATENV", "OPGJOBN", "OPGADID", "OPGOPNO", "OPGWSID", "OPGADROPEDE"},
        {{"C", "E", "JOB1", "APP", "010", "CPU1", "D:OLDJOB"}, {"C", "E", "JOB2", "APP", "020", "MADD", "D:OLDJOB"},
            {"C", "E", "JOB3", "APP", "030", "CPU1", "D:"}},
        {}};
    FixtureSource source = table.Source(host.config);
    Built built = Build(host, table, source);
    ASSERT_TRUE(built.net->IsInitialized());
    auto shown = [&host](const char* caption) {
        for (const auto& [name, value] : host.details)
            if (name == QLatin1String(caption))
                return value;
        return QStringLiteral("(none)");
    };
    built.net->ShowNodeDetails(1);
    EXPECT_EQ(built.net->NodeParam(1)->type, "MANUALEQQDEL");
    EXPECT_EQ(shown("Deleted predecessor"), "OLDJOB");
    built.net->ShowNodeDetails(3);
    EXPECT_EQ(shown("Deleted predecessor"), "");
    built.net->ShowNodeDetails(2);
    EXPECT_EQ(built.net->NodeParam(2)->type, "MANUALEQQDEL");

    // The user's own detail list of the display holds over the definition's.
    CCfg::_UNIVERSAL_NETPLAN& own = host.config.m_ini.universal_netplans[QStringLiteral("GRAPHOPCCP")][4];
    own.details[QStringLiteral("MANUALEQQDEL")] = {QStringLiteral("OPGADROPEDE"), QStringLiteral("OPGJOBN")};
    own.fields[QStringLiteral("OPGADROPEDE")] = QStringLiteral("Deleted");
    built.net->ShowNodeDetails(1);
    ASSERT_EQ(host.details.size(), 2u);
    EXPECT_EQ(host.details[0], (std::pair<QString, QString>(QStringLiteral("Deleted"), QStringLiteral("OLDJOB"))));
    EXPECT_EQ(host.details[1].second, "JOB1");
}

// A script's net is the kind's windowless twin: the same nodes and links, no progress and no legend, and
// an image of its own.
TEST(GraphKinds, ScriptNetsAreTheKindsWindowlessTwins)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    const Table table {QStringLiteral("GRAPHCA7"), 1,
        {"UMRDATCLIENT", "UMRDATENV", "CA7SUBSYS", "DPSCHID", "DPTYPE", "DPART", "DPJOBRTYPE", "DPPPREDKEY",
            "DPPSUCCKEY", "DPPUSR", "DPPNW", "DPPDSN"},
        {{"C", "E", "S", "001", "USR", "TRG", "", "U1", "JOBA", "U1", "", ""},
            {"C", "E", "S", "001", "NWK", "REQ", "?", "N1", "JOBA", "", "N1", ""}},
        {}};
    FixtureSource source = table.Source(host.config);
    auto net = CNetCtrl::CreateBifInstance(&host, &source, QStringLiteral("CNetCtrlGraphCA7"));
    ASSERT_TRUE(dynamic_cast<CNetCtrlBifGraphCA7*>(net.get()));
    net->InitAll();
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->NodeCount(), 3);
    EXPECT_EQ(net->LinkCount(), 2);
    EXPECT_TRUE(host.progress.isEmpty());
    EXPECT_TRUE(net->GetNodeLegend()->nodes.empty());
    EXPECT_TRUE(dynamic_cast<CNetCtrlBif*>(CNetCtrl::CreateBifInstance(&host, &source, QString()).get()));
    EXPECT_TRUE(dynamic_cast<CNetCtrlBifGraphOrvelDsn*>(
        CNetCtrl::CreateBifInstance(&host, &source, QStringLiteral("CNetCtrlGraphOrvelDsn")).get()));
    QString error;
    const CNetCtrl::BifExportResult image =
        net->BifExport(QStringLiteral("png"), QString::fromStdString(host.dir.file("out.png")), 400, error, true);
    EXPECT_EQ(image.width, 400) << error.toStdString();
    EXPECT_TRUE(QImage(image.path).width() == 400);
}

}  // namespace
}  // namespace qorin::test
