// Clusters and ranks of a built net: collapsing and expanding give the same picture back, the analyses see
// the data nodes whatever is collapsed, and one undated node turns ranking off with one message.

#include "net_fixture.h"

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

const std::string kRankedNet = R"(<qorin_init><netplans>
  <graph id="GRAPHRANK" ver="1" label="Ranked net" net_class="">
    <column_names>
      <column pos="1" db_name="APP" dspl_name="Application"/>
      <column pos="2" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="3" db_name="SUCC" dspl_name="Job"/>
      <column pos="4" db_name="START" dspl_name="Start"/>
    </column_names>
    <nodes><node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC--$START]]"/></nodes>
    <links pred="PRED" succ="SUCC"><link id="L" expr="1=1" layout=""/></links>
    <clusters selected="APPLICATION" collapsed="0">
      <cluster id="APPLICATION" match="APP" layout="[[$APP]]"/>
      <cluster_format level="1" frcolor="244;246;248" bgcolor="222;229;236" txcolor="44;58;74" font="Arial,10"/>
    </clusters>
    <rank id="START" time_unit="hour" show_borders="1"/>
  </graph></netplans></qorin_init>)";

struct Ranked : FixtureSource {
    Ranked() : FixtureSource(QStringLiteral("GRAPHRANK"))
    {
        Column(QStringLiteral("APP"), 4);
        Column(QStringLiteral("PRED"), 4);
        Column(QStringLiteral("SUCC"), 4);
        Column(QStringLiteral("START"), 14, 10, 11);
    }
    void Job(const char* app, const char* pred, const char* succ, const char* start)
    {
        Row({QLatin1String(app), QLatin1String(pred), QLatin1String(succ), QLatin1String(start)});
    }
};

// The x of each data node's box, by chart handle.
std::map<int, QRectF> Boxes(const CNetCtrl& net)
{
    std::map<int, QRectF> boxes;
    for (size_t s = 0; s < net.Scene().nodes.size(); ++s)
        if (net.ClusterOfSceneNode(static_cast<int>(s)) < 0)
            boxes[net.SceneNodeHandle(static_cast<int>(s))] = net.Scene().nodes[s].rect;
    return boxes;
}

TEST(NetClusters, RanksByTheHourCollapseRoundTripAndPopups)
{
    ScriptedPrompter prompter;
    FixtureHost host(kRankedNet);
    Ranked rows;
    rows.Job("P", "", "A", "20240305100500");
    rows.Job("P", "", "B", "20240305105500");
    rows.Job("R", "A", "C", "20240305080000");
    rows.Job("R", "C", "A", "20240305080000");
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_TRUE(prompter.boxes.empty());
    ASSERT_TRUE(net->HasClusters());
    std::map<int, QRectF> before = Boxes(*net);
    ASSERT_EQ(before.size(), 3u);
    // A and B share the 10:00 rank; C's 08:00 lies before them.
    EXPECT_NEAR(before[1].center().x(), before[2].center().x(), 1);
    EXPECT_LT(before[3].right(), before[1].left());
    EXPECT_EQ(net->Scene().ranks.size(), 2u);

    const auto loops = net->FindCycles();
    net->CollapseAllClusters();
    EXPECT_LT(Boxes(*net).size(), 3u);
    EXPECT_EQ(net->FindCycles(), loops);
    net->ExpandAllClusters();
    EXPECT_EQ(Boxes(*net), before);

    // The right-click popups by what was hit: a frame or title, the background, a cluster node.
    auto commands = [&](int cluster, bool clusterNode) {
        std::vector<int> ids;
        for (const CNetCtrl::MenuEntry& entry : net->ClusterMenu(cluster, clusterNode))
            ids.push_back(entry.command);
        return ids;
    };
    using C = CNetCtrl;
    EXPECT_EQ(commands(0, false), (std::vector<int> {C::kCollapseCluster, C::kCollapseAllClusters}));
    EXPECT_EQ(commands(-1, false), (std::vector<int> {C::kCollapseAllClusters, C::kExpandAllClusters}));
    EXPECT_EQ(commands(0, true), (std::vector<int> {C::kExpandCluster, C::kExpandAllClusters}));

    net->OnClusterCommand(C::kCollapseCluster, 0);
    EXPECT_TRUE(net->Chart().Cluster(0).collapsed);
    EXPECT_FALSE(net->Chart().Cluster(1).collapsed);
    net->OnClusterCommand(C::kExpandAllClusters, -1);
    EXPECT_FALSE(net->Chart().Cluster(0).collapsed);

    // Hidden clusters offer no frame or background popup.
    net->ShowClusters(false);
    EXPECT_TRUE(commands(0, false).empty());
    EXPECT_TRUE(commands(-1, false).empty());
}

TEST(NetClusters, OneUndatedNodeTurnsRankingOffOnce)
{
    ScriptedPrompter prompter {MessageButton::Ok};
    FixtureHost host(kRankedNet);
    Ranked rows;
    rows.Job("P", "", "A", "20240305100500");
    rows.Job("P", "A", "B", "");
    rows.Job("P", "A", "C", "");
    auto net = Build(host, rows);
    EXPECT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->NodeCount() - net->Chart().ClusterCount(), 3);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, CNetCtrl::kRankDisabled);
    EXPECT_TRUE(net->Scene().ranks.empty());
}

}  // namespace
}  // namespace qorin::test
