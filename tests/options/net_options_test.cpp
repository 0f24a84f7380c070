// What the netplan pages compute without their windows: the numbers their edits accept, the field formats
// that follow their node, annotations switched on and off, and the user's settings they write, read back by a
// fresh configuration and merged into the display's definition.

#include "config/cfg_fixture.h"
#include "options/net_graph_options.h"
#include "options/net_link_options.h"
#include "options/net_node_options.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::CfgFixture;
using namespace netopt;

const QString kOpc = QStringLiteral("GRAPHOPCCP");

struct Site : CfgFixture {
    Site()
    {
        std::set<QString> user, admin;
        loaded = cfg.LoadDef() && cfg.LoadProfile(user, admin, &messages);
    }
    // What the next run of the program sees: the same files read by a fresh configuration.
    Net Restarted(const QString& graphId) const
    {
        CfgFixture next;
        next.cfg.m_userFile = cfg.m_userFile;
        std::set<QString> user, admin;
        EXPECT_TRUE(next.cfg.LoadDef() && next.cfg.LoadProfile(user, admin));
        return next.cfg.GetNetplanDef(graphId, -1, true);
    }
    bool loaded = false;
};

TEST(NetGraphOptions, LevelTextsReadAsTheEditsAcceptThem)
{
    const struct {
        const char* text;
        int low, high;
        std::optional<int> read;
    } cases[] = {
        {"", 0, 999, 0},
        {"  ", 4, 255, 0},  // empty is "off" even where 0 is out of range
        {" 12 ", 0, 999, 12},
        {"999", 0, 999, 999},
        {"7 levels", 0, 999, 7},
        {"1000", 0, 999, std::nullopt},
        {"-1", 0, 999, std::nullopt},
        {"abc", 0, 999, std::nullopt},
        {"99999999999999", 0, 999, std::nullopt},
        {"3", 4, 255, std::nullopt},
        {"4", 4, 255, 4},
        {"255", 4, 255, 255},
        {"256", 4, 255, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLevel(QString::fromLatin1(c.text), c.low, c.high), c.read) << c.text;
}

TEST(NetGraphOptions, ComparedAndCommittedOnlyByWhatThePageEdits)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net working = site.cfg.GetNetplanDef(kOpc, -1, true);
    ASSERT_TRUE(working.rank && working.cluster_formats.size() == 2);
    Net snapshot;
    CommitGraphOptions(working, snapshot);
    EXPECT_TRUE(SameGraphOptions(working, snapshot));
    working.nodes.clear();  // not the page's
    EXPECT_TRUE(SameGraphOptions(working, snapshot));

    working.cluster_formats[2].font.italic = 1;
    EXPECT_FALSE(SameGraphOptions(working, snapshot));
    CommitGraphOptions(working, snapshot);
    working.rank->time_unit = 1;
    EXPECT_FALSE(SameGraphOptions(working, snapshot));

    // Without a ruler of its own the working copy leaves the snapshot's, and the ruler is not compared.
    Net plain = working;
    plain.rank.reset();
    CommitGraphOptions(plain, snapshot);
    EXPECT_TRUE(snapshot.rank.has_value());
    EXPECT_TRUE(SameGraphOptions(plain, snapshot));
}

TEST(NetGraphOptions, WrittenSettingsComeBackAfterARestart)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net working = site.cfg.GetNetplanDef(kOpc, -1, true);
    working.orientation = 2;
    working.bgcolor = 0x123456;
    working.selected = QStringLiteral("OWNER");
    working.lncmd_pred = 7;
    working.lncmd_succ = 0;
    working.bundling = 4;
    working.rank->time_unit = 4;
    working.rank->font.faceName = QStringLiteral("Courier New");
    working.cluster_formats[2].frcolor = 0x0000FF;
    WriteGraphOptions(site.cfg, kOpc, working);

    const Net read = site.Restarted(kOpc);
    EXPECT_EQ(read.orientation, 2);
    EXPECT_EQ(read.bgcolor, 0x123456);
    EXPECT_EQ(read.selected, "OWNER");
    EXPECT_EQ(read.lncmd_pred, 7);
    EXPECT_EQ(read.lncmd_succ, 0);
    EXPECT_EQ(read.bundling, 4);
    ASSERT_TRUE(read.rank);
    EXPECT_EQ(read.rank->time_unit, 4);
    EXPECT_EQ(read.rank->font.faceName, "Courier New");
    EXPECT_EQ(read.cluster_formats.at(2).frcolor, 0x0000FF);
    EXPECT_TRUE(read.cluster_formats.at(1) == working.cluster_formats.at(1));
}

TEST(NetNodeOptions, FieldFormatsFollowTheirNodeUnlessTheyHaveValuesOfTheirOwn)
{
    Node node;
    node.txcolor = 0;
    node.fields["JOB"] = node.FieldFromNode("JOB");
    node.fields["TIME"] = node.FieldFromNode("TIME");
    node.fields["TIME"].txcolor = 0x00FFFF;  // yellow
    node.fields["TIME"].width = 25;
    SetNodeTextColour(node, 0x0000FF);
    EXPECT_EQ(node.txcolor, 0x0000FF);
    EXPECT_EQ(node.fields["JOB"].txcolor, 0x0000FF);
    EXPECT_EQ(node.fields["TIME"].txcolor, 0x00FFFF);

    SetNodeWidth(node, 30);
    EXPECT_EQ(node.fields["JOB"].width, 30);
    EXPECT_EQ(node.fields["TIME"].width, 25);
    LogFont bold = node.font;
    bold.weight = 700;
    SetNodeFont(node, bold);
    EXPECT_EQ(node.fields["TIME"].font.weight, 700);
}

TEST(NetNodeOptions, FieldsAreAddedAsRowsAndANodeWithoutFieldsIsRefused)
{
    Node node;
    node.layout.Parse("[[$JOB]]");
    node.bgcolor = 0x00FF00;
    node.lines = 2;
    AddNodeField(node, "TIME");
    EXPECT_EQ(node.layout.GetText(), "[[$JOB--$TIME]]");
    EXPECT_EQ(node.fields.at("TIME").bgcolor, 0x00FF00);
    EXPECT_EQ(node.fields.at("TIME").lines, 2);
    node.layout.RemoveField("JOB");
    EXPECT_EQ(node.layout.GetText(), "[[$TIME]]");
    EXPECT_TRUE(NodeHasFields(node));
    node.layout.m_rows.clear();
    EXPECT_FALSE(NodeHasFields(node));
    EXPECT_TRUE(node.layout.GetText().isEmpty());
}

TEST(NetNodeOptions, ArrowStepsStayWithinTheirRanges)
{
    const struct {
        const char* text;
        int step, high, count;
    } counts[] = {{"20", 1, 20, 20}, {"1", -1, 20, 1}, {"5", 1, 20, 6}, {"", 1, 255, 1}, {"x", -1, 255, 1}};
    for (const auto& c : counts)
        EXPECT_EQ(StepCount(QString::fromLatin1(c.text), c.step, c.high), c.count) << c.text;
    EXPECT_EQ(StepWidth("", 1), 1);  // from "Auto"
    EXPECT_EQ(StepWidth("1", -1), 0);
    EXPECT_EQ(StepWidth("1000", 1), 1000);
}

TEST(NetNodeOptions, AllNodeFormatsAreWrittenAndDrawnAfterARestart)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net working = site.cfg.GetNetplanDef(kOpc, -1, true);
    Node& operation = *FindById(working.nodes, QStringLiteral("OPERATION"));
    operation.shape = 3;
    operation.layout.RemoveField("OPGPLSTART");
    AddNodeField(operation, "OPGOWNER");
    SetNodeBackColour(operation, 0x00FFFF);
    WriteNodeOptions(site.cfg, kOpc, working);
    EXPECT_EQ(site.cfg.m_usr.netplans.at(kOpc).nodes.size(), working.nodes.size());

    const Net read = site.Restarted(kOpc);
    ASSERT_EQ(read.nodes.size(), working.nodes.size());
    for (size_t n = 0; n + 1 < read.nodes.size(); ++n)
        EXPECT_TRUE(read.nodes[n] == working.nodes[n]) << n;
    // The merge drops the format of the field that left the layout.
    const Node& shown = read.nodes[4];
    EXPECT_EQ(shown.id, "OPERATION");
    EXPECT_EQ(shown.layout.GetText(), "[[$OPGJOBN--($OPGADID//$OPGOPNO)--$OPGOWNER]]");
    EXPECT_EQ(shown.shape, 3);
    EXPECT_EQ(shown.fields.count("OPGPLSTART"), 0u);
    EXPECT_EQ(shown.fields.at("OPGOWNER").bgcolor, 0x00FFFF);
}

TEST(NetLinkOptions, AnAnnotationStartsPlainOrAsBuiltInWhenItsLayoutIsLocked)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net working = site.cfg.GetNetplanDef(kOpc, -1, true);
    Link& link = working.links[0];
    link.font.height = 14;
    link.bgcolor = 0x0000FF;
    ShowAnnotation(link, site.cfg, kOpc);
    EXPECT_TRUE(link.layout.GetText().isEmpty());
    EXPECT_EQ(link.font.faceName, "Arial");
    EXPECT_EQ(link.font.height, 10);
    EXPECT_EQ(link.font.weight, 400);
    EXPECT_EQ(link.bgcolor, 0xFFFFFF);
    EXPECT_EQ(link.txcolor, 0);
    AddAnnotationField(link, "OPGADPRED");
    AddAnnotationField(link, "OPGOPPRED");
    EXPECT_EQ(link.layout.GetText(), "[[$OPGADPRED--$OPGOPPRED]]");
    const Net::_NODE sample = AnnotationSample(link);
    EXPECT_EQ(sample.fields.size(), 2u);
    EXPECT_EQ(sample.fields.at("OPGOPPRED").font, link.font);
    ShowAnnotation(link, site.cfg, kOpc);  // an annotation it has stays
    EXPECT_EQ(link.layout.GetText(), "[[$OPGADPRED--$OPGOPPRED]]");
    HideAnnotation(link);
    EXPECT_TRUE(link.layout.GetText().isEmpty());
    EXPECT_TRUE(link.layout.m_rows.empty());

    const QString ulmix = QStringLiteral("GRAPHUMR");
    Net locked = site.cfg.GetNetplanDef(ulmix, -1, true);
    ASSERT_FALSE(locked.links.empty()) << "the meta-model display has a locked annotation";
    Link& meta = locked.links[0];
    const QString builtIn = meta.layout.GetText();
    ASSERT_TRUE(meta.disable_layout_changes && !builtIn.isEmpty());
    HideAnnotation(meta);
    ShowAnnotation(meta, site.cfg, ulmix);
    EXPECT_EQ(meta.layout.GetText(), builtIn);
    EXPECT_EQ(meta.font.height, 9);
}

TEST(NetLinkOptions, AllLinkFormatsAreWrittenAndDrawnAfterARestart)
{
    Site site;
    ASSERT_TRUE(site.loaded);
    Net working = site.cfg.GetNetplanDef(kOpc, -1, true);
    working.links[1].routing = 2;
    working.links[1].thickness = 5;
    AddAnnotationField(working.links[1], "OPGADPRED");
    WriteLinkOptions(site.cfg, kOpc, working);
    EXPECT_EQ(site.cfg.m_usr.netplans.at(kOpc).links.size(), 2u);

    const Net read = site.Restarted(kOpc);
    EXPECT_TRUE(read.links == working.links);
    EXPECT_EQ(read.links[1].layout.GetText(), "[[$OPGADPRED]]");
}

TEST(NetOptionLists, AUniversalDisplayListsOnlyTheFormatsItNames)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("[universal_netplans]\nmynet.1.label = Mine\nmynet.1.node.rect = Job\n"
                          "mynet.2.label = Mine\nmynet.2.node.oval = Step\nmynet.2.node.rect = Job\n"));
    const CCfg::_UNIVERSAL_NETPLAN* names = DisplayNames(f.cfg, "MYNET");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->nodes.size(), 2u);  // the highest version
    EXPECT_EQ(DisplayNames(f.cfg, kOpc), nullptr);
    const QStringList ids {"RECT", "CIRCLE", "OVAL"};
    EXPECT_EQ(ListEntries(ids, &names->nodes), QStringList({"Job", "Step"}));
    EXPECT_EQ(IdOfEntry("Step", &names->nodes), "OVAL");
    EXPECT_EQ(ListEntries(ids, nullptr), ids);
    EXPECT_EQ(IdOfEntry("CIRCLE", nullptr), "CIRCLE");
}

}  // namespace
