#include "options/opt_help.h"

#include <gtest/gtest.h>

TEST(OptionHelp, EachPageHasItsTopicAndNoPageTheDialogs)
{
    EXPECT_EQ(OptionHelpTopic(OptPage::BarData).topic, "hlp_ui_ribbon_home_opt_bar_data");
    EXPECT_EQ(OptionHelpTopic(OptPage::BarData).contextId, 129);
    EXPECT_EQ(OptionHelpTopic(OptPage::NetLink).contextId, 136);
    EXPECT_EQ(OptionHelpTopic(OptPage::None).topic, "hlp_ui_ribbon_home_opt");
    EXPECT_EQ(OptionHelpTopic(OptPage::None).contextId, 127);
}
