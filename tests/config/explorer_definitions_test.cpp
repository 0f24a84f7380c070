#include "cfg_fixture.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;

const std::string kColumns = R"(<column_names><column pos="1" db_name="A" dspl_name="Aa"/></column_names>)";

std::string Init(const std::string& explorers)
{
    return "<?xml version=\"1.0\"?>\n<qorin_init><explorers>" + explorers + "</explorers></qorin_init>\n";
}

std::string Table(const std::string& attributes, const std::string& body)
{
    return "<table_netplan_explorer " + attributes + ">" + body + "</table_netplan_explorer>";
}

struct Defs : CfgFixture {
    bool Load(const std::string& text, bool whole = false)
    {
        dir.write("def.xml", text);
        return cfg.LoadDef({Folder() + QStringLiteral("def.xml")}, whole);
    }
};

TEST(ExplorerDefinitions, TheBuiltInExplorersAndTheirCategoriesResolve)
{
    CfgFixture f;
    ASSERT_TRUE(f.cfg.LoadDef());
    for (const char* id : {"GRAPHSRCCOB", "GRAPHSRCPL1"})
        for (int version : {1, 2}) {
            ASSERT_TRUE(f.cfg.HasDefinition(id, version)) << id;
            const auto def = f.cfg.GetTableNetplanExplorerDef(id, version);
            EXPECT_EQ(def.column_names.size(), 24u);
            for (const auto& [category, document] : def.documents) {
                const bool net = category == QLatin1String("CALL");
                EXPECT_EQ(net, f.cfg.FindNetplanDef(document.first, document.second) != nullptr)
                    << id << category.toStdString();
                EXPECT_EQ(!net, f.cfg.FindDummyDef(document.first, document.second) != nullptr)
                    << id << category.toStdString();
            }
        }
    EXPECT_EQ(f.cfg.GetTableNetplanExplorerDef("GRAPHSRCCOB", 1).documents.at("CICS"),
        std::make_pair(QString("GRAPHSRCCOBCICS"), 1));
    EXPECT_EQ(f.cfg.GetTableNetplanExplorerDef("GRAPHSRCPL1", -1).exp_class, "CExplorerPL1");
    const auto jcl = f.cfg.GetNetplanExplorerDef("GRAPHJCL", 2);
    EXPECT_EQ(jcl.exp_class, "CExplorerJcl");
    EXPECT_EQ(jcl.column_names.at(9).first, "DDFSTEP#");
    const auto* flow = f.cfg.FindNetplanDef(jcl.graph_id, jcl.graph_ver);
    ASSERT_TRUE(flow);
    for (const auto& [pos, name] : std::map<int, QString> {{4, "FLOPREDKEY"}, {5, "FLOSUCCKEY"}, {6, "FLOWLINKTYP"},
             {7, "FLOMEMBERNAME"}, {8, "FLOJOBNAME"}, {10, "FLOWSTEPNO"}, {18, "FLOLIBKEY"}})
        EXPECT_EQ(flow->column_names.at(pos).db_name, name);
    EXPECT_EQ(f.cfg.FindNetplanDef("GRAPHEXPLCALL", 3)->column_names.size(), 15u);
    EXPECT_TRUE(f.cfg.FindNetplanDef("GRAPHDATAFLOW", 1));  // the displays of version 1 keep theirs
    EXPECT_TRUE(f.cfg.FindNetplanDef("GRAPHEXPLCALL", 1));
}

TEST(ExplorerDefinitions, ReadsBothKindsAndKeepsTheFirstOfEqualKeys)
{
    Defs f;
    const std::string docs =
        R"(<documents><graph type="CALL" id="NET" ver="3"/><dummy type="COPY" id="D" ver="0"/><other type="X" id="Y" ver="1"/></documents>)";
    ASSERT_TRUE(f.Load(Init(Table(R"(id="E" ver="1" label="First" exp_class="CExplorerCobol")", kColumns + docs) +
        Table(R"(id="E" ver="1" label="Second" exp_class="CExplorerPL1")", kColumns + "<documents/>") +
        R"(<netplan_explorer id="J" ver="2" label="J" exp_class="CExplorerJcl" graph_id="FLOW" graph_ver="2">)" +
        kColumns + "</netplan_explorer>")));
    const auto def = f.cfg.GetTableNetplanExplorerDef("E", 1);
    EXPECT_EQ(def.label, "First");
    EXPECT_EQ(def.documents.size(), 2u);  // <other> is skipped
    EXPECT_EQ(def.column_names.at(1), std::make_pair(QString("A"), QString("Aa")));
    EXPECT_EQ(f.cfg.GetNetplanExplorerDef("J", -1).graph_ver, 2);
    EXPECT_TRUE(f.cfg.HasDefinition("J", 2));
}

TEST(ExplorerDefinitions, EachFaultFailsTheLoadWithItsOwnTrace)
{
    const std::string docs = R"(<documents/>)";
    const std::string head = R"(id="E" ver="1" label="L" exp_class="C")";
    const auto column = [](const std::string& attributes) {
        return "<column_names><column " + attributes + "/></column_names><documents/>";
    };
    struct Case {
        std::string explorers;
        const char* trace;
    };
    const Case cases[] = {
        {R"(<netplan_explorer id="J" ver="1" graph_id="F" graph_ver="1" exp_class="C">)" + kColumns +
                "</netplan_explorer>",
            "Missing label attribute in <explorers><netplan_explorer>"},
        {R"(<netplan_explorer id="J" ver="-1" label="L" graph_id="F" graph_ver="1" exp_class="C"/>)",
            "Missing or invalid ver attribute in <explorers><netplan_explorer>"},
        {R"(<netplan_explorer id="J" ver="1" label="L" graph_ver="1" exp_class="C"/>)",
            "Missing graph_id attribute in <explorers><netplan_explorer>"},
        {R"(<netplan_explorer id="J" ver="1" label="L" graph_id="F" graph_ver="x" exp_class="C"/>)",
            "Missing or invalid graph_ver attribute"},
        {R"(<netplan_explorer id="J" ver="1" label="L" graph_id="F" graph_ver="1"/>)",
            "Missing exp_class attribute in <explorers><netplan_explorer>"},
        {R"(<netplan_explorer id="J" ver="1" label="L" graph_id="F" graph_ver="1" exp_class="C"/>)",
            "Missing <column_names><column> section in <explorers><netplan_explorer> in graph J"},
        {Table(R"(ver="1" label="L" exp_class="C")", kColumns + docs),
            "Missing id attribute in <explorers><table_netplan_explorer>"},
        {Table(R"(id="E" ver="1" label="L")", kColumns + docs),
            "Missing exp attribute in <explorers><table_netplan_explorer>"},
        {Table(head, kColumns), "Missing <documents> section in <explorers><table_netplan_explorer> in graph E"},
        {Table(head, kColumns + R"(<documents><dummy id="D" ver="0"/></documents>)"),
            "Missing type attribute in <table_netplan_explorer><documents><...> in graph E"},
        {Table(head, kColumns + R"(<documents><dummy type="T" id="D"/></documents>)"),
            "Missing or invalid ver attribute in <table_netplan_explorer><documents><...> in graph E"},
        {Table(head, column(R"(pos="1001" db_name="A" dspl_name="A")")),
            "Missing or invalid pos attribute in <column> section in graph E"},
        {Table(head, column(R"(pos="0" db_name="A" dspl_name="A")")), "Missing or invalid pos attribute"},
        {Table(head, column(R"(pos="1" db_name="" dspl_name="A")")), "Missing or invalid db_name attribute"},
        {Table(head, column(R"(pos="1" db_name="A")")), "Missing or invalid dspl_name attribute"},
    };
    for (const Case& c : cases) {
        Defs f;
        const auto said = f.Traced([&] { return f.Load(Init(c.explorers)); });
        EXPECT_FALSE(said.loaded) << c.trace;
        EXPECT_EQ(said.boxes, QStringList {"Failed to read the internal XML configuration."}) << c.trace;
        EXPECT_NE(said.trace.find(c.trace), std::string::npos) << c.trace << "\n" << said.trace;
    }
    Defs edge;
    EXPECT_TRUE(edge.Load(Init(Table(head, column(R"(pos="1000" db_name="A" dspl_name="A")")))));
}

TEST(ExplorerDefinitions, TheWholeDefinitionsNeedTheExplorersSectionInOneOfTheirFiles)
{
    const std::string without = "<?xml version=\"1.0\"?>\n<qorin_init><netplans/></qorin_init>\n";
    Defs part;
    EXPECT_TRUE(part.Load(without)) << "a file of a part of the definitions may lack the section";
    Defs empty;
    EXPECT_TRUE(empty.Load(Init(""), true)) << "an empty section is a section";

    Defs whole;
    const auto said = whole.Traced([&] { return whole.Load(without, true); });
    EXPECT_FALSE(said.loaded);
    EXPECT_EQ(said.boxes, QStringList {"Failed to read the internal XML configuration."});
    EXPECT_NE(said.trace.find("Failed to locate <explorers> section"), std::string::npos) << said.trace;
}

}  // namespace
