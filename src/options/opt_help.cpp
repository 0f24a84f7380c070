#include "options/opt_help.h"

OptHelpTopic OptionHelpTopic(OptPage page)
{
    switch (page) {
    case OptPage::General:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_gen_basic"), 132};
    case OptPage::GeneralNet:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_gen_netplan"), 133};
    case OptPage::GeneralTab:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_gen_table"), 196};
    case OptPage::NetGraph:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_net_graph"), 135};
    case OptPage::NetNode:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_net_node"), 137};
    case OptPage::NetLink:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_net_link"), 136};
    case OptPage::BarStyles:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_bar_styles"), 130};
    case OptPage::BarData:
        return {QStringLiteral("hlp_ui_ribbon_home_opt_bar_data"), 129};
    case OptPage::None:
        break;
    }
    return {QStringLiteral("hlp_ui_ribbon_home_opt"), 127};
}
