#include "cfg_fixture.h"
#include "support/scripted_prompter.h"

#include "foundation/log.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;
using qorin::test::ScriptedPrompter;
using Net = CCfg::_DEF::_NETPLAN;

const char* const kColumns = R"(<column_names>
  <column pos="1" db_name="JOB" dspl_name="Job"/><column pos="2" db_name="SYS" dspl_name="System"/>
  <column pos="3" db_name="TIME" dspl_name="Time"/><column pos="4" db_name="PRED" dspl_name="Pred"/>
</column_names>)";

std::string Graph(const std::string& id, int version, const std::string& body = "", const std::string& attributes = "")
{
    return "<graph id=\"" + id + "\" ver=\"" + std::to_string(version) + "\" label=\"" + id + " " +
        std::to_string(version) + "\" " + attributes + ">" + kColumns + body + "</graph>";
}

std::string Init(const std::string& netplans, const std::string& rest = "")
{
    return "<?xml version=\"1.0\"?>\n<qorin_init>\n<netplans>" + netplans + "</netplans>" + rest + "</qorin_init>\n";
}

const std::string kNet = Graph("NET", 1) + Graph("NET", 2) +
    Graph("NET", 4,
        R"(<nodes><node id="JOB" expr="SYS = 'A'" layout="[[$JOB--$SYS]]" bgcolor="yellow" halign="center">
         <field id="JOB" txcolor="red"/></node><node id="OTHER" layout="[[$JOB]]"/></nodes>
       <links pred="PRED" succ="JOB"><link id="DEP" layout="[[$TIME]]" lntype="dashed"/></links>
       <clusters selected="BYSYS"><cluster id="BYSYS" match="SYS" layout="[[$SYS]]"/>
         <cluster_format level="1" frcolor="gray"/><cluster_format level="2"/></clusters>
       <rank id="TIME" time_unit="day"/><critical_path duration="TIME"/><dep_by_level key="JOB;SYS"/>)",
        R"(orientation="top_to_bottom" bgcolor="1;2;3" net_class="JobFlow")");

struct Defs : CfgFixture {
    // Writes the files and loads them.
    bool Load(const std::vector<std::string>& files)
    {
        QStringList paths;
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string name = "def" + std::to_string(i) + ".xml";
            dir.write(name, files[i]);
            paths.push_back(Folder() + QString::fromStdString(name));
        }
        return cfg.LoadDef(paths);
    }
};

TEST(Definitions, TheEmbeddedDefinitionsLoad)
{
    CfgFixture f;
    ASSERT_TRUE(f.cfg.LoadDef());
    const Net universal = f.cfg.GetNetplanDef("GRAPHUNI", -1, false);
    EXPECT_EQ(universal.column_names.size(), 17u);
    EXPECT_EQ(universal.nodes.size(), 10u);
    EXPECT_EQ(universal.links.size(), 4u);
    EXPECT_EQ(universal.clusters.size(), 2u);
    ASSERT_TRUE(universal.clusters[1].child);
    EXPECT_EQ(universal.lncmd_pred, 1);  // from its common options
    EXPECT_EQ(universal.dep_level_search, 1);
    EXPECT_TRUE(f.cfg.HasDefinition("GRAPHUNI", 1));
    EXPECT_EQ(f.cfg.GetTableClass("GRAPHSRCCHAIN", 0), "CTabGridCtrlCallChain");
    EXPECT_EQ(f.cfg.GetTableClass("GRAPHSMFADAFILE", -1), "CTabGridCtrlAdabasFileActivity");
    EXPECT_TRUE(f.cfg.HasDefinition("GRAPHSMFADACDUR", 0));
    EXPECT_FALSE(f.cfg.HasDefinition("GRAPHSMFADACDUR", 1));
}

TEST(Definitions, ReadsEveryPartOfANetplan)
{
    Defs f;
    ASSERT_TRUE(f.Load({Init(kNet)}));
    const Net net = f.cfg.GetNetplanDef("NET", -1, false);
    EXPECT_EQ(net.label, "NET 4");
    EXPECT_EQ(net.net_class, "JobFlow");
    EXPECT_EQ(net.orientation, 2);
    EXPECT_EQ(net.bgcolor, 0x030201);
    EXPECT_EQ(net.columns, (std::set<QString> {"JOB", "SYS", "TIME", "PRED"}));
    ASSERT_EQ(net.nodes.size(), 2u);
    EXPECT_EQ(net.nodes[0].expr.GetExpression(), "SYS = 'A'");
    EXPECT_EQ(net.nodes[0].halign, 2);
    EXPECT_EQ(net.nodes[0].fields.at("JOB").bgcolor, 0x00FFFF);  // a field starts from its node
    EXPECT_EQ(net.nodes[0].fields.at("JOB").txcolor, 0x0000FF);
    EXPECT_EQ(net.pred, QStringList {"PRED"});
    EXPECT_EQ(net.links.at(0).lntype, 2);
    EXPECT_EQ(net.selected, "BYSYS");
    EXPECT_EQ(net.cluster_formats.size(), 2u);
    EXPECT_EQ(net.rank->time_unit, 4);
    EXPECT_EQ(net.critical_path_duration, "TIME");
    EXPECT_EQ(net.dep_by_level, QStringList({"JOB", "SYS"}));
    EXPECT_TRUE(f.cfg.HasDefinition("NET", 2));
    EXPECT_FALSE(f.cfg.HasDefinition("NET", 3));
    EXPECT_FALSE(f.cfg.HasDefinition("NET", -1));
    EXPECT_EQ(f.cfg.GetNetplanDef("NET", 2, false).label, "NET 2");
}

TEST(Definitions, AnyFaultFailsTheWholeLoad)
{
    const std::string faults[] = {
        Init(Graph("A", 1, R"(<nodes><node id="N" layout="[[$NOPE]]"/></nodes>)")),
        Init(Graph("A", 1, R"(<nodes><node id="N" shape="Circle"/></nodes>)")),
        Init(Graph("A", 1, R"(<nodes><node id="N" expr="NOPE = 1"/></nodes>)")),
        Init(Graph("A", 1, R"(<nodes><node id="N" width="1001"/></nodes>)")),
        Init(Graph("A", 1, R"(<nodes><node id="N"><field id="NOPE"/></node></nodes>)")),
        Init(Graph("A", 1, R"(<links pred="NOPE"/>)")),
        Init(Graph("A", 1, R"(<critical_path duration="NOPE"/>)")),
        Init(Graph("A", 1, R"(<clusters selected="NONE"/>)")),
        Init(Graph("A", 1, R"(<clusters><cluster_format level="2"/></clusters>)")),
        Init(Graph("A", 1) + Graph("A", 1)),
        Init(Graph("A", 1), R"(<graph_common_options><graph id="A" bundling="2"/></graph_common_options>)"),
        Init(Graph("A", 1), R"(<tables><table id="T" ver="0"/></tables>)"),
        Init(Graph("A", 1), R"(<tables><table id="T" ver="x" tab_class="C"/></tables>)"),
        Init("<graph id=\"A\" ver=\"1\"><column_names><column pos=\"0\" db_name=\"X\"/></column_names></graph>"),
        "<qorin_init><netplans>",
        "<qorin_setting/>",
    };
    for (const std::string& fault : faults) {
        Defs f;
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(f.Load({Init(Graph("GOOD", 1)), fault})) << fault;
        ASSERT_EQ(prompter.boxes.size(), 1u) << fault;
        EXPECT_EQ(prompter.boxes[0].text, "Failed to read the internal XML configuration.");
        EXPECT_TRUE(f.cfg.m_def.netplans.empty()) << fault;  // nothing of the good file either
    }
}

TEST(Definitions, ClustersAreCheckedAndReportedOnce)
{
    struct Case {
        const char* cluster;
        const char* trace;
    };
    const Case cases[] = {
        {R"(<cluster match="SYS" layout="[[$SYS]]"/>)", "Missing or invalid id attribute"},
        {R"(<cluster id="C" layout="[[$SYS]]"/>)", "Missing or invalid match attribute"},
        {R"(<cluster id="C" match="NOPE" layout="[[$SYS]]"/>)", "uses an unknown column"},
        {R"(<cluster id="C" match="SYS;SYS" layout="[[$SYS]]"/>)", "already matched"},
        {R"(<cluster id="C" match="SYS" layout="[[$JOB]]"/>)", "Missing or invalid layout attribute"},
        {R"(<cluster id="C" match="SYS" layout="[[$SYS]]"><child_cluster match="SYS" layout="[[$SYS]]"/></cluster>)",
            "already matched"},
        {R"(<cluster id="C" match="SYS" layout="[[$SYS]]"><child_cluster match="JOB" layout="[[$TIME]]"/></cluster>)",
            "Missing or invalid layout attribute"},
    };
    for (const Case& c : cases) {
        Defs f;
        const auto said = f.Traced(
            [&] { return f.Load({Init(Graph("G", 1, std::string("<clusters>") + c.cluster + "</clusters>"))}); });
        EXPECT_FALSE(said.loaded) << c.cluster;
        EXPECT_EQ(said.boxes.size(), 1) << c.cluster;
        const std::string& trace = said.trace;
        EXPECT_NE(trace.find(c.trace), std::string::npos) << c.cluster << "\n" << trace;
        EXPECT_NE(trace.find("in <netplans><graph><clusters> in graph G"), std::string::npos) << trace;
        EXPECT_NE(trace.find("CQorinApp::CCfg::ParseCluster"), std::string::npos) << trace;
    }
    // A child may use the columns its parents matched.
    Defs f;
    ASSERT_TRUE(f.Load({Init(Graph("G", 1, R"(<clusters><cluster id="C" match="SYS" layout="[[$SYS]]">
        <child_cluster match="JOB" layout="[[($SYS//$JOB)]]"/></cluster></clusters>)"))}));
    EXPECT_EQ(f.cfg.GetNetplanDef("G", 1, false).clusters.at(0).child->match, std::set<QString> {"JOB"});
}

TEST(Definitions, TheUsersNetplanSettingsAreMergedIn)
{
    Defs f;
    ASSERT_TRUE(f.Load({Init(kNet)}));
    CCfg::_USR::_NETPLAN& user = f.cfg.m_usr.netplans["NET"];
    user.graph.emplace();
    user.graph->orientation = 1;
    user.graph->cluster = "NOT-A-CLUSTER";
    user.graph->dep_pred = 3;
    user.graph->rank.emplace();
    user.graph->rank->time_unit = 7;
    user.graph->rank->id = "IGNORED";
    Net::_CLUSTER_FORMAT format;
    format.level = 2;
    format.bgcolor = 0x00FF00;
    user.graph->cluster_formats[2] = format;
    Net::_NODE node;
    node.id = "JOB";
    node.shape = 4;
    node.txcolor = 0x808080;
    node.layout.Parse("[[($JOB//$GONE)--$TIME]]");
    node.fields["GONE"] = node.FieldFromNode("GONE");
    node.fields["SYS"] = node.FieldFromNode("SYS");  // not in the layout
    user.nodes = {node};
    Net::_NODE stray;
    stray.id = "NO-SUCH-NODE";
    user.nodes.push_back(stray);
    Net::_LINK link;
    link.id = "DEP";
    link.lntype = 3;
    link.layout.Parse("[[$TIME--$GONE]]");
    user.links = {link};

    const Net plain = f.cfg.GetNetplanDef("NET", 4, false);
    EXPECT_EQ(plain.nodes[0].shape, 1);
    const Net merged = f.cfg.GetNetplanDef("NET", -1, true);
    EXPECT_EQ(merged.orientation, 1);
    EXPECT_EQ(merged.bgcolor, 0x030201);  // the user names none: the definition's stays
    EXPECT_EQ(merged.selected, "BYSYS");  // the user's cluster names none of the definition's
    EXPECT_EQ(merged.lncmd_pred, 3);
    EXPECT_EQ(merged.rank->time_unit, 7);
    EXPECT_EQ(merged.rank->id, "TIME");  // the column of the ruler stays the definition's
    EXPECT_EQ(merged.cluster_formats.at(2).bgcolor, 0x00FF00);
    EXPECT_EQ(merged.cluster_formats.at(1).frcolor, 0xC0C0C0);
    const Net::_NODE& job = merged.nodes[0];
    EXPECT_EQ(job.shape, 4);
    EXPECT_EQ(job.expr.GetExpression(), "SYS = 'A'");  // not the user's to change
    EXPECT_EQ(job.layout.GetFieldNames(), (std::set<QString> {"JOB", "TIME"}));
    EXPECT_EQ(job.fields.size(), 2u);
    EXPECT_EQ(job.fields.at("JOB").txcolor, 0x808080);  // made from the node
    EXPECT_EQ(merged.nodes[1], plain.nodes[1]);
    EXPECT_EQ(merged.links[0].lntype, 3);
    EXPECT_EQ(merged.links[0].layout.GetFieldNames(), std::set<QString> {"TIME"});

    user.graph->cluster.clear();
    EXPECT_TRUE(f.cfg.GetNetplanDef("NET", 4, true).selected.isEmpty());
    user.graph->bgcolor = 0x123456;
    EXPECT_EQ(f.cfg.GetNetplanDef("NET", 4, true).bgcolor, 0x123456);
}

TEST(Definitions, DependencyLevelsAndUniversalNetplans)
{
    Defs f;
    ASSERT_TRUE(f.Load({Init(kNet + Graph("ZERO", 1) + Graph("GRAPHUNI", 1) + Graph("GRAPHUNI", 2),
        R"(<graph_common_options><graph id="NET" lncmd_pred="2" lncmd_succ="0"/>
           <graph id="ZERO" lncmd_pred="0" lncmd_succ="0"/></graph_common_options>)")}));
    EXPECT_EQ(f.cfg.GetDependencyLevels(), (std::map<QString, std::pair<int, int>> {{"NET", {2, 0}}}));
    f.cfg.m_usr.netplans["ZERO"].graph.emplace();
    f.cfg.m_usr.netplans["ZERO"].graph->dep_succ = 4;
    f.cfg.m_usr.netplans["NET"].graph.emplace();
    EXPECT_EQ(f.cfg.GetDependencyLevels(), (std::map<QString, std::pair<int, int>> {{"ZERO", {0, 4}}}));

    CCfg::_UNIVERSAL_NETPLAN entry;
    entry.label = "From the INI";
    f.cfg.m_ini.universal_netplans["MYNET"] = {{1, entry}, {5, entry}};
    f.cfg.m_ini.universal_netplans["GRAPHUNI"] = {{2, entry}};
    f.cfg.FixUniversalNetplans();
    ASSERT_EQ(f.cfg.m_def.netplans.count("MYNET"), 1u);
    EXPECT_EQ(f.cfg.m_def.netplans.at("MYNET").size(), 1u);
    EXPECT_TRUE(f.cfg.HasDefinition("MYNET", 1));
    EXPECT_EQ(f.cfg.GetNetplanDef("GRAPHUNI", 2, false).label, "From the INI");
    EXPECT_EQ(f.cfg.GetNetplanDef("GRAPHUNI", 1, false).label, "GRAPHUNI 1");
}

}  // namespace
