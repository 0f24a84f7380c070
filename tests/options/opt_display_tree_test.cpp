#include "config/cfg.h"
#include "options/opt_display_tree.h"

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

TEST(OptDisplayTree, OneEntryPerLabelInLabelOrderFirstGraphIdWins)
{
    const std::vector<OptDisplay> displays = ArrangeDisplays({
        {{"Zeke - Jobs", "GRAPHA"}, {"Zeke - Jobs", "GRAPHB"}, {"abc", "GRAPHC"}, {"CA7 - Net - Full", "GRAPHD"}},
        {{"Zeke - Jobs", "UNI1"}, {"Universal", "UNI2"}},
    });
    ASSERT_EQ(displays.size(), 4u);
    // Ordinal order: upper case before lower case.
    EXPECT_EQ(displays[0].label, "CA7 - Net - Full");
    EXPECT_EQ(displays[0].group, "CA7");
    EXPECT_EQ(displays[0].text, "Net - Full");  // the rest stays joined
    EXPECT_EQ(displays[1].label, "Universal");
    EXPECT_TRUE(displays[1].group.isNull());
    EXPECT_EQ(displays[1].text, "Universal");
    EXPECT_EQ(displays[2].graphId, "GRAPHA");  // neither the second definition nor the universal one
    EXPECT_EQ(displays[3].label, "abc");
    EXPECT_EQ(DisplayPageCaption(displays[0], "Node styles"), "CA7 - Net - Full - Node styles");
}

TEST(OptDisplayTree, NetplansTakeTheHighestVersionAndTheIniLabelsOfUniversalNetplans)
{
    CCfg cfg;
    cfg.m_def.netplans["GRAPH1"][1].label = "Old - One";
    cfg.m_def.netplans["GRAPH1"][3].label = "New - One";
    cfg.m_def.netplans["GRAPHUNI"][1].label = "Universal netplan";
    // A universal netplan's definition is a copy of GRAPHUNI's, label and all.
    cfg.m_def.netplans["MYUNI"][1].label = "Universal netplan";
    cfg.m_ini.universal_netplans["MYUNI"][1].label = "Site - My net";
    cfg.m_ini.universal_netplans["GRAPHUNI"][1].label = "Not listed twice";

    const std::vector<OptDisplay> displays = NetplanDisplays(cfg);
    ASSERT_EQ(displays.size(), 3u);
    EXPECT_EQ(displays[0].label, "New - One");
    EXPECT_EQ(displays[1].label, "Site - My net");
    EXPECT_EQ(displays[1].graphId, "MYUNI");
    EXPECT_EQ(displays[2].label, "Universal netplan");
    EXPECT_EQ(displays[2].graphId, "GRAPHUNI");

    EXPECT_TRUE(NetplanDisplays(CCfg()).empty());
}

}  // namespace
